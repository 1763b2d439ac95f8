/*
 * Emits weather particles in front of the camera at a steady rate. Update turns the rate into a
 * whole number of particles per tick, carries the fraction over and gives each particle a random
 * starting age. EmitParticles then creates them, with ComputeInitPosAndVel choosing each place
 * from the camera's frustum. The camera and rate factor are supplied from outside and must be set
 * before the update that uses them.
 */
#include "base/graphics/WeatherSysEmitter.h"

#include <cmath>

#include "base/ai/AITime.h"
#include "base/graphics/GraphicsHost.h"
#include "base/terrain/TerrainImpl.h"
#include "base/terrain/WaterDepth.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiRandom.h"
#include "engine/particles/NiPSysEmitterCtlr.h"

namespace
{
// The spawn volume starts this far beyond the near plane.
constexpr float kSpawnNearMargin = 200.0f;
// The spawn volume is this much wider and taller than the frustum at its depth.
constexpr float kSpawnWidening = 1.2f;
} // namespace

WeatherSysEmitter::WeatherSysEmitter(const WeatherEffectSettings& s)
    : NiPSysEmitter("WeatherSysEmitter", 1000, s.speed, s.speedVariation, s.declination, s.declinationVariation,
                    s.planarAngle, s.planarAngleVariation, s.initialColor[0], s.initialColor[1],
                    s.initialColor[2], s.initialColor[3], s.initialRadius, s.lifeSpan, s.lifeSpanVariation),
      m_fEmitterRadius(s.emitterRadius), m_fParticlesPerSecond(s.numpps), m_bEmitOnGround(s.emitOnGround)
{
}

void WeatherSysEmitter::SetActive(bool active)
{
    NiPSysModifier::SetActive(active);
}

void WeatherSysEmitter::Update(float time, NiPSysData* /*data*/)
{
    // While inactive or while game time stands still nothing is emitted, and the carried fraction
    // is kept for later.
    if (!GetActive() || AITIME()->GetTimeSpeed() == 0)
        return;
    constexpr float kLimit = static_cast<float>(NiPSysEmitterCtlr::kMaxPerCall);
    // At 100 particles a second, a tick of 0.033 s, a factor of 0.5 and a carried 0.5, x is 2.15:
    // two particles now and 0.15 carried over. Without the carry, a rate below one particle a tick
    // would never emit anything.
    const float x = m_fParticlesPerSecond * GraphicSecondsPerTick() * m_fRateFactor + m_fEmitRemainder;
    std::uint16_t count = 0;
    // No number, nothing or less carries nothing; an infinite or huge rate emits one call's
    // limit and carries nothing either, so a bad setting never loops or grows.
    if (!(x > 0.0f))
        m_fEmitRemainder = 0.0f;
    else if (!(x < kLimit))
    {
        m_fEmitRemainder = 0.0f;
        count = NiPSysEmitterCtlr::kMaxPerCall;
    }
    else
    {
        const float whole = std::trunc(x);
        m_fEmitRemainder = x - whole;
        count = static_cast<std::uint16_t>(whole);
    }
    if (count == 0)
        return;
    // Ages are spread over the life span so that particles of one tick don't all die together: a
    // draw of 16384 with a life span of 4 gives an age of about 2.
    m_kAges.resize(count);
    for (float& age : m_kAges)
        age = static_cast<float>(NiRandom::Next()) * m_fLifeSpan / 32767.0f;
    EmitParticles(time, count, m_kAges.data());
}

void WeatherSysEmitter::ComputeInitPosAndVel(NiPoint3& position, NiParticleState& /*info*/)
{
    if (!m_pCamera)
        return;
    const NiViewFrustum& frustum = m_pCamera->GetViewFrustum();
    // The nearest depth as a fraction of the emitter radius, which must not be 0. With a near
    // plane of 1 and a radius of 1000 it is 0.201, so depths run from 201 to 1000. A radius below
    // near plane plus margin turns the range round: 100 gives depths from 201 down to 100.
    const float a = (frustum.m_fNear + kSpawnNearMargin) / m_fEmitterRadius;
    const float depth = m_fEmitterRadius * (a + (1.0f - a) * (static_cast<float>(NiRandom::Next()) / 32767.0f));
    // The frustum sides are slopes per unit of depth, so the volume widens with distance. The sign
    // of m_fLeft doesn't matter, as the range is symmetric about 0.
    const float halfWidth = frustum.m_fLeft * depth * kSpawnWidening;
    const float side = -halfWidth + 2.0f * halfWidth * (static_cast<float>(NiRandom::Next()) / 32767.0f);
    // Runs from 0 to the widened top, so particles start at or above the camera's line of sight.
    // The number is drawn even for ground effects, which don't use it.
    const float height = static_cast<float>(NiRandom::Next()) * frustum.m_fTop * depth * kSpawnWidening / 32767.0f;
    position = m_pCamera->GetWorldLocation() + m_pCamera->GetWorldDirection() * depth +
               m_pCamera->GetWorldRightVector() * side;
    if (!m_bEmitOnGround)
    {
        position += m_pCamera->GetWorldUpVector() * height;
        return;
    }
    // Ground effects keep only x and y and land on the water surface if there is water, else on
    // the terrain, raised by the particle radius: ground 50, water depth 30 and radius 5 give 85,
    // and dry ground gives 55.
    const float ground = TERRAINIMPL()->GetHeight(position.x, position.y, false);
    const float water = GetWaterDepthAt(position.x, position.y);
    position.z = water > 0.0f ? ground + water + m_fInitialRadius : ground + m_fInitialRadius;
}
