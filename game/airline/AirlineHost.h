#pragma once
// What game/airline asks of the game libraries above it: whether the current state is one of
// the game's (the AI's date and keyed controllers run only there), whether the terraform tool
// holds the terrain's clock and its steps, the end of the working day (avatar, developer mode,
// the closing-time box, the night's window, location requests, progress and end), the calendar's
// hourly, daily and monthly business of the libraries above, the bookings of
// the airline operations, the statistics' level and the news message of the item catalogue's
// report, the controllers whose classes live above the airline, and the error boxes and the
// end of the program. The game installs its host at start-up (Game::SetupGameCallbacks).
// Without the host no state is a game state, each controller of a library above is a plain
// one, the terrain's clock runs, no working day ends (no avatar) and
// the calendar's business does nothing, the night only keeps the clock,
// nothing is booked, and the boxes are the GUI manager's box that does not wait (the platform's when
// there is no GUI) with WM_DESTROY to the main window.
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Callback.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class AIController;
class Order;
struct FlightEntry_t;

class AirlineHost : public HostDoor<AirlineHost>
{
public:
    virtual ~AirlineHost() = default;

    // --- the AI ---
    virtual bool IsGameState() { return false; }
    // A new controller for the AI set-up's row of that type name when its class lives in a
    // library above the airline (the AI system owns it); null for a plain controller. The
    // set-up asks row by row in its registration order.
    virtual AIController* CreateController(const char* /*name*/) { return nullptr; }
    // Whether the terraform tool holds the terrain's clock.
    virtual bool IsTerrainClockHeld() { return false; }
    // The terraform tool's steps up to the game time, every timer event.
    virtual void IntegrateTerraform(float /*time*/) {}
    // The night asks for a location; a current location is left alone.
    virtual void RequestLocation(const char* /*state*/, const char* /*location*/) {}
    // Each night step, with the AI tick now (the day-change window's progress).
    virtual void ShowNightProgress(int64 /*now*/) {}
    // The night is over: the day-change window goes and the application's time runs at 1.
    virtual void OnNightEnded() {}

    // --- the end of the working day ---
    // The current location's name and the state a change is pending to (empty for none).
    virtual String GetLocationName() { return String(); }
    virtual String GetRequestedState() { return String(); }
    // The current user's avatar; null without a user.
    virtual GameObjectPtr GetCurrentAvatar() { return GameObjectPtr(); }
    virtual bool IsDeveloperMode() { return false; }
    // The closing-time box (modal: it returns when answered), with OK and Cancel in the
    // developer mode; false when no box could be shown.
    virtual bool ShowEndOfDayBox(bool /*developer*/) { return false; }
    // The night begins: the day-change window spans start to end, its progress at 0, and is
    // shown unless it shows already.
    virtual void ShowNightWindow(int64 /*start*/, int64 /*end*/) {}

    // --- the day cycle ---
    // The business of the libraries above in the calendar's hour, day and month changes;
    // without the host nothing of it happens.
    virtual void StepStatisticsDay() {}
    virtual void RollStatisticsMonth() {}
    // The objective events DayChange (424, its own flag 1) and MonthChange (425).
    virtual void SendDayChange() {}
    virtual void SendMonthChange() {}
    virtual void ChangeMarketDay() {}
    // The sabotage's day step.
    virtual void ChargeCountermeasureUpkeep() {}
    // The balance's day end: salaries, route rents and loan interest.
    virtual void EndBalanceDay() {}
    // The quest system's hourly hook.
    virtual void OnQuestHourChange() {}
    // The advisor's step for the player's avatar at that hour.
    virtual void UpdateFinances(int32 /*playerNumber*/, uint32 /*hour*/) {}

    // --- the airline operations ---
    // Books amount (negative for a cost) on the player's account of the balance.
    virtual void Book(int32 /*playerNumber*/, int64 /*amount*/, const char* /*account*/) {}

    // --- the airplanes' values and sale ---
    // The balance's settings: the largest cabin rating ("maxoverallattractiveness"), the
    // maintenance cost of a part without its own ("defaultmaintenancecosts") and the growth
    // of wear per year of age ("decaymultiplicatorperyear").
    virtual float GetMaxOverallAttractiveness() { return 1.0f; }
    virtual int32 GetDefaultMaintenanceCosts() { return 1; }
    virtual float GetDecayMultiplicatorPerYear() { return 0.0f; }
    // The amount scaled by the current user's difficulty level; unchanged by default.
    virtual int32 ScaleByDifficulty(int32 amount) { return amount; }
    // Pays the airplane's sale value to the player ("planesale"); nothing by default.
    virtual void SellAirplane(int32 /*playerNumber*/, const GameObjectPtr& /*airplane*/) {}

