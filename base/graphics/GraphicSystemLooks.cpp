// GraphicSystemImpl: texture sets, limbs and texture layers from game-object variables.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/GraphicVariables.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"

namespace
{
// Folder and file of a listed texture: the part up to the last backslash is the folder.
void SplitAtBackslash(WString& name, WString& folder)
{
    const auto slash = name.rfind(u'\\');
    if (slash == WString::npos)
        return;
    folder = name.substr(0, slash);
    name = name.substr(slash + 1);
}

// The list and index variables of a texture set; none for the sets without their own.
bool TextureSetKeys(int32 set, HashKey& list, HashKey& index)
{
    if (set == 0)
    {
        list = TEXTURELIST;
        index = TEXTUREINDEX;
        return true;
    }
    if (set == 2)
    {
        list = FURTEXTURELIST;
        index = FURTEXTUREINDEX;
        return true;
    }
    return false;
}

// The entry of the list at index, clamped to the list, as name and folder; the index
// applied, -1 for none.
int32 ChosenTexture(GameObject& g, HashKey listKey, int32 index, WString& name, WString& folder)
{
    const STDvector<String>* list = FindSetUpVariable<STDvector<String>>(g, listKey);
    // An empty list has no last entry to clamp to: the index acts as none.
    if (index < 0 || !list || list->empty())
        return -1;
    index = std::min<int32>(index, static_cast<int32>(list->size()) - 1);
    name = ToWide((*list)[static_cast<std::size_t>(index)]);
    SplitAtBackslash(name, folder);
    return index;
}

GameObjectPtr ExistingObject(uint32 id)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}
} // namespace

const STDvector<uint32>& IdListOf(GameObject& object, HashKey key)
{
    static const STDvector<uint32> s_none;
    const STDvector<uint32>* list = FindSetUpVariable<STDvector<uint32>>(object, key);
    return list ? *list : s_none;
}

void GraphicSystemImpl::ApplyTextureSet(int32 set, GraphicObject* object, GameObject* gameObject, bool asLimb)
{
    HashKey listKey, indexKey;
    if (!object || !gameObject || !TextureSetKeys(set, listKey, indexKey))
        return;
    GameObject& g = *gameObject;
    const int32* indexVariable = FindSetUpVariable<int32>(g, indexKey);
    if (!indexVariable)
        return;
    int32 index = *indexVariable;
    const uint32 key = asLimb ? g.GetId() : 0;
    int32 applied = -1;
    if (!asLimb)
        applied = object->m_kTextureSlots.m_aiSelection[static_cast<std::size_t>(set)];
    else if (const auto found = object->m_kAttachments.find(key); found != object->m_kAttachments.end())
        applied = found->second.m_kTextureSlots.m_aiSelection[static_cast<std::size_t>(set)];
    if (index == applied)
        return;

    WString name;
    WString folder = object->m_wsFolder;
    index = ChosenTexture(g, listKey, index, name, folder);
    const String* defaultTexture = FindSetUpVariable<String>(g, DEFAULTTEXTURE);
    const bool isDefault = set == 0 && !name.empty() && defaultTexture && name == ToWide(*defaultTexture);
    object->SetTextureSlot(set, name, folder, key, isDefault, index);
    if (set != 0 || index < 0)
        return;

    // The normal map: named, else derived from the texture, the default texture or the object.
    WString normal;
    WString normalFolder = folder;
    if (const String* named = FindSetUpVariable<String>(g, NORMALMAP))
        normal = ToWide(*named);
    else
    {
        normal = name + u"_n";
        if (!TextureResourceExists(normal, folder))
            normal = (defaultTexture ? ToWide(*defaultTexture) : g.GetName()) + u"_n";
    }
    SplitAtBackslash(normal, normalFolder);
    if (TextureResourceExists(normal, normalFolder))
        object->SetTextureSlot(1, normal, normalFolder, key, false, index);

    WString dynamic;
    WString dynamicFolder = folder;
    if (const String* named = FindSetUpVariable<String>(g, DYNAMICTEXTURE))
        dynamic = ToWide(*named);
    else if (TextureResourceExists(name + u"_dyn", folder))
        dynamic = name + u"_dyn";
    if (dynamic.empty())
        return;
    SplitAtBackslash(dynamic, dynamicFolder);
    if (TextureResourceExists(dynamic, dynamicFolder))
        object->SetTextureSlot(3, dynamic, dynamicFolder, key, false, index);
}

void GraphicSystemImpl::SyncNodePaints(GraphicObject& object, GameObject& holder)
{
    const STDvector<uint32>& children = IdListOf(holder, CHILDIDLIST);
    object.ForgetNodePaintsNotIn(children);
    for (uint32 id : children)
    {
        // A part with a model of its own is painted on that model.
        if (GetGraphicObject(id))
            continue;
        GameObjectPtr part = ExistingObject(id);
        const String* nodeName = part ? FindSetUpVariable<String>(*part, PARENTNODENAME) : nullptr;
        // A part without a choice of its own leaves the node to a part that has one (an
        // airliner's engines and tank hang at the wing's node).
        const int32* index = nodeName ? FindSetUpVariable<int32>(*part, TEXTUREINDEX) : nullptr;
        if (!index)
            continue;
        // The paints lie beside the model they are laid on.
        WString name;
        WString folder = object.GetModelFolder();
        int32 applied = ChosenTexture(*part, TEXTURELIST, *index, name, folder);
        // A look without a texture file of its own ("white" as delivered) is the model's.
        if (applied >= 0 && !TextureResourceExists(name, folder))
            applied = -1;
        object.PaintNode(id, *nodeName, name, folder, applied);
    }
}

void GraphicSystemImpl::SelectDefaultTexture(GameObject* gameObject)
{
    if (gameObject)
        gameObject->SelectDefaultTexture();
}

