#include "base/graphics/DepthMap.h"

DepthMap* DEPTHMAP()
{
    return DepthMap::Instance();
}
