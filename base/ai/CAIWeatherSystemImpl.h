#pragma once
// Decides the weather over time.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class AIWeatherSystem : public Singleton<AIWeatherSystem>
{
public:
    bool Initialize() { return true; }
};

AIWeatherSystem* AIWEATHERSYSTEM();
