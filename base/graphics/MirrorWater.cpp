#include "base/graphics/MirrorWater.h"

#include "engine/main/NiTexture.h"

MirrorWater::MirrorWater() = default;

MirrorWater::~MirrorWater() = default;

MirrorWater* MIRRORWATER()
{
    return MirrorWater::Instance();
}
