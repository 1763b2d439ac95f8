#include "game/airline/AirplaneFlightList.h"

#include "game/airline/FlightPlanManager.h"

bool AirplaneFlightList::SetAirplane(const GameObjectPtr& airplane)
{
    m_pAirplane = airplane;
    return Refresh();
}

bool AirplaneFlightList::Refresh()
{
    m_bValid = m_pAirplane && FLIGHTPLANMANAGER()->GetFlights(m_pAirplane, m_Entries, 0, 0);
    return m_bValid;
}

bool AirplaneFlightList::InsertFlight(const FlightEntry_t& entry)
{
    if (!m_bValid || entry.m_iArrival < entry.m_iDeparture)
        return false;
    for (const FlightEntry_t& planned : m_Entries)
        if (planned.m_iDeparture < entry.m_iArrival && entry.m_iDeparture < planned.m_iArrival)
            FLIGHTPLANMANAGER()->RemoveFlight(m_pAirplane, planned.m_uFlightNumber, false);
    Refresh();
    uint32 position = 0;
    while (position < m_Entries.size() && m_Entries[position].m_iDeparture <= entry.m_iDeparture)
        ++position;
    const bool added = FLIGHTPLANMANAGER()->AddFlight(entry, m_pAirplane, position) != 0;
    Refresh();
    return added;
}
