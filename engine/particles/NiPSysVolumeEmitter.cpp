/*
 * Holds what the volume emitters share: the emitter object, the dimensions and the way from a
 * local point to the system's space. ComputeInitPosAndVel builds the placement and passes it to
 * the derived class's ComputeVolumeInitPosAndVel, which can finish the job with Place.
 */
#include "engine/particles/NiPSysVolumeEmitter.h"

#include <algorithm>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysVolumeEmitter, NiPSysEmitter)

void NiPSysVolumeEmitter::ComputeInitPosAndVel(NiPoint3& position, NiParticleState& info)
{
    // Stays at its default when the object or the system is missing, so the local point is then
    // used as it is.
    NiPlacement emitterToSystem;
    if (m_pkEmitterObject && m_pkSystem)
        emitterToSystem = ObjectToSystem(*m_pkEmitterObject);
    ComputeVolumeInitPosAndVel(emitterToSystem, position, info);
}

void NiPSysVolumeEmitter::Place(const NiPlacement& emitterToSystem, const NiPoint3& local, NiPoint3& position,
                                NiParticleState& info)
{
    position = emitterToSystem.Apply(local);
    // Velocity takes neither scale nor translation. Example: with no rotation, scale 2 and
    // translation (5, 0, 0), the local point (1, 0, 0) lands at (7, 0, 0) while a velocity of (0,
    // 0, 3) stays unchanged.
    info.m_kVelocity = emitterToSystem.m_kRotate * info.m_kVelocity;
}

void NiPSysVolumeEmitter::CopyMembers(NiPSysVolumeEmitter* clone, NiCloneContext& context)
{
    NiPSysEmitter::CopyMembers(clone, context);
    clone->m_pkEmitterObject = m_pkEmitterObject;
    // Copies all three slots, used or not; the number of dimensions and their labels come from the
    // clone's own constructor.
    std::copy(m_afDimension, m_afDimension + 3, clone->m_afDimension);
}

void NiPSysVolumeEmitter::FinishClone(NiCloneContext& context)
{
    NiPSysEmitter::FinishClone(context);
    NiObject* copy = nullptr;
    // Replaces the source's emitter object, which CopyMembers put into the clone, by the one the
    // clone map yields.
    if (context.m_kCloneMap.GetAt(this, copy) && copy != this)
        static_cast<NiPSysVolumeEmitter*>(copy)->m_pkEmitterObject = ClonedObject(context, m_pkEmitterObject);
}

void NiPSysVolumeEmitter::LoadBinary(NiSceneStream& stream)
{
    NiPSysEmitter::LoadBinary(stream);
    stream.ReadLinkID();
    // The count is fixed by the derived class's constructor, so changing it changes the stream
    // layout. SaveBinary must write the same fields in the same order.
    stream.ReadFloats(m_afDimension, m_uiDimensions);
}

void NiPSysVolumeEmitter::ResolveLinks(NiSceneStream& stream)
{
    NiPSysEmitter::ResolveLinks(stream);
    stream.NextPlainLink(m_pkEmitterObject, "emitter object");
}

void NiPSysVolumeEmitter::SaveBinary(NiSceneStream& stream)
{
    NiPSysEmitter::SaveBinary(stream);
    stream.WriteLinkIndex(m_pkEmitterObject);
    stream.WriteFloats(m_afDimension, m_uiDimensions);
}

bool NiPSysVolumeEmitter::IsEqual(const NiObject* other) const
{
    if (!NiPSysEmitter::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysVolumeEmitter*>(other);
    // Compares whether there is an emitter object, not which one, and only the dimensions the
    // class uses.
    return (m_pkEmitterObject == nullptr) == (o->m_pkEmitterObject == nullptr) &&
           std::equal(m_afDimension, m_afDimension + m_uiDimensions, o->m_afDimension);
}

void NiPSysVolumeEmitter::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysEmitter::DescribeFields(strings);
    strings.Add(NewViewerPointerString("Emitter Object", m_pkEmitterObject));
    strings.Add(NewViewerTitleString(GetTypeRecord()->GetName()));
    for (std::uint32_t i = 0; i < m_uiDimensions; ++i)
        strings.Add(NewViewerFloatString(m_ppcLabels[i], m_afDimension[i]));
}
