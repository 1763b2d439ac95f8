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
// A random airplane type (an entry flagged airplane of a data folder "airplane\<type>")
// with maxnumbookedseat in [minSeats, maxSeats], range at least minRange and, when maxPrice
// is above 0, price at most maxPrice. The airplane is made with its default parts, inactive,
// for the player on the world map, its values computed from its parts, and -WORTH is booked
// on "planepurchase". Empty when no type fits.
GameObjectPtr RandomPurchaseAirplane(int32 playerNumber, uint32 minRange, uint32 minSeats, uint32 maxSeats,
                                     float minCostIndex, float maxCostIndex, int64 maxPrice, bool nearest);
// True for an airplane.
bool EnsureMinimumCrew(const GameObjectPtr& airplane, float skill, bool idleFirst);
// The player's airplanes (flag AIRPLANE), by ascending id.
void GetAirplanesOfPlayer(int32 playerNumber, STDvector<GameObjectPtr>& out);
} // namespace AirplaneCtrl
