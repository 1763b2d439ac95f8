/*
 * Keeps the list of item ids an owner carries and hangs those items on a holder, which is the
 * owner itself unless another id is given. The list is a variable of the owner, the item carries
 * its owner's id, and the attachment is a link in the object subordinator, so an item can be owned
 * without being equipped. Equipping frees the item's slots by unequipping their occupants, and
 * unequipping may equip defaults again, so the two call each other under a shared depth bound. An
 * item must be listed before it is equipped, and unequipped before it leaves the list.
 */
#include "game/objects/Inventory.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "game/objects/ObjectsHost.h"

namespace
{
using InventoryIds = STDvector<uint32>;

// Net data type codes of the two replicated variables.
constexpr int32 kNetUlong = 6;
constexpr int32 kNetUlongVector = 22;

// Id 0 stands for no object and gives an empty handle, so callers can pass optional ids straight
// through and test only the result.
GameObjectPtr InventoryObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// Null means the owner has no inventory list at all, which differs from an empty one. The pointer
// leads into the owner's own variable, so writing through it changes the inventory.
InventoryIds* InventoryListOf(GameObject& owner)
{
    return owner.HasVariable<InventoryIds>(INVENTORYLIST) ? &owner.GetVariable<InventoryIds>(INVENTORYLIST)
                                                          : nullptr;
}

bool InventoryHolds(GameObject& owner, uint32 itemId)
{
    const InventoryIds* list = InventoryListOf(owner);
    return list && std::find(list->begin(), list->end(), itemId) != list->end();
}

// Joins folder and name with a backslash, the form in which default base attachments are compared:
// folder "hats" and name "cap" give "hats\cap".
WString InventoryKey(const GameObject& object)
{
    return object.GetFolder() + u"\\" + object.GetName();
}

// Name and key must denote the same variable: the name creates it when missing, while the lookup
// and the changed flag go by the key. The flag is set even when the value stays the same.
void InventorySetUlong(GameObject& object, HashKey key, const char* name, uint32 value)
{
    if (object.HasVariable<uint32>(key))
        object.GetVariable<uint32>(key) = value;
    else
        object.AddVariable<uint32>(name, value);
    object.SetVariableChanged<uint32>(key);
}

// Returns a reference, either to the item's own list or to one shared empty list. A caller that
// goes on to change items should copy it first, as UnequipItem does.
const STDvector<String>& InventorySlots(const GameObject& item)
{
    static const STDvector<String> kNone;
    const STDvector<String>* slots = FindVariable<STDvector<String>>(item, PARENTSLOTLIST);
    return slots ? *slots : kNone;
}

bool InventoryIsCurrentAvatar(uint32 ownerId)
{
    const ObjectsHost::CurrentUser user = ObjectsHost::Get()->GetCurrentUser();
    return user.avatar && user.avatar->GetId() == ownerId;
}

// The window shows the current user's avatar, so changes to other owners' inventories do not touch
// it.
void InventoryRefresh(uint32 ownerId)
{
    if (InventoryIsCurrentAvatar(ownerId))
        ObjectsHost::Get()->RefreshInventoryWindow();
}

// Folder and name of a key, lower-cased as the path splitter gives them.
void InventorySplitKey(const WString& key, WString& name, WString& folder)
{
    SplitPath(key, name, folder);
}

// The replace object keys of an item; none without the item.
WStringList InventoryReplaceKeys(const GameObjectPtr& item)
{
    // Returned by value, so callers can equip, create and remove objects while walking the keys.
    if (!item || !item->HasVariable<WStringList>(REPLACESLOTLIST))
        return WStringList();
    return item->GetVariable<WStringList>(REPLACESLOTLIST);
}

// The name and folder of a replace object's key; false for one without data.
bool InventoryReplaceTarget(const WString& key, WString& name, WString& folder)
{
    InventorySplitKey(key, name, folder);
    // The data service is tested before the entry is looked up. Name and folder are filled even
    // when the answer is false.
    return !name.empty() && DataImpl::Exists() && Config::Exists(name, folder);
}

// One level of equip or unequip nesting; refuses past the bound with one debug record.
class InventoryNesting
{
public:
    // The depth is shared by all equip and unequip calls in progress. A level enters only while
    // the depth is below the bound, so at most kMaxEquipNesting levels run at once.
    InventoryNesting() : m_bEntered(s_iDepth < Inventory::kMaxEquipNesting)
    {
        if (m_bEntered)
            ++s_iDepth;
        else
            ErrorAt(u"Inventory", __LINE__)
                ->DebugFormat(u"equip nesting deeper than # refused: items replace each other",
                              ToWString(Inventory::kMaxEquipNesting));
    }
    ~InventoryNesting()
    {
        // A refused level never raised the depth, so it must not lower it either, or the bound
        // would drift.
        if (m_bEntered)
            --s_iDepth;
    }
    explicit operator bool() const { return m_bEntered; }

private:
    static inline int32 s_iDepth = 0;
    bool m_bEntered;
};

bool InventoryDestroyRefused(uint32 itemId)
{
    return AppGameObject::DestroyObject(itemId, false, 0);
}

// Adds and equips a freshly made item; a refused item is destroyed so that it does not stay
// ownerless in the world.
bool InventoryGiveMade(uint32 ownerId, uint32 itemId, uint32 holderId, bool activate, const WString& key)
{
    // Only a refusal by the inventory destroys the item. The result of equipping is not looked at,
    // so an item that does not fit the holder stays in the inventory unequipped.
    if (Inventory::AddItemToInventory(ownerId, itemId, true))
    {
        Inventory::EquipItem(ownerId, itemId, holderId, true, true, activate);
        return true;
    }
    ErrorAt(u"Inventory", __LINE__)->ConsoleFormat(u"AppGameObject: item (#) refused by its owner", key);
    InventoryDestroyRefused(itemId);
    return false;
}

void InventoryCreateAt(GameObjectPtr& out, const WString& name, const WString& folder, const GameObject& owner,
                       bool activate)
{
    // An owner without a position gets the item made at the origin. When the name is empty or has
    // no data entry, out is left as it came in, which callers see as a failed creation.
    const NiPoint3* at = FindVariable<NiPoint3>(owner, TRANSLATION);
    const NiPoint3 position = at ? *at : NiPoint3(0, 0, 0);
    if (!name.empty() && DataImpl::Exists() && Config::Exists(name, folder))
        AppGameObject::CreateObject(out, name, folder, position, -1.0f, activate, 0, 0, 0);
}
} // namespace

