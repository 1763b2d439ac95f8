#pragma once
// Emits from a box centred on the emitter object: Width along X, Height along Y, Depth along Z.
#include "engine/particles/NiPSysVolumeEmitter.h"

class NiPSysBoxEmitter : public NiPSysVolumeEmitter
{
    NI_DECLARE_CLASS_INFO

public:
    NiPSysBoxEmitter();

    void ComputeVolumeInitPosAndVel(const NiPlacement& emitterToSystem, NiPoint3& position,
                                    NiParticleState& info) override;

    float GetWidth() const { return m_afDimension[0]; }
    void SetWidth(float value) { m_afDimension[0] = value; }
    float GetHeight() const { return m_afDimension[1]; }
    void SetHeight(float value) { m_afDimension[1] = value; }
    float GetDepth() const { return m_afDimension[2]; }
    void SetDepth(float value) { m_afDimension[2] = value; }

    NiObject* MakeClone(NiCloneContext& context) override;
};
