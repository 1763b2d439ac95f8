#pragma once
// The airplane operations of the airlines. So far what the unattended test buys and counts:
// a random purchase from the airplane types of the data (the price booked), the
// crewing of a bought airplane (the staff come with the people's AI) and the
// airplanes of a player. The variant catalogue, cabins and names come with the airline
// operations.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

namespace AirplaneCtrl
{
// A random type of the data folder "airplane" (flag airplane) with maxnumbookedseat in
// [minSeats, maxSeats], range at least minRange and, when maxPrice is above 0, price at most
// maxPrice. The airplane is made inactive for the player on the world map, WORTH := its
// price, and -WORTH is booked on "planepurchase". Empty when no type fits.
GameObjectPtr RandomPurchaseAirplane(int32 playerNumber, uint32 minRange, uint32 minSeats, uint32 maxSeats,
                                     float minCostIndex, float maxCostIndex, int64 maxPrice, bool nearest);
// True for an airplane.
bool EnsureMinimumCrew(const GameObjectPtr& airplane, float skill, bool idleFirst);
// The player's airplanes (flag AIRPLANE), by ascending id.
void GetAirplanesOfPlayer(int32 playerNumber, STDvector<GameObjectPtr>& out);

// --- schedule and display ---
// The condition expected at the end of flight (0: the whole plan from the current flight
// on), from the current flight and those planned after it; -1 for no airplane, or a flight
// before the current one or outside the plan. An airplane that cannot move changes nothing
// in flight.
float PredictMaintenanceCondition(uint32 airplaneId, uint32 flightNumber);
// The phase's display name; empty for an unknown phase.
void GetScheduleStateName(WString& out, int32 state);
// The phase and the last event of the current boarding or flight ("default" without one);
// with checkFile, whether the event quest of that name exists. False, outputs untouched,
// without an airplane or with an unknown phase.
bool GetCurrentEventName(const GameObjectPtr& airplane, int32& state, String& event, bool checkFile);
// The event quest of the phase and event for the active user, else the phase's default
// quest; the airplane is then marked for the view. False when neither exists.
bool StartEventQuest(const GameObjectPtr& airplane, int32 state, const String& event);
// Plans again, one period later, the route and maintenance flights of periodic schedules
// that end within the current game day.
void RenewPeriodicSchedules();
// After a load or a change of location: flying airplanes back on the world map, every
// airplane of the controller placed again.
void RePlaceAirplanes();
} // namespace AirplaneCtrl