// Checks everything before writing anything: a missing object, an owner without a list, an entry
// rule or a duplicate returns false with both objects unchanged. Adding does not equip; EquipItem
// does that afterwards.
bool Inventory::AddItemToInventory(uint32 ownerId, uint32 itemId, bool refresh)
{
    GameObjectPtr owner = InventoryObject(ownerId);
    GameObjectPtr item = InventoryObject(itemId);
    if (!owner || !item || !InventoryListOf(*owner))
        return false;
    if (!owner->GetBoolVariable(USERSAVE) && item->GetBoolVariable(USERSAVE))
        ErrorAt(u"Inventory", __LINE__)
            ->DebugFormat(u"usersave item # added to non usersave objects # inventory. Danger of lost items when "
                          u"leaving the location!",
                          InventoryKey(*item), InventoryKey(*owner));
    // The clothes rule is switched off here, so clothes from another folder can be carried.
    // Callers who want that rule ask CanAddItemToInventory themselves.
    if (!CanAddItemToInventory(ownerId, item->GetName(), item->GetFolder(), false))
    {
        ErrorAt(u"Inventory", __LINE__)->Console(u"item can't be added to the inventory!");
        return false;
    }
    InventoryIds& list = *InventoryListOf(*owner);
    for (uint32 id : list)
    {
        if (id == itemId)
            return false;
        // The held object is looked up only for a unique item; otherwise the handle stays empty
        // and only the id comparison above counts. This also catches unique objects without a data
        // entry, which the entry rules let through.
        const GameObjectPtr held = item->GetBoolVariable(UNIQUE) ? InventoryObject(id) : GameObjectPtr();
        if (held && held->GetName() == item->GetName() && held->GetFolder() == item->GetFolder())
        {
            ErrorAt(u"Inventory", __LINE__)
                ->ConsoleFormat(u"Unique item [#,#] can't be added more than 1 times to the inventory!",
                                item->GetName(), item->GetFolder());
            return false;
        }
    }
    InventorySetUlong(*item, OWNERID, "ownerid", ownerId);
    list.push_back(itemId);
    owner->SetVariableChanged<InventoryIds>(INVENTORYLIST);
    // Only an avatar passes on its user id and reports the item as an objective; an avatar without
    // a user id gives 0. For other owners the item's user id is left alone.
    if (owner->GetBoolVariable(AVATAR))
    {
        const uint32 userId = owner->HasVariable<uint32>(USERID) ? owner->GetVariable<uint32>(USERID) : 0;
        InventorySetUlong(*item, USERID, "userid", userId);
        ObjectsHost::Get()->SendObjectiveEvent(ObjectsHost::kItemsInInventory, item);
    }
    if (refresh)
        InventoryRefresh(ownerId);
    // Runs last because it sends whatever is marked as changed and then clears the marks: the
    // owner's list first, then the item's user id.
    ReplicateInventoryChange(owner);
    ReplicateInventoryChange(item);
    return true;
}

