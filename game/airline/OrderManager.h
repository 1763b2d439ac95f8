#pragma once
// Every order of the game: the market of unsigned orders, refilled each open game hour and
// renewed each game day, the orders signed to each player, and the VIP orders quests offer.
// Orders are made from the types of the data folder "order" (or from values a quest gives),
// signed, cancelled with their planned flight, expired with their penalty, and kept in the
// save game's "orders" block. They live in pool slots, so a pointer stays valid while its
// order lives; other rooms keep order numbers, or copies, across a game tick. The balance
// settles an order (through the airline's host); the order windows are not told of changes.
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/airline/ObjectPoolManager.h"
#include "game/airline/Order.h"

class XMLFile;

// The values an order is made from: an entry of the data folder "order", or a quest's own.
struct OrderType
{
    float probability = 0.0f;
    float prizefactor = 0.0f;
    float penaltyfactor = 0.0f;
    uint16 mintimeframe = 0;
    uint16 maxtimeframe = 1;
    // Game minutes an order flight may be late.
    uint16 maxdelay = 120;
};

class OrderManager : public Singleton<OrderManager>, public ObjectPoolManager<Order, 64>
{
public:
    // Player numbers 0 to 3 sign orders.
    static constexpr int32 kPlayerCount = 4;
    // The market's size once initialized.
    static constexpr uint16 kMarketSize = 20;
    // The settlement's code of an order that ran out of time.
    static constexpr int32 kOrderLate = 1;

    ~OrderManager() override;

    // Reads the order types once (ascending by name); always true.
    bool Initialize();
    bool Save(XMLFile& file);
    // Replaces every order by the block's; true without the block. A damaged record (its tag
    // missing, number 0) drops every order read and answers false.
    bool Load(XMLFile& file);
    // Every order dropped, the pool discarded and the numbers restarted (the user's release).
    void Clear();

    // The day cycle: refills the market while the current airline is open; renews it (unless
    // the airline generates none and force is not set) and expires signed orders.
    void OnHourChange();
    void OnDayChange(bool force);

    // Tops the market up to its size from random orders.
    void GenerateOrders();
    // One random order of a drawn type; null (with one debug record a game hour) when the
    // registry has fewer than two airports or no type can be drawn, and while the catalogue
    // knows no seat count. The caller keeps it.
    Order* CreateRandomOrder(float routeShare, uint32 lowest, uint32 highest);
    // A "custom" order of the given airports appended to the market; false for an empty
    // airport, 0 passengers or fewer than two airports.
    bool GenerateOrder(const String& start, const String& target, uint32 passengers, const OrderType& type);
    // A VIP order of the names appended to the VIP offers, copied into copy when given; its
    // number, 0 when none could be made.
    int64 GenerateVIPOrder(const String& typeName, const STDvector<String>& names, Order* copy, const OrderType& type,
                           bool randomPorts);
    // Signs the offer to the player (an offer that may not be signed is dropped), or drops it.
    bool AcceptVIPOrder(int32 playerNumber, int64 orderNumber);
    bool DeclineVIPOrder(int64 orderNumber);

    // Moves the market's order to the player's signed ones; false, nothing changed, for a
    // player outside 0 to 3, a number not in the market, or a player who may sign none.
    bool SignOrder(int32 playerNumber, int64 orderNumber);
    // Signs the pool order on the current day: false for a player outside 0 to 3, one whose
    // avatar has NOORDERS, or a number the player holds already.
    bool AddSignedOrder(int32 playerNumber, Order* order);
    // A pool copy of the order signed that way: the stored order, or null (also for number 0).
    Order* AddSignedOrder(int32 playerNumber, const Order& order);
    // Removes the player's signed order and its flight that has not been evaluated yet
    // (forced); false, nothing changed, for an order not held or when that flight's airplane
    // is gone.
    bool CancelOrder(int32 playerNumber, int64 orderNumber);
    bool RemoveSignedOrder(int32 playerNumber, Order* order);

    // Player -1 (any below 0) searches the market, 0 to 3 the player's signed orders; null for
    // number 0, other players, numbers not held. VIP offers are not searched.
    Order* FindOrder(int64 orderNumber, int32 playerNumber);
    bool GetOrder(int32 playerNumber, Order& copy, int64 orderNumber);
    // Game days left to fly the order: timeframe + 1 on the signing day, 0 once over or unknown.
    uint16 GetRemainingDays(int32 playerNumber, int64 orderNumber);

    // The seat range of every airline's airplanes; false when there is none.
    bool GetSeatRange(uint32& lowest, uint32& highest);
    // A registered airport by ascending name; empty without any.
    String GetRandomPort();
    // Another airport on the port's continent; empty (with an error record when the continent
    // has fewer than two) when there is none.
    String GetRandomPortOnContinent(const String& port);

    // Takes a slot for an order of the number, or of the next number for 0.
    Order* CreateOrder(int64 orderNumber);

    const STDvector<Order*>& GetUnsignedOrders() const { return m_UnsignedOrders; }
    const STDvector<Order*>& GetVIPOrders() const { return m_VIPOrders; }
    // Empty for a player without signed orders.
    const STDvector<Order*>& GetSignedOrders(int32 playerNumber) const;
    const std::map<String, OrderType>& GetOrderTypes() const { return m_OrderTypes; }
    int64 GetLastOrderNumber() const { return m_iLastOrderNumber; }
    uint16 GetMaxTimeframe() const { return m_uMaxTimeframe; }

    bool m_bInitialized = false;

private:
    // The draws of an order's time frame and delay from its type.
    void DrawTimeframe(Order& order, const OrderType& type);
    // The prize of the raw value and the penalty from it.
    void SetPrize(Order& order, float raw, float penaltyfactor);
    // "orderentry#<i>" records of one list; false at the first damaged one.
    bool LoadOrderList(XMLFile& file, const char* prefix, STDvector<Order*>& out);
    bool SaveOrderList(XMLFile& file, const char* prefix, const STDvector<Order*>& list);
    // Whether creation may draw airports and a type; one debug record a game hour when not.
    bool CanCreate(bool needType);
    void ReleaseAll(STDvector<Order*>& list);
    // Signs the pool order, or releases it when it may not be signed.
    bool SignOrRelease(int32 playerNumber, Order* order);
    void DropAll();

    std::map<String, OrderType> m_OrderTypes;
    STDvector<Order*> m_UnsignedOrders;
    std::map<int32, STDvector<Order*>> m_SignedOrders;
    STDvector<Order*> m_VIPOrders;
    int64 m_iLastOrderNumber = 0;
    float m_fProbabilitySum = 0.0f;
    uint16 m_uMaxUnsignedOrders = 0;
    uint16 m_uMaxTimeframe = 0;
    // The game hour of the last record of a creation that could not be made; -1 for none.
    int64 m_iLastRefusalHour = -1;
};

OrderManager* ORDERMANAGER();
