#include "base/graphics/GraphicObject.h"

#include <algorithm>
#include <string_view>

#include "base/graphics/GraphicData.h"
#include "base/graphics/NodeSearch.h"
#include "base/graphics/SceneWalkers.h"
#include "base/graphics/ShaderVariants.h"
#include "base/utils/StringConversion.h"
#include "engine/animation/NiCharacterAnimator.h"
#include "engine/main/NiAVObject.h"
#include "engine/main/NiGeometry.h"
#include "engine/main/NiGeometryData.h"
#include "engine/main/NiIntegerExtraData.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/particles/NiParticleSystem.h"

namespace
{
// Built-in textures of the registry.
constexpr uint32 kBuiltInTransparentBlack = 1;
constexpr uint32 kBuiltInOpaqueWhite = 2;
constexpr uint32 kBuiltInOpaqueBlack = 3;
constexpr uint32 kBuiltInFlatNormal = 4;

// Shader maps the slots and the companion textures are laid into.
constexpr uint32 kNormalShaderMap = 0;
constexpr uint32 kHeightShaderMap = 1;
constexpr uint32 kSpecialShaderMap = 4;
constexpr uint32 kShadowShaderMap = 5;

// How each slot is laid: as base map or as a shader map, and its built-in fallback.
struct SlotLayout
{
    bool m_bShaderMap;
    uint32 m_uiMapIndex;
    uint32 m_uiFallback;
};
constexpr SlotLayout kSlotLayouts[TextureSlotBlock::kSlotCount] = {
    {false, 0, kBuiltInOpaqueWhite},
    {true, kNormalShaderMap, kBuiltInFlatNormal},
    {true, kHeightShaderMap, kBuiltInOpaqueBlack},
    {true, kSpecialShaderMap, kBuiltInOpaqueBlack},
};

// The normal-mapped variant for slot 1, unless the shader already reads a normal map.
int32 ShaderForNormalSlot(int32 shader)
{
    if (IsNormalMappedShader(static_cast<EShader>(shader)) || IsFurShader(shader))
        return shader;
    return GetNormalMappedShader(static_cast<EShader>(shader));
}

NiTexture* BuiltInTexture(uint32 index)
{
    return GRAPHICDATA()->GetTexture(index);
}

NiTexturingProperty* TexturingOf(const NiAVObject* object)
{
    return object ? static_cast<NiTexturingProperty*>(object->GetProperty(NiProperty::TEXTURING)) : nullptr;
}

NiTexture* BaseMapTexture(const NiTexturingProperty& texturing)
{
    const NiTexturingProperty::Map* map = texturing.GetBaseMap();
    return map ? map->GetTexture() : nullptr;
}

// The texture's file name without folder and extension, lower-cased; empty without one.
WString TextureStem(NiTexture* texture)
{
    const auto* source = NiDynamicCast<NiSourceTexture>(texture);
    const char* fileName = source ? source->GetFileName() : nullptr;
    if (!fileName || !*fileName)
        return WString();
    std::string_view name(fileName);
    const std::size_t slash = name.find_last_of("\\/");
    if (slash != std::string_view::npos)
        name.remove_prefix(slash + 1);
    const std::size_t dot = name.rfind('.');
    if (dot != std::string_view::npos)
        name = name.substr(0, dot);
    return ToWide(ToLowerAZ(name));
}

// Takes the base maps off the subtree: a node without a texture of its own shows its
// material again.
void ClearBaseMaps(NiAVObject* at)
{
    if (!at)
        return;
    if (auto* texturing = static_cast<NiTexturingProperty*>(at->GetProperty(NiProperty::TEXTURING)))
        texturing->SetBaseMap(nullptr);
    if (auto* node = NiDynamicCast<NiNode>(at))
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            ClearBaseMaps(node->GetAt(i));
}

// The base map of "hd", or (actors only) the last of its children with a texturing property.
NiTexture* HeadTexture(NiAVObject* root, bool childrenCount)
{
    NiAVObject* head = root ? root->FindByName("hd") : nullptr;
    if (!head)
        return nullptr;
    if (const NiTexturingProperty* texturing = TexturingOf(head))
        return BaseMapTexture(*texturing);
    NiTexture* result = nullptr;
    if (auto* node = NiDynamicCast<NiNode>(head); node && childrenCount)
        for (uint32 i = 0; i < node->GetArrayCount(); ++i)
            if (const NiTexturingProperty* texturing = TexturingOf(node->GetAt(i)))
                result = BaseMapTexture(*texturing);
    return result;
}
} // namespace

