#pragma once
// The flight plans of every airline. So far their block in the user's profile: written and
// read empty ("flightplans"), with airplane ids given as the file's numbers, the lookup of
// one player's entry by its flight number and the reading of an airplane's plan; nothing adds
// flights yet, so every plan is empty in the game.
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

    // The entries of every player by flight number.
    std::map<int32, std::map<uint32, FlightEntry_t>> m_Entries;

    // Every airline's plans dropped (the user's release); recorded.
    void Clear();
};

FlightPlanManager* FLIGHTPLANMANAGER();
