/*
 * Reduces the velocity of particles near a scene object along an axis that turns with it, and
 * leaves the part of the velocity across that axis alone. Update does its work in the particle
 * system's space and changes nothing but velocities. The drag object is a plain pointer that takes
 * two steps to arrive: MakeClone copies it and FinishClone remaps it, or LoadBinary reads its link
 * and ResolveLinks sets it.
 */
#include "engine/particles/NiPSysDragModifier.h"

#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysDragModifier, NiPSysModifier)

void NiPSysDragModifier::Update(float time, NiPSysData* data)
{
    // The negated test also turns away a NaN percentage, which "<= 0" would let through.
    if (!(m_fPercentage > 0.0f) || !m_pkDragObject || !data || !data->GetParticleStates() ||
        !data->GetVertices() || data->GetActiveVertexCount() == 0)
        return;
    // Positions and velocities are in the system's space, so the object's frame is brought there
    // once, before the loop.
    const NiPlacement frame = ObjectToSystem(*m_pkDragObject);
    NiPoint3 axis = frame.m_kRotate * m_kDragAxis;
    axis.Normalize();
    const float n = axis.Dot(axis);
    // A zero axis has no direction to drag along.
    if (n == 0.0f)
        return;
    NiParticleState* states = data->GetParticleStates();
    const NiPoint3* positions = data->GetVertices();
    for (std::uint16_t i = 0; i < data->GetActiveVertexCount(); ++i)
    {
        const float distance = (positions[i] - frame.m_kTranslate).Length();
        float percentage = m_fPercentage;
        // Up to and including Range the full percentage applies; from RangeFalloff on there is
        // none.
        if (distance > m_fRange)
        {
            if (distance >= m_fRangeFalloff)
                continue;
            // Here Range < distance < RangeFalloff, so the divisor is above zero. With Range 10,
            // RangeFalloff 20, distance 15 and percentage 0.05 the result is 0.025.
            percentage = (1.0f - (distance - m_fRange) / (m_fRangeFalloff - m_fRange)) * m_fPercentage;
        }
        NiPoint3& velocity = states[i].m_kVelocity;
        // Time since this particle's own last update, in units of about 1/30 s. At 1/30 s and
        // 0.05, 5% of the speed along the axis goes.
        const float k = (time - states[i].m_fLastUpdate) * 30.000029f;
        const float c = axis.Dot(velocity) / n;
        // Past 1 the scaled form would push the particle backwards, so the whole axis part is
        // removed instead: one second at 0.05 gives 30 x 0.05 = 1.5.
        if (k * percentage > 1.0f)
            velocity = velocity - axis * c;
        else
            velocity = velocity - axis * (percentage * k * c);
    }
}

NiObject* NiPSysDragModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysDragModifier;
    CopyMembers(clone, context);
    // Still the source's object; FinishClone replaces it through the clone map.
    clone->m_pkDragObject = m_pkDragObject;
    clone->m_kDragAxis = m_kDragAxis;
    clone->m_fPercentage = m_fPercentage;
    clone->m_fRange = m_fRange;
    clone->m_fRangeFalloff = m_fRangeFalloff;
    return clone;
}

void NiPSysDragModifier::FinishClone(NiCloneContext& context)
{
    NiPSysModifier::FinishClone(context);
    NiObject* copy = nullptr;
    if (context.m_kCloneMap.GetAt(this, copy) && copy != this)
        static_cast<NiPSysDragModifier*>(copy)->m_pkDragObject = ClonedObject(context, m_pkDragObject);
}

void NiPSysDragModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    // Keeps the link's place in the stream; ResolveLinks turns it into the pointer later. The
    // order of reads must match SaveBinary.
    stream.ReadLinkID();
    stream.ReadFloats(&m_kDragAxis.x, 3);
    stream.ReadFloat(m_fPercentage);
    stream.ReadFloat(m_fRange);
    stream.ReadFloat(m_fRangeFalloff);
}

void NiPSysDragModifier::ResolveLinks(NiSceneStream& stream)
{
    // Links are taken in sequence, so the base class must take its own first.
    NiPSysModifier::ResolveLinks(stream);
    stream.NextPlainLink(m_pkDragObject, "drag object");
}

void NiPSysDragModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    stream.WriteLinkIndex(m_pkDragObject);
    stream.WriteFloats(&m_kDragAxis.x, 3);
    stream.WriteFloat(m_fPercentage);
    stream.WriteFloat(m_fRange);
    stream.WriteFloat(m_fRangeFalloff);
}

bool NiPSysDragModifier::IsEqual(const NiObject* other) const
{
    if (!NiPSysModifier::IsEqual(other))
        return false;
    // The cast relies on the base comparison having turned away objects of another class.
    const auto* o = static_cast<const NiPSysDragModifier*>(other);
    return SameObjects(m_pkDragObject, o->m_pkDragObject) && m_kDragAxis == o->m_kDragAxis &&
           m_fPercentage == o->m_fPercentage && m_fRange == o->m_fRange &&
           m_fRangeFalloff == o->m_fRangeFalloff;
}

void NiPSysDragModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    strings.Add(NewViewerTextString("Drag Object", m_pkDragObject ? m_pkDragObject->GetName() : "None"));
    strings.Add(m_kDragAxis.ViewerString("Drag Axis"));
    strings.Add(NewViewerFloatString("Percentage", m_fPercentage));
    strings.Add(NewViewerFloatString("Range", m_fRange));
    strings.Add(NewViewerFloatString("RangeFalloff", m_fRangeFalloff));
}
