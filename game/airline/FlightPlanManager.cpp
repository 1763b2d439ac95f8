#include "game/airline/FlightPlanManager.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/CallRecord.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirplaneController.h"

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
    const auto plan = m_Entries.find(playerNumber);
    if (plan == m_Entries.end())
        return nullptr;
    const auto found = plan->second.find(flightNumber);
    return found == plan->second.end() ? nullptr : &found->second;
}

bool FlightPlanManager::GetFlights(const GameObjectPtr& airplane, STDvector<FlightEntry_t>& out, int64 from,
                                   int64 to) const
{
    out.clear();
    int32 owner = 0;
    if (!airplane || !airplane->HasVariable<STDvector<uint32>>(FLIGHTENTRYLIST) ||
        !AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return false;
    const STDvector<uint32>& plan = airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
    const auto entries = m_Entries.find(owner);
    for (uint32 number : plan)
    {
        if (entries == m_Entries.end())
            break;
        const auto entry = entries->second.find(number);
        if (entry == entries->second.end())
            continue;
        const int64 departure = entry->second.m_iDeparture;
        if ((from <= 0 || departure >= from) && (to <= 0 || departure < to))
            out.push_back(entry->second);
    }
    return plan.empty() || !out.empty();
}

void FlightPlanManager::Clear()
{
    CallRecord::Add("FlightPlanManager::Clear");
    m_Entries.clear();
}
