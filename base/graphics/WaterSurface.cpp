#include "base/graphics/WaterSurface.h"

#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/WaterSettings.h"

bool WaterSurface::Initialize()
{
    WaterSettings::ResetDefaults();
    WaterSettings::ReadDefaults();
    WaterSettings::ApplyDefaults();
    return true;
}

void WaterSurface::Draw(NiCamera* /*camera*/, float /*extentX*/, float /*extentY*/, float /*textureScale*/,
                        NiTexture* /*reflection*/)
{
    drawsteps::Note("water");
}
