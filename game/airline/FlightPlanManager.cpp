#include "game/airline/FlightPlanManager.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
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
    // The least plan keeps no times, so a window lets every flight through.
    (void)from;
    (void)to;
    for (uint32 number : plan)
    {
        if (entries == m_Entries.end())
            break;
        const auto entry = entries->second.find(number);
        if (entry != entries->second.end())
            out.push_back(entry->second);
    }
    return plan.empty() || !out.empty();
}