void CollectVisibleGeometry(NiAVObject* node, STDvector<NiGeometry*>& out, bool withParticles)
{
    if (!node)
        return;
    if (auto* geometry = NiDynamicCast<NiGeometry>(node))
    {
        if (!geometry->GetAppCulled() && (withParticles || !NiIsOfClass(NiParticleSystem::ms_kClassInfo, geometry)))
            out.push_back(geometry);
        return;
    }
    if (auto* parent = NiDynamicCast<NiNode>(node))
        for (uint32 i = 0; i < parent->GetArrayCount(); ++i)
            CollectVisibleGeometry(parent->GetAt(i), out, withParticles);
}

void GrowModelBounds(const STDvector<NiGeometry*>& geometry, NiPoint3& low, NiPoint3& high)
{
    for (NiGeometry* shape : geometry)
    {
        const NiGeometryData* data = shape->GetModelData();
        if (!data || !data->GetVertices())
            continue;
        for (uint16 i = 0; i < data->GetVertexCount(); ++i)
        {
            const NiPoint3& p = data->GetVertices()[i];
            low = NiPoint3(std::min(low.x, p.x), std::min(low.y, p.y), std::min(low.z, p.z));
            high = NiPoint3(std::max(high.x, p.x), std::max(high.y, p.y), std::max(high.z, p.z));
        }
    }
}

NiTexture* GraphicObject::UseTexture(const WString& name, const WString& folder)
{
    GraphicData* data = GRAPHICDATA();
    const GraphicDataEntry* entry = data->FindTexture(folder, name);
    // A model of that name is no texture: loading it would only hold its scene.
    if (!entry || !GraphicDataEntry::IsTextureKind(entry->m_Kind))
        return nullptr;
    if (entry->m_LoadCount != 0)
        return entry->m_Texture;
    if (!data->LoadResource(folder, name, true))
        return nullptr;
    m_kLoadedTextures.push_back({name, folder});
    entry = data->FindTexture(folder, name);
    return entry ? entry->m_Texture : nullptr;
}

void GraphicObject::ReleaseTexture(const WString& name, const WString& folder)
{
    const auto held = std::find_if(m_kLoadedTextures.begin(), m_kLoadedTextures.end(), [&](const TextureName& pair) {
        return pair.m_wsName == name && pair.m_wsFolder == folder;
    });
    if (held == m_kLoadedTextures.end())
        return;
    GRAPHICDATA()->UnloadResource(folder, name, true);
    m_kLoadedTextures.erase(held);
}

