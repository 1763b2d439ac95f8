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
        const float u = ParameterAt(time);
        float v[4];
        if (EvaluateChannel(POSITION, u, v))
            m_kTransformValue.SetTranslate(NiPoint3(v[0], v[1], v[2]));
        if (EvaluateChannel(ROTATION, u, v))
        {
            NiRotQuat rotation(v[0], v[1], v[2], v[3]);
            rotation.Normalize();
            m_kTransformValue.SetRotate(rotation);
        }
        if (EvaluateChannel(SCALE, u, v))
            m_kTransformValue.SetScale(v[0]);
    }
    value = m_kTransformValue;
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
    if (ControlPointCount(channel) != 0)
        return false;
    switch (channel)
    {
    case POSITION:
        return m_kTransformValue.IsTranslateValid();
    case ROTATION:
        return m_kTransformValue.IsRotateValid();
    case SCALE:
        return m_kTransformValue.IsScaleValid();
    default:
        return false;
    }
}

std::uint32_t NiBSplineTransformInterpolator::GetControlPointHandle(std::uint16_t channel) const
{
    switch (channel)
    {
    case POSITION:
        return m_kTransCPHandle;
    case ROTATION:
        return m_kRotCPHandle;
    case SCALE:
        return m_kScaleCPHandle;
    default:
        return kInvalidHandle;
    }
}

void NiBSplineTransformInterpolator::SetControlPointHandle(std::uint32_t handle, std::uint16_t channel)
{
    if (channel == POSITION)
        m_kTransCPHandle = handle;
    else if (channel == ROTATION)
        m_kRotCPHandle = handle;
    else if (channel == SCALE)
        m_kScaleCPHandle = handle;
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
    clone->m_kTransCPHandle = m_kTransCPHandle;
    clone->m_kRotCPHandle = m_kRotCPHandle;
    clone->m_kScaleCPHandle = m_kScaleCPHandle;
}

void NiBSplineTransformInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::LoadBinary(stream);
    m_kTransformValue.LoadBinary(stream);
    stream.ReadU32(m_kTransCPHandle);
    stream.ReadU32(m_kRotCPHandle);
    stream.ReadU32(m_kScaleCPHandle);
}

void NiBSplineTransformInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::SaveBinary(stream);
    m_kTransformValue.SaveBinary(stream);
    stream.WriteU32(m_kTransCPHandle);
    stream.WriteU32(m_kRotCPHandle);
    stream.WriteU32(m_kScaleCPHandle);
}

bool NiBSplineTransformInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiBSplineInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBSplineTransformInterpolator*>(other);
    return m_kTransformValue == o->m_kTransformValue && m_kTransCPHandle == o->m_kTransCPHandle &&
           m_kRotCPHandle == o->m_kRotCPHandle && m_kScaleCPHandle == o->m_kScaleCPHandle;
}

void NiBSplineTransformInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineTransformInterpolator"));
    m_kTransformValue.DescribeFields(strings);
    strings.Add(NewViewerUIntString("m_kTransCPHandle", m_kTransCPHandle));
    strings.Add(NewViewerUIntString("m_kRotCPHandle", m_kRotCPHandle));
    strings.Add(NewViewerUIntString("m_kScaleCPHandle", m_kScaleCPHandle));
}
