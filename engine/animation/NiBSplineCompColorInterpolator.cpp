#include "engine/animation/NiBSplineCompColorInterpolator.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineCompColorInterpolator, NiBSplineColorInterpolator)

void NiBSplineCompColorInterpolator::GetChannelRange(std::uint16_t, float& offset, float& halfRange) const
{
    offset = m_fOffset;
    halfRange = m_fHalfRange;
}

void NiBSplineCompColorInterpolator::SetChannelRange(float offset, float halfRange)
{
    m_fOffset = offset;
    m_fHalfRange = halfRange;
}

NiObject* NiBSplineCompColorInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineCompColorInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineCompColorInterpolator::CopyMembers(NiBSplineCompColorInterpolator* clone, NiCloneContext& context)
{
    NiBSplineColorInterpolator::CopyMembers(clone, context);
    clone->m_fOffset = m_fOffset;
    clone->m_fHalfRange = m_fHalfRange;
}

void NiBSplineCompColorInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineColorInterpolator::LoadBinary(stream);
    stream.ReadFloat(m_fOffset);
    stream.ReadFloat(m_fHalfRange);
}

void NiBSplineCompColorInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineColorInterpolator::SaveBinary(stream);
    stream.WriteFloat(m_fOffset);
    stream.WriteFloat(m_fHalfRange);
}

bool NiBSplineCompColorInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiBSplineColorInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBSplineCompColorInterpolator*>(other);
    return m_fOffset == o->m_fOffset && m_fHalfRange == o->m_fHalfRange;
}

void NiBSplineCompColorInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineColorInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineCompColorInterpolator"));
}
