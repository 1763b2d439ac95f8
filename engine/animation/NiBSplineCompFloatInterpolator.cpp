#include "engine/animation/NiBSplineCompFloatInterpolator.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineCompFloatInterpolator, NiBSplineFloatInterpolator)

void NiBSplineCompFloatInterpolator::GetChannelRange(std::uint16_t, float& offset, float& halfRange) const
{
    offset = m_fOffset;
    halfRange = m_fHalfRange;
}

void NiBSplineCompFloatInterpolator::SetChannelRange(float offset, float halfRange)
{
    m_fOffset = offset;
    m_fHalfRange = halfRange;
}

NiObject* NiBSplineCompFloatInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineCompFloatInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineCompFloatInterpolator::CopyMembers(NiBSplineCompFloatInterpolator* clone, NiCloneContext& context)
{
    NiBSplineFloatInterpolator::CopyMembers(clone, context);
    clone->m_fOffset = m_fOffset;
    clone->m_fHalfRange = m_fHalfRange;
}

void NiBSplineCompFloatInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineFloatInterpolator::LoadBinary(stream);
    stream.ReadFloat(m_fOffset);
    stream.ReadFloat(m_fHalfRange);
}

void NiBSplineCompFloatInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineFloatInterpolator::SaveBinary(stream);
    stream.WriteFloat(m_fOffset);
    stream.WriteFloat(m_fHalfRange);
}

bool NiBSplineCompFloatInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiBSplineFloatInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBSplineCompFloatInterpolator*>(other);
    return m_fOffset == o->m_fOffset && m_fHalfRange == o->m_fHalfRange;
}

void NiBSplineCompFloatInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineFloatInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineCompFloatInterpolator"));
}
