#pragma once
// Emits from a ball around the emitter object (denser near the centre).
#include "engine/particles/NiPSysVolumeEmitter.h"

class NiPSysSphereEmitter : public NiPSysVolumeEmitter
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysSphereEmitter();

    void ComputeVolumeInitPosAndVel(const NiPlacement& emitterToSystem, NiPoint3& position,
                                    NiParticleState& info) override;

    float GetRadius() const { return m_afDimension[0]; }
    void SetRadius(float value) { m_afDimension[0] = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
};
