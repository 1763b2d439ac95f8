#pragma once
// The flight plans of every airline. So far their block in the user's profile: written and
// read empty ("flightplans"), with airplane ids given as the file's numbers, the lookup of
// one player's entry by its flight number, the reading of an airplane's plan, and adding
// and removing flights; the repair of a plan after a removal and the balance's
// evaluation of a dropped flight come with the flight plans.
#include <map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/airline/FlightEntry.h"

class XMLFile;

class FlightPlanManager : public Singleton<FlightPlanManager>
{
public:
    // numbers: object id -> number in the file.
    bool Save(XMLFile& file, const std::map<uint32, uint32>& numbers);
    // ids: number in the file -> object id. False without the block.
    bool Load(XMLFile& file, const std::map<uint32, uint32>& ids);
    // Null when the player has no plan or the plan no such number.
    FlightEntry_t* GetFlightEntry(uint32 flightNumber, int32 playerNumber);

    // Copies of the airplane's flights in plan order (its FLIGHTENTRYLIST looked up in its
    // owner's entries); with from or to above 0 only those whose departure lies in
    // [from, to). out is emptied first. False without an airplane, a plan list or an owner,
    // and when the plan has flights but none was copied.
    bool GetFlights(const GameObjectPtr& airplane, STDvector<FlightEntry_t>& out, int64 from, int64 to) const;

    // A copy of the template under the owner's next flight number (the owner's avatar's
    // LASTCARRIERNUMBER counts up), its number inserted into the airplane's FLIGHTENTRYLIST
    // in front of position (clamped to the end); 0 without the list, an owner or its avatar.
    uint32 AddFlight(const FlightEntry_t& entry, const GameObjectPtr& airplane, uint32 position);
    // Drops the flight from the airplane's list and its owner's entries, also when it was in
    // neither; an auto flight goes only with force. False without an airplane, a number or
    // an owner.
    bool RemoveFlight(const GameObjectPtr& airplane, uint32 flightNumber, bool force);

    // The entries of every player by flight number.
    std::map<int32, std::map<uint32, FlightEntry_t>> m_Entries;

    // Every airline's plans dropped (the user's release).
    void Clear();
};

FlightPlanManager* FLIGHTPLANMANAGER();
