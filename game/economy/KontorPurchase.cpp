// The shop stock's kind lists, and the purchase and sale of its things.
#include <algorithm>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/Kontor.h"
#include "game/economy/ReadConfigValue.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/Inventory.h"

namespace
{
constexpr uint32 kKontorOnlineClient = 2;
}

// The lists are kept per shop path and then per kind, so the folders are scanned once for each
// pair and a repeated question is answered from the stored list. An item belongs to the kind when
// its own config sets the flag named like the key.
bool Kontor::ListItemsOfKind(HashKey kind, STDvector<WString>& out)
{
    out.clear();
    const WString shop = ShopPath();
    KindLists& lists = m_KindLists[shop];
    if (const auto found = lists.find(kind); found != lists.end())
    {
        out = found->second;
        return true;
    }
    const char* flag = HashKeyCache::GetName(kind).c_str();
    STDvector<WString> folders;
    ListFolders(folders, WString(), false);
    for (const WString& folder : folders)
    {
        STDvector<WString> items;
        ListItems(items, folder, false);
        for (const WString& item : items)
        {
            // Opening a config for every item of every folder is the costly part that the stored
            // lists spare later calls.
            Config config(item, folder);
            if (IsConfigFlagSet(config, flag))
                out.push_back(folder + u"\\" + item);
        }
    }
    lists[kind] = out;
    return !out.empty();
}

// Each copy is created, handed over and booked before the next one starts. If the third of five
// cannot be created, the first two stay bought and the result is false, without the sound. A count
// of 0 skips the loop and still gives true.
bool Kontor::BuyItem(const WString& folder, uint32 buyerId, const WString& item, uint32 count)
{
    STDvector<WString> tools;
    if (ListItemsOfKind(TRAINTOOL, tools))
        for (const WString& path : tools)
            ErrorAt(u"KontorPurchase", __LINE__)->ConsoleFormat(u"Item(#) IS(#)", path, TRAINTOOL.GetKey());
    const KontorEntry* category = FindEntry(folder);
    if (!category)
        return false;
    // Only direct children of the category count, and the name must match exactly; an item deeper
    // in the tree is not found here.
    bool stocked = false;
    for (const KontorEntry& child : category->children)
        stocked = stocked || child.name == item;
    if (!stocked)
        return false;
    EconomyHost* host = EconomyHost::Get();
    GameObjectPtr buyer;
    GameObjectManager::GetInstance()->GetObject(buyerId, &buyer);
    for (uint32 copy = 0; copy < count; ++copy)
    {
        // The location service makes the client's object; nothing is booked here.
        if (HasNetworkMode(kKontorOnlineClient))
        {
            host->SendCreateUserObject(item, folder);
            continue;
        }
        GameObjectPtr object;
        AppGameObject::CreateObject(object, item, folder, NiPoint3(0.0f, 0.0f, 0.0f), 0.0f, false, 0, 0, 0);
        if (!object)
            return false;
        // An actor is not put into the inventory but registered with the host as the buyer's
        // object. SellObject has a matching branch for animals.
        if (!object->GetBoolVariable(ACTOR))
        {
            Inventory::AddItemToInventory(buyerId, object->GetId(), true);
            host->SendItemPurchased(object->GetName(), object->GetFolder());
        }
        else
            host->AddUserObject(buyerId, object->GetId());
        // Booking comes after creation, so a copy that could not be made is not booked.
        ECOSIM()->TradeObject(object, "", true, false);
    }
    host->PlayPurchaseSound();
    return true;
}

bool Kontor::BuyItemAt(uint32 index, uint32 buyerId, uint32 count)
{
    WString folder;
    const KontorEntry* entry = nullptr;
    if (!GetItemAt(WString(), index, folder, &entry) || !entry)
        return false;
    // This is a copy, so the purchase does not depend on the entry staying where it is.
    const WString item = entry->name;
    return BuyItem(folder, buyerId, item, count);
}

// Takes the object from its owner and destroys it; the function itself books no payment.
bool Kontor::SellObject(uint32 ownerId, uint32 objectId)
{
    GameObjectPtr object;
    if (!GameObjectManager::GetInstance()->GetObject(objectId, &object) || !object)
        return false;
    if (object->GetBoolVariable(ANIMAL))
    {
        EconomyHost::Get()->RemoveUserObject(ownerId, objectId);
        // The local reference is dropped first, so that this function does not hold the object
        // while it is destroyed by id.
        object = GameObjectPtr();
        AppGameObject::DestroyObject(objectId, true, 0);
        return true;
    }
    Inventory::UnequipItem(ownerId, objectId, 0, false, 0, true);
    const STDvector<uint32> items = Inventory::GetInventoryList(ownerId);
    // The list is read after unequipping. An object that is not in this owner's inventory is
    // neither removed nor destroyed.
    if (std::find(items.begin(), items.end(), objectId) == items.end())
        return false;
    Inventory::RemoveItemFromInventory(ownerId, objectId);
    object = GameObjectPtr();
    AppGameObject::DestroyObject(objectId, true, 0);
    return true;
}
