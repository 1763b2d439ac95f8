/*
 * Adds gravity to the velocity of the active particles, either along a fixed axis or towards a
 * point, and carries its settings through cloning, streaming, comparison and display. Update works
 * in the particle system's space: it converts the gravity object's placement once, then runs over
 * the particles. The gravity object is a raw pointer and is settled in a second phase, by
 * FinishClone after MakeClone and by ResolveLinks after LoadBinary. LoadBinary and SaveBinary must
 * keep the same field order.
 */
#include "engine/particles/NiPSysGravityModifier.h"

#include <cmath>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysGravityModifier, NiPSysModifier)

namespace
{
constexpr std::uint32_t kV10_0_1_14 = NiSceneStream::MakeVersion(10, 0, 1, 14);
} // namespace

void NiPSysGravityModifier::Update(float time, NiPSysData* data)
{
    if (!m_pkGravityObject || !data || !data->GetParticleStates() || !data->GetVertices() ||
        data->GetActiveVertexCount() == 0)
        return;
    // The type is read from the stream as a raw integer, so other values can occur. They switch
    // off the whole modifier, turbulence included.
    if (m_eForceType != FORCE_PLANAR && m_eForceType != FORCE_SPHERICAL)
        return;
    const NiPlacement frame = ObjectToSystem(*m_pkGravityObject);
    const NiPoint3 origin = frame.m_kTranslate;
    NiPoint3 axis = frame.m_kRotate * m_kGravityAxis;
    // The axis is stored at whatever length it was given. Without this its length would scale both
    // the planar force and the distance used for decay.
    axis.Normalize();
    const float strength = m_fStrength * 1.6f;
    const float shake = m_fTurbulence * m_fTurbulenceScale * 500.0f;
    NiParticleState* states = data->GetParticleStates();
    const NiPoint3* positions = data->GetVertices();
    for (std::uint16_t i = 0; i < data->GetActiveVertexCount(); ++i)
    {
        // Must start at zero: without turbulence the next block is skipped and the pull is added
        // straight onto it.
        NiPoint3 force;
        if (m_fTurbulence != 0.0f)
        {
            force.x = NiRandom::Signed();
            force.y = NiRandom::Signed();
            force.z = NiRandom::Signed();
            force = force * shake;
        }
        const NiPoint3 toOrigin = origin - positions[i];
        if (m_eForceType == FORCE_PLANAR)
        {
            // Planar distance is measured to the plane through the origin at right angles to the
            // axis, and fabs makes both sides decay alike. With a decay of 0.1 a particle 10 units
            // off the plane gets exp(-1), about 0.37 of the strength.
            const float k = m_fDecay != 0.0f ? std::exp(-std::fabs(toOrigin.Dot(axis)) * m_fDecay) : 1.0f;
            force += axis * (k * strength);
        }
        else
        {
            NiPoint3 direction = toOrigin;
            // Normalize returns the length the vector had before, which serves as the distance to
            // the origin.
            const float distance = direction.Normalize();
            const float k = m_fDecay != 0.0f ? std::exp(-distance * m_fDecay) : 1.0f;
            force += direction * (k * strength);
        }
        // The step is the time since this particle's own last update, so particles can advance by
        // different amounts. With strength 1, no decay and no turbulence, 0.5 time units add a
        // speed of 0.8.
        states[i].m_kVelocity += force * (time - states[i].m_fLastUpdate);
    }
}

NiObject* NiPSysGravityModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysGravityModifier;
    CopyMembers(clone, context);
    // Still the source's object; FinishClone swaps it once the clone map is filled.
    clone->m_pkGravityObject = m_pkGravityObject;
    clone->m_kGravityAxis = m_kGravityAxis;
    clone->m_fDecay = m_fDecay;
    clone->m_fStrength = m_fStrength;
    clone->m_eForceType = m_eForceType;
    clone->m_fTurbulence = m_fTurbulence;
    clone->m_fTurbulenceScale = m_fTurbulenceScale;
    return clone;
}

void NiPSysGravityModifier::FinishClone(NiCloneContext& context)
{
    NiPSysModifier::FinishClone(context);
    NiObject* copy = nullptr;
    // This runs on the source modifier, so the map is asked for its copy and the pointer is
    // changed there, not here.
    if (context.m_kCloneMap.GetAt(this, copy) && copy != this)
        static_cast<NiPSysGravityModifier*>(copy)->m_pkGravityObject =
            ClonedObject(context, m_pkGravityObject);
}

void NiPSysGravityModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    // Only takes the link ID from its place in the stream; ResolveLinks turns it into the pointer.
    stream.ReadLinkID();
    stream.ReadFloats(&m_kGravityAxis.x, 3);
    stream.ReadFloat(m_fDecay);
    stream.ReadFloat(m_fStrength);
    stream.ReadU32(m_eForceType);
    // Older streams end before the turbulence fields, so the members keep the values they already
    // have.
    if (stream.GetVersion() >= kV10_0_1_14)
    {
        stream.ReadFloat(m_fTurbulence);
        stream.ReadFloat(m_fTurbulenceScale);
    }
}

void NiPSysGravityModifier::ResolveLinks(NiSceneStream& stream)
{
    NiPSysModifier::ResolveLinks(stream);
    // Links are handed out in the order their IDs were read, so the base class has to take its own
    // first.
    stream.NextPlainLink(m_pkGravityObject, "gravity object");
}

void NiPSysGravityModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    stream.WriteLinkIndex(m_pkGravityObject);
    stream.WriteFloats(&m_kGravityAxis.x, 3);
    stream.WriteFloat(m_fDecay);
    stream.WriteFloat(m_fStrength);
    stream.WriteU32(m_eForceType);
    stream.WriteFloat(m_fTurbulence);
    stream.WriteFloat(m_fTurbulenceScale);
}

bool NiPSysGravityModifier::IsEqual(const NiObject* other) const
{
    if (!NiPSysModifier::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysGravityModifier*>(other);
    return SameObjects(m_pkGravityObject, o->m_pkGravityObject) && m_kGravityAxis == o->m_kGravityAxis &&
           m_fDecay == o->m_fDecay && m_fStrength == o->m_fStrength && m_eForceType == o->m_eForceType &&
           m_fTurbulence == o->m_fTurbulence && m_fTurbulenceScale == o->m_fTurbulenceScale;
}

void NiPSysGravityModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    static const char* const kForceTypes[] = {"FORCE_PLANAR", "FORCE_SPHERICAL"};
    strings.Add(
        NewViewerTextString("Gravity Object", m_pkGravityObject ? m_pkGravityObject->GetName() : "None"));
    strings.Add(m_kGravityAxis.ViewerString("Gravity Axis"));
    strings.Add(NewViewerFloatString("Decay", m_fDecay));
    strings.Add(NewViewerFloatString("Strength", m_fStrength));
    // The bound keeps an unknown type from indexing past the two names.
    strings.Add(NewViewerTextString("Force Type", m_eForceType < 2 ? kForceTypes[m_eForceType] : "Unknown"));
    strings.Add(NewViewerFloatString("Turbulence", m_fTurbulence));
    strings.Add(NewViewerFloatString("TurbulenceScale", m_fTurbulenceScale));
}
