#include "base/graphics/LightSystemImpl.h"

LightSystemImpl* LIGHTSYSTEM()
{
    return LightSystemImpl::Instance();
}
