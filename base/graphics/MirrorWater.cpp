#include "base/graphics/MirrorWater.h"

MirrorWater* MIRRORWATER()
{
    return MirrorWater::Instance();
}
