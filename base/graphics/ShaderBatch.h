#pragma once
// Scene objects of one graphic data entry drawn together with one shader. The batch sorts the
// drawable geometry of its members into sub-batches, one per pair (mesh data, render-state
// key); each sub-batch draws as one merged strip or instance by instance in one renderer
// batch. The graphics system owns the batches, adds and removes members and calls them at
// fixed points of every drawn pass.
#include <map>

#include "base/graphics/GraphicObjectTypes.h"
#include "base/graphics/ShaderSubBatch.h"
#include "base/utils/Types.h"

class GraphicObject;
class GraphicSystemImpl;
class NiAVObject;
class NiCamera;
class NiGeometry;
class NiGeometryData;
class NiRenderer;

// One object of a batch, with the snapshot its geometry was sorted by.
struct ShaderBatchMember
{
    ShaderBatchMember();
    // From the object: level, key, drawn in the current pass, transparent.
    void TakeSnapshot();
    // The object's level, key or drawn and transparent bits differ from the snapshot.
    bool HasChanged() const;
    // The geometry of the highest gathered level not above the snapshot's; null when none.
    const STDvector<NiGeometry*>* LevelGeometry() const;

    uint32 m_ulObjectId = 0;
    GraphicObject* m_pObject = nullptr;
    int32 m_iLodLevel = -1;
    uint32 m_uiRenderKeyHash = 0;
    RenderStateKey m_kRenderKey;
    // Bit 0 drawn in the pass of the snapshot, bit 1 transparent.
    uint8 m_ucState = 0;
    std::map<int32, STDvector<NiGeometry*>> m_kLodGeometry;
};

// A sub-batch with the render-state key its entries share.
struct KeyedSubBatch
{
    uint32 m_uiHash = 0;
    RenderStateKey m_kKey;
    ShaderSubBatch m_kSubBatch;
};

class ShaderBatch
{
public:
    // Every sub-batch of one mesh data, in the order they were made.
    struct MeshSubBatches
    {
        NiGeometryData* m_pData = nullptr;
        STDvector<KeyedSubBatch> m_kKeyed;
    };

    ShaderBatch(int32 shader, int32 entryId);
    virtual ~ShaderBatch();
    ShaderBatch(const ShaderBatch&) = delete;
    ShaderBatch& operator=(const ShaderBatch&) = delete;

    // Scene objects alone, without particle systems, billboards, blended parts or a shader
    // that reads the second colour.
    static bool IsBatchable(const GraphicObject* object);
    // Process-wide: batches build merged geometry (else renderer batches only); the batches
    // changed since the last drawn pass.
    static inline bool s_bFullBatching = true;
    static inline bool s_bBatchesChanged = true;

    // False for another entry id or a game object already a member. An object without
    // geometry is accepted without becoming a member.
    bool AddObject(GraphicObject* object);
    // Out of every sub-batch, by the member's stored snapshot.
    void RemoveObjectGeometry(const ShaderBatchMember& member);
    void InsertObjectGeometry(const ShaderBatchMember& member);
    // Re-sorted: out by the old snapshot, in by the new one unless transparent.
    virtual void ItemChanged(ShaderBatchMember& member);
    // Once per drawn pass, before the batches draw: shaders of the pass, members re-sorted.
    void UpdateShaders(bool batchesChanged);
    // The number of geometries drawn.
    uint32 Draw(NiCamera* camera, NiRenderer* renderer);
    void DrawParticleSystems(NiCamera* camera);
    bool ReloadShaders();

    // The member of the object, or null.
    ShaderBatchMember* FindMember(const GraphicObject* object);
    // Removes the member's geometry and the member; false when it is none of this batch's.
    bool RemoveMember(const GraphicObject* object);

    bool m_bHasParticles = false;
    // The system whose passes the batch draws in; none: the graphics system.
    GraphicSystemImpl* m_pSystem = nullptr;
    int32 m_iEntryId = -1;
    int32 m_iShader = 0;
    STDvector<ShaderBatchMember> m_kMembers;
    STDvector<MeshSubBatches> m_kSubBatches;
};

// Scene tests of the batches: a particle system, a billboard node below the node; the
// particle systems below the node culled into the camera.
bool ContainsParticleSystem(NiAVObject* node);
bool ContainsBillboardNode(NiAVObject* node);
void CullParticleSystems(NiAVObject* node, NiCamera* camera);
