#include "base/graphics/RadarMap.h"

RadarMap* RADARMAP()
{
    return RadarMap::Instance();
}