// Drops the id from the list and sets the item's owner and user to 0, but neither detaches nor
// destroys the item. An equipped item has to go through UnequipItem first, since that refuses an
// item the owner no longer holds.
bool Inventory::RemoveItemFromInventory(uint32 ownerId, uint32 itemId)
{
    GameObjectPtr owner = InventoryObject(ownerId);
    GameObjectPtr item = InventoryObject(itemId);
    if (!owner || !item || !InventoryHolds(*owner, itemId))
        return false;
    InventoryIds& list = *InventoryListOf(*owner);
    list.erase(std::find(list.begin(), list.end(), itemId));
    owner->SetVariableChanged<InventoryIds>(INVENTORYLIST);
    InventorySetUlong(*item, OWNERID, "ownerid", 0);
    InventorySetUlong(*item, USERID, "userid", 0);
    ObjectsHost::Get()->SendObjectiveEvent(ObjectsHost::kItemsInInventory, item);
    InventoryRefresh(ownerId);
    ReplicateInventoryChange(owner);
    ReplicateInventoryChange(item);
    return true;
}

// True only when the item is both in the owner's list and attached to the holder; a holder id of 0
// means the owner.
bool Inventory::IsItemEquipped(uint32 ownerId, uint32 itemId, uint32 holderId)
{
    if (ownerId == 0 || itemId == 0)
        return false;
    const GameObjectPtr owner = InventoryObject(ownerId);
    if (!owner || !InventoryHolds(*owner, itemId))
        return false;
    return ObjectSubordinator::GetInstance()->IsAttached(holderId != 0 ? holderId : ownerId, itemId);
}

bool Inventory::HasSlot(uint32 targetId, const String& slot)
{
    const GameObjectPtr target = InventoryObject(targetId);
    if (!target || !target->HasVariable<STDvector<String>>(SLOTLIST))
        return false;
    const STDvector<String>& slots = target->GetVariable<STDvector<String>>(SLOTLIST);
    return std::find(slots.begin(), slots.end(), slot) != slots.end();
}

