#pragma once
// Emits from a cylinder around the emitter object's Z axis, Height along Z (denser near the axis).
#include "engine/particles/NiPSysVolumeEmitter.h"

class NiPSysCylinderEmitter : public NiPSysVolumeEmitter
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysCylinderEmitter();

    void ComputeVolumeInitPosAndVel(const NiPlacement& emitterToSystem, NiPoint3& position,
                                    NiParticleState& info) override;

    float GetRadius() const { return m_afDimension[0]; }
    void SetRadius(float value) { m_afDimension[0] = value; }
    float GetHeight() const { return m_afDimension[1]; }
    void SetHeight(float value) { m_afDimension[1] = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
};
