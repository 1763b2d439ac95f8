#include "base/graphics/ShadowMapping.h"

ShadowMapping* SHADOWMAPPING()
{
    return ShadowMapping::Instance();
}