// Checks whether the item fits the target, not who owns it or whether the slots are free. Occupied
// slots are no obstacle, since EquipItem clears them.
bool Inventory::CanEquipItem(uint32 targetId, uint32 itemId)
{
    const GameObjectPtr target = InventoryObject(targetId);
    const GameObjectPtr item = InventoryObject(itemId);
    if (!target || !item)
    {
        ErrorAt(u"Inventory", __LINE__)->Debug(u"Can't equip item: invalid item or invalid target");
        return false;
    }
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    // Only items bound to a source node or a texture layer have to match a node of the target;
    // others are judged by their slots alone.
    if ((item->HasVariable<String>(SOURCENODENAME) || item->HasVariable<String>(TEXTURELAYER)) &&
        !links->MatchesAttachmentNode(target, item->GetName()))
    {
        ErrorAt(u"Inventory", __LINE__)
            ->ConsoleFormat(u"Item (#) doesn't match Target (#)", item->GetName(), target->GetName());
        return false;
    }
    // Every slot the item asks for must exist on the target, so one missing slot refuses the item.
    // An item without slots passes.
    for (const String& slot : links->GetParentSlotList(itemId))
    {
        if (!HasSlot(targetId, slot))
        {
            ErrorAt(u"Inventory", __LINE__)
                ->ConsoleFormat(u"Target Object # doesn't have slot: #", target->GetName(), ToWide(slot));
            return false;
        }
    }
    return true;
}

// Applies the rules of the data entry by name and folder, so it can be asked before the item
// exists.
bool Inventory::CanAddItemToInventory(uint32 ownerId, const WString& name, const WString& folder, bool checkClothes)
{
    const GameObjectPtr owner = InventoryObject(ownerId);
    if (!owner)
        return false;
    // An object made in code, without a data entry (or without a data service at all), has no
    // entry rules to keep.
    if (!DataImpl::Exists() || !Config::Exists(name, folder))
        return true;
    const Config entry(name, folder);
    const bool* unique = entry.FindValue<bool>("unique");
    if (unique && *unique && FindInventoryItem(ownerId, name, folder) != 0)
        return false;
    const bool* clothes = entry.FindValue<bool>("clothes");
    // Clothes are tied to the avatar's own folder: with the check on, an avatar in folder "a" is
    // refused clothes from folder "b". Owners that are not avatars are not limited.
    if (checkClothes && clothes && *clothes && owner->GetBoolVariable(AVATAR) && owner->GetFolder() != folder)
        return false;
    const int32* minLevel = entry.FindValue<int32>("minlevel");
    // The level counts only when the entry sets a minimum and the owner has a level. With a
    // minimum of 5, level 4 is refused, level 5 is accepted, and an owner without a level is
    // accepted too.
    return !minLevel || !owner->HasVariable<uint32>(QUESTLEVEL) ||
           owner->GetVariable<uint32>(QUESTLEVEL) >= static_cast<uint32>(*minLevel);
}

// Works in a fixed order: check ownership and fit, clear the slots, put on the replace objects,
// attach the item, then activate and report it. The checks come first so that a refused item
// displaces nothing.
bool Inventory::EquipItem(uint32 ownerId, uint32 itemId, uint32 holderId, bool replaceObjects, bool refresh,
                          bool activate)
{
    if (ownerId == 0 || itemId == 0)
        return false;
    const InventoryIds held = GetInventoryList(ownerId);
    if (std::find(held.begin(), held.end(), itemId) == held.end())
        return false;
    const uint32 holder = holderId != 0 ? holderId : ownerId;
    if (!CanEquipItem(holder, itemId))
        return false;
    // Items that name each other as replace objects would otherwise equip each other without end.
    // Past the bound the innermost call returns false and the outer ones carry on.
    const InventoryNesting nesting;
    if (!nesting)
        return false;
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    const STDvector<String> slots = links->GetParentSlotList(itemId);
    for (const String& slot : slots)
    {
        if (slot.empty())
            continue;
        const uint32 occupant = links->GetChildInSlot(holder, slot);
        // The item itself may already sit in the slot and must not be taken off. The new item's id
        // goes along as the replacement, so that defaults return only to slots it leaves free.
        if (occupant != 0 && occupant != itemId)
            UnequipItem(ownerId, occupant, holder, false, itemId, true);
    }
    // Replace objects go on before the item, so that if they share a slot with it, the item
    // attached last finds its place through the same holder.
    if (replaceObjects)
        EquipReplaceObjects(ownerId, itemId, holder);
    links->Attach(holder, itemId);
    GameObjectPtr item = InventoryObject(itemId);
    if (item && activate && !item->GetBoolVariable(ACTIVE))
        AppGameObject::Activate(item, true);
    if (item)
        ObjectsHost::Get()->SendObjectiveEvent(ObjectsHost::kItemEquipped, item);
    if (refresh)
        InventoryRefresh(ownerId);
    return true;
}

