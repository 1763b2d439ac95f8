/*
 * Turns a registry resource into a drawable scene graph and keeps its render state in step with
 * the setters. Load takes a counted load of the resource or of a placeholder, builds the graph,
 * gathers what later steps need and sets kFlagLoaded last; UnloadBase gives the counted loads back
 * under the names they were taken with. Many setters store a value and mark bits in
 * m_uiChangeFlags, and Update and RefreshChangedStates apply some of these bits and clear them.
 * The comparators order lists of object pointers, and the render key condenses textures, colours
 * and shader into one hash.
 */
#include "base/graphics/GraphicObject.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstring>

#include "base/graphics/CShaderSystem.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/SceneWalkers.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiMaterialProperty.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiTexture.h"
#include "engine/main/NiWireframeProperty.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// The registry's placeholder for a resource that has no entry.
constexpr char16_t kPlaceholderName[] = u"warning";
constexpr char16_t kPlaceholderFolder[] = u".";

// Depth first; an object with a material contributes it and hides its subtree.
void CollectMaterialsBelow(NiAVObject* object, STDvector<NiMaterialProperty*>& out)
{
    if (!object)
        return;
    // The walk stops at the topmost material of each branch, so materials further down are not
    // listed and do not follow the opacity set in Update.
    if (auto* material = static_cast<NiMaterialProperty*>(object->GetProperty(NiProperty::MATERIAL)))
    {
        out.push_back(material);
        return;
    }
    if (auto* node = NiDynamicCast<NiNode>(object))
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            CollectMaterialsBelow(node->GetAt(i), out);
}

// A sort hands over the address of a list element, and the element is itself a pointer, hence the
// two dereferences.
const GraphicObject& ListedObject(const void* entry)
{
    return **static_cast<GraphicObject* const*>(entry);
}

// Truncation toward zero, saturated; NaN compares equal so the sort stays consistent.
int SaturatedInt(float value)
{
    if (std::isnan(value))
        return 0;
    // Converting a float outside the int range is undefined in C++, so both limits are tested
    // before the cast. 2147483648 is exact as a float, while INT_MAX is not.
    if (value >= 2147483648.0f)
        return INT_MAX;
    if (value <= -2147483648.0f)
        return INT_MIN;
    return static_cast<int>(value);
}

// One colour channel as a byte: the float times 255 truncated, kept within 0 to 255.
uint32 ColorChannelByte(float channel)
{
    const float scaled = channel * 255.0f;
    // Written as a negation so that NaN gives 0 as well as zero and negative values.
    if (!(scaled > 0.0f))
        return 0;
    return scaled >= 255.0f ? 255u : static_cast<uint32>(scaled);
}

// Red ends up in the lowest byte and alpha in the highest: (1, 0.5, 0, 1) gives the bytes 255,
// 127, 0, 255 and so 0xFF007FFF.
uint32 PackColor(const NiColorA& colour)
{
    return ColorChannelByte(colour.r) | ColorChannelByte(colour.g) << 8 | ColorChannelByte(colour.b) << 16 |
           ColorChannelByte(colour.a) << 24;
}
} // namespace

GraphicObject::GraphicObject(const WString& folder, const WString& name) : m_wsFolder(folder), m_wsName(name) {}

// Derived parts are already gone at this point, so only the base's own release runs; it does
// nothing for an object that is not loaded.
GraphicObject::~GraphicObject()
{
    UnloadBase();
}

