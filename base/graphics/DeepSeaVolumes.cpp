#include "base/graphics/DeepSeaVolumes.h"

DeepSeaVolumes* DEEP_SEA_VOLUMES()
{
    return DeepSeaVolumes::Instance();
}
