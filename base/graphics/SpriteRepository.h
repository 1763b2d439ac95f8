#pragma once
// Sprites packed into atlas textures.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class SpriteRepository : public Singleton<SpriteRepository>
{
public:
    // Told before and after each device reset.
    void OnDeviceReset(bool /*before*/) {}
    // Bytes for the memory statistics; it holds no sets or records yet.
    uint32 GetMemorySize() const { return sizeof(SpriteRepository); }
};

SpriteRepository* SPRITEREPOSITORY();
