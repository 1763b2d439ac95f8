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
            m_afSkyColor[i] = m_afDefaultSkyColor[i] = skyColor[i];
        return true;
    }
    void Shutdown() {}
    bool ReloadShaders() { return true; }
    // Whether its sky dome and ground are both switched on and drawn: the back buffer is
    // then covered without a clear.
    bool DrawsSkyAndGround() const { return false; }
    // The parts asked for: sky dome, clouds, then the ground pieces (before the panorama
    // while the ground-piece list is empty, after it otherwise) and the panorama.
    void Draw(NiCamera* camera, bool skyDome, bool panorama, bool clouds, bool groundPieces);
    void DrawGroundPieces(NiCamera* camera);
    bool HasGroundPieces() const { return false; }
    // An empty name changes nothing; an empty folder means the piece's own folder.
    void SetPanoramaTexture(const WString& name, const WString& folder)
    {
        if (name.empty())
            return;
        m_sPanoramaTexture = name;
        m_sPanoramaFolder = folder.empty() ? WString(u"environment") : folder;
    }
    void SetGroundTexture(const WString& name, const WString& folder)
    {
        if (name.empty())
            return;
        m_sGroundTexture = name;
        m_sGroundFolder = folder.empty() ? WString(u"ground") : folder;
    }
    void SetSkydome(const WString& name, const WString& folder)
    {
        if (name.empty())
            return;
        m_sSkydomeName = name;
        m_sSkydomeFolder = folder;
    }

    float m_afSkyColor[4] = {0.3f, 0.5f, 0.8f, 1.0f};
    float m_afDefaultSkyColor[4] = {0.3f, 0.5f, 0.8f, 1.0f};
    float m_afZenithColor[4] = {0.0f, 0.34f, 0.71f, 1.0f};
    float m_afHorizonColor[4] = {0.7f, 0.4f, 0.2f, 1.0f};
    WString m_sGroundTexture = u"gras";
    WString m_sGroundFolder = u"ground";
    WString m_sPanoramaTexture = u"temperate";
    WString m_sPanoramaFolder = u"environment";
    WString m_sSkydomeName = u"skydome";
    WString m_sSkydomeFolder = u"environment";
    // The depth-map pass is being drawn.
    bool m_bDepthMapPassMode = false;
};

CExteriorAreaImpl* EXTERIORAREA();
