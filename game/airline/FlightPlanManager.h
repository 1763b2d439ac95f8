#pragma once
// The flight plans of every airline. So far their block in the user's profile: written and
// read empty ("flightplans"), with airplane ids given as the file's numbers.
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class FlightPlanManager : public Singleton<FlightPlanManager>
{
public:
    // numbers: object id -> number in the file.
    bool Save(XMLFile& file, const std::map<uint32, uint32>& numbers);
    // ids: number in the file -> object id. False without the block.
    bool Load(XMLFile& file, const std::map<uint32, uint32>& ids);
    // Every airline's plans dropped (the user's release); recorded until plans are kept.
    void Clear();
};

FlightPlanManager* FLIGHTPLANMANAGER();
