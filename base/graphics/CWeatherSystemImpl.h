#pragma once
// Weather of the 3D scene: rain, snow, wind, fog, light colours and lightning. The weather
// AI decides the weather and writes its fields and setters; every timer tick this system
// turns them into particle rates, light colours, fog, the flare switch and ageing lightning,
// and the graphics system draws its particles and bolts once a frame. It owns up to seven
// weather particle effects (slots 0 and 5 rain, slot 1 snow), the lightning and the two
// modifiers the effects share.
#include <array>
#include <memory>

#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class AlphaModifier;
class Config;
class LightningSystem;
class NiCamera;
class WindModifier;
struct IDirect3DDevice9;
struct SceneWeatherSettings;
struct PendingWeatherSlots;
struct WeatherEffectSettings;
struct WeatherParticleSlot;

class CWeatherSystemImpl : public Singleton<CWeatherSystemImpl>
{
public:
    static constexpr int32 kSlotCount = 7;

    CWeatherSystemImpl();
    // Shuts down first, so nothing is released twice after an earlier Shutdown.
    ~CWeatherSystemImpl() override;

    // Settings, the timer handler, then the device; false when the settings or the device fail.
    bool Initialize();
    // The "weather" settings: the lightning and the particle effects' entries. False without
    // the entry or its "weather" list. The effects' graphics are built by BuildSlots, when a
    // location brings its weather or at their first update or draw: the menus never show them.
    bool LoadSettings();
    // Builds the particle slots LoadSettings read and left unbuilt; nothing once they are.
    void BuildSlots();
    // Frees slots, lightning and modifiers and unregisters the timer handler; the device and
    // m_bInitialized stay.
    void Shutdown();
    // D3DRS_FOGENABLE, only while there is a device and only when the value changes.
    void SetFogEnabled(bool on);
    // Binds the renderer's device, sets the fog mode, fog and fog colour again and resets the
    // particles: after a device reset, when the weather AI starts and when a terrain is
    // loaded. False without a device.
    bool InitDevice();
    // Stores the temperature while ready; a change of sign switches the emitters.
    void SetTemperature(float degrees);
    // Switches each emitter on or off: visible ones on, then precipitation as rain (slots 0
    // and 5) or snow (slot 1) by the temperature.
    void UpdateEmitterActivation();
    // Fog limits blended by the intensity (kept unless held); fog is on above 0.
    void SetWeatherIntensity(float intensity);
    // D3DRS_FOGCOLOR from 0..1 components.
    void SetFogColor(const float (&color)[4]);
    // D3DRS_FOGTABLEMODE and the ground viewer's fog from m_bFogMode: linear or exponential.
    void ApplyFogMode();
    // The fog mode kept and applied to the device.
    void SetFogMode(bool linear);
    // The ranges the intensity blends the fog's start, end and density between.
    void SetFogRanges(float startMin, float startMax, float endMin, float endMax, float densityMin, float densityMax);
    // The fog colour before the weather's shade, 0..1 components.
    void SetFogBaseColor(float r, float g, float b);
    // The light colours of weather level 0 (fair), 1 or 2 (stormy); other levels are ignored.
    void SetAmbientColor(int32 level, float r, float g, float b);
    void SetDiffuseColor(int32 level, float r, float g, float b);
    // An editor holds the intensity at its own value, and the fog follows it, until the
    // release gives the intensity back to the weather.
    void HoldWeatherIntensity(float intensity);
    void ReleaseWeatherIntensity() { m_bIntensityHeld = false; }
    // The timer handler: particles, then lighting; never takes the event.
    bool Update(const EventData& event);
    bool UpdateParticles(const EventData& event);
    void UpdateLighting();
    // The rate factor of a slot for the current weather and wind, above water.
    float ComputeRate(const WeatherParticleSlot& slot) const;
    // The frame's particles and bolts; false when not ready or particles are off.
    bool Draw(NiCamera* camera);
    // The weather AI's weather, 0 fair to 1 stormy: the particle rates, the light's shade,
    // the flare and the ground's blend follow it.
    void SetCurrentWeather(float weather) { m_fCurrentWeather = weather; }
    // The "WeatherParticle" option: without particles Draw draws nothing.
    void SetShowParticles(bool show) { m_bShowParticles = show; }

