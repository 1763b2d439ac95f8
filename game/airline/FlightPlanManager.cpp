#include "game/airline/FlightPlanManager.h"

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

FlightEntry_t* FlightPlanManager::GetFlightEntry(uint32 flightNumber, int32 playerNumber)
{
    if (playerNumber < 0 || static_cast<std::size_t>(playerNumber) >= m_PlayerPlans.size())
        return nullptr;
    auto& plan = m_PlayerPlans[static_cast<std::size_t>(playerNumber)];
    const auto found = plan.find(flightNumber);
    return found == plan.end() ? nullptr : &found->second;
}