// Returns false for an object already loaded and when Build fails. A failed registry load is only
// logged, and Build is still tried.
bool GraphicObject::Load(const WString& normalMapName)
{
    if (IsLoaded())
        return false;
    GraphicData* data = GRAPHICDATA();

    GraphicDataEntry* entry = data->FindEntry(m_wsFolder, m_wsName);
    // Records what is really loaded, which may be the placeholder, so that the release later names
    // the same resource.
    m_kSource = {m_wsName, m_wsFolder};
    if (entry)
    {
        m_iKind = entry->m_Kind;
        m_iEntryId = entry->m_Id;
    }
    else
    {
        // The placeholder is built in the object's place; the object keeps its own name.
        m_iKind = kKindDds;
        m_kSource = {kPlaceholderName, kPlaceholderFolder};
        entry = data->FindEntry(m_kSource.m_wsFolder, m_kSource.m_wsName);
        if (entry)
            m_iEntryId = entry->m_Id;
    }

    // A failed load (the registry busy or the file damaged) is not ours to release.
    m_bHoldsSource = data->LoadResource(m_kSource.m_wsFolder, m_kSource.m_wsName, false);
    if (!m_bHoldsSource)
        ErrorAt(u"GraphicObject", 316)
            ->DebugFormat(u"load graphic data (#/#) failed", m_kSource.m_wsName, m_kSource.m_wsFolder);

    // UnloadBase skips an object that is not flagged as loaded, so the counted load has to be
    // given back here.
    if (!Build(entry, normalMapName))
    {
        if (m_bHoldsSource)
            data->UnloadResource(m_kSource.m_wsFolder, m_kSource.m_wsName, false);
        m_bHoldsSource = false;
        return false;
    }

    CollectAlphaStates();
    m_akColors.fill(NiColorA(1.0f, 1.0f, 1.0f, 1.0f));

    m_iAppliedShader = m_iShader;
    // Shader 0 leaves the graph with the shaders it was built with.
    if (m_iShader != 0)
        SetShaderRecursive(m_spRoot, SHADERSYSTEM()->GetShader(static_cast<uint32>(m_iShader)));

    CollectMaterialsBelow(m_spRoot, m_kMaterials);

    if (m_uiFlags & kFlagPrepack)
    {
        // An actor's geometry is treated as changing even without kFlagFence.
        const bool changing = (m_uiFlags & kFlagFence) != 0 || m_iKind == kKindActor;
        for (NiGeometry* geometry : m_kGeometry)
            PrecacheGeometryRecursive(geometry, changing);
    }

    // No registry lookup is made here, so the key starts with -1 as its slot 0 entry.
    RebuildRenderKey(kKeyTextures | kKeyColors, false);
    m_uiFlags |= kFlagLoaded;
    return true;
}

bool GraphicObject::Unload()
{
    return UnloadBase();
}

// Gives back each counted load once and then lets go of the graph. Returns false, with nothing
// released, when the object is not loaded.
bool GraphicObject::UnloadBase()
{
    if (!IsLoaded())
        return false;
    GraphicData* data = GRAPHICDATA();

    for (const TextureName& texture : m_kLoadedTextures)
        data->UnloadResource(texture.m_wsFolder, texture.m_wsName, true);
    m_kLoadedTextures.clear();

    // Only layers marked as loaded took a count in the registry, so the others are just forgotten.
    for (const auto& [id, layer] : m_kTextureLayers)
        if (layer.m_bLoaded)
            data->UnloadResource(layer.m_wsFolder, layer.m_wsName, false);
    m_kTextureLayers.clear();

    // The attached nodes go with the whole graph below.
    for (auto& [key, attachment] : m_kAttachments)
    {
        attachment.m_spAttachedNode = nullptr;
        attachment.m_spAttachPoint = nullptr;
        // A limb shown from the object's own model loaded nothing.
        if (!attachment.m_bKeep)
            data->UnloadResource(attachment.m_wsFolder, attachment.m_wsName, false);
    }
    m_kAttachments.clear();
    m_kNodePaints.clear();

    m_kTextureSlots.m_spDefaultTexture = nullptr;
    // With -1 no texture is selected; RebuildRenderKey writes such a slot as 254.
    m_kTextureSlots.m_aiSelection.fill(-1);

    if (m_bHoldsSource)
        data->UnloadResource(m_kSource.m_wsFolder, m_kSource.m_wsName, false);
    m_bHoldsSource = false;

    m_spExtra = nullptr;
    m_kLodNodes.clear();
    // These are plain pointers to properties the graph owns, so the list is emptied before the
    // root is released.
    m_kMaterials.clear();
    m_kAlphaStates.clear();
    m_kBlendedGeometry.clear();
    m_spWireframe = nullptr;
    m_spSecondRoot = nullptr;
    m_spRoot = nullptr;
    m_spPathLine = nullptr;
    m_spAxes = nullptr;
    m_spPolygonMarker = nullptr;
    m_spBoundingBox = nullptr;
    m_spBoundingSphere = nullptr;
    m_kGeometry.clear();

    m_uiFlags &= ~kFlagLoaded;
    return true;
}

