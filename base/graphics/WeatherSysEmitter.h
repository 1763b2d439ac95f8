#pragma once
// The emitter of a weather particle effect: each new particle starts somewhere in the volume
// the camera sees, between 200 units beyond the near plane and the emitter radius, so rain and
// snow fill the view wherever the camera goes. The weather system sets the camera and the
// rate factor every tick. It keeps the engine emitter's type record, so the engine treats it
// as a plain emitter.
#include "base/utils/Types.h"
#include "engine/particles/NiPSysEmitter.h"

class NiCamera;

// The settings of one weather particle effect, read from its data entry.
struct WeatherEffectSettings
{
    float numpps = 100.0f;
    float speed = 100.0f;
    float speedVariation = 10.0f;
    float declination = 0.0f;
    float declinationVariation = 0.0f;
    float planarAngle = 0.0f;
    float planarAngleVariation = 0.0f;
    float initialColor[4] = {0.0f, 0.0f, 0.0f, 0.0f};
    float initialRadius = 1.0f;
    float lifeSpan = 2.0f;
    float lifeSpanVariation = 0.0f;
    float emitterRadius = 100.0f;
    bool aboveWater = true;
    bool underWater = false;
    bool emitOnGround = false;
    bool precipitation = true;
    bool useAlphaModifier = false;
    bool useWindModifier = false;
    float fracMultiplyWeather = 1.0f;
    float fracMultiplyWindMin = 0.0f;
    float fracMultiplyWindMax = 1.0f;
};

class WeatherSysEmitter : public NiPSysEmitter
{
public:
    explicit WeatherSysEmitter(const WeatherEffectSettings& settings);

    void Update(float time, NiPSysData* data) override;
    void SetActive(bool active) override;
    void ComputeInitPosAndVel(NiPoint3& position, NiParticleState& info) override;

    NiCamera* m_pCamera = nullptr; // the master camera of the current tick, not counted
    float m_fEmitterRadius = 100.0f;
    float m_fParticlesPerSecond = 100.0f;
    float m_fRateFactor = 1.0f;
    bool m_bEmitOnGround = false;
    float m_fEmitRemainder = 0.0f;

private:
    STDvector<float> m_kAges; // the initial ages of one tick's particles
};