// Takes the item off the holder but leaves it in the inventory. Given a replacement with slots, it
// refills the slots that one does not need, whatever restoreDefaults says; without one,
// restoreDefaults decides whether all the item's slots are refilled.
bool Inventory::UnequipItem(uint32 ownerId, uint32 itemId, uint32 holderId, bool restoreDefaults,
                            uint32 replacementId, bool refresh)
{
    if (ownerId == 0 || itemId == 0)
        return false;
    const GameObjectPtr owner = InventoryObject(ownerId);
    const uint32 holder = holderId != 0 ? holderId : ownerId;
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    // Both the list and the link are required, so a second call for the same item returns false
    // and changes nothing.
    if (!owner || !InventoryHolds(*owner, itemId) || !links->IsAttached(holder, itemId))
        return false;
    const InventoryNesting nesting;
    if (!nesting)
        return false;
    const bool detached = links->Detach(itemId);
    GameObjectPtr item = InventoryObject(itemId);
    if (item && item->GetBoolVariable(ACTIVE))
        AppGameObject::Deactivate(item, true);
    if (item && detached && item->HasVariable<STDvector<String>>(PARENTSLOTLIST))
    {
        STDvector<String> refill;
        const GameObjectPtr replacement = InventoryObject(replacementId);
        if (replacement && replacement->HasVariable<STDvector<String>>(PARENTSLOTLIST))
        {
            // The slots are copied because the replacement's are struck from them. An item in
            // "hat" and "mask" replaced by one that takes "hat" leaves "mask" to be refilled.
            refill = InventorySlots(*item);
            for (const String& taken : InventorySlots(*replacement))
                if (const auto found = std::find(refill.begin(), refill.end(), taken); found != refill.end())
                    refill.erase(found);
        }
        else if (restoreDefaults)
            refill = InventorySlots(*item);
        const bool active = owner->GetBoolVariable(ACTIVE);
        // A slot for which the owner carries no default item stays empty. Nothing is created here,
        // unlike in EquipReplaceObjects.
        for (const String& slot : refill)
            if (const uint32 found = FindDefaultItemForSlot(ownerId, slot, holderId); found != 0)
                EquipItem(ownerId, found, holderId, true, true, active);
        // Takes off what EquipReplaceObjects put on for this item. The objects stay in the
        // inventory, where the next equip finds them again.
        UnequipReplaceObjects(ownerId, itemId, holderId);
        ObjectsHost::Get()->SendObjectiveEvent(ObjectsHost::kItemUnEquipped, item);
    }
    if (refresh)
        InventoryRefresh(ownerId);
    return detached;
}

// The candidates come from the owner's inventory, but the list of defaults is the holder's, which
// matters when the two differ. The first match in inventory order wins, and 0 means none.
uint32 Inventory::FindDefaultItemForSlot(uint32 ownerId, const String& slot, uint32 holderId)
{
    const GameObjectPtr owner = InventoryObject(ownerId);
    const GameObjectPtr holder = InventoryObject(holderId != 0 ? holderId : ownerId);
    if (!owner || !holder || !holder->HasVariable<WStringList>(DEFAULTBASEATTACHMENTLIST) || !InventoryListOf(*owner))
        return 0;
    for (uint32 id : GetInventoryList(ownerId))
    {
        const GameObjectPtr item = InventoryObject(id);
        if (!item)
            continue;
        const STDvector<String>& slots = InventorySlots(*item);
        if (std::find(slots.begin(), slots.end(), slot) != slots.end() &&
            IsDefaultBaseAttachment(InventoryKey(*item), holder->GetId()))
            return id;
    }
    return 0;
}

