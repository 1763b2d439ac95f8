#include "engine/animation/NiBSplineFloatInterpolator.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineFloatInterpolator, NiBSplineInterpolator)

bool NiBSplineFloatInterpolator::EvaluateFloat(float time, NiObject*, float& value)
{
    if (time != m_fCachedTime)
    {
        float v[4];
        if (EvaluateChannel(0, ParameterAt(time), v))
            m_fFloatValue = v[0];
        m_fCachedTime = time;
    }
    value = m_fFloatValue;
    return true;
}

void NiBSplineFloatInterpolator::SetControlPointHandle(std::uint32_t handle, std::uint16_t channel)
{
    if (channel == 0)
        m_kFloatCPHandle = handle;
}

NiObject* NiBSplineFloatInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineFloatInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineFloatInterpolator::CopyMembers(NiBSplineFloatInterpolator* clone, NiCloneContext& context)
{
    NiBSplineInterpolator::CopyMembers(clone, context);
    clone->m_fFloatValue = m_fFloatValue;
    clone->m_kFloatCPHandle = m_kFloatCPHandle;
}

void NiBSplineFloatInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::LoadBinary(stream);
    stream.ReadFloat(m_fFloatValue);
    stream.ReadU32(m_kFloatCPHandle);
}

void NiBSplineFloatInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::SaveBinary(stream);
    stream.WriteFloat(m_fFloatValue);
    stream.WriteU32(m_kFloatCPHandle);
}

bool NiBSplineFloatInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiBSplineInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBSplineFloatInterpolator*>(other);
    return m_fFloatValue == o->m_fFloatValue && m_kFloatCPHandle == o->m_kFloatCPHandle;
}

void NiBSplineFloatInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineFloatInterpolator"));
    strings.Add(NewViewerFloatString("m_fFloatValue", m_fFloatValue));
    strings.Add(NewViewerUIntString("m_kFloatCPHandle", m_kFloatCPHandle));
}
