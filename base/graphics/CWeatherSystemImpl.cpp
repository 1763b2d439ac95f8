#include "base/graphics/CWeatherSystemImpl.h"

CWeatherSystemImpl* WEATHERSYSTEM()
{
    return CWeatherSystemImpl::Instance();
}
