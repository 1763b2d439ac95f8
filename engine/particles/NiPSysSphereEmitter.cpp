/*
 * Draws a random point of a ball in the emitter's own space and hands it to the base's Place,
 * which maps it into the system's space and turns the velocity. Dimension slot 0 holds the radius.
 */
#include "engine/particles/NiPSysSphereEmitter.h"

#include <cmath>

#include "engine/main/NiPoint3.h"
#include "engine/main/NiRandom.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysSphereEmitter, NiPSysVolumeEmitter)

namespace
{
constexpr const char* kSphereLabels[] = {"Radius"};
} // namespace

NiPSysSphereEmitter::NiPSysSphereEmitter() : NiPSysVolumeEmitter(1, kSphereLabels) {}

NiObject* NiPSysSphereEmitter::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysSphereEmitter;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysSphereEmitter::ComputeVolumeInitPosAndVel(const NiPlacement& emitterToSystem, NiPoint3& position,
                                                     NiParticleState& info)
{
    // The draw is linear in the radius, so about half of the points land within half of it, which
    // is one eighth of the ball's volume.
    const float radius = NiRandom::Unit() * m_afDimension[0];
    const float azimuth = NiRandom::Unit() * 6.2831855f;
    // The polar angle spans the full circle.
    const float polar = NiRandom::Unit() * 6.2831855f;
    Place(emitterToSystem,
          NiPoint3(std::sin(polar) * std::cos(azimuth) * radius, std::sin(polar) * std::sin(azimuth) * radius,
                   std::cos(polar) * radius),
          position, info);
}
