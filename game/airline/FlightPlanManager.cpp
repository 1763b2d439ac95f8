#include "game/airline/FlightPlanManager.h"

#include <algorithm>
#include <string>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirplaneController.h"
#include "game/objects/IndexedObjects.h"

namespace
{
GameObjectPtr AvatarOfPlayer(int32 player)
{
    for (const GameObjectPtr& avatar : GetIndexedObjects(AVATAR))
        if (avatar->HasVariable<int32>(PLAYERNUMBER) && avatar->GetVariable<int32>(PLAYERNUMBER) == player)
            return avatar;
    return GameObjectPtr();
}
} // namespace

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
    m_Entries.clear();
}

uint32 FlightPlanManager::AddFlight(const FlightEntry_t& entry, const GameObjectPtr& airplane, uint32 position)
{
    int32 owner = 0;
    if (!airplane || !airplane->HasVariable<STDvector<uint32>>(FLIGHTENTRYLIST) ||
        !AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return 0;
    const GameObjectPtr avatar = AvatarOfPlayer(owner);
    if (!avatar || !avatar->HasVariable<int32>(LASTCARRIERNUMBER))
        return 0;
    const uint32 number = static_cast<uint32>(++avatar->GetVariable<int32>(LASTCARRIERNUMBER));
    FlightEntry_t& added = m_Entries[owner][number] = entry;
    added.m_uFlightNumber = number;
    added.m_iBookedSeats = 0;
    STDvector<uint32>& plan = airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
    plan.insert(plan.begin() + std::min<std::size_t>(position, plan.size()), number);
    return number;
}

bool FlightPlanManager::RemoveFlight(const GameObjectPtr& airplane, uint32 flightNumber, bool force)
{
    int32 owner = 0;
    if (!airplane || flightNumber == 0 || !AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return false;
    const FlightEntry_t* entry = GetFlightEntry(flightNumber, owner);
    if (entry && entry->m_iType == FlightEntry_t::kAutoFlight && !force)
        return false;
    if (airplane->HasVariable<STDvector<uint32>>(FLIGHTENTRYLIST))
    {
        STDvector<uint32>& plan = airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
        if (const auto found = std::find(plan.begin(), plan.end(), flightNumber); found != plan.end())
            plan.erase(found);
    }
    if (const auto entries = m_Entries.find(owner); entries != m_Entries.end())
        entries->second.erase(flightNumber);
    return true;
}
