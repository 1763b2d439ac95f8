#pragma once
// The airlines' money and the economic settings the whole game reads. The money lives on each
// airline's avatar (DEPOSIT: one entry a day, ACCOUNT: one block of the account types a day,
// CREDIT, CREDITLIMIT); the balance books on those variables and keeps only its settings and
// the account types. The day end settles salaries, rents and interest and keeps the route
// statistics; flights and orders are priced and settled here too. What lies above the economy
// (avatars, state, messages, the money display) is reached through EconomyHost.
#include <array>
#include <set>
#include <string_view>
#include <unordered_map>
#include <utility>

#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class EconomyHost;
class GameObject;
class Order;
struct FlightEntry_t;

// The settings of the entry "." of the data folder "balance": type, type in the data, key
// and default. Every key is a plain field of Balance::Settings under its own name.
#define SKYROUTE_BALANCE_SETTINGS(X)                                                                                   \
    X(float, float, ticketpricefactor, 0.0f)                                                                           \
    X(int32, int32, passengerrepresentationcount, 1)                                                                   \
    X(float, float, airplanesalefactor, 0.75f)                                                                         \
    X(int32, int32, fuelprice, 23)                                                                                     \
    X(int32, int32, emergencyfuelprice, 46)                                                                            \
    X(uint32, uint32, emergencyfee, 1)                                                                                 \
    X(float, float, minflightattractiveness, 0.0f)                                                                     \
    X(float, float, minrentedrouteload, 0.25f)                                                                         \
    X(float, int32, maxoverallattractiveness, 1.0f)                                                                    \
    X(float, float, weightairlineimage, 1.0f)                                                                          \
    X(float, float, weightticketprice, 1.0f)                                                                           \
    X(float, float, weightrouteimage, 1.0f)                                                                            \
    X(float, float, weightarrivalduration, 1.0f)                                                                       \
    X(float, float, weightdelaytime, 1.0f)                                                                             \
    X(float, float, weightsatisfaction, 1.0f)                                                                          \
    X(float, float, weightsatticketprice, 1.0f)                                                                        \
    X(float, float, weightsatpilotquality, 1.0f)                                                                       \
    X(float, float, weightsatstewardquality, 1.0f)                                                                     \
    X(float, float, weightsatequipmentquality, 1.0f)                                                                   \
    X(float, float, weightsatfoodquality, 1.0f)                                                                        \
    X(float, float, difficultycostfactor, 1.0f)                                                                        \
    X(float, float, rentfactor, 1.0f)                                                                                  \
    X(float, float, weightstresslevel, 1.0f)                                                                           \
    X(float, float, weightskilllevel, 1.0f)                                                                            \
    X(float, float, weightnumcrew, 1.0f)                                                                               \
    X(float, float, weightsalary, 1.0f)                                                                                \
    X(int32, int32, defaultmaintenancecosts, 1)                                                                        \
    X(float, float, defaultprizefactor, 0.1f)                                                                          \
    X(int32, int32, creditlinepercentage, 0)                                                                           \
    X(float, float, loaninterestrate, 0.0f)                                                                            \
    X(uint32, uint32, maxnumplanes, 0)                                                                                 \
    X(float, float, mintakeoffmaintenance, 0.1f)                                                                       \
    X(uint16, uint16, maxsabotagefailurecount, 1)                                                                      \
    X(float, float, sabotagepenaltyfactor, 0.0f)                                                                       \
    X(float, float, sabotageinterval, 3.0f)                                                                            \
    X(float, float, lowerlimitimage, 0.0f)                                                                             \
    X(float, float, lowerlimitmaintenance, 0.0f)                                                                       \
    X(float, float, lowerlimitemployeequality, 0.0f)                                                                   \
    X(float, float, upperlimitimage, 0.0f)                                                                             \
    X(float, float, upperlimitmaintenance, 0.0f)                                                                       \
    X(float, float, upperlimitemployeequality, 0.0f)                                                                   \
    X(float, float, randomquestchance, 0.0f)                                                                           \
    X(float, float, decaymultiplicatorperyear, 0.0f)                                                                   \
    X(float, float, minnpcordervalue, 0.5f)                                                                            \
    X(float, float, minnpcrouteorderflightratio, 0.0f)                                                                 \
    X(float, float, npcflightattractivenessfactor, 0.0f)                                                               \
    X(float, float, npcsabotagecostfactor, 1.0f)                                                                       \
    X(uint32, uint32, npcminadditionalcredit, 1)                                                                       \
    X(uint32, uint32, npcmindeposit, 0)                                                                                \
    X(int32, int32, minsabotagepenalty, 10000)                                                                         \
    X(float, float, chancesabotagedetection, 0.5f)                                                                     \
    X(uint16, uint16, maxdifficultylevel, 0)                                                                           \
    X(float, float, lowerlimitavgmotivation, 0.01f)                                                                    \
    X(float, float, lowerlimitavgquality, 0.01f)                                                                       \
    X(float, float, lowerlimitavgrelaxlevel, 0.01f)                                                                    \
    X(float, float, lowerlimitavgskilllevel, 0.01f)                                                                    \
    X(float, float, upperlimitavgmotivation, 0.01f)                                                                    \
    X(float, float, upperlimitavgquality, 0.01f)                                                                       \
    X(float, float, upperlimitavgrelaxlevel, 0.01f)                                                                    \
    X(float, float, upperlimitavgskilllevel, 0.01f)