    // --- the airports and routes ---
    // The game's current state ("worldmap" links airports to their markers); empty by default.
    virtual String GetStateName() { return String(); }
    // The program runs as a server (no markers are shown).
    virtual bool IsServer() { return false; }
    // The balance's settings: the rent's cost factor, the reference ticket price per km,
    // the load a rented route needs before its neighbours may be rented, and the share of
    // an airport's daily route passengers released by that hour (1 outside the list).
    virtual float GetDifficultyCostFactor() { return 1.0f; }
    virtual float GetTicketPriceFactor() { return 0.0f; }
    virtual float GetMinRentedRouteLoad() { return 0.25f; }
    virtual float GetRoutePassengerFraction(int32 /*hour*/) { return 1.0f; }
    // The players' count and the current user's player number (-1 without a user).
    virtual int32 GetNumPlayers() { return 4; }
    virtual int32 GetCurrentUserPlayerNumber() { return -1; }
    // The objective event of a rented route (code 452).
    virtual void RouteRentObjective(const String& /*start*/, const String& /*target*/) {}
    // A message of the news list, its parameters the display names of the airports.
    virtual void AddPortMessage(const String& /*reporter*/, const String& /*label*/,
                                const STDvector<String>& /*ports*/)
    {
    }

    // --- the flight plans ---
    // The balance evaluates and books the player's flight (a route flight dropped before its
    // evaluation); without the host it stays unevaluated.
    virtual void EvaluateFlight(int32 /*playerNumber*/, uint32 /*flightNumber*/) {}
    // Objective event 453 for a flight the player (number 0) added; soon: it departs within
    // two and a half game hours, rounded up to the half hour.
    virtual void FlightEntryAdded(int32 /*type*/, const String& /*startPort*/, const String& /*targetPort*/,
                                  bool /*soon*/)
    {
    }
    // The balance's "mintakeoffmaintenance": an airplane at or below it may not take off.
    virtual float GetMinTakeoffMaintenance() { return 0.0f; }

    // --- the variant catalogue ---
    // The balance's "fuelprice" scaled by the current user's difficulty; 0 without the host.
    virtual int32 GetFuelPrice() { return 0; }

    // --- the airplanes' crews, catering, equipment, names and purchases ---
    // The user manager's avatar of the player (empty without one) and its filing of an
    // object among the avatar's objects (false when refused).
    virtual GameObjectPtr GetAvatarByPlayerNumber(int32 /*playerNumber*/) { return GameObjectPtr(); }
    virtual bool AddUserObject(uint32 /*avatarId*/, uint32 /*objectId*/) { return false; }
    // The balance's "weightsalary" (a catering piece's cost is its maintenance scaled by
    // ScaleByDifficulty).
    virtual float GetWeightSalary() { return 1.0f; }
    // The staff's crew operations (crew kind 0 pilots, 1 stewards); without the host no
    // crew changes and nobody is idle.
    virtual bool HireCrew(int32 /*crewKind*/, const GameObjectPtr& /*airplane*/, uint16 /*count*/, float /*quality*/)
    {
        return false;
    }
    virtual void UpdateCrewValues(const GameObjectPtr& /*airplane*/, HashKey /*listKey*/) {}
    virtual bool FindIdleStaff(STDvector<GameObjectPtr>& /*out*/, int32 /*playerNumber*/, int32 /*crewKind*/)
    {
        return false;
    }
    virtual bool AssignToAirplane(const GameObjectPtr& /*staff*/, const GameObjectPtr& /*airplane*/) { return false; }

    // --- the item catalogue's report ---
    // The statistics' current level (1 at start): no service is asked to be better than it.
    virtual int32 GetStatisticsLevel() { return 1; }
    // A message of the news list with its parameters as they stand.
    virtual void AddMessage(const String& /*reporter*/, const String& /*label*/,
                            const STDvector<String>& /*parameters*/)
    {
    }

    // --- the airplanes' wear ---
    // The condition an airplane loses per game hour of flight; without the host its
    // MAINTENANCEDECAYSPEED as it stands (0 without one).
    virtual float GetMaintenanceDecaySpeed(const GameObjectPtr& airplane);

    // --- the airplanes' schedule and display ---
    // The world map state hears that an airplane took off (in flight) or landed; dropPlan
    // clears the plan it shows.
    virtual void UpdateWorldMapAirplane(const GameObjectPtr& /*airplane*/, bool /*inFlight*/, bool /*dropPlan*/) {}
    // Where the quest files lie and how their names end; empty without quests.
    virtual WString GetQuestFolder() { return WString(); }
    virtual WString GetQuestFileEnding() { return WString(); }

