#include "base/ai/AIWeatherSystem.h"

AIWeatherSystem* AIWEATHERSYSTEM()
{
    return AIWeatherSystem::Instance();
}