class Balance : public Singleton<Balance>
{
public:
    // --- the settings ---
    struct Settings
    {
#define SKYROUTE_BALANCE_FIELD(type, dataType, name, value) type name = value;
        SKYROUTE_BALANCE_SETTINGS(SKYROUTE_BALANCE_FIELD)
#undef SKYROUTE_BALANCE_FIELD
        // Per hour of the day, the share of a route's daily passengers released by then.
        STDvector<float> targetportmaxnumroutepassengerfractionlist;
    };
    // Reads the settings and the account types afresh; false without the entry "." of the
    // data folder "balance". A setting of the wrong type or not a number keeps its default;
    // difficultycostfactor is at least 1 and sabotageinterval is kept as its reciprocal.
    bool Init();
    Settings m_Settings;
    uint16 GetMaxDifficultyLevel() const { return m_Settings.maxdifficultylevel; }

    // --- the account types ---
    // "accounttypelist" in file order; a name listed twice keeps its first place.
    const STDvector<String>& GetAccountTypes() const { return m_AccountTypes; }
    void SetAccountTypes(const STDvector<String>& types);
    // The type's index; an unlisted name books on "misc" (0 when that is unlisted too), with
    // one console record per name.
    int32 GetAccountIndex(std::string_view type);
    // The accounts the game books on itself. Their places are resolved once when the types
    // are set, so that a booking by id looks no name up; quest files and tests book by name.
    enum class Account : uint8
    {
        Salary,
        RouteRent,
        LoanInterest,
        RouteIncome,
        Catering,
        Transportation,
        ContractIncome,
        ContractPenalty,
        PlaneSale,
        PlanePurchase,
        PlaneUpgrades,
        Maintenance,
        Fuel,
        Emergencies,
        Sabotage,
        Shopping,
        Misc,
        Count
    };
    static std::string_view GetAccountName(Account account);
    int32 GetAccountIndex(Account account);

    // --- bookings and the deposit ---
    // Adds the amount to the type's entry of the current day and to the deposit; dropped for
    // a player without avatar or ACCOUNT, and while no account type is configured.
    void Book(int32 playerNumber, int64 amount, std::string_view type);
    void Book(int32 playerNumber, int64 amount, Account account);
    // The last DEPOSIT entry; 0 without avatar or DEPOSIT. An empty history gains its 0 first.
    int64 GetDeposit(int32 playerNumber);
    void SetDeposit(int64 value, int32 playerNumber);
    void ChangeDeposit(int32 playerNumber, int64 delta);
    // The new day's deposit entry, a copy of the last (0 for an empty history).
    void NewDepositDay(int32 playerNumber);
    // The new day's block of zeros on ACCOUNT.
    void NewAccountDay(int32 playerNumber);
    // The account entries of the day k days before the current one appended to out, with
    // their sum, income and outgo added to the caller's; false when the history is shorter.
    bool GetDayAccounts(int32 playerNumber, int32 daysBack, STDvector<int64>& out, int64& total, int64& income,
                        int64& outgo);
    // Per type, the sums over the last d days (the current one first); false when the history
    // holds fewer days, the days summed so far staying in the outputs.
    bool SumAccounts(int32 playerNumber, int32 days, STDvector<int64>& out, int64& total, int64& income,
                     int64& outgo);
    // A new game's finances: one day of accounts, the single deposit entry and the credit
    // line; CREDIT stays.
    void ResetPlayerFinances(const GameObjectPtr& avatar, int32 playerNumber, int64 startDeposit);

