#pragma once
// Emitters that fill a volume placed by a scene object (at the system's origin without
// one). Each volume class draws a local point; the emitter maps it and turns the
// velocity into the system's space. The volume's dimensions (up to three floats, named by
// the class) are streamed, cloned and compared here.
#include "engine/particles/NiPSysEmitter.h"

class NiAVObject;
class NiPlacement;

class NiPSysVolumeEmitter : public NiPSysEmitter
{
    NI_DECLARE_CLASS_INFO

public:
    void ComputeInitPosAndVel(NiPoint3& position, NiParticleState& info) override;
    // Draws a point of the volume, maps it by emitterToSystem and rotates the velocity.
    virtual void ComputeVolumeInitPosAndVel(const NiPlacement& emitterToSystem, NiPoint3& position,
                                            NiParticleState& info) = 0;

    // Not counted: the scene holds it.
    NiAVObject* GetEmitterObject() const { return m_pkEmitterObject; }
    void SetEmitterObject(NiAVObject* object) { m_pkEmitterObject = object; }

    void LoadBinary(NiSceneStream& stream) override;
    void ResolveLinks(NiSceneStream& stream) override;
    void SaveBinary(NiSceneStream& stream) override;
    bool IsEqual(const NiObject* other) const override;
    void DescribeFields(NiViewerStringArray& strings) const override;
    void FinishClone(NiCloneContext& context) override;

protected:
    // labels names each of the count dimensions (static text).
    NiPSysVolumeEmitter(std::uint32_t count, const char* const* labels)
        : m_uiDimensions(count), m_ppcLabels(labels)
    {
    }
    void CopyMembers(NiPSysVolumeEmitter* clone, NiCloneContext& context);
    // position = T(local); velocity turned by T's rotation alone.
    static void Place(const NiPlacement& emitterToSystem, const NiPoint3& local, NiPoint3& position,
                      NiParticleState& info);

    NiAVObject* m_pkEmitterObject = nullptr;
    float m_afDimension[3] = {};

private:
    std::uint32_t m_uiDimensions;
    const char* const* m_ppcLabels;
};