// Applies the pending opacity and texture changes and clears their bits. Without a root it returns
// before touching anything, so the changes stay pending.
void GraphicObject::Update(float time, NiCamera* /*camera*/)
{
    if (!m_spRoot)
        return;

    // A negative (or NaN) time keeps the stored one.
    if (time >= 0.0f && time != m_fTime)
    {
        m_uiChangeFlags |= kChangeTime;
        m_fTime = time;
    }

    if (m_uiChangeFlags & kChangeOpacity)
    {
        for (NiMaterialProperty* material : m_kMaterials)
        {
            material->SetAlpha(m_fOpacity);
            // The raised revision lets the renderer notice that the material's values have
            // changed.
            material->IncrementRevisionID();
        }
        m_uiChangeFlags &= ~kChangeOpacity;
    }

    for (int32 slot = 0; slot < TextureSlotBlock::kSlotCount; ++slot)
    {
        const uint32 bit = kSlotChangeBits[static_cast<std::size_t>(slot)];
        if (!(m_uiChangeFlags & bit))
            continue;
        ApplyTextureSlot(slot, m_kTextureSlots, nullptr);
        m_uiChangeFlags &= ~bit;
    }

    // This flag sums up the dirty flags of the attachments, so the map is walked only when it is
    // set. Code that marks an attachment must set both.
    if (m_bAttachmentTexturesDirty)
    {
        for (auto& [key, attachment] : m_kAttachments)
        {
            if (!attachment.m_bTexturesDirty)
                continue;
            NiAVObject* target = attachment.m_spAttachedNode;
            // An attachment without a node of its own is textured at its attach point.
            if (!target)
                target = attachment.m_spAttachPoint;
            ApplyTextureSlot(0, attachment.m_kTextureSlots, target);
            ApplyTextureSlot(1, attachment.m_kTextureSlots, target);
            attachment.m_bTexturesDirty = 0;
        }
        m_bAttachmentTexturesDirty = 0;
    }

    for (auto& [key, paint] : m_kNodePaints)
        if (paint.m_bDirty)
            LayNodePaint(paint);
}

// Without a root or camera nothing happens, and the object still counts as not yet drawn.
void GraphicObject::Draw(NiCamera* camera)
{
    if (!m_spRoot || !camera)
        return;
    m_spRoot->Cull(*camera);
    m_bNotYetDrawn = 0;
}

// The limit itself counts as beyond: with a hide distance of 100, a view distance of 100 hides the
// object. Without kFlagHideByDistance the answer is false at any distance.
bool GraphicObject::IsBeyondHideDistance() const
{
    return (m_uiFlags & kFlagHideByDistance) != 0 && m_fViewDistance >= m_afDistances[kDistanceHide];
}

// The base ignores its arguments and answers with the object's own shader.
int32 GraphicObject::ChooseShader(const WString& /*name*/, const WString& /*folder*/, const WString& /*hint*/,
                                  NiAVObject* /*node*/)
{
    return m_iShader;
}

NiAVObject* GraphicObject::GetRoot(int32 /*level*/) const
{
    return m_spRoot;
}

void GraphicObject::CollectGeometry()
{
    CollectVisibleGeometry(m_spRoot, m_kGeometry, false);
}

// Sorts the farther object first: for a at 10 and b at 25 the result is 15, which puts b ahead.
int GraphicObject::CompareByDistance(const void* a, const void* b)
{
    return SaturatedInt(ListedObject(b).m_fViewDistance - ListedObject(a).m_fViewDistance);
}

