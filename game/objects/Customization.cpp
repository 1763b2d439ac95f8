/*
 * Hangs items on objects, takes them off again and copies one object's attachments and texture to
 * others. Links between objects live in ObjectSubordinator and those of the user's avatar and
 * actors also pass through Inventory, so each change first settles who owns the holder. Items are
 * created before they are linked, since their slots are looked up by id, and one that finds no
 * place is destroyed again. CopyCustomization reads everything it needs from the source before it
 * touches a target, then handles attachments and lastly textures. CustomCollect supplies the
 * attachment ids for copying, stripping, clearing and restoring.
 */
#include "game/objects/Customization.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"
#include "game/objects/ObjectsHost.h"

namespace
{
using CustomIds = STDvector<uint32>;
using CustomTexts = STDvector<String>;

// The attachment lists with the copy flag that selects each, in the order they are walked.
struct CustomList
{
    HashKey key;
    int32 flag;
};
const CustomList kCustomLists[] = {
    {CHILDIDLIST, Customization::kChildren},
    {LIMBIDLIST, Customization::kLimbs},
    {LAYERIDLIST, Customization::kLayers},
};

GameObjectPtr CustomObject(uint32 id)
{
    GameObjectPtr object;
    // Id 0 stands for no object and is not looked up; callers have to test the result.
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

uint32 CustomAvatarId()
{
    const GameObjectPtr avatar = ObjectsHost::Get()->GetCurrentUser().avatar;
    // With no avatar the result is 0, which callers must rule out before they compare it with an
    // owner's id.
    return avatar ? avatar->GetId() : 0;
}

bool CustomIsUserActor(uint32 avatarId, uint32 actorId)
{
    return avatarId != 0 && ObjectsHost::Get()->IsUserActor(avatarId, actorId);
}

WString CustomPath(const GameObject& object)
{
    // Has the same folder, backslash, name form as the entries of the default base attachment
    // list, which RestoreBaseAttachments compares it with.
    return object.GetFolder() + u"\\" + object.GetName();
}

void CustomDestroy(uint32 id)
{
    AppGameObject::DestroyObject(id, false, 0);
}

// A new item of a data entry; none for a name the data does not list, which would only
// make an empty object that hangs nowhere.
GameObjectPtr CustomCreate(const WString& name, const WString& folder, const NiPoint3& place, bool active)
{
    GameObjectPtr item;
    if (!name.empty() && DataImpl::Exists() && Config::Exists(name, folder))
        AppGameObject::CreateObject(item, name, folder, place, -1.0f, active, 0, 0, 0);
    return item;
}

// The ids of the chosen lists in walking order, each once and never the object itself, so
// that a damaged list that names an id twice or its own holder ends.
CustomIds CustomCollect(GameObject& object, int32 flags)
{
    // The ids are copied out of the object's variables, so callers can destroy attachments while
    // they walk the result without disturbing the list they are walking.
    CustomIds ids;
    for (const CustomList& list : kCustomLists)
    {
        if (!(flags & list.flag) || !object.HasVariable<CustomIds>(list.key))
            continue;
        for (uint32 id : object.GetVariable<CustomIds>(list.key))
            if (id != object.GetId() && std::find(ids.begin(), ids.end(), id) == ids.end())
                ids.push_back(id);
    }
    return ids;
}

bool CustomHasTexture(GameObject& object)
{
    // Both variables are required, since an index means nothing without the list it points into.
    return object.HasVariable<CustomTexts>(TEXTURELIST) && object.HasVariable<int32>(TEXTUREINDEX);
}

void CustomClearTexture(GameObject& object, int32 flags)
{
    // -1 selects the model's own texture instead of an entry of the list.
    if ((flags & Customization::kTexture) && CustomHasTexture(object))
        object.GetVariable<int32>(TEXTUREINDEX) = -1;
}

bool CustomOccupiesSlot(uint32 parentId, const CustomTexts& slots)
{
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    // An item may name several slots, and a single occupied one is enough. Empty names are passed
    // over.
    for (const String& slot : slots)
        if (!slot.empty() && links->GetChildInSlot(parentId, slot) != 0)
            return true;
    return false;
}

// The fence and jamb forms of a name that starts with stem + marker ("_f_" or "_j_"); a name
// without the marker keeps its form (recorded).
struct CustomVariants
{
    WString fence;
    WString jamb;
};
CustomVariants CustomFenceVariants(const WString& name, const WString& stem, bool jambSource)
{
    const WString marker = jambSource ? u"_j_" : u"_f_";
    CustomVariants variants{name, name};
    if (name.compare(0, stem.size() + marker.size(), stem + marker) != 0)
    {
        ErrorAt(u"Customization", __LINE__)->Debug(u"could not create correct attachment for fence-part!");
        return variants;
    }
    // The marker's letter sits one past the underscore that follows the stem. For the stem "oak"
    // that is index 4, so "oak_f_long" gives the fence form "oak_f_long" and the jamb form
    // "oak_j_long". The comparison above ensures that the index exists.
    variants.fence[stem.size() + 1] = u'f';
    variants.jamb[stem.size() + 1] = u'j';
    return variants;
}

bool CustomStartsWith(const String& text, const String& prefix)
{
    // An empty prefix would match every text and make the whole texture name pass for a suffix, so
    // it is refused.
    return !prefix.empty() && text.compare(0, prefix.size(), prefix) == 0;
}

// What the source's texture asks of the targets.
struct CustomTexture
{
    bool copy = false;
    int32 index = -1;
    String texture;
    String suffix;
};
CustomTexture CustomSourceTexture(GameObject& source, int32 flags)
{
    CustomTexture result;
    if (!(flags & Customization::kTexture) || !CustomHasTexture(source))
        return result;
    // From here the targets are to be handled even if no texture name follows: index -1 resets
    // them, while an index with an empty name leaves them alone.
    result.copy = true;
    const CustomTexts& textures = source.GetVariable<CustomTexts>(TEXTURELIST);
    result.index = source.GetVariable<int32>(TEXTUREINDEX);
    // An index past the list counts as the model's own texture.
    if (result.index >= static_cast<int32>(textures.size()))
        result.index = -1;
    if (result.index < 0 || (flags & Customization::kKeepTargetTextures))
        return result;
    result.texture = textures[static_cast<std::size_t>(result.index)];
    if (!(flags & Customization::kMatchTextureSuffix))
        return result;
    // The suffix is what follows the model's name, or failing that its base texture name. A source
    // "chair" with the texture "chair_red" yields "_red", which CustomApplyTexture puts behind the
    // target's own base name, so a "table" looks for "table_red". If neither prefix fits, the full
    // name is searched for.
    const String name = ToNarrow(source.GetName());
    if (CustomStartsWith(result.texture, name))
        result.suffix = result.texture.substr(name.size());
    else if (source.HasVariable<String>(BASETEXTURENAME) &&
             CustomStartsWith(result.texture, source.GetVariable<String>(BASETEXTURENAME)))
        result.suffix = result.texture.substr(source.GetVariable<String>(BASETEXTURENAME).size());
    return result;
}

void CustomApplyTexture(GameObject& target, const CustomTexture& source, bool fenceLike, bool jambSource,
                        const WString& stem)
{
    if (!CustomHasTexture(target))
        return;
    int32& index = target.GetVariable<int32>(TEXTUREINDEX);
    // Tested before the empty name, because a source with its own texture has no name either but
    // must still reset the target.
    if (source.index == -1)
    {
        index = -1;
        return;
    }
    if (source.texture.empty())
        return;
    String wanted = source.texture;
    if (fenceLike)
    {
        // A fence and a jamb carry different texture names, so the target's kind decides which
        // form is looked up, whatever the source is.
        const CustomVariants variants = CustomFenceVariants(ToWide(source.texture), stem, jambSource);
        wanted = ToNarrow(target.GetBoolVariable(JAMB) ? variants.jamb : variants.fence);
    }
    else if (!source.suffix.empty())
    {
        const String base = target.HasVariable<String>(BASETEXTURENAME)
                                ? target.GetVariable<String>(BASETEXTURENAME)
                                : ToNarrow(target.GetName());
        wanted = base + source.suffix;
    }
    const CustomTexts& textures = target.GetVariable<CustomTexts>(TEXTURELIST);
    auto found = std::find(textures.begin(), textures.end(), wanted);
    // The index is looked up anew, as the same texture can stand at another place in the target's
    // list.
    if (found != textures.end())
    {
        index = static_cast<int32>(found - textures.begin());
        return;
    }
    // When the wanted texture is not listed, a target without a default keeps its present index;
    // one with a default takes that, or -1 if the default is not listed either.
    if (!target.HasVariable<String>(DEFAULTTEXTURE))
        return;
    found = std::find(textures.begin(), textures.end(), target.GetVariable<String>(DEFAULTTEXTURE));
    index = found != textures.end() ? static_cast<int32>(found - textures.begin()) : -1;
}

// Hangs copies of one attachment on every target, reusing a copy that a target refused.
void CustomCopyAttachment(GameObject& attachment, const std::set<uint32>& targets, uint32 sourceId,
                          bool fenceLike, bool jambSource, const WString& stem, int32 flags)
{
    CustomVariants variants{attachment.GetName(), attachment.GetName()};
    if (fenceLike)
        variants = CustomFenceVariants(attachment.GetName(), stem, jambSource);
    GameObjectPtr copy;
    for (uint32 targetId : targets)
    {
        GameObjectPtr target = CustomObject(targetId);
        // The source may be among the targets and must not receive a copy of its own attachment.
        if (targetId == sourceId || !target)
            continue;
        const WString& name = target->GetBoolVariable(JAMB) ? variants.jamb : variants.fence;
        // A copy left over from a refusal fits the next target only if the name agrees; going from
        // a fence to a jamb can call for the other form.
        if (copy && copy->GetName() != name)
        {
            CustomDestroy(copy->GetId());
            copy = GameObjectPtr();
        }
        if (!copy)
            copy = CustomCreate(name, attachment.GetFolder(), NiPoint3(0.0f, 0.0f, 0.0f), true);
        if (!copy)
            continue;
        // The slots come from the copy and not from the original, because the jamb or fence form
        // may occupy different ones. They have to be cleared before Attach is tried.
        const CustomTexts slots = ObjectSubordinator::GetInstance()->GetParentSlotList(copy->GetId());
        Customization::ClearSlots(target, slots, flags);
        // Once attached, the copy belongs to its target, and dropping the handle makes the next
        // target get a new one. A refused copy outside fences is kept for the next target.
        if (ObjectSubordinator::GetInstance()->Attach(targetId, copy->GetId()))
            copy = GameObjectPtr();
        else if (fenceLike)
        {
            CustomDestroy(copy->GetId());
            copy = GameObjectPtr();
        }
    }
    // A copy still held here was refused by the last target that tried it and hangs nowhere, so it
    // has to go.
    if (copy)
        CustomDestroy(copy->GetId());
}
} // namespace

void Customization::AttachItem(GameObjectPtr* out, uint32 parentId, const WString& name,
                               const WString& folder, int32 mode)
{
    GameObjectPtr item;
    // With parent id 0 nothing is created or logged, and the caller receives an empty pointer.
    if (parentId != 0)
    {
        GameObjectPtr parent = CustomObject(parentId);
        // The item starts with its parent's active state, so that something hung on an inactive
        // object does not become active by itself.
        const bool active = parent ? parent->GetBoolVariable(ACTIVE) : true;
        item = CustomCreate(name, folder, NiPoint3(0.0f, 0.0f, 0.0f), active);
        // The item is destroyed if it cannot be attached, as it would otherwise remain in the
        // world without a holder. A failed creation skips the second test and leaves nothing to
        // remove.
        if (!item || !EquipOrAttachItem(item->GetId(), parentId, mode))
        {
            if (item)
                CustomDestroy(item->GetId());
            ErrorAt(u"Customization", __LINE__)
                ->DebugFormat(u"failed to attach item '#\\#'! check inis for correct declarations!", folder,
                              name);
            item = GameObjectPtr();
        }
    }
    if (out)
        *out = item;
}

bool Customization::EquipOrAttachItem(uint32 itemId, uint32 ownerId, int32 mode)
{
    if (itemId == 0 || ownerId == 0)
        return false;
    const uint32 avatarId = CustomAvatarId();
    // The user's avatar keeps its own base attachments as the user's actors keep theirs.
    const bool userOwned = avatarId != 0 && (ownerId == avatarId || CustomIsUserActor(avatarId, ownerId));
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    const CustomTexts slots = links->GetParentSlotList(itemId);
    for (const String& slot : slots)
    {
        if (slot.empty())
            continue;
        const uint32 occupantId = links->GetChildInSlot(ownerId, slot);
        GameObjectPtr occupant = CustomObject(occupantId);
        // Modes up to kKeep leave occupants in place, and an item already in the slot must not be
        // destroyed to make room for itself.
        if (!occupant || mode <= kKeep || occupantId == itemId)
            continue;
        // An occupant survives just when three things hold: the mode is not kReplaceAll, the
        // holder belongs to the user, and the occupant is one of its default base attachments.
        if (mode == kReplaceAll || !userOwned || !Inventory::IsDefaultBaseAttachment(CustomPath(*occupant), ownerId))
            CustomDestroy(occupantId);
    }

    GameObjectPtr owner = CustomObject(ownerId);
    GameObjectPtr item = CustomObject(itemId);
    const bool active = owner && owner->GetBoolVariable(ACTIVE);
    // There are three ways to hang the item. For the user's holders it goes into the avatar's
    // inventory, even if one of the user's actors wears it; a holder with an inventory of its own
    // uses that; anything else gets a plain link. Adding comes before equipping, and a failed
    // addition ends the attempt.
    if (userOwned)
    {
        GameObjectPtr avatar = CustomObject(avatarId);
        return avatar && Inventory::AddItemToInventory(avatarId, itemId, true) &&
               Inventory::EquipItem(avatarId, itemId, ownerId, true, true, active);
    }
    if (!owner)
        return false;
    if (owner->GetBoolVariable(INVENTORY))
        return Inventory::AddItemToInventory(ownerId, itemId, true) &&
               Inventory::EquipItem(ownerId, itemId, ownerId, true, true, active);
    return links->Attach(ownerId, itemId);
}

bool Customization::RemoveItem(uint32 itemId)
{
    if (itemId == 0)
        return false;
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    // The holder is read before Detach, because the link that names it is gone afterwards.
    const uint32 holderId = links->GetParentId(itemId);
    const uint32 avatarId = CustomAvatarId();
    // On the user's side the item is unequipped through the inventory and is not destroyed here.
    if (avatarId != 0 && (CustomIsUserActor(avatarId, holderId) || holderId == avatarId))
        return Inventory::UnequipItem(avatarId, itemId, holderId, true, 0, true);
    if (!links->Detach(itemId))
        return false;
    // The item is detached by now, so its slot is free when the base attachments look for room. A
    // failure is logged but does not stop the removal: the item is still destroyed and the result
    // is true.
    if (!RestoreBaseAttachments(holderId))
        ErrorAt(u"Customization", __LINE__)
            ->Debug(u"Could not handle base attachments correct - please check!");
    CustomDestroy(itemId);
    return true;
}

bool Customization::RestoreBaseAttachments(uint32 parentId)
{
    GameObjectPtr parent = CustomObject(parentId);
    if (!parent)
        return false;
    // An object that declares no base attachments has nothing to restore, which counts as success.
    if (!parent->HasVariable<WStringList>(DEFAULTBASEATTACHMENTLIST))
        return true;
    // Works on a copy, from which each attached item strikes out one entry. A path listed twice
    // with one such item attached therefore stays in the list once and is created once more.
    WStringList missing = parent->GetVariable<WStringList>(DEFAULTBASEATTACHMENTLIST);
    for (uint32 id : CustomCollect(*parent, kChildren | kLimbs | kLayers))
    {
        GameObjectPtr attached = CustomObject(id);
        if (!attached)
            continue;
        const auto found = std::find(missing.begin(), missing.end(), CustomPath(*attached));
        if (found != missing.end())
            missing.erase(found);
    }
    const NiPoint3 place = parent->HasVariable<NiPoint3>(TRANSLATION)
                               ? parent->GetVariable<NiPoint3>(TRANSLATION)
                               : NiPoint3(0.0f, 0.0f, 0.0f);
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    for (const WString& path : missing)
    {
        // Splits at the last backslash: "a\b\c" gives the folder "a\b" and the name "c". A path
        // without one is all name with an empty folder.
        const std::size_t split = path.rfind(u'\\');
        const WString folder = split == WString::npos ? WString() : path.substr(0, split);
        const WString name = split == WString::npos ? path : path.substr(split + 1);
        GameObjectPtr item = CustomCreate(name, folder, place, true);
        if (!item)
            continue;
        // The slots can be asked for only by id, so the item is created first and discarded if
        // something else already sits in one of them.
        if (CustomOccupiesSlot(parentId, links->GetParentSlotList(item->GetId())))
        {
            CustomDestroy(item->GetId());
            continue;
        }
        // An item that already has a parent is not linked a second time.
        if (links->GetParentId(item->GetId()) == 0)
            links->Attach(parentId, item->GetId());
    }
    return true;
}

void Customization::CollectAttachableItems(GameObjectPtr object, WStringList& out)
{
    if (!object || !DataImpl::Exists())
        return;
    WStringList folders;
    if (object->HasVariable<CustomTexts>(ADDITIONALATTACHMENTFOLDERLIST))
        for (const String& folder : object->GetVariable<CustomTexts>(ADDITIONALATTACHMENTFOLDERLIST))
            folders.push_back(ToWide(folder));
    // The object's own folder comes last, after the additional ones, and the results keep that
    // order. They are appended to out, which is not emptied first.
    folders.push_back(object->GetFolder());
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    for (const WString& folder : folders)
    {
        const DataFolderName folderName(folder);
        const uint32 count = DATA()->GetEntryCount(folderName);
        for (uint32 index = 0; index < count; ++index)
        {
            const WString name = DATA()->GetEntryName(folderName, index);
            Config config;
            // CheckAttachment has to come first, as the tests below read the config that was
            // handed to it.
            if (!links->CheckAttachment(folder, object, config, name) ||
                config.HasValue<bool>("notcustomizeable"))
                continue;
            // Items tied to an achievement are offered once the user has earned it; the others
            // skip this test.
            if (config.HasValue<uint16>("achievementid"))
            {
                const uint16 achievement = config.GetValue<uint16>("achievementid", nullptr, 0);
                if (!ObjectsHost::Get()->HasEarnedAchievement(achievement))
                    continue;
            }
            if (config.HasValue<bool>("blossom") || config.HasValue<bool>("fruit"))
                continue;
            out.push_back(folder + u"\\" + name);
        }
    }
}

void Customization::CopyCustomization(const std::set<uint32>& targets, GameObjectPtr source, int32 flags)
{
    if (!source || targets.empty() || flags == 0)
        return;
    // Collected before any target changes, together with the texture below, so that the work on
    // the targets cannot alter what is copied.
    const CustomIds attachments = CustomCollect(*source, flags);
    const bool jambSource = source->GetBoolVariable(JAMB);
    const bool fenceLike = jambSource || source->GetBoolVariable(FENCE);
    WString stem = source->GetName();
    // The stem is the part before the first underscore: "oak_f_long" gives "oak". A name without
    // an underscore is kept whole, because substr then runs to its end.
    if (fenceLike)
        stem = stem.substr(0, stem.find(u'_'));
    const CustomTexture texture = CustomSourceTexture(*source, flags);

    // A source without attachments of the chosen kinds is copied as such: the targets lose theirs.
    if (attachments.empty())
    {
        // Targets that are to keep their textures keep them through the strip as well.
        const int32 stripFlags = (flags & kKeepTargetTextures) ? flags & ~kTexture : flags;
        for (uint32 targetId : targets)
            if (targetId != source->GetId())
                StripCustomization(CustomObject(targetId), stripFlags);
    }
    for (uint32 id : attachments)
    {
        GameObjectPtr attachment = CustomObject(id);
        if (attachment && !attachment->GetBoolVariable(DIRT))
            CustomCopyAttachment(*attachment, targets, source->GetId(), fenceLike, jambSource, stem, flags);
    }
    if (!texture.copy)
        return;
    // Textures come after the attachments because ClearSlots can reset a target's index to -1; in
    // the other order the copied texture would be lost.
    for (uint32 targetId : targets)
    {
        GameObjectPtr target = CustomObject(targetId);
        if (targetId != source->GetId() && target)
            CustomApplyTexture(*target, texture, fenceLike, jambSource, stem);
    }
}

void Customization::StripCustomization(GameObjectPtr target, int32 flags)
{
    if (!target)
        return;
    // The flags choose the lists, so attachments of a kind that was not asked for stay on the
    // target.
    for (uint32 id : CustomCollect(*target, flags))
        CustomDestroy(id);
    CustomClearTexture(*target, flags);
}

void Customization::ClearSlots(GameObjectPtr target, const STDvector<String>& slots, int32 flags)
{
    if (!target)
        return;
    for (uint32 id : CustomCollect(*target, flags))
    {
        GameObjectPtr attached = CustomObject(id);
        // An id with no object behind it has no slots to compare, so it is passed on for
        // destruction whatever slots were asked for.
        if (!attached)
        {
            CustomDestroy(id);
            continue;
        }
        const CustomTexts& occupied = ObjectSubordinator::GetInstance()->GetParentSlotList(id);
        // One shared slot is enough: an attachment that occupies "left" and "right" goes even if
        // just "right" is to be cleared.
        const bool inSlot =
            std::any_of(slots.begin(), slots.end(),
                        [&](const String& slot)
                        { return std::find(occupied.begin(), occupied.end(), slot) != occupied.end(); });
        if (inSlot)
            CustomDestroy(id);
    }
    CustomClearTexture(*target, flags);
}
