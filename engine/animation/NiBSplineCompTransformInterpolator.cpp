#include "engine/animation/NiBSplineCompTransformInterpolator.h"

#include <cfloat>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineCompTransformInterpolator, NiBSplineTransformInterpolator)

NiBSplineCompTransformInterpolator::NiBSplineCompTransformInterpolator()
{
    for (auto& range : m_afRange)
        range[0] = range[1] = FLT_MAX;
}

NiBSplineCompTransformInterpolator::NiBSplineCompTransformInterpolator(const NiQuatTransform& value)
    : NiBSplineTransformInterpolator(value)
{
    for (auto& range : m_afRange)
        range[0] = range[1] = FLT_MAX;
}

void NiBSplineCompTransformInterpolator::GetChannelRange(std::uint16_t channel, float& offset,
                                                         float& halfRange) const
{
    if (channel >= 3)
    {
        NiBSplineTransformInterpolator::GetChannelRange(channel, offset, halfRange);
        return;
    }
    offset = m_afRange[channel][0];
    halfRange = m_afRange[channel][1];
}

void NiBSplineCompTransformInterpolator::SetChannelRange(std::uint16_t channel, float offset, float halfRange)
{
    if (channel >= 3)
        return;
    m_afRange[channel][0] = offset;
    m_afRange[channel][1] = halfRange;
}

NiObject* NiBSplineCompTransformInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineCompTransformInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineCompTransformInterpolator::CopyMembers(NiBSplineCompTransformInterpolator* clone,
                                                     NiCloneContext& context)
{
    NiBSplineTransformInterpolator::CopyMembers(clone, context);
    for (int i = 0; i < 3; ++i)
    {
        clone->m_afRange[i][0] = m_afRange[i][0];
        clone->m_afRange[i][1] = m_afRange[i][1];
    }
}

void NiBSplineCompTransformInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineTransformInterpolator::LoadBinary(stream);
    stream.ReadFloats(&m_afRange[0][0], 6);
}

void NiBSplineCompTransformInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineTransformInterpolator::SaveBinary(stream);
    stream.WriteFloats(&m_afRange[0][0], 6);
}

bool NiBSplineCompTransformInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiBSplineTransformInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBSplineCompTransformInterpolator*>(other);
    for (int i = 0; i < 3; ++i)
        if (m_afRange[i][0] != o->m_afRange[i][0] || m_afRange[i][1] != o->m_afRange[i][1])
            return false;
    return true;
}

void NiBSplineCompTransformInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineTransformInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineCompTransformInterpolator"));
}