// Brings objects of the same entry together, lower ids first, and orders each group from far to
// near. Ids 3 and 7 give -4, so 3 leads.
int GraphicObject::CompareByEntryThenDistance(const void* a, const void* b)
{
    // The difference of two 32-bit ids may not fit in 32 bits, so it is taken in 64 and clamped on
    // return.
    const int64 difference = int64{ListedObject(a).m_iEntryId} - ListedObject(b).m_iEntryId;
    if (difference == 0)
        return CompareByDistance(a, b);
    return difference > 0 ? static_cast<int>(std::min<int64>(difference, INT_MAX))
                          : static_cast<int>(std::max<int64>(difference, INT_MIN));
}

// Only adds bits to the child and clears none. The children of an actor get all three bits
// whatever the actor's own flags say.
void GraphicObject::InheritChangeFlags(const GraphicObject& parent, GraphicObject& child)
{
    if (parent.m_iKind == kKindActor)
    {
        child.m_uiChangeFlags |= kChangeUpdated | kChangeAttachedPlacement | kChangePush;
        return;
    }
    if (parent.m_uiChangeFlags & kChangeAttachedPlacement)
        child.m_uiChangeFlags |= kChangeAttachedPlacement;
    // A push implies a new attached placement, so the child gets both bits.
    if (parent.m_uiChangeFlags & kChangePush)
        child.m_uiChangeFlags |= kChangeAttachedPlacement | kChangePush;
    if (parent.m_uiChangeFlags & kChangeUpdated)
        child.m_uiChangeFlags |= kChangeUpdated;
}

// A part that is not asked for keeps its former values, but the hash is taken anew over the whole
// key.
void GraphicObject::RebuildRenderKey(uint32 parts, bool lookupEntry)
{
    RenderStateKey& key = m_kRenderKey;
    if (parts & kKeyTextures)
    {
        for (std::size_t slot = 0; slot < key.m_aucSlots.size(); ++slot)
        {
            const int32 selection = m_kTextureSlots.m_aiSelection[slot];
            // Selections that do not fit share one value: -1 and 300 both become 254, as does 254
            // itself.
            key.m_aucSlots[slot] = selection >= 0 && selection <= 254 ? static_cast<uint8>(selection) : 254;
        }
        key.m_auiLayers.fill(0);
        std::size_t index = 0;
        // The key has room for the ids of the first four layers in the map's order; places left
        // over stay 0.
        for (auto layer = m_kTextureLayers.begin(); layer != m_kTextureLayers.end() && index < 4; ++layer)
            key.m_auiLayers[index++] = layer->first;
        // Stays -1 when no lookup is asked for and when the registry does not know the slot 0
        // texture.
        key.m_iSlot0Entry = -1;
        if (lookupEntry)
        {
            const TextureName& main = m_kTextureSlots.m_akSlot[0];
            if (const GraphicDataEntry* entry = GRAPHICDATA()->FindTexture(main.m_wsFolder, main.m_wsName))
                key.m_iSlot0Entry = entry->m_Id;
        }
    }
    if (parts & kKeyColors)
    {
        for (std::size_t i = 0; i < key.m_auiColors.size(); ++i)
            key.m_auiColors[i] = PackColor(m_akColors[i]);
        // The shader belongs to the colour part, so a shader change needs kKeyColors.
        key.m_iShader = m_iShader;
    }
    m_uiRenderKeyHash = key.Hash();
}

// Hashes the raw bytes of the key in 16-bit units, low byte first: 0x34, 0x12 enter as 0x1234. The
// size of the key must be even, because each step reads two bytes, and any padding would enter the
// hash too.
uint32 RenderStateKey::Hash() const
{
    unsigned char bytes[sizeof(RenderStateKey)];
    std::memcpy(bytes, this, sizeof bytes);
    uint32 hash = 2166136261u;
    for (std::size_t i = 0; i < sizeof bytes; i += 2)
    {
        hash *= 16777619u;
        hash ^= static_cast<uint32>(bytes[i]) | static_cast<uint32>(bytes[i + 1]) << 8;
    }
    return hash;
}

