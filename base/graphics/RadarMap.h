#pragma once
// The radar map of a location.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class RadarMap : public Singleton<RadarMap>
{
public:
    bool LoadSettings() { return true; }
    bool Initialize() { return true; }
    void Shutdown() {}
};

RadarMap* RADARMAP();
