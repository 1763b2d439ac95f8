/*
 * Hands the shared route check a load measure and its settings.
 */
#include "game/objectives/RouteCapacity.h"

#include "base/QuestSystem/QuestCodes.h"
#include "game/airline/PortController.h"

namespace
{
// The route's passengers of the most it can carry.
float RouteLoad(const RouteManager::Route_t& route, const String& start, const String& target)
{
    const int32 most = PortController::GetMaxRoutePassengers(start, target);
    // A maximum below 1 gives 0 instead of a division by zero; 150 passengers of 200 give 0.75.
    return most >= 1 ? float(route.passengers) / float(most) : 0.0f;
}
} // namespace

// The negative last entry leaves the progress text alone while the route is not rented.
RouteCapacity::RouteCapacity()
    : RouteObjective({kObjRouteCapacity, "RouteCapacity::OnUpdateEvent", u"RouteCapacity", &RouteLoad, -1.0f})
{
}
