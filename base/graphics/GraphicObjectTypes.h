#pragma once
// The records a graphic object keeps about its textures, attachments, hidden parts and
// render state. Plain data; the operations that fill them are GraphicObject's.
#include <array>
#include <map>

#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class NiAVObject;
class NiGeometry;
class NiNode;
class NiRefObject;
class NiTexture;

// Name and folder of a graphic resource; an empty name means none.
struct TextureName
{
    WString m_wsName;
    WString m_wsFolder;
};

// Four texture slots: 0 main texture, 1 normal map, 2 fur, 3 special.
struct TextureSlotBlock
{
    static constexpr int32 kSlotCount = 4;

    std::array<TextureName, kSlotCount> m_akSlot;
    // What the slot held before its last change, released once the new one is laid.
    std::array<TextureName, kSlotCount> m_akPrevious;
    // -1 the slot's default, 0 or more the texture in m_akSlot, below -1 leave it alone.
    std::array<int32, kSlotCount> m_aiSelection{-1, -1, -1, -1};
    NiRefPtr<NiTexture> m_spDefaultTexture;
};

struct TextureLayer
{
    WString m_wsName;
    WString m_wsFolder;
    int32 m_iUVSet = 0;
    int32 m_iMapIndex = 0;
    uint8 m_bOnNode = 0;
    // The layer's texture load succeeded, so removing the layer releases one.
    uint8 m_bLoaded = 0;
};

// The geometry carrying a group number in its name, hidden while its counter is not 0.
struct VisibilityGroup
{
    NiGeometry* m_pGeometry = nullptr;
    uint8 m_ucHideCount = 0;
};

struct AttachmentRecord
{
    int32 m_iShader = 0;
    int32 m_iAppliedShader = 0;
    int32 m_iUnused = 0;
    NiRefPtr<NiAVObject> m_spAttachedNode;
    NiRefPtr<NiNode> m_spAttachPoint;
    WString m_wsName;
    WString m_wsFolder;
    STDvector<int32> m_kHideGroups;
    TextureSlotBlock m_kTextureSlots;
    uint8 m_bTexturesDirty = 0;
    // Refuses DetachAttachment.
    uint8 m_bKeep = 0;
    STDvector<NiRefPtr<NiRefObject>> m_kAnimated;
};

// The 52 bytes by which objects of identical render state are grouped.
struct RenderStateKey
{
    // Selected variant of each texture slot, 254 for none.
    std::array<uint8, 4> m_aucSlots{254, 254, 254, 254};
    std::array<uint8, 4> m_aucFixed{255, 0, 0, 0};
    // Ids of the first four texture layers, ascending; 0 for missing ones.
    std::array<uint32, 4> m_auiLayers{};
    // Graphic data entry of slot 0's texture; -1 when not looked up or not found.
    int32 m_iSlot0Entry = -1;
    // The five colours packed r | g << 8 | b << 16 | a << 24.
    std::array<uint32, 5> m_auiColors{};
    int32 m_iShader = 0;

    // FNV-1 over the key's 26 little-endian 16-bit words.
    uint32 Hash() const;
};
static_assert(sizeof(RenderStateKey) == 52);

// A game object's point list, as the polygon marker reads it.
class IPolygonPoints
{
public:
    virtual ~IPolygonPoints() = default;
    virtual int32 GetPointCount() const = 0;
    virtual float GetPointX(int32 index) const = 0;
    virtual float GetPointY(int32 index) const = 0;
};

using AttachmentMap = std::map<uint32, AttachmentRecord>;

// The paint of a part that has no model of its own but is a node of the holder's model
// (an airliner's fuselage or wing): the part's chosen texture laid on that node.
struct NodePaint
{
    String m_sNodeName;
    // The graph the node was found in: a rebuilt model is painted again.
    NiRefPtr<NiAVObject> m_spRoot;
    NiRefPtr<NiAVObject> m_spNode;
    TextureSlotBlock m_kSlots;
    // The node showed a texture of its own before it was painted.
    uint8 m_bOwnTexture = 0;
    uint8 m_bDirty = 0;
};
using NodePaintMap = std::map<uint32, NodePaint>;
using TextureLayerMap = std::map<uint32, TextureLayer>;
using VisibilityGroupMap = std::map<int32, VisibilityGroup>;
