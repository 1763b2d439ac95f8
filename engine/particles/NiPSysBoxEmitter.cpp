/*
 * Picks a random point in a box for each new particle and leaves Place to turn it into the
 * position and particle state.
 */
#include "engine/particles/NiPSysBoxEmitter.h"

#include <cmath>

#include "engine/main/NiPoint3.h"
#include "engine/main/NiRandom.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysBoxEmitter, NiPSysVolumeEmitter)

namespace
{
// The order fixes the dimension indices used below: width is x, height is y and depth is z.
constexpr const char* kBoxLabels[] = {"Width", "Height", "Depth"};
} // namespace

NiPSysBoxEmitter::NiPSysBoxEmitter() : NiPSysVolumeEmitter(3, kBoxLabels) {}

NiObject* NiPSysBoxEmitter::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysBoxEmitter;
    CopyMembers(clone, context);
    return clone;
}

void NiPSysBoxEmitter::ComputeVolumeInitPosAndVel(const NiPlacement& emitterToSystem, NiPoint3& position,
                                                  NiParticleState& info)
{
    NiPoint3 local;
    // Drawing in another order would give each axis a different number from the same random
    // sequence.
    local.z = NiRandom::Centered() * m_afDimension[2];
    local.y = NiRandom::Centered() * m_afDimension[1];
    local.x = NiRandom::Centered() * m_afDimension[0];
    Place(emitterToSystem, local, position, info);
}
