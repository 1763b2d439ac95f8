#pragma once
// Weather: rain, snow, wind and their particles.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CWeatherSystemImpl : public Singleton<CWeatherSystemImpl>
{
public:
    bool Initialize() { return true; }
    void Shutdown() {}
    // Rebuilds its device resources after a device reset.
    void RestoreDeviceResources() {}
};

CWeatherSystemImpl* WEATHERSYSTEM();