    // --- what the weather AI decides ---------------------------------------------------------
    // The wind, into the particles' wind modifier too; false, and nothing kept, while not
    // initialised.
    bool SetWind(float strength, float direction);
    // A change switches the emitters.
    void SetPrecipitation(bool on);
    // Lightning on or off, and how bright its flashes are (0 to 1).
    void SetLightning(bool on, float brightness);
    // The fog and light settings a location stores with the weather; applying them gives the
    // light colours and sets the fog mode.
    void GetSceneSettings(SceneWeatherSettings& out) const;
    void ApplySceneSettings(const SceneWeatherSettings& settings);

    IDirect3DDevice9* m_pDevice = nullptr;
    std::array<std::unique_ptr<WeatherParticleSlot>, kSlotCount> m_apSlots;
    NiRefPtr<AlphaModifier> m_spAlphaModifier;
    NiRefPtr<WindModifier> m_spWindModifier;
    float m_kFogBaseColor[3] = {1.0f, 1.0f, 1.0f};
    float m_akAmbientColors[3][3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    float m_akDiffuseColors[3][3] = {{1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}, {1.0f, 1.0f, 1.0f}};
    float m_fTemperature = 20.0f;
    float m_fWeatherIntensity = 0.0f;
    float m_fCurrentWeather = 0.0f;
    float m_fWindStrength = 0.0f;
    float m_fWindDirection = 0.0f;
    bool m_bPrecipitation = false;
    bool m_bFogMode = false;
    bool m_bFogEnabled = false;
    bool m_bFogOverride = false;
    void SetUseFog(bool use) { m_bUseFog = use; }
    bool m_bUseFog = true;
    bool m_bWeatherLighting = true;
    bool m_bShowParticles = true;
    bool m_bInitialized = false;
    bool m_bLightning = false;
    float m_fLightningBrightness = 0.0f;
    uint8 m_ucFlashProbability = 1;
    std::unique_ptr<LightningSystem> m_pLightning;
    float m_fFlashHeight = 3000.0f;
    float m_fFogStartMin = 0.0f;
    float m_fFogStartMax = 20000.0f;
    float m_fFogEndMin = 4000.0f;
    float m_fFogEndMax = 40000.0f;
    float m_fFogDensityMin = 0.0f;
    float m_fFogDensityMax = 1.0f;
    bool m_bIntensityHeld = false;
    // The weather's light colours were given (by the weather AI's settings); until then the
    // light object keeps its own.
    bool m_bLightColorsGiven = false;
    // Whether each update writes the weather's blend into the master light's colours.
    bool BlendsLightColors() const { return m_bWeatherLighting && m_bLightColorsGiven; }

private:
    // Whether a slot shows: its under-water flag under water, else its above-water flag.
    bool IsSlotVisible(const WeatherParticleSlot& slot) const;
    // Reads the flash keys and builds the lightning.
    void BuildLightning(Config& config);
    // Slot i from its effect's name and settings; empty when it fails to build.
    void BuildSlot(int32 index, const WString& name, const WeatherEffectSettings& settings);

    // Fog start, end and density for the intensity, and the fog switch.
    void ApplyFog();

    bool m_bHandlerRegistered = false;
    // The effects LoadSettings read and BuildSlots has not built yet (none: nothing pending).
    std::unique_ptr<PendingWeatherSlots> m_pPendingSlots;
    // The emitters were switched since the settings were read: slots built later are switched
    // at once, as the earlier switch would have left them.
    bool m_bEmittersSwitched = false;
};

CWeatherSystemImpl* WEATHERSYSTEM();