bool GraphicSystemImpl::SyncLimbs(GraphicObject* object, GameObject* gameObject)
{
    if (!object || !gameObject)
        return false;
    const STDvector<uint32>* limbs = FindSetUpVariable<STDvector<uint32>>(*gameObject, LIMBIDLIST);
    if (!limbs)
        return true;

    // Limbs no longer listed go, with the layers they laid on the node where they hung.
    for (uint32 stale = object->FirstAttachmentNotIn(*limbs); stale != 0; stale = object->FirstAttachmentNotIn(*limbs))
    {
        const auto attachment = object->m_kAttachments.find(stale);
        GraphicObject* limb = GetGraphicObject(stale);
        NiAVObject* node = attachment != object->m_kAttachments.end() ? attachment->second.m_spAttachedNode.Get()
                                                                         : nullptr;
        if (limb && node)
        {
            const STDvector<uint32> none;
            for (uint32 layer = limb->FirstTextureLayerNotIn(none); layer != 0;
                 layer = limb->FirstTextureLayerNotIn(none))
                if (!limb->RemoveTextureLayer(layer, node))
                    break;
        }
        // A limb shown from the wearer's own model is hidden again; one that cannot be
        // detached would be met again forever.
        if (!object->ForceDetach(stale) && !object->DetachAttachment(stale))
            break;
    }

    for (uint32 id : *limbs)
    {
        GameObjectPtr limb = ExistingObject(id);
        if (!limb)
            continue;
        if (object->m_kAttachments.count(id))
        {
            ApplyTextureSet(0, object, limb.Get(), true);
            continue;
        }
        GameObject& l = *limb;
        if (const String* reference = FindSetUpVariable<String>(l, PARENTGRAPHICREFERENCE))
        {
            // A part of the wearer's own model; only animated objects have such parts.
            WString name = l.GetName();
            WString folder = l.GetFolder();
            const STDvector<String>* graphicCast = FindSetUpVariable<STDvector<String>>(l, GRAPHICCAST);
            if (graphicCast && !graphicCast->empty())
            {
                WString castName, castFolder;
                SplitPathNarrow(graphicCast->front(), castName, castFolder);
                name = castName;
                if (!castFolder.empty())
                    folder = castFolder;
            }
            STDvector<int32> hidden;
            for (uint32 part : IdListOf(l, HIDEIDLIST))
                hidden.push_back(static_cast<int32>(part));
            if (object->AttachByReference(id, *reference, name, folder, hidden))
            {
                SelectDefaultTexture(limb.Get());
                ApplyTextureSet(0, object, limb.Get(), true);
            }
            object->m_uiChangeFlags = ~0u;
            continue;
        }
        WString name = l.GetName();
        WString folder = l.GetFolder();
        const String* cast = FindSetUpVariable<String>(l, CAST);
        const STDvector<String>* graphicCast = FindSetUpVariable<STDvector<String>>(l, GRAPHICCAST);
        const String* source = cast && !cast->empty() ? cast
                               : graphicCast && !graphicCast->empty() ? &graphicCast->front()
                                                                      : nullptr;
        if (source)
        {
            WString castName, castFolder;
            SplitPathNarrow(*source, castName, castFolder);
            name = castName;
            if (!castFolder.empty())
                folder = castFolder;
        }
        const String* normalMap = FindSetUpVariable<String>(l, NORMALMAP);
        const String* nodeName = FindSetUpVariable<String>(l, SOURCENODENAME);
        STDvector<int32> hidden;
        for (uint32 part : IdListOf(l, HIDEIDLIST))
            hidden.push_back(static_cast<int32>(part));
        if (!object->AttachModel(normalMap ? ToWide(*normalMap) : WString(), name, id, folder,
                                 nodeName ? *nodeName : String(), hidden))
        {
            object->DetachAttachment(id);
            return false;
        }
        SelectDefaultTexture(limb.Get());
        ApplyTextureSet(0, object, limb.Get(), true);
        object->m_uiChangeFlags = ~0u;
    }
    return true;
}

bool GraphicSystemImpl::OnObjectLinksChanged(uint32 parentId)
{
    GraphicObject* object = GetGraphicObject(parentId);
    GameObjectPtr parent = object ? ExistingObject(parentId) : GameObjectPtr();
    return parent && SyncLimbs(object, parent.Get());
}

void GraphicSystemImpl::SyncTextureLayers(GraphicObject& object, const STDvector<uint32>& layers, NiAVObject* node)
{
    for (uint32 stale = object.FirstTextureLayerNotIn(layers); stale != 0; stale = object.FirstTextureLayerNotIn(layers))
        if (!object.RemoveTextureLayer(stale, node))
            break;
    for (uint32 id : layers)
    {
        if (object.HasTextureLayer(id))
            continue;
        GameObjectPtr layer = ExistingObject(id);
        const uint32* setIndex = layer ? FindSetUpVariable<uint32>(*layer, TEXTURESETINDEX) : nullptr;
        if (!setIndex)
            continue;
        WString name = layer->GetName();
        WString folder = layer->GetFolder();
        if (const String* file = FindSetUpVariable<String>(*layer, TEXTURELAYER); file && !file->empty())
            name = ToWide(*file);
        if (name.find(u'\\') != WString::npos)
        {
            SplitAtBackslash(name, folder);
            name = ToLowerAZ(name);
        }
        const auto n = static_cast<int32>(*setIndex);
        object.AddTextureLayer(id, name, folder, n + 1, n, node);
        const auto added = object.m_kTextureLayers.find(id);
        if (added != object.m_kTextureLayers.end() && !added->second.m_bLoaded)
            object.RemoveTextureLayer(id, node);
    }
}
