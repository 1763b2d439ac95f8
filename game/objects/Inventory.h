#pragma once
// The inventory of an owner: the item ids in its INVENTORYLIST, each item naming its owner
// in OWNERID. An item is equipped while it hangs on a holder. The object hooks, the
// customization and the inventory windows share these. An equip or unequip asked to report
// tells the item objectives through the host.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

namespace Inventory
{
// Appends the item and names the owner in it. Refused (false) for a missing object, an
// owner without INVENTORYLIST, an item listed already, and a UNIQUE item whose folder and
// name the inventory holds already (recorded). flag is kept for the callers' sake.
bool AddItemToInventory(GameObjectPtr owner, GameObjectPtr item, int32 flag);
// Takes the item out of the list and clears its OWNERID; unknown ids do nothing.
void RemoveItemFromInventory(uint32 ownerId, uint32 itemId);
// A copy of the owner's INVENTORYLIST; empty without one.
STDvector<uint32> GetInventoryList(GameObjectPtr owner);
// The id of the first item of the owner's INVENTORYLIST with that name and folder; 0 when
// there is none.
uint32 FindInventoryItem(uint32 ownerId, const WString& name, const WString& folder);
// The number of items of the owner's INVENTORYLIST with that name and folder; 0 without an
// owner.
uint32 CountInventoryItems(uint32 ownerId, const WString& name, const WString& folder);
// The id of the first item of the owner's INVENTORYLIST that carries the bool of key, whatever
// its value; 0 when there is none.
uint32 HasInventoryItemWith(const GameObjectPtr& owner, HashKey key);
// Whether the owner's INVENTORYLIST holds the item and it hangs on the holder (0: the owner).
bool IsItemEquipped(uint32 ownerId, uint32 itemId, uint32 holderId);
// Whether the owner may take the data entry (name, folder): a unique item only while it holds
// none of them, clothes (when checked) on an avatar only from the avatar's own folder, and
// not below the entry's "minlevel" against the owner's QUESTLEVEL. False for a missing owner
// or entry.
bool CanAddItemToInventory(uint32 ownerId, const WString& name, const WString& folder, bool checkClothes);
// Hangs the item on the holder; false when the holder refuses it. With report the item
// objectives hear of it.
bool EquipItem(uint32 ownerId, GameObjectPtr item, uint32 holderId, bool report, bool place, bool active);
// Takes the item off its holder; it stays in the inventory. False when it hung nowhere. With
// report the item objectives hear of it.
bool UnequipItem(uint32 ownerId, GameObjectPtr item, uint32 holderId, bool report, bool place, bool destroy);
// The owner's items that hang on a holder (on that holder, unless holderId is 0), in
// inventory order.
void GetEquippedItems(GameObjectPtr owner, STDvector<uint32>& out, uint32 holderId);
// path (folder + "\" + name) is among the owner's DEFAULTBASEATTACHMENTLIST.
bool IsBaseAttachment(const WString& path, uint32 ownerId);
// For an owner with INVENTORY set, CreateItemForOwner; else nothing.
GameObjectPtr GiveItem(const GameObjectPtr& owner, const WString& path, bool activate);
// Creates the item of path and gives it to the owner: into its inventory and onto it
// when the owner keeps an inventory, else straight onto it. Empty (recorded) when the
// item cannot be made; an item the owner refuses is destroyed again.
GameObjectPtr CreateItemForOwner(GameObjectPtr owner, const WString& path, bool activate);
} // namespace Inventory
