#pragma once
// The route network between the airports and the players' rented routes. So far the
// network's build, recorded ("RouteManager::BuildRoutes"), and the block of the rented
// routes in the user's profile, written and read empty ("magnateroutes"); the records
// come with the airline operations.
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class RouteManager : public Singleton<RouteManager>
{
public:
    void BuildRoutes();
    // numbers: object id -> number in the file.
    bool Save(XMLFile& file, const std::map<uint32, uint32>& numbers);
    // ids: number in the file -> object id. False without the block.
    bool Load(XMLFile& file, const std::map<uint32, uint32>& ids);
};

RouteManager* ROUTEMANAGER();
