#pragma once
// Weather of the 3D scene: rain, snow, wind, fog, light colours and lightning. The weather
// AI writes its fields and calls its setters. Until its particle effects are built it
// keeps the values, binds the device, sets the fog table mode and switches the fog; its draw
// is named to the draw-step trace.
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class LightningSystem;
class NiCamera;
struct IDirect3DDevice9;

class CWeatherSystemImpl : public Singleton<CWeatherSystemImpl>
{
public:
    CWeatherSystemImpl();
    // Shuts down first, so nothing is released twice after an earlier Shutdown.
    ~CWeatherSystemImpl() override;

    bool Initialize() { return true; }
    // Frees what Initialize made (for now the lightning); the device and m_bInitialized stay.
    void Shutdown();
    // D3DRS_FOGENABLE, only while there is a device and only when the value changes.
    void SetFogEnabled(bool on);
    // Binds the renderer's device and sets the fog mode again: after a device reset, when
    // the weather AI starts and when a terrain is loaded. False without a device.
    bool InitDevice();
    // Stores the temperature while ready; a change of sign switches the emitters.
    void SetTemperature(float degrees);
    // Switches each emitter on or off; there are none yet.
    void UpdateEmitterActivation() {}
    // Keeps the intensity unless it is held.
    void SetWeatherIntensity(float intensity);
    // D3DRS_FOGTABLEMODE from m_bFogMode: linear or exponential.
    void ApplyFogMode();
    // The frame's weather effects.
    void Draw(NiCamera* camera);

    IDirect3DDevice9* m_pDevice = nullptr;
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
    // The wind modifier's push until the particle modifiers exist.
    float m_fWindModifierSpeed = 0.0f;
    float m_fWindModifierAngle = 0.0f;

private:
    // The sign the emitters were last switched for; unset until the first temperature.
    int32 m_iTemperatureSign = -1;
};

CWeatherSystemImpl* WEATHERSYSTEM();
