#include "engine/animation/NiBSplineCompPoint3Interpolator.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineCompPoint3Interpolator, NiBSplinePoint3Interpolator)

void NiBSplineCompPoint3Interpolator::GetChannelRange(std::uint16_t, float& offset, float& halfRange) const
{
    offset = m_fOffset;
    halfRange = m_fHalfRange;
}

void NiBSplineCompPoint3Interpolator::SetChannelRange(float offset, float halfRange)
{
    m_fOffset = offset;
    m_fHalfRange = halfRange;
}

NiObject* NiBSplineCompPoint3Interpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplineCompPoint3Interpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplineCompPoint3Interpolator::CopyMembers(NiBSplineCompPoint3Interpolator* clone, NiCloneContext& context)
{
    NiBSplinePoint3Interpolator::CopyMembers(clone, context);
    clone->m_fOffset = m_fOffset;
    clone->m_fHalfRange = m_fHalfRange;
}

void NiBSplineCompPoint3Interpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplinePoint3Interpolator::LoadBinary(stream);
    stream.ReadFloat(m_fOffset);
    stream.ReadFloat(m_fHalfRange);
}

void NiBSplineCompPoint3Interpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplinePoint3Interpolator::SaveBinary(stream);
    stream.WriteFloat(m_fOffset);
    stream.WriteFloat(m_fHalfRange);
}

bool NiBSplineCompPoint3Interpolator::IsEqual(const NiObject* other) const
{
    if (!NiBSplinePoint3Interpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBSplineCompPoint3Interpolator*>(other);
    return m_fOffset == o->m_fOffset && m_fHalfRange == o->m_fHalfRange;
}

void NiBSplineCompPoint3Interpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplinePoint3Interpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineCompPoint3Interpolator"));
}
