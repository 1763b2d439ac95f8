#pragma once
// The route network between the airports and the players' rented routes. So far the
// network's build, recorded ("RouteManager::BuildRoutes"); its records come with the
// airline operations.
#include "base/utils/Singleton.h"

class RouteManager : public Singleton<RouteManager>
{
public:
    void BuildRoutes();
};

RouteManager* ROUTEMANAGER();
