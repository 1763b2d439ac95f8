#pragma once
// Sky, clouds, panorama and exterior ground around a location. Until they come it keeps
// its default sky colour, has no ground pieces and draws nothing: each draw it is asked for
// is only named to the draw-step trace.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NiCamera;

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
    // The weather degree of the tick, 0 clear .. 1 worst.
    void SetWeather(float weather) { m_fWeather = weather; }
    bool ReloadShaders() { return true; }
    // Whether its sky dome and ground are both switched on and drawn: the back buffer is
    // then covered without a clear.
    bool DrawsSkyAndGround() const { return false; }
    // The parts asked for: sky dome, clouds, then the ground pieces (before the panorama
    // while the ground-piece list is empty, after it otherwise) and the panorama.
    void Draw(NiCamera* camera, bool skyDome, bool panorama, bool clouds, bool groundPieces);
    void DrawGroundPieces(NiCamera* camera);
    bool HasGroundPieces() const { return false; }

    float m_afSkyColor[4] = {};
    float m_fWeather = 0.0f;
    // The depth-map pass is being drawn.
    bool m_bDepthMapPassMode = false;
};

CExteriorAreaImpl* EXTERIORAREA();
