#include "game/objects/Inventory.h"

#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"

namespace
{
using InventoryIds = STDvector<uint32>;

GameObjectPtr InventoryObject(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

InventoryIds* InventoryListOf(GameObject& owner)
{
    return owner.HasVariable<InventoryIds>(INVENTORYLIST) ? &owner.GetVariable<InventoryIds>(INVENTORYLIST)
                                                          : nullptr;
}

void InventorySetOwner(GameObject& item, uint32 ownerId)
{
    if (item.HasVariable<uint32>(OWNERID))
        item.GetVariable<uint32>(OWNERID) = ownerId;
    else
        item.AddVariable<uint32>("ownerid", ownerId);
    item.SetVariableChanged<uint32>(OWNERID);
}
} // namespace

bool Inventory::AddItemToInventory(GameObjectPtr owner, GameObjectPtr item, int32)
{
    if (!owner || !item)
        return false;
    InventoryIds* list = InventoryListOf(*owner);
    if (!list || std::find(list->begin(), list->end(), item->GetId()) != list->end())
        return false;
    if (item->GetBoolVariable(UNIQUE))
    {
        for (uint32 id : *list)
        {
            GameObjectPtr held = InventoryObject(id);
            if (held && held->GetName() == item->GetName() && held->GetFolder() == item->GetFolder())
            {
                ErrorAt(u"Inventory", __LINE__)
                    ->DebugFormat(u"Unique item [#,#] can't be added more than 1 times to the inventory!",
                                  item->GetFolder(), item->GetName());
                return false;
            }
        }
    }
    list->push_back(item->GetId());
    owner->SetVariableChanged<InventoryIds>(INVENTORYLIST);
    InventorySetOwner(*item, owner->GetId());
    // The item objectives count their kind anew.
    ObjectsHost::Get()->SendObjectiveEvent(ObjectsHost::kItemsInInventory, item);
    return true;
}

void Inventory::RemoveItemFromInventory(uint32 ownerId, uint32 itemId)
{
    GameObjectPtr owner = InventoryObject(ownerId);
    InventoryIds* list = owner ? InventoryListOf(*owner) : nullptr;
    if (!list)
        return;
    const auto found = std::find(list->begin(), list->end(), itemId);
    if (found == list->end())
        return;
    list->erase(found);
    owner->SetVariableChanged<InventoryIds>(INVENTORYLIST);
    GameObjectPtr item = InventoryObject(itemId);
    if (item && item->HasVariable<uint32>(OWNERID))
        InventorySetOwner(*item, 0);
    // An id naming no object leaves no kind to count.
    if (item)
        ObjectsHost::Get()->SendObjectiveEvent(ObjectsHost::kItemsInInventory, item);
}

STDvector<uint32> Inventory::GetInventoryList(GameObjectPtr owner)
{
    const InventoryIds* list = owner ? InventoryListOf(*owner) : nullptr;
    return list ? *list : InventoryIds();
}

uint32 Inventory::FindInventoryItem(uint32 ownerId, const WString& name, const WString& folder)
{
    const GameObjectPtr owner = InventoryObject(ownerId);
    const InventoryIds* list = owner ? InventoryListOf(*owner) : nullptr;
    if (!list)
        return 0;
    for (uint32 id : *list)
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
    for (uint32 id : GetInventoryList(InventoryObject(ownerId)))
    {
        const GameObjectPtr item = InventoryObject(id);
        count += item && item->GetName() == name && item->GetFolder() == folder;
    }
    return count;
}

uint32 Inventory::HasInventoryItemWith(const GameObjectPtr& owner, HashKey key)
{
    const InventoryIds* list = owner ? InventoryListOf(*owner) : nullptr;
    if (!list)
        return 0;
    for (uint32 id : *list)
        if (const GameObjectPtr item = InventoryObject(id); item && item->HasVariable<bool>(key))
            return id;
    return 0;
}

bool Inventory::IsItemEquipped(uint32 ownerId, uint32 itemId, uint32 holderId)
{
    if (ownerId == 0 || itemId == 0)
        return false;
    const InventoryIds list = GetInventoryList(InventoryObject(ownerId));
    if (std::find(list.begin(), list.end(), itemId) == list.end())
        return false;
    return ObjectSubordinator::GetInstance()->GetParentId(itemId) == (holderId != 0 ? holderId : ownerId);
}

bool Inventory::CanAddItemToInventory(uint32 ownerId, const WString& name, const WString& folder, bool checkClothes)
{
    const GameObjectPtr owner = InventoryObject(ownerId);
    if (!owner || !DataImpl::Exists() || !Config::Exists(name, folder))
        return false;
    const Config entry(name, folder);
    const bool* unique = entry.FindValue<bool>("unique");
    if (unique && *unique && FindInventoryItem(ownerId, name, folder) != 0)
        return false;
    const bool* clothes = entry.FindValue<bool>("clothes");
    if (checkClothes && clothes && *clothes && owner->GetBoolVariable(AVATAR) && owner->GetFolder() != folder)
        return false;
    const int32* minLevel = entry.FindValue<int32>("minlevel");
    return !minLevel || !owner->HasVariable<uint32>(QUESTLEVEL) ||
           owner->GetVariable<uint32>(QUESTLEVEL) >= static_cast<uint32>(*minLevel);
}

bool Inventory::EquipItem(uint32, GameObjectPtr item, uint32 holderId, bool report, bool, bool)
{
    if (!item || !ObjectSubordinator::GetInstance()->Attach(holderId, item->GetId()))
        return false;
    if (report)
        ObjectsHost::Get()->SendObjectiveEvent(ObjectsHost::kItemEquipped, item);
    return true;
}

bool Inventory::UnequipItem(uint32, GameObjectPtr item, uint32, bool report, bool, bool)
{
    if (!item || !ObjectSubordinator::GetInstance()->Detach(item->GetId()))
        return false;
    if (report)
        ObjectsHost::Get()->SendObjectiveEvent(ObjectsHost::kItemUnEquipped, item);
    return true;
}

void Inventory::GetEquippedItems(GameObjectPtr owner, STDvector<uint32>& out, uint32 holderId)
{
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    for (uint32 id : GetInventoryList(owner))
    {
        const uint32 holder = links->GetParentId(id);
        if (holder != 0 && (holderId == 0 || holder == holderId))
            out.push_back(id);
    }
}

bool Inventory::IsBaseAttachment(const WString& path, uint32 ownerId)
{
    GameObjectPtr owner = InventoryObject(ownerId);
    if (!owner || !owner->HasVariable<WStringList>(DEFAULTBASEATTACHMENTLIST))
        return false;
    const WStringList& bases = owner->GetVariable<WStringList>(DEFAULTBASEATTACHMENTLIST);
    return std::find(bases.begin(), bases.end(), path) != bases.end();
}

GameObjectPtr Inventory::CreateItemForOwner(GameObjectPtr owner, const WString& path, bool activate)
{
    if (!owner)
        return GameObjectPtr();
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
    if (owner->GetBoolVariable(INVENTORY) && InventoryListOf(*owner))
        given = AddItemToInventory(owner, item, 0) &&
                EquipItem(owner->GetId(), item, owner->GetId(), true, true, activate);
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
    if (!owner || !owner->GetBoolVariable(INVENTORY))
        return GameObjectPtr();
    return CreateItemForOwner(owner, path, activate);
}
