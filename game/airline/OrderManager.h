#pragma once
// The orders and VIP orders the airlines may win. So far its start-up (a second call finds it
// initialized), the signed orders of each player kept by number with their lookup and
// cancellation; the market of unsigned orders that is offered, refilled and expired comes
// with the order market. The pool's block in the user's
// profile is written and read empty ("orders").
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/airline/Order.h"

class XMLFile;

class OrderManager : public Singleton<OrderManager>
{
public:
    // Player numbers 0 to 3 sign orders.
    static constexpr int32 kPlayerCount = 4;

    bool Initialize();
    bool Save(XMLFile& file);
    // False without the block.
    bool Load(XMLFile& file);
    // Every order dropped (the user's release).
    void Clear();
    // The day cycle's hour and day changes; nothing to refill or expire until the market.
    void OnHourChange() {}
    void OnDayChange(int32 /*days*/) {}

    // A copy of the order signed to the player on the current day: the stored order, or null
    // for a player outside 0 to 3, order number 0, a player whose avatar has NOORDERS, or a
    // number the player holds already.
    Order* AddSignedOrder(int32 playerNumber, const Order& order);
    // Player -1 searches the unsigned orders (none until the market), 0 to 3 the player's
    // signed ones; null for number 0, other players and numbers not held.
    Order* FindOrder(int64 orderNumber, int32 playerNumber);
    // Removes the player's signed order and its flight that has not been evaluated yet
    // (forced); false, nothing changed, for an order not held or when that flight's airplane
    // is gone.
    bool CancelOrder(int32 playerNumber, int64 orderNumber);

    bool m_bInitialized = false;

private:
    // Player number (-1 for the unsigned orders) -> order number -> order.
    std::map<int32, std::map<int64, Order>> m_Orders;
};

OrderManager* ORDERMANAGER();