// An object already in the inventory is used again; a missing one is created and added first,
// because EquipItem accepts only listed items. A key that fails is skipped and the rest still go
// on.
void Inventory::EquipReplaceObjects(uint32 ownerId, uint32 itemId, uint32 holderId)
{
    const GameObjectPtr owner = InventoryObject(ownerId);
    if (!owner)
        return;
    const WStringList keys = InventoryReplaceKeys(InventoryObject(itemId));
    // Created and equipped objects follow the owner's active state, so an inactive owner does not
    // get active attachments.
    const bool active = owner->GetBoolVariable(ACTIVE);
    for (const WString& key : keys)
    {
        WString name;
        WString folder;
        if (!InventoryReplaceTarget(key, name, folder))
            continue;
        uint32 objectId = FindInventoryItem(ownerId, name, folder);
        if (objectId == 0)
        {
            GameObjectPtr made;
            AppGameObject::CreateObject(made, name, folder, NiPoint3(0, 0, 0), -1.0f, active, 0, 0, 0);
            if (!made)
                continue;
            // A replace object the owner refuses would stay ownerless in the world.
            if (!AddItemToInventory(ownerId, made->GetId(), true))
            {
                ErrorAt(u"Inventory", __LINE__)->ConsoleFormat(u"replace object [#\\#] refused by its owner", folder, name);
                InventoryDestroyRefused(made->GetId());
                continue;
            }
            objectId = made->GetId();
        }
        EquipItem(ownerId, objectId, holderId, true, true, active);
    }
}

void Inventory::UnequipReplaceObjects(uint32 ownerId, uint32 itemId, uint32 holderId)
{
    for (const WString& key : InventoryReplaceKeys(InventoryObject(itemId)))
    {
        WString name;
        WString folder;
        if (!InventoryReplaceTarget(key, name, folder))
            continue;
        // Defaults are asked for and no replacement is given, so all the slots the replace object
        // occupied are refilled where the owner carries a default.
        if (const uint32 objectId = FindInventoryItem(ownerId, name, folder); objectId != 0)
            UnequipItem(ownerId, objectId, holderId, true, 0, true);
    }
}

// Turns a registered item key into an object that is carried and, where it fits, worn. It returns
// 0 when the owner has no inventory, the key has no name, or the item cannot be made or is
// refused.
uint32 Inventory::CreateInventoryItem(uint32 ownerId, const String& key, bool addToDefaultBaseList, bool activate)
{
    GameObjectPtr owner = InventoryObject(ownerId);
    if (!owner || !owner->GetBoolVariable(INVENTORY))
        return 0;
    ObjectsHost* host = ObjectsHost::Get();
    const WString name = host->GetItemName(key);
    if (name.empty())
    {
        ErrorAt(u"Inventory", __LINE__)->ConsoleFormat(u"AppGameObject: item (#) is not registered", ToWide(key));
        return 0;
    }
    GameObjectPtr item;
    InventoryCreateAt(item, name, host->GetItemFolder(key), *owner, activate);
    if (!item)
    {
        ErrorAt(u"Inventory", __LINE__)->ConsoleFormat(u"AppGameObject: could not create item (#)", ToWide(key));
        return 0;
    }
    const uint32 itemId = item->GetId();
    if (!InventoryGiveMade(ownerId, itemId, ownerId, activate, ToWide(key)))
        return 0;
    if (addToDefaultBaseList && owner->HasVariable<WStringList>(DEFAULTBASEATTACHMENTLIST))
    {
        WStringList& bases = owner->GetVariable<WStringList>(DEFAULTBASEATTACHMENTLIST);
        const WString wide = ToWide(key);
        if (std::find(bases.begin(), bases.end(), wide) == bases.end())
        {
            WString stored = wide;
            // The list is compared with keys joined by a backslash, so "hats/cap" is stored as
            // "hats\cap"; left as it was, IsDefaultBaseAttachment would not find it.
            std::replace(stored.begin(), stored.end(), u'/', u'\\');
            bases.push_back(stored);
        }
    }
    if (item->HasVariable<WStringList>(ADDITIONALITEMLIST))
    {
        // Copied before the walk, as creating and equipping the extras runs code that may touch
        // the item. A failed extra is only reported: the main item and the other extras stay, and
        // the main id is returned.
        const WStringList extras = item->GetVariable<WStringList>(ADDITIONALITEMLIST);
        for (const WString& extraKey : extras)
        {
            WString extraName;
            WString extraFolder;
            InventorySplitKey(extraKey, extraName, extraFolder);
            GameObjectPtr extra;
            InventoryCreateAt(extra, extraName, extraFolder, *owner, activate);
            if (!extra)
                ErrorAt(u"Inventory", __LINE__)->ConsoleFormat(u"AppGameObject: could not create item (#)", ToWide(key));
            else
                InventoryGiveMade(ownerId, extra->GetId(), ownerId, activate, extraKey);
        }
    }
    return itemId;
}

