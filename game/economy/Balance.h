#pragma once
// The players' money: accounts, bookings and the day's settlement. So far its start-up,
// which reads the highest difficulty level, the staff's weights and the routes' settings of
// the entry "." of the data folder "balance" and succeeds, the
// opening of each airline's accounts with its start money, the settling of the day's
// sabotage cases (nothing to settle yet), and bookings on the players' accounts; the
// periods of the accounts come with the economy.
#include <map>
#include <string>
#include <utility>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GameObjectPtr;
class Order;
struct FlightEntry_t;

class Balance : public Singleton<Balance>
{
public:
    bool Init();
    // "maxdifficultylevel" of the balance's settings; 0 without it.
    uint16 GetMaxDifficultyLevel() const { return m_uMaxDifficultyLevel; }
    // The weights of the staff's pay and morale, 1 when not configured (or not a number);
    // the difficulty's cost factor is never below 1.
    struct StaffWeights
    {
        float salary = 1.0f;
        float stressLevel = 1.0f;
        float skillLevel = 1.0f;
        float numCrew = 1.0f;
        float difficultyCostFactor = 1.0f;
    };
    const StaffWeights& GetStaffWeights() const { return m_StaffWeights; }
    // The routes' settings: the rent's cost factor (so far the balance's difficultycostfactor),
    // the reference ticket price per km ("ticketpricefactor", 0) and the load a rented route
    // needs before its neighbours may be rented ("minrentedrouteload", 0.25).
    float GetDifficultyCostFactor() const { return m_StaffWeights.difficultyCostFactor; }
    float m_fTicketPriceFactor = 0.0f;
    float m_fMinRentedRouteLoad = 0.25f;
    // The airplanes' settings: the largest cabin rating ("maxoverallattractiveness", long,
    // 1), a part's maintenance cost without its own ("defaultmaintenancecosts", 1), the
    // growth of wear per year of age ("decaymultiplicatorperyear", 0) and the share of the
    // worth an airplane's sale pays ("airplanesalefactor", 0.75).
    float m_fMaxOverallAttractiveness = 1.0f;
    int32 m_iDefaultMaintenanceCosts = 1;
    float m_fDecayMultiplicatorPerYear = 0.0f;
    float m_fAirplaneSaleFactor = 0.75f;
    // truncate(WORTH x MAINTENANCECONDITION x the sale factor), a missing variable counting
    // 0; 0 for no airplane.
    int32 GetAirplaneSaleValue(const GameObjectPtr& airplane) const;
    // Books the sale value on the player's "planesale".
    void SellAirplane(int32 playerNumber, const GameObjectPtr& airplane);
    void SettleSabotage();
    // A new game's accounts of the player, holding the start money.
    void OpenAccounts(int32 playerNumber, int64 startMoney);
    // The money the player's accounts were opened with; 0 for accounts never opened.
    int64 GetStartMoney(int32 playerNumber) const;
    // Adds the amount to the player's account of that name.
    void Book(int32 playerNumber, int64 amount, const std::string& account);
    // The sum booked on the account; 0 for one never booked.
    int64 GetAccount(int32 playerNumber, const std::string& account) const;
    // The player's current money: the start money and everything booked since.
    int64 GetDeposit(int32 playerNumber) const;

    // The fuel price per unit before the difficulty's scaling ("fuelprice", 23; a negative
    // price counts as 0).
    int32 m_iFuelPrice = 23;

    // The flights: the condition at or below which an airplane may not take off, the fuel
    // price per unit of an emergency landing and its fee per booked seat.
    float m_fMinTakeoffMaintenance = 0.0f;
    float m_fEmergencyFuelPrice = 0.0f;
    float m_fEmergencyFee = 0.0f;

    // --- flights and orders (BalanceFlights.cpp, BalanceOrders.cpp) ---
    // A flight's money: fuel (after the player's DISCOUNTFUEL; -1 for none), its costs with
    // catering per started hour and maintenance, and its profit after maintenance, crew
    // salaries and the rent's share; 0 without an airplane.
    int32 GetFuelCost(int32 playerNumber, const GameObjectPtr& airplane, const String& start, const String& target);
    int32 GetFlightCosts(const GameObjectPtr& airplane, const String& start, const String& target, int32 passengers);
    int32 GetFlightProfit(int32 playerNumber, const FlightEntry_t& entry);
    // What flying the order would cost the airplane, with the transfers it needs and less the
    // flights it replaces (replacedLast: no transfer follows the order flight; untouched when
    // nothing is replaced); -1 without airplane or order, or when it does not fit before the
    // deadline.
    int32 EstimateOrderCosts(const GameObjectPtr& airplane, const Order* order, bool& replacedLast);
    // At a departure: a route flight books its catering and tickets, a transportation flight
    // its tickets; a rented route's capacity of the day grows by the airplane's seats.
    void BookFlightRevenue(int32 playerNumber, uint32 flightNumber);
    void AddRouteCapacity(int32 playerNumber, const GameObjectPtr& airplane, uint32 flightNumber);
    // Seats left on a route flight; 0 for other flights or without its airplane.
    int32 GetFreeSeats(int32 playerNumber, uint32 flightNumber);
    // How attractive the route flight is to a passenger before its take-off, by route image,
    // ticket price and arrival time, with the computer airlines' difficulty bonus; price
    // hears the ticket price. 0 (price untouched) for other flights, after take-off or
    // without the rented route.
    float GetFlightAttractiveness(int32 playerNumber, uint32 flightNumber, int32& price);
    // A passenger's satisfaction with the flight on arrival, 0 or more.
    float GetPassengerSatisfaction(const GameObjectPtr& passenger, const FlightEntry_t* entry);
    // A landed flight: an order flight settles and removes its order, a route flight moves
    // its route's image toward the passengers' satisfaction. An evaluated flight is not
    // evaluated again.
    void EvaluateFlight(int32 playerNumber, uint32 flightNumber);
    // The order fails as late; its removal is the caller's.
    void FailOrder(int32 playerNumber, int64 orderNumber);
    // Result codes of an order: fulfilled, late (or expired), failed by delay.
    static constexpr int32 kOrderFulfilled = 0;
    static constexpr int32 kOrderLate = 1;
    static constexpr int32 kOrderDelayed = 2;
    // A signed order's prize or penalty booked on its airline and written to the entry, the
    // VIP order's result sent, and the local player told.
    void SettleOrder(Order order, int32 code, FlightEntry_t* entry);
    // The image a route reaches from image moved by delta: rounded up to the next hundredth,
    // 0 ... 1.
    static float StepRouteImage(float image, float delta);

private:
    uint16 m_uMaxDifficultyLevel = 0;
    StaffWeights m_StaffWeights;
    std::map<int32, int64> m_StartMoney;
    std::map<std::pair<int32, std::string>, int64> m_Accounts;
};

Balance* BALANCE();
