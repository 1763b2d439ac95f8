#pragma once
// The instances of one mesh with one render state inside a shader batch: merged into one
// strip with 16-bit indices while full batching is on and at least two are visible, the
// rest drawn one by one inside one renderer batch, near instances first.
#include "base/utils/Types.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiRefPtr.h"

class GraphicObject;
class GraphicSystemImpl;
class NiCamera;
class NiGeometry;
class NiRenderer;
class NiTriStrips;

struct SubBatchEntry
{
    uint32 m_ulObjectId = 0;
    GraphicObject* m_pObject = nullptr;
    NiGeometry* m_pGeometry = nullptr;
    float m_fViewDepth = 0.0f;
};

struct EntrySnapshot
{
    NiPlacement m_kWorld;
    uint8 m_bVisible = 0;
};

class ShaderSubBatch
{
public:
    ShaderSubBatch();
    ~ShaderSubBatch();
    ShaderSubBatch(ShaderSubBatch&&) noexcept;
    ShaderSubBatch& operator=(ShaderSubBatch&&) noexcept;

    // Visibility and placements against the snapshots; sets m_bDirty where the merged
    // geometry no longer shows the entries. The system whose pass is drawn; none: the
    // graphics system's.
    void Refresh(const GraphicSystemImpl* system = nullptr);
    // The merged strip of the visible entries; false when it cannot be made (the sub-batch
    // then stays dirty and is drawn instance by instance).
    bool Rebuild();
    // The number of geometries drawn.
    uint32 Draw(NiCamera* camera, NiRenderer* renderer, GraphicSystemImpl* system = nullptr);

    uint32 m_uiRebuildCountdown = 0;
    uint8 m_bDirty = 0;
    STDvector<SubBatchEntry> m_kEntries;
    STDvector<EntrySnapshot> m_kSnapshots;
    uint32 m_uiVisibleCount = 0;
    NiRefPtr<NiTriStrips> m_spMerged;
    uint32 m_uiNotMerged = 0;
    // The first entry after the last one merged: the instances drawn one by one start there.
    uint32 m_uiFirstNotMerged = 0;

private:
    // Near first, the snapshots kept beside their entries.
    void SortByViewDepth(NiCamera& camera);
};
