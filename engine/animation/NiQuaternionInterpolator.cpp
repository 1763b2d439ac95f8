/*
 * Yields a rotation from shared key data or from a stored pose, mostly by handing the
 * quaternion-specific pieces to NiSingleKeyInterpolator. The pose member serves both cases: it is
 * the constant when there is no data, and it is passed along when keys are evaluated or folded.
 * Loading and saving keep one order: base fields, pose, data link.
 */
#include "engine/animation/NiQuaternionInterpolator.h"

#include "engine/animation/NiInvalidValues.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiQuaternionInterpolator, NiKeyBasedInterpolator)

NiQuaternionInterpolator::NiQuaternionInterpolator() : NiQuaternionInterpolator(static_cast<NiRotData*>(nullptr)) {}

NiQuaternionInterpolator::NiQuaternionInterpolator(NiRotData* data)
    : NiSingleKeyInterpolator(KEY_QUATERNION, NiRotData::ms_kClassInfo, data), m_kQuaternionValue(kInvalidQuat)
{
}

// A delegating constructor cannot initialise members as well, so the pose is assigned in the body,
// over the invalid one.
NiQuaternionInterpolator::NiQuaternionInterpolator(const NiRotQuat& pose) : NiQuaternionInterpolator(static_cast<NiRotData*>(nullptr))
{
    m_kQuaternionValue = pose;
}

void NiQuaternionInterpolator::SetConstantValue(const NiRotQuat& value)
{
    m_spData = nullptr;
    m_kQuaternionValue = value;
}

bool NiQuaternionInterpolator::EvaluateQuaternion(float time, NiObject*, NiRotQuat& value)
{
    return EvaluateInto(time, m_kQuaternionValue, kInvalidQuat, value, &NiKeyRegistry::InterpolateQuaternionKeys);
}

void NiQuaternionInterpolator::FoldConstantKeys()
{
    FoldInto(m_kQuaternionValue, &NiRotKey::m_kValue);
}

// The channel number is ignored. An interpolator with neither data nor a valid pose returns false.
bool NiQuaternionInterpolator::IsChannelPoseOnly(std::uint16_t) const
{
    return !m_spData && m_kQuaternionValue != kInvalidQuat;
}

NiObject* NiQuaternionInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiQuaternionInterpolator;
    CopyMembers(clone, context);
    clone->m_kQuaternionValue = m_kQuaternionValue;
    return clone;
}

void NiQuaternionInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiSingleKeyInterpolator::LoadBinary(stream);
    m_kQuaternionValue.LoadBinary(stream);
    // Read last to match SaveDataLink in SaveBinary; without it the stream would be out of step
    // for whatever follows.
    stream.ReadLinkID();
}

void NiQuaternionInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiSingleKeyInterpolator::SaveBinary(stream);
    m_kQuaternionValue.SaveBinary(stream);
    SaveDataLink(stream);
}

bool NiQuaternionInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiSingleKeyInterpolator::IsEqual(other))
        return false;
    // The cast depends on the base comparison above having passed first.
    const auto* o = static_cast<const NiQuaternionInterpolator*>(other);
    return m_kQuaternionValue == o->m_kQuaternionValue && DataEqual(o);
}

void NiQuaternionInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleKeyInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiQuaternionInterpolator"));
    strings.Add(m_kQuaternionValue.ViewerString("m_kQuaternionValue"));
    strings.Add(NewViewerPointerString("m_spQuaternionData", m_spData));
}
