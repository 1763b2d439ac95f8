/*
 * Gives each new particle a rotation axis and turns it about that axis on every update. The axis
 * is stored in the particle's state, while the current angle is kept only inside its rotation
 * quaternion. Update measures elapsed time from m_fLastUpdate without renewing it, so it has to
 * run before the modifier that stamps the new time.
 */
#include "engine/particles/NiPSysRotationModifier.h"

#include <cmath>

#include "engine/main/NiRandom.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticleState.h"

NI_IMPLEMENT_CLASS_INFO(NiPSysRotationModifier, NiPSysModifier)

void NiPSysRotationModifier::InitializeNewParticle(NiPSysData* data, std::uint16_t index)
{
    if (!data || !data->GetRotations() || !data->GetParticleStates())
        return;
    NiParticleState& state = data->GetParticleStates()[index];
    if (m_bRandomInitialAxis)
    {
        // Spherical coordinates: z is the cosine of a random polar angle and w the matching sine,
        // so the axis has unit length. A first draw of 0.5 gives z = 0 and w = 1, an axis in the
        // XY plane.
        const float z = std::cos(NiRandom::Unit() * 3.1415927f);
        const float w = std::sqrt(1.0f - z * z);
        const float a = NiRandom::Unit() * 6.2831855f;
        state.m_kRotationAxis = NiPoint3(std::cos(a) * w, std::sin(a) * w, z);
    }
    else
    {
        state.m_kRotationAxis = m_kInitialAxis;
    }
    // Starts at angle zero, from which no axis could be recovered; hence the separate copy in the
    // state.
    data->GetRotations()[index].FromAngleAxis(0.0f, state.m_kRotationAxis);
}

void NiPSysRotationModifier::Update(float time, NiPSysData* data)
{
    if (!data || !data->GetRotations() || !data->GetParticleStates())
        return;
    NiRotQuat* rotations = data->GetRotations();
    const NiParticleState* states = data->GetParticleStates();
    for (std::uint16_t i = 0; i < data->GetActiveVertexCount(); ++i)
    {
        float angle = 0.0f;
        NiPoint3 axis;
        // Only the angle is used; the axis read back here is dropped in favour of the stored one.
        rotations[i].ToAngleAxis(angle, axis);
        angle += (time - states[i].m_fLastUpdate) * m_fRotationSpeed;
        // More than five full turns restarts at zero instead of being wrapped. Smaller sums lose
        // whole turns: angle 6 plus 0.5 seconds at speed 2 is 7, which becomes about 0.717.
        if (angle > 31.415927f)
            angle = 0.0f;
        // Bounded by the test above, so this ends; NaN skips it.
        while (angle > 6.2831855f)
            angle -= 6.2831855f;
        rotations[i].FromAngleAxis(angle, states[i].m_kRotationAxis);
    }
}

NiObject* NiPSysRotationModifier::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPSysRotationModifier;
    CopyMembers(clone, context);
    clone->m_fRotationSpeed = m_fRotationSpeed;
    clone->m_bRandomInitialAxis = m_bRandomInitialAxis;
    clone->m_kInitialAxis = m_kInitialAxis;
    return clone;
}

void NiPSysRotationModifier::LoadBinary(NiSceneStream& stream)
{
    NiPSysModifier::LoadBinary(stream);
    stream.ReadFloat(m_fRotationSpeed);
    m_bRandomInitialAxis = stream.ReadBool();
    stream.ReadFloats(&m_kInitialAxis.x, 3);
}

void NiPSysRotationModifier::SaveBinary(NiSceneStream& stream)
{
    NiPSysModifier::SaveBinary(stream);
    stream.WriteFloat(m_fRotationSpeed);
    stream.WriteBool(m_bRandomInitialAxis);
    stream.WriteFloats(&m_kInitialAxis.x, 3);
}

bool NiPSysRotationModifier::IsEqual(const NiObject* other) const
{
    if (!NiPSysModifier::IsEqual(other))
        return false;
    // Valid only because the base comparison has already turned away other classes.
    const auto* o = static_cast<const NiPSysRotationModifier*>(other);
    return m_fRotationSpeed == o->m_fRotationSpeed && m_bRandomInitialAxis == o->m_bRandomInitialAxis &&
           m_kInitialAxis == o->m_kInitialAxis;
}

void NiPSysRotationModifier::DescribeFields(NiViewerStringArray& strings) const
{
    NiPSysModifier::DescribeFields(strings);
    strings.Add(NewViewerFloatString("Rotation Speed", m_fRotationSpeed));
    strings.Add(NewViewerBoolString("Random Initial Axis", m_bRandomInitialAxis));
    strings.Add(m_kInitialAxis.ViewerString("Initial Axis"));
}