// Returns a copy, so callers can equip, add or remove items while they walk it. A missing owner
// and one without a list both give an empty result.
STDvector<uint32> Inventory::GetInventoryList(uint32 ownerId)
{
    const GameObjectPtr owner = InventoryObject(ownerId);
    const InventoryIds* list = owner ? InventoryListOf(*owner) : nullptr;
    return list ? *list : InventoryIds();
}

// Name and folder must both match exactly, including case. With several copies the one listed
// first is returned, and 0 means none.
uint32 Inventory::FindInventoryItem(uint32 ownerId, const WString& name, const WString& folder)
{
    for (uint32 id : GetInventoryList(ownerId))
    {
        const GameObjectPtr item = InventoryObject(id);
        if (item && item->GetName() == name && item->GetFolder() == folder)
            return id;
    }
    return 0;
}

uint32 Inventory::CountInventoryItems(uint32 ownerId, const WString& name, const WString& folder)
{
    uint32 count = 0;
    for (uint32 id : GetInventoryList(ownerId))
    {
        const GameObjectPtr item = InventoryObject(id);
        // The comparison adds 1 or 0, so each copy counts, while ids whose object is gone add
        // nothing.
        count += item && item->GetName() == name && item->GetFolder() == folder;
    }
    return count;
}

// Both are asked for every walker every tick: they read the owner's list in place, as
// nothing they call changes it.
uint32 Inventory::FindInventoryItemWithVariable(uint32 ownerId, HashKey key)
{
    // Only looks: passengers ask it every tick, so no handle is counted up and down for it.
    const GameObjectManager* manager = GameObjectManager::GetInstance();
    GameObject* owner = ownerId != 0 ? manager->PeekObject(ownerId) : nullptr;
    // Only the presence of the variable counts: an item whose variable is false is found as well.
    if (const InventoryIds* list = owner ? InventoryListOf(*owner) : nullptr)
        for (uint32 id : *list)
            if (const GameObject* item = id != 0 ? manager->PeekObject(id) : nullptr;
                item && item->HasVariable<bool>(key))
                return id;
    return 0;
}

// False means only that the owner does not exist. An owner without a list, or with nothing
// attached, gives true and an empty result; out is cleared in every case.
bool Inventory::GetEquippedItems(uint32 ownerId, STDvector<uint32>& out, uint32 holderId)
{
    out.clear();
    const GameObjectPtr owner = InventoryObject(ownerId);
    if (!owner)
        return false;
    // Each item of the list is the owner's: equipped when attached to the holder.
    const uint32 holder = holderId != 0 ? holderId : ownerId;
    if (const InventoryIds* list = InventoryListOf(*owner))
        for (uint32 id : *list)
            if (id != 0 && ObjectSubordinator::GetInstance()->IsAttached(holder, id))
                out.push_back(id);
    return true;
}

// The comparison is exact, so the key must have the form InventoryKey builds.
bool Inventory::IsDefaultBaseAttachment(const WString& key, uint32 holderId)
{
    const GameObjectPtr holder = InventoryObject(holderId);
    if (!holder || !holder->HasVariable<WStringList>(DEFAULTBASEATTACHMENTLIST))
        return false;
    const WStringList& bases = holder->GetVariable<WStringList>(DEFAULTBASEATTACHMENTLIST);
    return std::find(bases.begin(), bases.end(), key) != bases.end();
}

