#include "base/graphics/PlantSystemImpl.h"

PlantSystemImpl* PLANTSYSTEM()
{
    return PlantSystemImpl::Instance();
}
