/*
 * Evaluates translation, rotation and scale as three independent curves that share one time range
 * and basis. Each evaluated channel replaces its part of m_kTransformValue, while a channel
 * without a usable curve leaves its part alone, so curves and constant parts can be mixed. The
 * combined transform is handed out even when it is invalid, but the call then reports failure.
 */
#include "engine/animation/NiBSplineTransformInterpolator.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineTransformInterpolator, NiBSplineInterpolator)

NiBSplineTransformInterpolator::NiBSplineTransformInterpolator(const NiQuatTransform& value)
    : m_kTransformValue(value)
{
}

bool NiBSplineTransformInterpolator::EvaluateTransform(float time, NiObject*, NiQuatTransform& value)
{
    if (time != m_fCachedTime)
    {
        // One parameter serves all three channels because they cover the same time range.
        const float u = ParameterAt(time);
        // Rotation needs all four entries; the buffer is reused, so each result is stored before
        // the next channel is evaluated.
        float v[4];
        if (EvaluateChannel(POSITION, u, v))
            m_kTransformValue.SetTranslate(NiPoint3(v[0], v[1], v[2]));
        if (EvaluateChannel(ROTATION, u, v))
        {
            NiRotQuat rotation(v[0], v[1], v[2], v[3]);
            // A weighted sum of unit quaternions is in general shorter than 1: half of (1, 0, 0,
            // 0) plus half of (0, 1, 0, 0) has length about 0.71.
            rotation.Normalize();
            m_kTransformValue.SetRotate(rotation);
        }
        if (EvaluateChannel(SCALE, u, v))
            m_kTransformValue.SetScale(v[0]);
    }
    value = m_kTransformValue;
    // The time is remembered only for a valid transform, so a failed evaluation is tried again
    // even at the same time.
    if (m_kTransformValue.IsTransformInvalid())
        return false;
    m_fCachedTime = time;
    return true;
}

std::uint32_t NiBSplineTransformInterpolator::ChannelDimension(std::uint16_t channel) const
{
    switch (channel)
    {
    case POSITION:
        return 3;
    case ROTATION:
        return 4;
    case SCALE:
        return 1;
    default:
        return 0;
    }
}

bool NiBSplineTransformInterpolator::IsChannelPoseOnly(std::uint16_t channel) const
{
    // Narrower than the base rule: a part that has neither curve nor valid value offers no pose.
    // The channel number doubles as the part number, so the Channel values must agree with
    // IsPartValid.
    return ControlPointCount(channel) == 0 && m_kTransformValue.IsPartValid(channel);
}

NiObject* NiBSplineTransformInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineTransformInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineTransformInterpolator::CopyMembers(NiBSplineTransformInterpolator* clone, NiCloneContext& context)
{
    NiBSplineInterpolator::CopyMembers(clone, context);
    clone->m_kTransformValue = m_kTransformValue;
}

void NiBSplineTransformInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::LoadBinary(stream);
    m_kTransformValue.LoadBinary(stream);
    LoadHandles(stream);
}

void NiBSplineTransformInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::SaveBinary(stream);
    m_kTransformValue.SaveBinary(stream);
    SaveHandles(stream);
}

bool NiBSplineTransformInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiBSplineInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBSplineTransformInterpolator*>(other);
    return m_kTransformValue == o->m_kTransformValue && HandlesEqual(o);
}

void NiBSplineTransformInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineTransformInterpolator"));
    m_kTransformValue.DescribeFields(strings);
    // The order follows POSITION, ROTATION, SCALE, since DescribeHandles picks labels by channel
    // number.
    static const char* const kLabels[] = {"m_kTransCPHandle", "m_kRotCPHandle", "m_kScaleCPHandle"};
    DescribeHandles(strings, kLabels);
}
