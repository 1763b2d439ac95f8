/*
 * Picks a random start point in a cylinder, in the emitter's own space, and leaves the move into
 * the system's space to Place.
 */
#include "engine/particles/NiPSysCylinderEmitter.h"

#include <cmath>

#include "engine/main/NiPoint3.h"
#include "engine/main/NiRandom.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysCylinderEmitter, NiPSysVolumeEmitter)

namespace
{
// The order must match m_afDimension, where 0 is the radius and 1 the height.
constexpr const char* kCylinderLabels[] = {"Radius", "Height"};
} // namespace

NiPSysCylinderEmitter::NiPSysCylinderEmitter() : NiPSysVolumeEmitter(2, kCylinderLabels) {}

NiObject* NiPSysCylinderEmitter::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysCylinderEmitter;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysCylinderEmitter::ComputeVolumeInitPosAndVel(const NiPlacement& emitterToSystem, NiPoint3& position,
                                                       NiParticleState& info)
{
    // The radius is scaled linearly, with no square root to even out the area.
    const float radius = NiRandom::Unit() * m_afDimension[0];
    const float angle = NiRandom::Unit() * 6.2831855f;
    const float z = NiRandom::Centered() * m_afDimension[1];
    Place(emitterToSystem, NiPoint3(std::cos(angle) * radius, std::sin(angle) * radius, z), position, info);
}
