#include "base/graphics/WaterSurface.h"

#include "base/graphics/WaterSettings.h"

bool WaterSurface::Initialize()
{
    WaterSettings::ResetDefaults();
    WaterSettings::ReadDefaults();
    WaterSettings::ApplyDefaults();
    return true;
}