void GraphicObject::SetTextureSlot(int32 slot, const WString& name, const WString& folder, uint32 attachmentKey,
                                   bool lookupEntry, int32 selection)
{
    if (slot < 0 || slot >= TextureSlotBlock::kSlotCount)
        return;
    const auto index = static_cast<std::size_t>(slot);

    if (attachmentKey != 0)
    {
        const auto found = m_kAttachments.find(attachmentKey);
        if (found == m_kAttachments.end())
            return;
        AttachmentRecord& attachment = found->second;
        TextureSlotBlock& block = attachment.m_kTextureSlots;
        if (block.m_aiSelection[index] == selection)
            return;
        block.m_aiSelection[index] = selection;
        block.m_akPrevious[index] = block.m_akSlot[index];
        block.m_akSlot[index] = {name, folder};
        attachment.m_bTexturesDirty = 1;
        m_bAttachmentTexturesDirty = 1;
        if ((m_uiFlags & kFlagNormalMaps) && slot == 1)
        {
            attachment.m_iShader = ShaderForNormalSlot(attachment.m_iShader);
            m_uiFlags |= kFlagShaderDirty;
        }
        return;
    }

    TextureSlotBlock& block = m_kTextureSlots;
    if (block.m_aiSelection[index] == selection)
        return;
    block.m_aiSelection[index] = selection;
    block.m_akPrevious[index] = block.m_akSlot[index];
    block.m_akSlot[index] = {name, folder};

    uint32 parts = kKeyTextures;
    int32 shader = m_iShader;
    if (slot == 1 && (m_uiFlags & kFlagNormalMaps))
        shader = ShaderForNormalSlot(shader);
    else if (slot == 3 && !IsSpecialShader(static_cast<EShader>(shader)))
        shader = GetSpecialShader(static_cast<EShader>(shader));
    if (shader != m_iShader)
    {
        m_iShader = shader;
        parts |= kKeyColors;
    }
    m_uiChangeFlags |= kSlotChangeBits[index];
    RebuildRenderKey(parts, lookupEntry);
}

void GraphicObject::ApplyTextureSlot(int32 slot, TextureSlotBlock& block, NiAVObject* target)
{
    if (slot < 0 || slot >= TextureSlotBlock::kSlotCount)
        return;
    const auto index = static_cast<std::size_t>(slot);
    const SlotLayout& layout = kSlotLayouts[index];
    const int32 selection = block.m_aiSelection[index];
    if (selection < -1)
        return;

    const auto lay = [&](NiTexture* texture) {
        if (target)
            SetTextureRecursive(target, texture, layout.m_bShaderMap, 0, layout.m_uiMapIndex);
        else
            SetTextureOnGeometry(texture, layout.m_bShaderMap, 0, static_cast<int32>(layout.m_uiMapIndex));
    };

    if (selection == -1)
    {
        // Defaults come from the object's own name and folder, also for an attachment.
        if (slot == 0 && block.m_spDefaultTexture)
            lay(block.m_spDefaultTexture);
        else if (slot == 2)
        {
            if (NiTexture* fur = UseTexture(m_wsName + u"_f", m_wsFolder))
                lay(fur);
        }
        else if (slot == 3)
        {
            NiTexture* special = block.m_spDefaultTexture;
            if (!special)
                special = UseTexture(m_wsName + u"_dyn", m_wsFolder);
            if (special)
                lay(special);
        }
    }
    else if (!block.m_akSlot[index].m_wsName.empty())
    {
        const TextureName& chosen = block.m_akSlot[index];
        NiTexture* texture = UseTexture(chosen.m_wsName, chosen.m_wsFolder);
        if (!block.m_spDefaultTexture)
        {
            block.m_spDefaultTexture = FindBaseTexture(target);
            // For a normal map the model's texture is looked for again in the map's folder.
            if (slot == 1 && block.m_spDefaultTexture)
            {
                const WString stem = TextureStem(block.m_spDefaultTexture);
                block.m_spDefaultTexture = nullptr;
                if (!stem.empty())
                    block.m_spDefaultTexture = UseTexture(stem, chosen.m_wsFolder);
            }
        }
        if (!texture)
            texture = BuiltInTexture(layout.m_uiFallback);
        lay(texture);
    }

    // Released only now, so a texture that stays selected is never unloaded in between;
    // one chosen again under another selection value is still in use.
    TextureName& previous = block.m_akPrevious[index];
    const TextureName& current = block.m_akSlot[index];
    const bool stays = selection >= 0 && previous.m_wsName == current.m_wsName &&
                       previous.m_wsFolder == current.m_wsFolder;
    if (!previous.m_wsName.empty() && !stays)
        ReleaseTexture(previous.m_wsName, previous.m_wsFolder);
    previous = TextureName();
}

