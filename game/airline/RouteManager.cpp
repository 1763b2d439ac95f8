#include "game/airline/RouteManager.h"

#include "base/utils/CallRecord.h"

RouteManager* ROUTEMANAGER()
{
    return RouteManager::Instance();
}

void RouteManager::BuildRoutes()
{
    CallRecord::Add("RouteManager::BuildRoutes");
}
