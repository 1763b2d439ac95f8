#pragma once
// The flight plans of every airline. So far their block in the user's profile: written and
// read empty ("flightplans"), with airplane ids given as the file's numbers, and the lookup
// of one player's entry by its flight number.
#include <map>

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

    // Per player number: flight number -> entry.
    STDvector<std::map<uint32, FlightEntry_t>> m_PlayerPlans;
};

FlightPlanManager* FLIGHTPLANMANAGER();
