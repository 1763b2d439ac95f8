/*
 * Yields a point either from position keys or from one stored value. That stored value is both the
 * constant pose and the place evaluation keeps its result, with an invalid marker for no value.
 * The shared key handling lives in the base class, which is given the point-specific parts: the
 * key content, the data class, the interpolation function and the key member to fold.
 */
#include "engine/animation/NiPoint3Interpolator.h"

#include "engine/animation/NiInvalidValues.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPoint3Interpolator, NiKeyBasedInterpolator)

NiPoint3Interpolator::NiPoint3Interpolator() : NiPoint3Interpolator(static_cast<NiPosData*>(nullptr)) {}

NiPoint3Interpolator::NiPoint3Interpolator(NiPosData* data)
    : NiSingleKeyInterpolator(KEY_POINT3, NiPosData::ms_kClassInfo, data), m_kPoint3Value(kInvalidPoint3)
{
}

NiPoint3Interpolator::NiPoint3Interpolator(const NiPoint3& pose) : NiPoint3Interpolator(static_cast<NiPosData*>(nullptr))
{
    m_kPoint3Value = pose;
}

void NiPoint3Interpolator::SetConstantValue(const NiPoint3& value)
{
    // Without data the stored value is the pose; keys left in place would also stop
    // IsChannelPoseOnly from returning true.
    m_spData = nullptr;
    m_kPoint3Value = value;
}

bool NiPoint3Interpolator::EvaluatePoint3(float time, NiObject*, NiPoint3& value)
{
    return EvaluateInto(time, m_kPoint3Value, kInvalidPoint3, value, &NiKeyRegistry::InterpolatePoint3Keys);
}

void NiPoint3Interpolator::FoldConstantKeys()
{
    FoldInto(m_kPoint3Value, &NiPosKey::m_kValue);
}

bool NiPoint3Interpolator::IsChannelPoseOnly(std::uint16_t) const
{
    // A valid stored value alone proves nothing, as it may be the last result evaluated from keys;
    // the data must be absent too.
    return !m_spData && m_kPoint3Value != kInvalidPoint3;
}

NiObject* NiPoint3Interpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPoint3Interpolator;
    CopyMembers(clone, context);
    // Copied here because the base class does not know this field.
    clone->m_kPoint3Value = m_kPoint3Value;
    return clone;
}

void NiPoint3Interpolator::LoadBinary(NiSceneStream& stream)
{
    NiSingleKeyInterpolator::LoadBinary(stream);
    m_kPoint3Value.LoadBinary(stream);
    // The data link follows the value, matching the order in SaveBinary; it must be read to keep
    // the stream in step.
    stream.ReadLinkID();
}

void NiPoint3Interpolator::SaveBinary(NiSceneStream& stream)
{
    NiSingleKeyInterpolator::SaveBinary(stream);
    m_kPoint3Value.SaveBinary(stream);
    SaveDataLink(stream);
}

bool NiPoint3Interpolator::IsEqual(const NiObject* other) const
{
    // Must pass before the cast below, which assumes other is of this class.
    if (!NiSingleKeyInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiPoint3Interpolator*>(other);
    return m_kPoint3Value == o->m_kPoint3Value && DataEqual(o);
}

void NiPoint3Interpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleKeyInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPoint3Interpolator"));
    strings.Add(m_kPoint3Value.ViewerString("m_kPoint3Value"));
    strings.Add(NewViewerPointerString("m_spPoint3Data", m_spData));
}
