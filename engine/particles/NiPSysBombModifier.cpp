/*
 * Adds an outward push to the velocity of each active particle within reach, for the time since
 * that particle's last update. Update takes the centre and axis from the bomb object when there is
 * one, picks a direction by symmetry and scales the push by the decay type. The object is a plain
 * pointer, so loading and cloning each need a second step, ResolveLinks and FinishClone, to point
 * it at the right object.
 */
#include "engine/particles/NiPSysBombModifier.h"

#include <cmath>

#include "engine/main/NiAVObject.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysBombModifier, NiPSysModifier)

void NiPSysBombModifier::Update(float time, NiPSysData* data)
{
    if (!data || !data->GetParticleStates() || !data->GetVertices())
        return;
    NiPoint3 centre;
    NiPoint3 axis = m_kBombAxis;
    if (m_pkBombObject)
    {
        // Positions are in the system's space, so the object's origin and axis are brought there
        // before the loop.
        const NiPlacement frame = ObjectToSystem(*m_pkBombObject);
        centre = frame.m_kTranslate;
        axis = frame.m_kRotate * m_kBombAxis;
        axis.Normalize();
    }
    NiParticleState* states = data->GetParticleStates();
    const NiPoint3* positions = data->GetVertices();
    for (std::uint16_t i = 0; i < data->GetActiveVertexCount(); ++i)
    {
        const float dt = time - states[i].m_fLastUpdate;
        // Skips particles already at this time and also a NaN step. The loop only reads the time
        // stamp and leaves it unchanged.
        if (!(dt > 0.0f))
            continue;
        const NiPoint3 diff = positions[i] - centre;
        float distance = diff.Length();
        // The cut-off uses the straight-line distance for all symmetries, since planar replaces
        // distance only later. At exactly m_fDecay a particle still passes.
        if (m_eDecayType != NONE && distance > m_fDecay)
            continue;
        NiPoint3 direction;
        switch (m_eSymmetryType)
        {
        case SPHERICAL:
            // A particle at the centre has no direction to go.
            if (distance == 0.0f)
                continue;
            direction = diff * (1.0f / distance);
            break;
        case CYLINDRICAL:
        {
            // Removes the part along the axis. With diff (3, 4, 0) and axis (1, 0, 0) this leaves
            // (0, 4, 0), so the push goes along y; the falloff still uses the full distance of 5.
            direction = diff - axis * diff.Dot(axis);
            const float length = direction.Length();
            // A particle on the axis has no outward direction, and dividing by its zero length
            // must be avoided.
            if (length == 0.0f)
                continue;
            direction = direction * (1.0f / length);
            break;
        }
        case PLANAR:
        {
            const float h = diff.Dot(axis);
            // A particle exactly on the plane counts as being on the axis side, so it is pushed as
            // well.
            direction = h >= 0.0f ? axis : -axis;
            distance = std::fabs(h);
            break;
        }
        // The type is a plain integer from the setter or the stream; an unknown value pushes
        // nothing.
        default:
            continue;
        }
        float falloff = 1.0f;
        // With a decay of 10 and a distance of 4, linear gives 0.6 and exponential about 0.67.
        // NONE keeps the full push at any distance.
        if (m_eDecayType == LINEAR)
            falloff = (m_fDecay - distance) / m_fDecay;
        else if (m_eDecayType == EXPONENTIAL)
            falloff = std::exp(-distance / m_fDecay);
        // m_fDeltaV acts as a rate: 20 with a falloff of 0.6 over 0.1 s adds 1.2 to the speed.
        states[i].m_kVelocity += direction * (falloff * m_fDeltaV * dt);
    }
}

NiObject* NiPSysBombModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysBombModifier;
    CopyMembers(clone, context);
    // Still the original's object at this point; FinishClone replaces it through the clone map.
    clone->m_pkBombObject = m_pkBombObject;
    clone->m_kBombAxis = m_kBombAxis;
    clone->m_fDecay = m_fDecay;
    clone->m_fDeltaV = m_fDeltaV;
    clone->m_eDecayType = m_eDecayType;
    clone->m_eSymmetryType = m_eSymmetryType;
    return clone;
}

void NiPSysBombModifier::FinishClone(NiCloneContext& context)
{
    NiPSysModifier::FinishClone(context);
    NiObject* copy = nullptr;
    // The map leads from this original to its clone, and the pointer is changed on the clone, not
    // here.
    if (context.m_kCloneMap.GetAt(this, copy) && copy != this)
        static_cast<NiPSysBombModifier*>(copy)->m_pkBombObject = ClonedObject(context, m_pkBombObject);
}

void NiPSysBombModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    // The result is dropped, but the read keeps the stream in step; ResolveLinks sets the pointer.
    stream.ReadLinkID();
    stream.ReadFloats(&m_kBombAxis.x, 3);
    stream.ReadFloat(m_fDecay);
    stream.ReadFloat(m_fDeltaV);
    stream.ReadU32(m_eDecayType);
    stream.ReadU32(m_eSymmetryType);
}

void NiPSysBombModifier::ResolveLinks(NiSceneStream& stream)
{
    // The base takes its links first, matching the order in which LoadBinary read them.
    NiPSysModifier::ResolveLinks(stream);
    stream.NextPlainLink(m_pkBombObject, "bomb object");
}

void NiPSysBombModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    stream.WriteLinkIndex(m_pkBombObject);
    stream.WriteFloats(&m_kBombAxis.x, 3);
    stream.WriteFloat(m_fDecay);
    stream.WriteFloat(m_fDeltaV);
    stream.WriteU32(m_eDecayType);
    stream.WriteU32(m_eSymmetryType);
}

bool NiPSysBombModifier::IsEqual(const NiObject* other) const
{
    if (!NiPSysModifier::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPSysBombModifier*>(other);
    return SameObjects(m_pkBombObject, o->m_pkBombObject) && m_kBombAxis == o->m_kBombAxis &&
           m_fDecay == o->m_fDecay && m_fDeltaV == o->m_fDeltaV && m_eDecayType == o->m_eDecayType &&
           m_eSymmetryType == o->m_eSymmetryType;
}

void NiPSysBombModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    static const char* const kDecayTypes[] = {"NONE", "LINEAR", "EXPONENTIAL"};
    static const char* const kSymmetryTypes[] = {"SPHERICAL", "CYLINDRICAL", "PLANAR"};
    strings.Add(NewViewerTextString("Bomb Object", m_pkBombObject ? m_pkBombObject->GetName() : "None"));
    strings.Add(m_kBombAxis.ViewerString("Bomb Axis"));
    strings.Add(NewViewerFloatString("Decay", m_fDecay));
    strings.Add(NewViewerFloatString("DeltaV", m_fDeltaV));
    // The range check keeps an unknown stored value from indexing past the table.
    strings.Add(NewViewerTextString("Decay Type", m_eDecayType < 3 ? kDecayTypes[m_eDecayType] : "Unknown"));
    strings.Add(NewViewerTextString("Symmetry Type",
                                    m_eSymmetryType < 3 ? kSymmetryTypes[m_eSymmetryType] : "Unknown"));
}
