#pragma once
// Sky, clouds, panorama and exterior ground around a location. Until they come it keeps
// its default sky colour and draws nothing.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class CExteriorAreaImpl : public Singleton<CExteriorAreaImpl>
{
public:
    bool Initialize(const float (&skyColor)[4])
    {
        for (int32 i = 0; i < 4; ++i)
            m_afSkyColor[i] = skyColor[i];
        return true;
    }
    void Shutdown() {}
    bool ReloadShaders() { return true; }
    // Whether its sky dome and ground are both switched on and drawn: the back buffer is
    // then covered without a clear.
    bool DrawsSkyAndGround() const { return false; }

    float m_afSkyColor[4] = {};
    // The depth-map pass is being drawn.
    bool m_bDepthMapPassMode = false;
};

CExteriorAreaImpl* EXTERIORAREA();
