/*
 * Holds what the force fields have in common: the anchor object, the strength parameters, the
 * reach test and their storage. A concrete field first asks FieldFrame for its placement and, if
 * that succeeds, pushes particles, each of them filtered by Reaches. The anchor is a plain
 * pointer, so loading and cloning set it in a second pass, once the other objects exist.
 */
#include "engine/particles/NiPSysFieldModifier.h"

#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysFieldModifier, NiPSysModifier)

void NiPSysFieldModifier::SetMaxDistance(float value)
{
    m_fMaxDistance = value;
    // Every write to the distance in this class goes through here, so the two values cannot drift
    // apart.
    m_fMaxDistanceSqr = value * value;
}

bool NiPSysFieldModifier::FieldFrame(const NiPSysData* data, NiPlacement& frame) const
{
    // On failure frame is left untouched, so callers must test the result before using it.
    if (!m_pkFieldObject || !data || !data->GetParticleStates() || !data->GetVertices() ||
        data->GetActiveVertexCount() == 0)
        return false;
    frame = ObjectToSystem(*m_pkFieldObject);
    return true;
}

bool NiPSysFieldModifier::Reaches(const NiPoint3& d) const
{
    // The limit itself is within reach: with a distance of 5 the square is 25, and an offset of
    // (3, 4, 0) still passes.
    return !m_bUseMaxDistance || !(d.SqrLength() > m_fMaxDistanceSqr);
}

void NiPSysFieldModifier::CopyMembers(NiPSysFieldModifier* clone, NiCloneContext& context)
{
    NiPSysModifier::CopyMembers(clone, context);
    // For now the clone points at the original's field object; FinishClone looks up the
    // replacement.
    clone->m_pkFieldObject = m_pkFieldObject;
    clone->m_fMagnitude = m_fMagnitude;
    clone->m_fAttenuation = m_fAttenuation;
    clone->m_bUseMaxDistance = m_bUseMaxDistance;
    clone->SetMaxDistance(m_fMaxDistance);
}

void NiPSysFieldModifier::FinishClone(NiCloneContext& context)
{
    NiPSysModifier::FinishClone(context);
    NiObject* copy = nullptr;
    if (context.m_kCloneMap.GetAt(this, copy) && copy != this)
        static_cast<NiPSysFieldModifier*>(copy)->m_pkFieldObject = ClonedObject(context, m_pkFieldObject);
}

void NiPSysFieldModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    // The link sits between the base data and the magnitude; ResolveLinks later turns it into a
    // pointer, after the base class has taken its own links.
    stream.ReadLinkID();
    stream.ReadFloat(m_fMagnitude);
    stream.ReadFloat(m_fAttenuation);
    m_bUseMaxDistance = stream.ReadBool();
    float distance = 0.0f;
    stream.ReadFloat(distance);
    SetMaxDistance(distance);
}

void NiPSysFieldModifier::ResolveLinks(NiSceneStream& stream)
{
    NiPSysModifier::ResolveLinks(stream);
    stream.NextPlainLink(m_pkFieldObject, "field object");
}

void NiPSysFieldModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    stream.WriteLinkIndex(m_pkFieldObject);
    stream.WriteFloat(m_fMagnitude);
    stream.WriteFloat(m_fAttenuation);
    stream.WriteBool(m_bUseMaxDistance);
    stream.WriteFloat(m_fMaxDistance);
}

bool NiPSysFieldModifier::IsEqual(const NiObject* other) const
{
    if (!NiPSysModifier::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysFieldModifier*>(other);
    // The squared distance follows from the distance, so it is neither compared nor saved.
    return SameObjects(m_pkFieldObject, o->m_pkFieldObject) && m_fMagnitude == o->m_fMagnitude &&
           m_fAttenuation == o->m_fAttenuation && m_bUseMaxDistance == o->m_bUseMaxDistance &&
           m_fMaxDistance == o->m_fMaxDistance;
}

void NiPSysFieldModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    strings.Add(NewViewerTextString("Field Object", m_pkFieldObject ? m_pkFieldObject->GetName() : "None"));
    strings.Add(NewViewerFloatString("Magnitude", m_fMagnitude));
    strings.Add(NewViewerFloatString("Attenuation", m_fAttenuation));
    strings.Add(NewViewerBoolString("Use Max Distance", m_bUseMaxDistance));
    strings.Add(NewViewerFloatString("Max Distance", m_fMaxDistance));
}