// Marks a push together with the placement; an equal value marks nothing.
void GraphicObject::SetScale(float scale)
{
    if (scale == m_fScale)
        return;
    m_fScale = scale;
    m_uiChangeFlags |= kChangePlacement | kChangePush;
}

void GraphicObject::SetDistance(int32 index, float value)
{
    // The range is tested first, so the array is not read with a bad index; such an index is
    // ignored.
    if (index < 0 || index >= kDistanceCount || m_afDistances[static_cast<std::size_t>(index)] == value)
        return;
    m_afDistances[static_cast<std::size_t>(index)] = value;
    m_uiChangeFlags |= kChangeDistances;
}

// The argument may combine several bits, as SetBatched does, and all of them are set or cleared
// together.
void GraphicObject::SetFlag(uint32 flag, bool on)
{
    if (on)
        m_uiFlags |= flag;
    else
        m_uiFlags &= ~flag;
}

void GraphicObject::SetBatched(bool batched)
{
    SetFlag(kFlagBatched | kFlagInBatch, batched);
}

// With noPush the new position is stored and marked, but kChangePush is not added; a push already
// pending stays.
void GraphicObject::SetPosition(const NiPoint3& position, bool noPush)
{
    if (position == m_kPosition)
        return;
    m_kPosition = position;
    m_uiChangeFlags |= kChangePlacement;
    if (!noPush)
        m_uiChangeFlags |= kChangePush;
}

void GraphicObject::SetPivotRotation(const NiPoint3& rotation)
{
    if (rotation == m_kPivotRotation)
        return;
    m_kPivotRotation = rotation;
    m_uiChangeFlags |= kChangePlacement;
}

void GraphicObject::SetAngles(const NiPoint3& angles)
{
    if (angles == m_kAngles)
        return;
    m_kAngles = angles;
    m_uiChangeFlags |= kChangePlacement;
}

// Unlike the angle setters it does not compare, so each call marks the placement as changed.
void GraphicObject::SetRotationMatrix(const NiRotMatrix& rotation)
{
    m_kRotation = rotation;
    m_uiChangeFlags |= kChangePlacement;
}

void GraphicObject::SetDimension(const NiPoint3& dimension)
{
    if (dimension == m_kDimension)
        return;
    m_kDimension = dimension;
    m_uiChangeFlags |= kChangeDimension;
}

void GraphicObject::SetLooping(bool looping)
{
    // The flag test is reduced to a bool first, since the masked value may be a number other than
    // 1.
    if (looping == ((m_uiFlags & kFlagLooping) != 0))
        return;
    SetFlag(kFlagLooping, looping);
    m_uiChangeFlags |= kChangeLooping;
}

void GraphicObject::SetOptionFlags(bool normalMaps, bool secondOption)
{
    SetFlag(kFlagNormalMaps, normalMaps);
    SetFlag(kFlagSecondOption, secondOption);
}

void GraphicObject::SetDrawnInNormalPass(bool drawn)
{
    // The old state must be saved before it is overwritten. Each call shifts the states by one:
    // after true and then false, the previous flag is set and the current one is clear.
    SetFlag(kFlagDrawnPreviousNormal, (m_uiFlags & kFlagDrawnNormal) != 0);
    SetFlag(kFlagDrawnNormal, drawn);
}

// While a pass is being prepared, that pass's own flag answers; otherwise the normal pass's flag
// does.
bool GraphicObject::IsDrawnInPass() const
{
    if (m_uiFlags & kFlagPreparingPass)
        return (m_uiFlags & kFlagDrawnInPass) != 0;
    return (m_uiFlags & kFlagDrawnNormal) != 0;
}

// Needs a root whenever one of the two bits is pending, because it is used without a test. Each
// bit is cleared once its refresh has run, so a second call does no work.
void GraphicObject::RefreshChangedStates()
{
    if (m_uiChangeFlags & kChangeProperties)
    {
        m_spRoot->RefreshProperties();
        m_uiChangeFlags &= ~kChangeProperties;
    }
    if (m_uiChangeFlags & kChangeEffects)
    {
        m_spRoot->RefreshEffects();
        m_uiChangeFlags &= ~kChangeEffects;
    }
}
