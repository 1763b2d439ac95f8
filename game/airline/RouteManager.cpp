#include "game/airline/RouteManager.h"

#include "base/utils/CallRecord.h"
#include "base/utils/XMLFile.h"

RouteManager* ROUTEMANAGER()
{
    return RouteManager::Instance();
}

void RouteManager::BuildRoutes()
{
    CallRecord::Add("RouteManager::BuildRoutes");
}

bool RouteManager::Save(XMLFile& file, const std::map<uint32, uint32>& /*numbers*/)
{
    return file.EnterTag("magnateroutes") && file.LeaveTag();
}

bool RouteManager::Load(XMLFile& file, const std::map<uint32, uint32>& /*ids*/)
{
    return file.EnterTag("magnateroutes", true) && file.LeaveTag();
}
