#pragma once
// The focus markers and the area visualisation of a location. Until they come it has none:
// it starts, reloads and shuts down successfully and draws nothing.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CFocusSystemImpl : public Singleton<CFocusSystemImpl>
{
public:
    bool Initialize() { return true; }
    void Shutdown() {}
    bool ReloadShaders() { return true; }
    // The ground's tile vertices per terrain cell side, which sizes the area buffers.
    void SetSubdivision(uint16 subdivision) { m_usSubdivision = subdivision; }

    // Marks are drawn for the shadow or depth pass while on.
    void SetShadowMapMode(bool on) { m_bShadowMapMode = on; }

    uint16 m_usSubdivision = 1;
    bool m_bShadowMapMode = false;
};

CFocusSystemImpl* FOCUSSYSTEM();
