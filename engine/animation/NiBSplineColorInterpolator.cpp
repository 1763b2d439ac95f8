#include "engine/animation/NiBSplineColorInterpolator.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineColorInterpolator, NiBSplineInterpolator)

bool NiBSplineColorInterpolator::EvaluateColor(float time, NiObject*, NiColorA& value)
{
    if (time != m_fCachedTime)
    {
        float v[4];
        if (EvaluateChannel(0, ParameterAt(time), v))
            m_kColorAValue = NiColorA(v[0], v[1], v[2], v[3]);
        m_fCachedTime = time;
    }
    value = m_kColorAValue;
    return true;
}

void NiBSplineColorInterpolator::SetControlPointHandle(std::uint32_t handle, std::uint16_t channel)
{
    if (channel == 0)
        m_kColorACPHandle = handle;
}

NiObject* NiBSplineColorInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineColorInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineColorInterpolator::CopyMembers(NiBSplineColorInterpolator* clone, NiCloneContext& context)
{
    NiBSplineInterpolator::CopyMembers(clone, context);
    clone->m_kColorAValue = m_kColorAValue;
    clone->m_kColorACPHandle = m_kColorACPHandle;
}

void NiBSplineColorInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::LoadBinary(stream);
    m_kColorAValue.LoadBinary(stream);
    stream.ReadU32(m_kColorACPHandle);
}

void NiBSplineColorInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::SaveBinary(stream);
    m_kColorAValue.SaveBinary(stream);
    stream.WriteU32(m_kColorACPHandle);
}

bool NiBSplineColorInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiBSplineInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBSplineColorInterpolator*>(other);
    return m_kColorAValue == o->m_kColorAValue && m_kColorACPHandle == o->m_kColorACPHandle;
}

void NiBSplineColorInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineColorInterpolator"));
    strings.Add(m_kColorAValue.ViewerString("m_kColorAValue"));
    strings.Add(NewViewerUIntString("m_kColorACPHandle", m_kColorACPHandle));
}
