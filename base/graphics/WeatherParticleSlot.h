#pragma once
// One weather particle effect of the weather system: a particle graphic of the data whose own
// emitters are replaced by one WeatherSysEmitter, moved to the camera every tick, with the
// flags and rate factors the weather system needs to drive it.
#include "base/graphics/WeatherSysEmitter.h"
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"

class GraphicObject;
class NiAVObject;
class NiCamera;
class NiParticleSystem;
class NiPSysModifier;

struct WeatherParticleSlot
{
    // Frees what the slot holds.
    ~WeatherParticleSlot();

    // The effect's keys from its data entry (name, folder).
    static WeatherEffectSettings ReadSettings(const WString& name, const WString& folder);
    // Creates graphic, particle system and emitter; false leaves the slot for the caller to free.
    bool Build(const WString& folder, const WString& name, const WeatherEffectSettings& settings);
    // The tick's camera and rate; follows the camera and runs the effect to time.
    void Update(NiCamera* camera, float rateFactor, float time);
    void Release();
    void AddModifier(NiPSysModifier* modifier);

    NiRefPtr<GraphicObject> m_spGraphic;
    NiRefPtr<NiParticleSystem> m_spSystem;
    NiRefPtr<WeatherSysEmitter> m_spEmitter;
    bool m_bAboveWater = true;
    bool m_bUnderWater = false;
    bool m_bPrecipitation = true;
    float m_fFracMultiplyWeather = 1.0f;
    float m_fFracMultiplyWindMin = 0.0f;
    float m_fFracMultiplyWindMax = 1.0f;
};

// The first particle system of the scene graph, depth first in child order, or none.
NiParticleSystem* FindParticleSystem(NiAVObject* object);