    // --- loans and worth ---
    // CREDIT grows by the amount, booked on "misc".
    void TakeCredit(int64 amount, int32 playerNumber);
    int64 GetCredit(int32 playerNumber);
    // The deposit less the loan plus the sale value of the airline's airplanes.
    int64 GetNetWorth(int32 playerNumber);
    // The share "creditlinepercentage" of the net worth, never below 0.
    int64 GetCreditLine(int32 playerNumber);

    // --- the difficulty ---
    // rentfactor, fuelprice and the amount scaled by the current user's DIFFICULTYLEVEL over
    // difficultycostfactor; unscaled at level 0 or without a user.
    float GetDifficultyCostFactor();
    int32 GetFuelPrice();
    int32 ScaleByDifficulty(int32 amount);

    // --- the airplanes' values ---
    // MAINTENANCEDECAYSPEED grown by decaymultiplicatorperyear per year of age; 0 without it.
    float GetMaintenanceDecaySpeed(const GameObjectPtr& airplane) const;
    // truncate(WORTH x MAINTENANCECONDITION x the sale factor), a missing variable counting
    // 0; 0 for no airplane.
    int32 GetAirplaneSaleValue(const GameObjectPtr& airplane) const;
    // Books the sale value on the player's "planesale".
    void SellAirplane(int32 playerNumber, const GameObjectPtr& airplane);

    // --- texts ---
    // Digits grouped by three with the first character of "numberseparator" of the text
    // folder "global", a comma without it.
    WString FormatMoney(int64 value) const;
    char MoneySeparator() const;
    static WString FormatMoney(int64 value, char separator);

    // --- the day end ---
    // Each game day, last of the day's steps, in a game state only: each airline's salaries,
    // rents and interest on the ending day, its new deposit and account day and its image;
    // the airports' released route passengers roll over, and the route statistics and ranks
    // are renewed.
    void OnDayChange();
    // The day's interest on the avatar's loan less the DISCOUNTCREDIT share; booked on
    // "loaninterest" when book. 0 without avatar or for a bankrupt airline.
    int64 ChargeLoanInterest(int32 playerNumber, const GameObjectPtr& avatar, bool book);
    // On entering the meeting: each airline whose failed sabotage attempts against another
    // reached the threshold pays that one its penalty.
    void SettleSabotagePenalties();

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
    // The avatar's ACCOUNT and DEPOSIT, found once for the bookings of a step; null without
    // the variable.
    struct Ledger
    {
        STDvector<int64>* accounts = nullptr;
        STDvector<int64>* deposits = nullptr;
    };
    static Ledger FindLedger(GameObject& avatar);
    // The player's ledger kept between bookings, with the avatar set's version it was found
    // under: the pointers are used again only for the same avatar object while the version
    // stands. A host that keeps its avatars (EconomyHost::KeepsAvatars) is not asked again
    // while it stays installed and the version stands.
    struct KeptLedger
    {
        const GameObject* avatar = nullptr;
        uint64 version = 0;
        Ledger ledger;
        const EconomyHost* host = nullptr;
    };
    // The player's ACCOUNT and DEPOSIT; null without avatar or variable. The kept ledger is
    // checked inline; the host is asked out of line.
    Ledger FindPlayerLedger(int32 playerNumber);
    Ledger AskPlayerLedger(EconomyHost* host, int32 playerNumber);
    // Adds the amount to the index's entry of the current day and to the deposit; true when
    // the deposit moved. The day end books through BookOn, the bookings through its inline
    // body.
    bool BookOn(const Ledger& ledger, int64 amount, int32 index);
    bool BookInline(const Ledger& ledger, int64 amount, int32 index);
    void BookAt(int32 playerNumber, int64 amount, int32 index);
    // A booking by id tries the kept ledger in a frame of its own and else finds its way out
    // of line.
    bool BookKept(EconomyHost* host, int32 playerNumber, int64 amount, Account account);
    [[gnu::noinline]] void BookFound(int32 playerNumber, int64 amount, Account account);
    // The last DEPOSIT entry, an empty history gaining its 0 first; null without it.
    int64* FindCurrentDeposit(int32 playerNumber);
    void AppendAccountBlock(STDvector<int64>& accounts) const;

