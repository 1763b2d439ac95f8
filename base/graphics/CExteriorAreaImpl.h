#pragma once
// What lies beyond the square terrain of a location: a flat ground ring that continues the
// ground's texture and fades out, a sky dome, a plane of scrolling clouds and a panorama (the
// standard graphic, or the list the settings object "extarea" names). Every piece is centred
// on the terrain and sized from its world size s, carries its own shader and is drawn when
// the graphics system's frame asks for it. The weather system darkens the sky and speeds the
// clouds; the location's environment sets textures and sky colours.
// Timers go through the graphics system's host; without one the pieces are built but the
// cloud scrolling never runs.
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiRefPtr.h"

struct EventData;
class NiAVObject;
class NiCamera;
class NiTriShape;
class NiTriStrips;
class NiWireframeProperty;

class CExteriorAreaImpl : public Singleton<CExteriorAreaImpl>
{
public:
    // The timer handler's name.
    static const char* const kUpdateHandler;

    CExteriorAreaImpl();
    ~CExteriorAreaImpl() override;

    // The default, location and weather sky colour = skyColor; then Rebuild.
    bool Initialize(const float (&skyColor)[4]);
    // Every enabled piece around the current terrain; true with nothing built for a terrain
    // of size 0.
    bool Rebuild();
    void Shutdown();
    // Scrolls the clouds and keeps them above the camera; always false.
    bool Update(const EventData& event);

    // Sets "LIGHT_COLOR" and draws the pieces asked for: sky dome, clouds, then the ground
    // ring and the panorama (the ring after the panorama while the panorama list is empty,
    // before it otherwise).
    void Draw(NiCamera* camera, bool skyDome, bool panorama, bool clouds, bool ground);
    // The ground ring alone, with its constants.
    void DrawGroundPieces(NiCamera* camera);
    // The panorama list is not empty: the frame then draws the ring after the terrain.
    bool HasGroundPieces() const { return !m_Panoramas.empty(); }
    // Sky dome and ring are both switched on and shown: the back buffer is covered without a
    // clear.
    bool DrawsSkyAndGround() const;

    // The weather degree darkens the sky (weather 1 halves it) and speeds the clouds.
    void SetWeather(float weather);
    // The location's sky colour (also the mirror water's background) and the colours of
    // the sky dome's horizon and zenith.
    void SetSkyColors(const NiColorA& sky, const NiColorA& horizon, const NiColorA& zenith)
    {
        m_kSkyColor = sky;
        m_kHorizonColor = horizon;
        m_kZenithColor = zenith;
    }
    // The ground ring's blend towards its snow texture, 0 to 1.
    void SetBlendFactor(float factor) { m_fBlendFactor = factor; }
    bool SetGroundTexture(const WString& name, const WString& folder);
    void SetPanoramaTexture(const WString& name, const WString& folder);
    // A name the graphic data lacks is kept (a location saves it again) with one console
    // record, and the sky has no dome until another is set or the area is rebuilt.
    bool SetSkydome(const WString& name, const WString& folder);
    // Nothing when unchanged; off releases the piece, on builds it while ready.
    void SetGroundEnabled(bool on);
    void SetCloudsEnabled(bool on);
    void SetPanoramaEnabled(bool on);
    void SetSkydomeEnabled(bool on);
    bool ApplyShaders();
    bool ReloadShaders() { return ApplyShaders(); }
    bool SetShadowMapShaders(bool on);
    void SetWireframe(bool on);

    // --- the pieces, for the frame and the tests ----------------------------------------------
    NiTriShape* GetGround() const { return m_spGround; }
    NiTriStrips* GetClouds() const { return m_spClouds; }
    NiAVObject* GetSkydome() const { return m_spSkydome; }
    NiAVObject* GetPanorama() const { return m_spPanorama; }
    const STDvector<NiRefPtr<NiAVObject>>& GetPanoramas() const { return m_Panoramas; }
    bool IsReady() const { return m_bReady; }
    float GetCloudOffset() const { return m_fCloudOffset; }

    NiRefPtr<NiWireframeProperty> m_spWireframe;
    NiColorA m_kDefaultSkyColor{0.3f, 0.5f, 0.8f, 1.0f};
    // The location's sky colour; also the mirror water's background.
    NiColorA m_kSkyColor{0.3f, 0.5f, 0.8f, 1.0f};
    // The sky colour under the weather: "SKYDOME_COLOR".
    NiColorA m_kWeatherSkyColor{0.3f, 0.5f, 0.8f, 1.0f};
    NiColorA m_kZenithColor{0.0f, 0.34f, 0.71f, 1.0f};
    NiColorA m_kHorizonColor{0.7f, 0.4f, 0.2f, 1.0f};
    float m_fSurfaceIterations = 1.0f;
    float m_fWeather = 0.1f;
    float m_fCloudSizeFactor = 1.0f;
    float m_fBlendFactor = 0.0f;
    float m_fGlossiness = 20.0f;
    float m_fSkyRadius = 0.0f;
    bool m_bGroundEnabled = true;
    bool m_bCloudsEnabled = true;
    bool m_bPanoramaEnabled = true;
    bool m_bSkydomeEnabled = true;
    // Drawing switches of the graphics system.
    bool m_bGroundVisible = true;
    bool m_bCloudsVisible = true;
    bool m_bPanoramaVisible = true;
    bool m_bSkyVisible = true;
    bool m_bGroundTextureFixed = false;
    WString m_sGroundTexture = u"gras";
    WString m_sGroundFolder = u"ground";
    WString m_sPanoramaTexture = u"panorama";
    WString m_sPanoramaFolder = u"environment";
    WString m_sSkydomeName = u"skydome";
    WString m_sSkydomeFolder = u"environment";
    // The dome set last names nothing in the graphic data: nothing to build or report again.
    bool m_bSkydomeUnknown = false;
    bool m_bShadowShaders = false;
    bool m_bAdvancedSky = true;
    // The depth-map pass is being drawn.
    bool m_bDepthMapPassMode = false;

private:
    bool BuildGround();
    bool BuildClouds();
    bool BuildPanorama();
    bool BuildSkydome();
    void ReleaseGround();
    void ReleaseClouds();
    void ReleasePanorama();
    void ReleaseSkydome();
    // Loads the scene graphic unless loaded; logs a failure.
    bool LoadGraphic(const WString& folder, const WString& name) const;
    // The graphic's first root placed on the terrain's centre and scaled to radius.
    NiAVObject* PlaceGraphic(NiAVObject* root, float radius, uint32 shader) const;
    void DrawGround(NiCamera* camera);
    void DrawPanorama(NiCamera* camera);
    bool AssignPieceShaders(bool shadow, bool skyFirst);

    NiRefPtr<NiTriShape> m_spGround;
    NiRefPtr<NiTriStrips> m_spClouds;
    NiRefPtr<NiAVObject> m_spSkydome;
    NiRefPtr<NiAVObject> m_spPanorama;
    STDvector<NiRefPtr<NiAVObject>> m_Panoramas;
    float m_fTerrainSize = 0.0f;
    float m_fCloudOffset = 0.0f;
    bool m_bReady = false;
};

CExteriorAreaImpl* EXTERIORAREA();