bool GraphicObject::PaintNode(uint32 key, const String& nodeName, const WString& name, const WString& folder,
                              int32 selection)
{
    auto found = m_kNodePaints.find(key);
    if (found != m_kNodePaints.end() && (found->second.m_spRoot != m_spRoot || found->second.m_sNodeName != nodeName))
    {
        m_kNodePaints.erase(found);
        found = m_kNodePaints.end();
    }
    if (found == m_kNodePaints.end())
    {
        NiAVObject* node = nodeName.empty() ? nullptr : FindNodeByDataName(m_spRoot, nodeName.c_str());
        if (!node)
            return false;
        NodePaint paint;
        paint.m_sNodeName = nodeName;
        paint.m_spRoot = m_spRoot;
        paint.m_spNode = node;
        // The node's own texture is what "none" lays back; a node without one loses the
        // laid one again.
        paint.m_kSlots.m_spDefaultTexture = FindBaseTexture(node);
        paint.m_bOwnTexture = paint.m_kSlots.m_spDefaultTexture != nullptr;
        // Nothing laid yet: the first choice, "none" too, is laid.
        paint.m_kSlots.m_aiSelection[0] = -2;
        // The part answers a pick of its node as a limb does.
        node->RemoveExtraData("ID");
        node->AddExtraData("ID", new NiIntegerExtraData(static_cast<int32>(key)));
        found = m_kNodePaints.emplace(key, std::move(paint)).first;
    }
    TextureSlotBlock& block = found->second.m_kSlots;
    // Below -1: the part keeps the node's look (it has no choice of its own).
    if (block.m_aiSelection[0] == selection || selection < -1)
        return true;
    block.m_aiSelection[0] = selection;
    block.m_akPrevious[0] = block.m_akSlot[0];
    block.m_akSlot[0] = {name, folder};
    found->second.m_bDirty = 1;
    return true;
}

void GraphicObject::LayNodePaint(NodePaint& paint)
{
    if (paint.m_kSlots.m_aiSelection[0] == -1 && !paint.m_bOwnTexture)
        ClearBaseMaps(paint.m_spNode);
    ApplyTextureSlot(0, paint.m_kSlots, paint.m_spNode);
    // The slot takes the first texture it meets for the node's own: a node without one has none.
    if (!paint.m_bOwnTexture)
        paint.m_kSlots.m_spDefaultTexture = nullptr;
    paint.m_bDirty = 0;
}

void GraphicObject::ForgetNodePaintsNotIn(const STDvector<uint32>& keys)
{
    for (auto it = m_kNodePaints.begin(); it != m_kNodePaints.end();)
    {
        if (std::find(keys.begin(), keys.end(), it->first) != keys.end())
        {
            ++it;
            continue;
        }
        it->second.m_spNode->RemoveExtraData("ID");
        TextureSlotBlock& block = it->second.m_kSlots;
        if (block.m_aiSelection[0] < -1)
        {
            it = m_kNodePaints.erase(it);
            continue;
        }
        block.m_aiSelection[0] = -1;
        block.m_akPrevious[0] = block.m_akSlot[0];
        block.m_akSlot[0] = TextureName();
        LayNodePaint(it->second);
        it = m_kNodePaints.erase(it);
    }
}

WString EntryBaseTextureStem(const WString& folder, const WString& name)
{
    const GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(folder, name);
    if (!entry)
        return WString();
    NiAVObject* root = entry->GetRoot();
    NiTexture* texture = HeadTexture(root, entry->m_ActorManager != nullptr);
    if (!texture)
    {
        STDvector<NiGeometry*> visible;
        CollectVisibleGeometry(root, visible, false);
        for (NiGeometry* geometry : visible)
            if (const NiTexturingProperty* texturing = TexturingOf(geometry))
                if ((texture = BaseMapTexture(*texturing)) != nullptr)
                    break;
    }
    return TextureStem(texture);
}

