#pragma once
// The one door through which items are given, taken, equipped and unequipped. An owner holds
// item ids in its INVENTORYLIST, each item naming it in OWNERID; an item is equipped while it
// hangs on a holder (the owner or another object) in the slots of its PARENTSLOTLIST. These
// functions keep both sides consistent, apply the unique, clothes, level, slot and cast rules,
// put the holder's default items back into freed slots, equip replace objects, tell the item
// objectives, refresh the inventory window for the current avatar and replicate the changed
// variables online (the last three through ObjectsHost). Everything lives in object variables.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

namespace Inventory
{
// Equip and unequip call each other (an occupant unequipped, a default or replace object
// equipped); data whose items replace each other would recurse without end, so calls deeper
// than this are refused.
inline constexpr int32 kMaxEquipNesting = 16;

// Appends the item and names the owner in it. False, changing nothing, for a missing object,
// an owner without INVENTORYLIST, an item held already, one CanAddItemToInventory refuses and
// a second UNIQUE item of a name and folder. With refresh the inventory window follows.
bool AddItemToInventory(uint32 ownerId, uint32 itemId, bool refresh);
// Takes the item out and clears its OWNERID and USERID; false when the owner does not hold it.
bool RemoveItemFromInventory(uint32 ownerId, uint32 itemId);
// The owner holds the item and it hangs on the holder (0: the owner).
bool IsItemEquipped(uint32 ownerId, uint32 itemId, uint32 holderId);
// Hangs a held item on the holder (0: the owner) after unequipping what occupies its slots;
// false only when the item is not held or the holder refuses it (CanEquipItem).
bool EquipItem(uint32 ownerId, uint32 itemId, uint32 holderId, bool replaceObjects, bool refresh,
               bool activate);
// Takes the item off its holder (0: the owner); it stays in the inventory. The slots it frees
// (all with restoreDefaults, those the replacement does not take over otherwise) get the
// holder's default items back. False when it hung there not.
bool UnequipItem(uint32 ownerId, uint32 itemId, uint32 holderId, bool restoreDefaults, uint32 replacementId,
                 bool refresh);
// Creates the item registered for the key (the AI's item catalogue) at the owner, gives and
// equips it, with its additional items. 0 when the owner keeps no INVENTORY, the key is not
// registered, or the item cannot be made or given (a refused item is destroyed again).
uint32 CreateInventoryItem(uint32 ownerId, const String& key, bool addToDefaultBaseList, bool activate);

// A copy of the owner's INVENTORYLIST; empty without owner or list.
STDvector<uint32> GetInventoryList(uint32 ownerId);
uint32 CountInventoryItems(uint32 ownerId, const WString& name, const WString& folder);
// The first held item of exactly that name and folder; 0 when none.
uint32 FindInventoryItem(uint32 ownerId, const WString& name, const WString& folder);
// The first held item that declares the bool of key, whatever its value; 0 when none.
uint32 FindInventoryItemWithVariable(uint32 ownerId, HashKey key);
// False for a missing owner; out is emptied and gets the equipped items in inventory order.
bool GetEquippedItems(uint32 ownerId, STDvector<uint32>& out, uint32 holderId);

// The target exists and its SLOTLIST offers the slot.
bool HasSlot(uint32 targetId, const String& slot);
// Node and layer items must match the target's cast, and the target must offer every slot.
bool CanEquipItem(uint32 targetId, uint32 itemId);
// The data entry (name, folder) exists and the owner may take it: a unique entry only while it
// holds none, clothes (when checked) on an avatar only of their own folder, not below the
// entry's "minlevel".
bool CanAddItemToInventory(uint32 ownerId, const WString& name, const WString& folder, bool checkClothes);
// The key (folder\name) is one of the holder's DEFAULTBASEATTACHMENTLIST, exactly.
bool IsDefaultBaseAttachment(const WString& key, uint32 holderId);
bool IsDefaultBaseAttachmentItem(uint32 itemId, uint32 holderId);
// The first held item for the slot that is one of the holder's (0: the owner's) default items.
uint32 FindDefaultItemForSlot(uint32 ownerId, const String& slot, uint32 holderId);
// The item's REPLACESLOTLIST objects: found in or made into the inventory and equipped, or
// unequipped again.
void EquipReplaceObjects(uint32 ownerId, uint32 itemId, uint32 holderId);
void UnequipReplaceObjects(uint32 ownerId, uint32 itemId, uint32 holderId);
// Sends the changed USERID and INVENTORYLIST in the online modes; clears their changed flags.
void ReplicateInventoryChange(const GameObjectPtr& object);

// For an owner with INVENTORY set, CreateItemForOwner; else nothing.
GameObjectPtr GiveItem(const GameObjectPtr& owner, const WString& path, bool activate);
// Creates the item of path (folder\name) and gives it to the owner as a default attachment:
// into its inventory and onto it when the owner keeps an inventory, else straight onto it.
// Empty (recorded) when the item cannot be made; an item the owner refuses is destroyed again.
GameObjectPtr CreateItemForOwner(GameObjectPtr owner, const WString& path, bool activate);
} // namespace Inventory
