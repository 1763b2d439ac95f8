#pragma once
// The flight list editor of one airplane: an editing copy of its plan. So far binding it and
// inserting a flight, which takes out the flights it overlaps and adds it in departure
// order through the flight plans; transfer flights and moving later flights come with the
// editor.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/airline/FlightEntry.h"

class AirplaneFlightList
{
public:
    // Copies the airplane's flights; the list is valid when it could.
    bool SetAirplane(const GameObjectPtr& airplane);
    // False on an invalid list, an arrival before the departure, or when the flight plans
    // refuse the flight.
    bool InsertFlight(const FlightEntry_t& entry);

    bool IsValid() const { return m_bValid; }
    const STDvector<FlightEntry_t>& GetEntries() const { return m_Entries; }

private:
    bool Refresh();

    GameObjectPtr m_pAirplane;
    STDvector<FlightEntry_t> m_Entries;
    bool m_bValid = false;
};