NiRefPtr<NiTexture> GraphicObject::FindBaseTexture(NiAVObject* node)
{
    NiTexture* result = nullptr;
    NiAVObject* searched = node;
    if (!node)
    {
        const TextureName& source = m_kSource.m_wsName.empty() ? TextureName{m_wsName, m_wsFolder} : m_kSource;
        const GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(source.m_wsFolder, source.m_wsName);
        if (!entry)
            return nullptr;
        if (entry->m_ActorManager)
            result = HeadTexture(entry->m_ActorManager->GetModelRoot(), true);
        else if (entry->m_Stream && entry->m_Stream->GetTopLevelObjectCount() > 0)
            result = HeadTexture(NiDynamicCast<NiAVObject>(entry->m_Stream->GetTopLevelObject(0)), false);
        searched = entry->GetRoot();
    }
    if (result)
        return result;

    STDvector<NiGeometry*> visible;
    CollectVisibleGeometry(searched, visible, false);
    for (NiGeometry* geometry : visible)
        if (const NiTexturingProperty* texturing = TexturingOf(geometry))
            if (NiTexture* texture = BaseMapTexture(*texturing))
                return texture;
    return nullptr;
}

void GraphicObject::SetTextureOnGeometry(NiTexture* texture, bool asShaderMap, int32 uvSet, int32 mapIndex)
{
    for (NiGeometry* geometry : m_kGeometry)
        SetTextureRecursive(geometry, texture, asShaderMap, static_cast<uint32>(uvSet), static_cast<uint32>(mapIndex));
}

bool GraphicObject::SetShadowTexture(NiTexture* texture)
{
    STDvector<NiGeometry*> visible;
    CollectVisibleGeometry(m_spRoot, visible, true);
    if (visible.empty())
        return false;
    for (NiGeometry* geometry : visible)
        SetTextureRecursive(geometry, texture, true, 0, kShadowShaderMap);
    return true;
}

void GraphicObject::AddTextureLayer(uint32 id, const WString& name, const WString& folder, int32 mapIndex,
                                    int32 uvSet, NiAVObject* node)
{
    if (m_kTextureLayers.count(id))
        return;
    TextureLayer& layer = m_kTextureLayers[id];
    layer.m_wsName = name;
    layer.m_wsFolder = folder;
    layer.m_iUVSet = uvSet;
    layer.m_iMapIndex = mapIndex;
    layer.m_bOnNode = node != nullptr;

    NiRefPtr<NiSourceTexture> texture = GRAPHICDATA()->AcquireTexture(folder, name);
    layer.m_bLoaded = texture != nullptr;
    if (node)
        SetTextureRecursive(node, texture, true, static_cast<uint32>(uvSet), static_cast<uint32>(mapIndex));
    else
        SetTextureOnGeometry(texture, true, uvSet, mapIndex);
    RebuildRenderKey(kKeyTextures, false);
}

bool GraphicObject::RemoveTextureLayer(uint32 id, NiAVObject* node)
{
    const auto found = m_kTextureLayers.find(id);
    if (found == m_kTextureLayers.end())
        return false;
    const TextureLayer& layer = found->second;
    NiTexture* cleared = BuiltInTexture(kBuiltInTransparentBlack);
    if (node)
        SetTextureRecursive(node, cleared, true, static_cast<uint32>(layer.m_iUVSet),
                            static_cast<uint32>(layer.m_iMapIndex));
    else
        SetTextureOnGeometry(cleared, true, layer.m_iUVSet, layer.m_iMapIndex);
    // A layer whose texture never loaded holds nothing to release.
    if (layer.m_bLoaded)
        GRAPHICDATA()->UnloadResource(layer.m_wsFolder, layer.m_wsName, false);
    m_kTextureLayers.erase(found);
    RebuildRenderKey(kKeyTextures, false);
    return true;
}

bool GraphicObject::HasTextureLayer(uint32 id) const
{
    return id != 0 && m_kTextureLayers.count(id) != 0;
}

