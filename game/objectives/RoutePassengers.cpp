#include "game/objectives/RoutePassengers.h"

#include "base/QuestSystem/QuestCodes.h"

namespace
{
// The passengers carried on the route, summed at each day's end.
int32 RouteCarried(const RouteManager::Route_t& route, const String& /*start*/, const String& /*target*/)
{
    return route.totalpassengers;
}
} // namespace

RoutePassengers::RoutePassengers()
    : RouteObjective(
          {kObjRoutePassengers, "RoutePassengers::OnUpdateEvent", u"RoutePassengers", &RouteCarried, -1.0f})
{
}
