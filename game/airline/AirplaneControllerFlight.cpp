/*
 * Keeps the list of airplanes drawn in flight, sets their indication text and works out how long a
 * flight is in the air. Changes to the list are passed to the world map only while it is the
 * current state; at other times just the list changes. The indication is taken from a copy of the
 * airplane's current flight entry.
 */
#include <algorithm>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorHost.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/objects/FindVariable.h"

int64 AirplaneController::GetFlightTime(const FlightEntry_t& entry)
{
    int64 time = entry.m_iArrival - entry.m_iDeparture;
    // These two types include boarding and unboarding: with a half hour of 300 ticks, a flight
    // from 600 to 2400 gives 1800 - 600 = 1200.
    if (entry.m_iType == FlightEntry_t::kRouteFlight || entry.m_iType == FlightEntry_t::kOrderFlight)
        time -= 2 * GetHalfHourGrid();
    return time > 0 ? time : 0;
}

void AirplaneController::ShowOnWorldMap(const GameObjectPtr& airplane)
{
    // A repeated call changes nothing, so an airplane stands in the list once and keeps its place.
    if (!airplane || std::find(s_WorldMapList.begin(), s_WorldMapList.end(), airplane->GetId()) != s_WorldMapList.end())
        return;
    s_WorldMapList.push_back(airplane->GetId());
    AirlineHost* host = AirlineHost::Get();
    if (host->GetStateName() == "worldmap")
        host->UpdateWorldMapAirplane(airplane, true, false);
}

void AirplaneController::HideFromWorldMap(const GameObjectPtr& airplane, int32 mode)
{
    if (!airplane)
        return;
    const auto found = std::find(s_WorldMapList.begin(), s_WorldMapList.end(), airplane->GetId());
    if (found == s_WorldMapList.end())
        return;
    s_WorldMapList.erase(found);
    AirlineHost* host = AirlineHost::Get();
    if (host->GetStateName() == "worldmap")
        host->UpdateWorldMapAirplane(airplane, false, mode != 0);
}

bool AirplaneController::UpdateFlightIndication(const GameObjectPtr& airplane)
{
    if (!airplane || ActorHost::Get()->IsLocationService())
        return false;
    AirlineHost* host = AirlineHost::Get();
    // Points into the airplane's variable, which is written only after the tests below have
    // passed; a false leaves the old text.
    WString* indication = FindVariable<WString>(*airplane, INDICATIONOBJECTVISUALISATION);
    if (!indication || !host->IsGameState() || host->GetStateName() != "worldmap" || !IsFlying(airplane))
        return false;
    const int32* current = FindVariable<int32>(*airplane, CARRIERNUMBER);
    FlightEntry_t entry;
    if (!current || *current == 0 ||
        !FLIGHTPLANMANAGER()->CopyFlightEntry(airplane, static_cast<uint32>(*current), entry) ||
        entry.m_FlightEvents.empty())
        return false;
    *indication = ToWide(entry.m_FlightEvents.back());
    return true;
}