uint32 GraphicObject::FirstTextureLayerNotIn(const STDvector<uint32>& ids) const
{
    for (const auto& [id, layer] : m_kTextureLayers)
        if (std::find(ids.begin(), ids.end(), id) == ids.end())
            return id;
    return 0;
}

int32 GraphicObject::ChooseShaderFromTextures(const WString& normalMapName, const WString& folder)
{
    // The ground surface texture (shader map 6) is laid once the ground surfaces have one.
    if (m_kGeometry.empty())
        return kShaderStandard;

    bool normal = !normalMapName.empty();
    bool height = false;
    bool special = false;
    WString normalName;
    WString heightName;
    WString dynName;
    for (NiGeometry* geometry : m_kGeometry)
    {
        const NiTexturingProperty* texturing = TexturingOf(geometry);
        const WString base = texturing ? TextureStem(BaseMapTexture(*texturing)) : WString();
        if (base.empty())
            continue;
        if (TextureResourceExists(base + u"_dyn", folder))
        {
            special = true;
            dynName = base + u"_dyn";
        }
        if ((m_uiFlags & kFlagNormalMaps) && TextureResourceExists(base + u"_n", folder))
        {
            normal = true;
            normalName = base + u"_n";
            if (TextureResourceExists(base + u"_h", folder))
            {
                height = true;
                heightName = base + u"_h";
            }
        }
    }

    for (NiGeometry* geometry : m_kGeometry)
    {
        if (!dynName.empty())
            if (NiTexture* dyn = UseTexture(dynName, folder))
                SetTextureRecursive(geometry, dyn, true, 0, kSpecialShaderMap);
        if (normalName.empty() && normalMapName.empty())
            continue;
        NiTexture* normalMap = normalMapName.empty() ? nullptr : UseTexture(normalMapName, folder);
        if (!normalMap)
            normalMap = UseTexture(normalName, folder);
        if (!normalMap && !normal)
            continue;
        SetTextureRecursive(geometry, normalMap ? normalMap : BuiltInTexture(kBuiltInFlatNormal), true, 0,
                            kNormalShaderMap);
        NiTexture* heightMap = heightName.empty() ? nullptr : UseTexture(heightName, folder);
        if (heightMap || height)
            SetTextureRecursive(geometry, heightMap ? heightMap : BuiltInTexture(kBuiltInOpaqueBlack), true, 0,
                                kHeightShaderMap);
    }

    int32 shader = height ? kShaderStandardNBTParallax : normal ? kShaderStandardNBT : kShaderStandard;
    return special ? GetSpecialShader(static_cast<EShader>(shader)) : shader;
}

bool TextureResourceExists(const WString& name, const WString& folder)
{
    const GraphicDataEntry* entry = GRAPHICDATA()->FindTexture(folder, name);
    return entry && GraphicDataEntry::IsTextureKind(entry->m_Kind);
}

bool ResetShaderMaps(NiAVObject* node, bool resetNormalMap)
{
    NiTexture* cleared = BuiltInTexture(kBuiltInTransparentBlack);
    SetTextureRecursive(node, cleared, true, 0, 2);
    SetTextureRecursive(node, cleared, true, 0, 3);
    if (resetNormalMap)
        SetTextureRecursive(node, BuiltInTexture(kBuiltInFlatNormal), true, 0, kNormalShaderMap);
    return true;
}

bool CollectResourceGeometry(const WString& folder, const WString& name, STDvector<NiGeometry*>& out)
{
    if (folder.empty() || name.empty())
        return false;
    const GraphicDataEntry* entry = GRAPHICDATA()->FindEntry(folder, name);
    if (!entry || !entry->m_Stream || entry->m_Stream->GetTopLevelObjectCount() == 0)
        return false;
    auto* root = NiDynamicCast<NiNode>(entry->m_Stream->GetTopLevelObject(0));
    if (!root)
        return false;
    CollectVisibleGeometry(root, out, true);
    return !out.empty();
}
