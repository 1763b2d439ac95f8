#pragma once
// Sprites packed into atlas textures.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class SpriteRepository : public Singleton<SpriteRepository>
{
public:
    // Told before and after each device reset.
    void OnDeviceReset(bool /*before*/) {}
};

SpriteRepository* SPRITEREPOSITORY();