bool Inventory::IsDefaultBaseAttachmentItem(uint32 itemId, uint32 holderId)
{
    const GameObjectPtr item = InventoryObject(itemId);
    return item && IsDefaultBaseAttachment(InventoryKey(*item), holderId);
}

// Sends the changed user id and inventory list to the other side of the network. The owner id is
// not among them, so a change to it alone sends nothing.
void Inventory::ReplicateInventoryChange(const GameObjectPtr& object)
{
    if (!object)
        return;
    const bool client = HasNetworkMode(BaseApplication::kClient);
    const bool service = HasNetworkMode(BaseApplication::kLocationService);
    if (client || service)
    {
        STDvector<ObjectsHost::NetVariable> changed;
        if (object->IsVariableChanged<uint32>(USERID))
            changed.push_back({kNetUlong, USERID});
        if (object->IsVariableChanged<InventoryIds>(INVENTORYLIST))
            changed.push_back({kNetUlongVector, INVENTORYLIST});
        // A client reports to the location service, and the service reports to the clients. If
        // both modes are set, the client's direction is taken.
        if (!changed.empty() && client)
            ObjectsHost::Get()->SendToLocationService(object->GetId(), changed);
        else if (!changed.empty())
            ObjectsHost::Get()->SendToClients(object->GetId(), changed);
    }
    // The marks are cleared even when nothing was sent, so an old change is not sent again with a
    // later one.
    if (object->HasVariable<uint32>(USERID))
        object->TestAndClearVariableChanged<uint32>(USERID);
    if (object->HasVariable<InventoryIds>(INVENTORYLIST))
        object->TestAndClearVariableChanged<InventoryIds>(INVENTORYLIST);
}

// Makes an item and hands it to the owner in one of two ways: through the inventory when the owner
// has one, otherwise by attaching it directly. The result is the item, or empty when any step
// failed.
GameObjectPtr Inventory::CreateItemForOwner(GameObjectPtr owner, const WString& path, bool activate)
{
    if (!owner)
        return GameObjectPtr();
    // Only the last backslash splits the path: "parts\wings\left" gives folder "parts\wings" and
    // name "left". Without a backslash the whole path is the name and the folder is empty.
    const std::size_t split = path.rfind(u'\\');
    const WString folder = split == WString::npos ? WString() : path.substr(0, split);
    const WString name = split == WString::npos ? path : path.substr(split + 1);
    GameObjectPtr item;
    if (!name.empty() && DataImpl::Exists() && Config::Exists(name, folder))
        AppGameObject::CreateObject(item, name, folder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, activate, 0, 0,
                                    0);
    if (!item)
    {
        ErrorAt(u"Inventory", __LINE__)->DebugFormat(u"AppGameObject: could not create item (#)", path);
        return GameObjectPtr();
    }
    bool given = false;
    // Here equipping counts as part of the handover, unlike in InventoryGiveMade: an item that was
    // added but could not be equipped is destroyed below.
    if (owner->GetBoolVariable(INVENTORY) && InventoryListOf(*owner))
        given = AddItemToInventory(owner->GetId(), item->GetId(), false) &&
                EquipItem(owner->GetId(), item->GetId(), owner->GetId(), true, true, activate);
    else
        given = ObjectSubordinator::GetInstance()->Attach(owner->GetId(), item->GetId());
    if (!given)
    {
        AppGameObject::DestroyObject(item->GetId(), false, 0);
        return GameObjectPtr();
    }
    return item;
}

GameObjectPtr Inventory::GiveItem(const GameObjectPtr& owner, const WString& path, bool activate)
{
    // Owners without the inventory flag are turned away here, because CreateItemForOwner would
    // attach the item to them directly.
    if (!owner || !owner->GetBoolVariable(INVENTORY))
        return GameObjectPtr();
    return CreateItemForOwner(owner, path, activate);
}