    // --- the flight step ---
    // The owner may start no flight.
    virtual bool IsBankrupt(int32 /*playerNumber*/) { return false; }
    // The events waiting on the airplane: at the boarding of the flight, those that strike
    // then (a further start delay in ticks); in flight, the others.
    virtual int32 OnAirplaneBoarding(const GameObjectPtr& /*airplane*/, FlightEntry_t& /*entry*/) { return 0; }
    virtual void OnAirplaneCruising(const GameObjectPtr& /*airplane*/) {}
    // The balance's "emergencyfuelprice" and "emergencyfee".
    virtual float GetEmergencyFuelPrice() { return 0.0f; }
    virtual float GetEmergencyFee() { return 0.0f; }
    // The balance's estimates of a flight: the fuel after the owner's discount, the profit.
    virtual int32 GetFuelCost(int32 /*playerNumber*/, const GameObjectPtr& /*airplane*/, const String& /*start*/,
                              const String& /*target*/)
    {
        return 0;
    }
    virtual int32 GetFlightProfit(int32 /*playerNumber*/, const FlightEntry_t& /*entry*/) { return 0; }
    // At a departure: the flight's catering and tickets booked, its seats added to the
    // rented route's capacity.
    virtual void BookFlightRevenue(int32 /*playerNumber*/, uint32 /*flightNumber*/) {}
    virtual void AddRouteCapacity(int32 /*playerNumber*/, const GameObjectPtr& /*airplane*/, uint32 /*flightNumber*/)
    {
    }
    // A message of the news list about an object, its parameters as they stand.
    virtual void AddObjectMessage(const String& /*reporter*/, const String& /*label*/,
                                  const STDvector<WString>& /*parameters*/, const GameObjectPtr& /*object*/)
    {
    }

    // --- the balance's flights and orders ---
    // How attractive the player's route flight is to a passenger before its take-off (price
    // hears its ticket price), and its seats left; 0 (price untouched) without the host.
    virtual float GetFlightAttractiveness(int32 /*playerNumber*/, uint32 /*flightNumber*/, int32& /*price*/)
    {
        return 0.0f;
    }
    virtual int32 GetFreeSeats(int32 /*playerNumber*/, uint32 /*flightNumber*/) { return 0; }
    // A signed order ends: 0 fulfilled, 1 late or expired, 2 failed by delay; the prize or
    // penalty is booked and written to the entry when one is given. The caller removes the
    // order. Nothing without the host.
    virtual void SettleOrder(const Order& /*order*/, int32 /*code*/, FlightEntry_t* /*entry*/) {}

    // --- the airplanes in the 3D locations ---
    // The message system's notes on an object: one more of the label, or all of them gone;
    // nothing without the host.
    virtual void AddObjectNote(uint32 /*objectId*/, const String& /*label*/) {}
    virtual void ClearObjectNotes(uint32 /*objectId*/) {}

    // --- the order market ---
    // The balance's "defaultprizefactor" (its default without the host).
    virtual float GetDefaultPrizeFactor() { return 0.1f; }
    // The market made new orders: the order list rebuilds while it is open; nothing without
    // the host.
    virtual void RefreshOrderList() {}

    // --- the airports' events ---
    // The airport's running events for the player: the ended ones go, the departure delay
    // (PORTDEPARTUREDELAYUSER1 ..) is summed anew; nothing without the host.
    virtual void ApplyAirportEvents(int32 /*playerNumber*/, const GameObjectPtr& /*airport*/) {}

    // --- the airports' passengers ---
    // The least rating a flight needs to get route passengers (the ratings are the balance's
    // flights' above).
    virtual float GetMinFlightAttractiveness() { return 0.0f; }
    // A passenger object at the airport bound for the target (name: the object asked for,
    // empty for any kind); null when none is made, as always without the host.
    virtual GameObjectPtr CreatePassenger(const GameObjectPtr& /*port*/, const String& /*target*/,
                                          const String& /*name*/)
    {
        return GameObjectPtr();
    }
    // Books the passenger on the player's flight at the price, leaving at departure (AI ticks).
    virtual void BookPassenger(const GameObjectPtr& /*passenger*/, int32 /*playerNumber*/, uint32 /*flightNumber*/,
                               int32 /*price*/, int64 /*departure*/)
    {
    }

    // --- the error boxes ---
    // Shows title and text as they stand with three button codes (11 for no button) and
    // returns at once: the game goes on under the box. answered (owned, may be null)
    // hears the pressed code when the player chooses; it is freed unheard when the box
    // goes without a choice.
    virtual void ShowBox(const WString& title, const WString& text, int32 code1, int32 code2, int32 code3,
                         Callback1Param<void, int32>* answered);
    // Asks the main window to close, without waiting.
    virtual void EndProgram();
};