    // --- the day end's steps (BalanceDayEnd.cpp) ---
    class RouteDirections;
    struct DayEndAirline;
    struct DayEnd;
    struct RouteFlightSums;
    static DayEnd GatherDayEnd(EconomyHost* host, int32 players);
    // One airline's salaries, rents and interest, its new account and deposit day and image.
    void SettleAirlineDay(const DayEnd& day, int32 playerNumber);
    // Each books (also 0) and tells whether the deposit moved.
    bool PaySalaries(const DayEnd& day, int32 playerNumber, const Ledger& ledger);
    bool PayRouteRent(const DayEndAirline& airline, const Ledger& ledger);
    float GetDailyAirlineImage(const DayEnd& day, const DayEndAirline& airline) const;
    static void RollReleasedPassengers();
    void UpdateRouteStatistics(DayEnd& day);
    // The player's route flights taking off in [from, to) summed by direction slot; no bound
    // where from or to is 0 or below.
    void SumRouteFlights(int32 playerNumber, int64 from, int64 to, RouteDirections& directions,
                         STDvector<RouteFlightSums>& sums);
    void RankRoutes(DayEnd& day);
    // Dense ranks by passengers over every airline's route of the direction, unless the
    // player's own is ranked already.
    static void RankRoute(DayEnd& day, size_t playerNumber, size_t slot);
    // An airport name's bytes as two words, zero past its end, so that a name is compared in
    // two word compares; size is ~0 for a name longer than the words, which matches nothing.
    struct NameBytes
    {
        uint64 words[2] = {};
        uint32 size = ~uint32{0};
        bool operator==(const NameBytes& other) const
        {
            return size == other.size && size != ~uint32{0} && words[0] == other.words[0] &&
                   words[1] == other.words[1];
        }
    };
    static NameBytes ReadNameBytes(const String& name);
    static bool HoldsName(const NameBytes& kept, const String& name);
    // A player's plan entries kept from one day end to the next, each with the direction slot
    // it summed on last (-1 for none) and the names it was found by; gathered again once any
    // plan changed.
    struct KeptFlight
    {
        FlightEntry_t* entry;
        int32 slot;
        NameBytes start;
        NameBytes target;
    };
    struct KeptFlights
    {
        uint64 changes = ~uint64{0};
        const std::unordered_map<uint32, FlightEntry_t*>* plan = nullptr;
        STDvector<KeptFlight> flights;
    };
    // Null for a player without plan.
    STDvector<KeptFlight>* FindKeptFlights(int32 playerNumber);
    // Unless the day's directions are those the kept slots were found in, every kept slot is
    // let go and the day's table is kept.
    void KeepDirections(const RouteDirections& directions);
    // Per slot, its start's and target's names of the table the kept slots point into.
    STDvector<std::pair<NameBytes, NameBytes>> m_KeptDirections;

    // The listed name's index; -1 when unlisted.
    int32 FindAccountIndex(std::string_view name) const;
    STDvector<String> m_AccountTypes;
    // Their number, read by every booking.
    size_t m_AccountCount = 0;
    // The account index: open addressing on h = 5h + c over the names' bytes, at least twice
    // as many buckets as names, each the index of its name or -1, so that a booking by name
    // hashes and compares a few bytes and walks no nodes.
    STDvector<int32> m_AccountBuckets;
    // The unlisted names reported once each.
    std::set<String> m_UnlistedAccounts;
    // Per Account, its index; -1 while unlisted.
    std::array<int32, static_cast<size_t>(Account::Count)> m_AccountSlots{};
    // Per player number below its size; higher numbers find their ledger every time.
    std::array<KeptLedger, 8> m_KeptLedgers{};
    // Per player number that may have a plan.
    std::array<KeptFlights, 8> m_KeptFlights{};
};

// Inline: every booking of the game asks for it.
inline Balance* BALANCE()
{
    return Balance::Instance();
}

// A message of the reporter with the label, dated today, about the object (0 for none), with
// two or three parameters in order, at the front of the news queue.
void AddMessageWithParameters(const WString& label, const WString& reporter, uint32 objectId,
                              const STDvector<WString>& parameters);
// The disease message of an object whose DISEASE names one.
void ReportDisease(const GameObjectPtr& object);
// (xa - xb)^2 + (ya - yb)^2 of the two objects' TRANSLATION; 0 when either is missing.
float GetSquaredPlanarDistance(const GameObjectPtr& a, const GameObjectPtr& b);
