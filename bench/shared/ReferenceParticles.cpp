/*
 * Builds a repeatable particle system for timing: positions and velocities follow from the
 * particle's index alone, with no random numbers. The engine is started first, then the particle
 * arrays are filled, six modifiers are added in the order of their numbers, and the scene and the
 * system are updated once at time 0.
 */
#include "bench/shared/ReferenceParticles.h"

#include <cmath>

#include "engine/animation/NiAnimation.h"
#include "engine/animation/NiColorData.h"
#include "engine/animation/NiColorKey.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/particles/NiPSysAgeDeathModifier.h"
#include "engine/particles/NiPSysBoundUpdateModifier.h"
#include "engine/particles/NiPSysColorModifier.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiPSysDragModifier.h"
#include "engine/particles/NiPSysGravityModifier.h"
#include "engine/particles/NiPSysPositionModifier.h"
#include "engine/particles/NiParticle.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

namespace benchparticles
{
// Points on a circle of radius 5, 0.001 radians apart, so a full turn takes about 6283 particles.
// Heights climb from 0 to 9.9 and start again every 100.
NiPoint3 StartPosition(std::uint32_t i)
{
    const float t = static_cast<float>(i) * 0.001f;
    return NiPoint3(std::cos(t) * 5.0f, std::sin(t) * 5.0f, static_cast<float>(i % 100) * 0.1f);
}

// The pattern repeats after 35 particles, as 7 and 5 share no factor. Particle 8 gets 8 % 7 - 3 =
// -2, 8 % 5 - 2 = 1 and 4.
NiPoint3 StartVelocity(std::uint32_t i)
{
    return NiPoint3(static_cast<float>(i % 7) - 3.0f, static_cast<float>(i % 5) - 2.0f, 4.0f);
}

void StartParticleEngine()
{
    // The initializer of a local static runs once even when threads race to it, and later calls
    // skip it. Both libraries are registered before the engine starts.
    static const bool s_started = [] {
        NiAnimation::RegisterLibrary();
        NiParticle::RegisterLibrary();
        EngineStartup();
        return true;
    }();
    (void)s_started;
}

NiParticleSystem* BuildReferenceSystem(NiNode* root, std::uint16_t count)
{
    StartParticleEngine();
    // The empty parentheses set both float arrays to zero; each array has room for exactly count
    // particles.
    auto* data = new NiPSysData(count, new NiPoint3[count], nullptr, new NiColorA[count], new float[count](),
                                new float[count](), nullptr);
    auto* system = new NiParticleSystem(data, true);
    root->AttachChild(system);
    for (std::uint32_t i = 0; i < count; ++i)
    {
        // The values go to the slot that AddParticle returns, not to index i.
        const std::uint16_t slot = data->AddParticle();
        data->GetVertices()[slot] = StartPosition(i);
        data->GetRadii()[slot] = 0.1f;
        data->GetSizes()[slot] = 1.0f;
        data->GetParticleStates()[slot] =
            NiParticleState{StartVelocity(i), NiPoint3::UNIT_X, 0.0f, 1.0e9f, 0.0f, 0, 0};
    }
    data->ResolveAddedParticles();
    system->AddModifier(new NiPSysAgeDeathModifier("Age", 0));
    auto* gravity = new NiPSysGravityModifier("Gravity", 1);
    gravity->SetGravityObject(root);
    gravity->SetGravityAxis(NiPoint3(0, 0, -1));
    system->AddModifier(gravity);
    auto* drag = new NiPSysDragModifier("Drag", 2);
    drag->SetDragObject(root);
    // Against the pull: falling speeds settle instead of decaying into denormals.
    drag->SetDragAxis(NiPoint3::UNIT_Z);
    system->AddModifier(drag);
    auto* colors = new NiColorData;
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_COLOR, LINKEY);
    // The key array comes from the registry's function for linear colour keys, which is what the
    // casts below rely on. Halfway between the two keys the colour is (0.6, 0.55, 0.2, 0.5).
    NiAnimationKey* keys = kind.m_pfnNewKeys(2);
    static_cast<NiColorKey*>(keys)[0] = NiColorKey{{0.0f}, kFirstColor};
    static_cast<NiColorKey*>(keys)[1] = NiColorKey{{1.0f}, kLastColor};
    colors->ReplaceKeys(keys, 2, LINKEY);
    auto* color = new NiPSysColorModifier("Color", 3);
    color->SetColorData(colors);
    system->AddModifier(color);
    system->AddModifier(new NiPSysPositionModifier("Position", 4));
    system->AddModifier(new NiPSysBoundUpdateModifier("Bound", 5));
    // The root goes first, because gravity and drag use it as their reference object.
    root->Update(0.0f);
    system->UpdateSystem(0.0f);
    return system;
}
} // namespace benchparticles
