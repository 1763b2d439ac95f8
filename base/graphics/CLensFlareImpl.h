#pragma once
// The sun's lens flare: seven screen quads. Until it comes it has no textures and draws
// nothing.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiTexture;

class CLensFlareImpl : public Singleton<CLensFlareImpl>
{
public:
    static constexpr int32 kTextureCount = 7;

    bool Initialize() { return true; }
    void Shutdown() {}
    // The flare texture of index 0 to 6; none yet.
    NiTexture* GetTexture(int32 /*index*/) const { return nullptr; }

    bool m_bDraw = false;
};

CLensFlareImpl* LENSFLARE();
