// The save game's "orders" block: the market, the VIP offers and each player's signed orders.
#include <algorithm>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "game/airline/OrderManager.h"
#include "game/objects/IndexedObjects.h"

namespace
{
// The avatars' player numbers, ascending and once each, so that a save does not depend on the
// ids a load gave the avatars.
STDvector<int32> AvatarPlayers()
{
    STDvector<int32> players;
    for (const GameObjectPtr& avatar : GetIndexedObjects(AVATAR))
        if (avatar->HasVariable<int32>(PLAYERNUMBER))
            players.push_back(avatar->GetVariable<int32>(PLAYERNUMBER));
    std::sort(players.begin(), players.end());
    players.erase(std::unique(players.begin(), players.end()), players.end());
    return players;
}

std::string Tag(const char* prefix, int64 index)
{
    return prefix + std::to_string(index);
}
} // namespace

bool OrderManager::SaveOrderList(XMLFile& file, const char* prefix, const STDvector<Order*>& list)
{
    bool ok = XML::Write<uint32, XML::TAG_UINT>("numorders", file, uint32(list.size()));
    for (std::size_t i = 0; ok && i < list.size(); ++i)
        ok = file.EnterTag(Tag(prefix, int64(i)).c_str()) && SaveOrder(file, *list[i]) && file.LeaveTag();
    return ok;
}

bool OrderManager::Save(XMLFile& file)
{
    if (!file.EnterTag("orders"))
        return false;
    bool ok = file.EnterTag("unsignedorders") && SaveOrderList(file, "orderentry#", m_UnsignedOrders) &&
              file.LeaveTag();
    ok = ok && file.EnterTag("unsignedorders_vip") && SaveOrderList(file, "orderentry_vip#", m_VIPOrders) &&
         file.LeaveTag();
    for (int32 player : AvatarPlayers())
    {
        const auto list = m_SignedOrders.find(player);
        if (ok && list != m_SignedOrders.end())
            ok = file.EnterTag(Tag("signedorders", player).c_str()) &&
                 SaveOrderList(file, "orderentry#", list->second) && file.LeaveTag();
    }
    return file.LeaveTag() && ok;
}

// The count in the file sizes nothing: the records present are read in index order, and one
// missing fails the list.
bool OrderManager::LoadOrderList(XMLFile& file, const char* prefix, STDvector<Order*>& out)
{
    uint32 count = 0;
    file.Read<uint32, XML::TAG_UINT>("numorders", &count, true);
    for (uint32 i = 0; i < count; ++i)
    {
        if (!file.EnterTag(Tag(prefix, int64(i)).c_str(), true))
            return false;
        int64 number = 0;
        if (!file.Read("ordernumber", &number, true) || number == 0)
        {
            file.LeaveTag();
            return false;
        }
        Order* order = CreateOrder(number);
        out.push_back(order);
        if (uint64(number) > uint64(m_iLastOrderNumber))
            m_iLastOrderNumber = number;
        // A tag missing from the record keeps the new order's value.
        LoadOrder(file, *order);
        order->ordernumber = number;
        file.LeaveTag();
    }
    return true;
}

bool OrderManager::Load(XMLFile& file)
{
    DropAll();
    if (!file.EnterTag("orders", true))
        return true;
    bool ok = true;
    if (file.EnterTag("unsignedorders", true))
    {
        ok = LoadOrderList(file, "orderentry#", m_UnsignedOrders);
        file.LeaveTag();
    }
    if (ok && file.EnterTag("unsignedorders_vip", true))
    {
        ok = LoadOrderList(file, "orderentry_vip#", m_VIPOrders);
        file.LeaveTag();
    }
    // A player's list exists only when the file has it, so that the loaded orders save as read.
    for (int32 player : AvatarPlayers())
        if (ok && player >= 0 && player < kPlayerCount && file.EnterTag(Tag("signedorders", player).c_str(), true))
        {
            ok = LoadOrderList(file, "orderentry#", m_SignedOrders[player]);
            file.LeaveTag();
        }
    file.LeaveTag();
    if (!ok)
        DropAll();
    return ok;
}
