#include "game/airline/FlightPlanManager.h"

#include "base/utils/CallRecord.h"
#include "base/utils/XMLFile.h"

FlightPlanManager* FLIGHTPLANMANAGER()
{
    return FlightPlanManager::Instance();
}

bool FlightPlanManager::Save(XMLFile& file, const std::map<uint32, uint32>& /*numbers*/)
{
    return file.EnterTag("flightplans") && file.LeaveTag();
}

bool FlightPlanManager::Load(XMLFile& file, const std::map<uint32, uint32>& /*ids*/)
{
    return file.EnterTag("flightplans", true) && file.LeaveTag();
}

void FlightPlanManager::Clear()
{
    CallRecord::Add("FlightPlanManager::Clear");
}
