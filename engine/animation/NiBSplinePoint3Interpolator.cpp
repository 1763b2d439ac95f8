/*
 * Evaluates one three-component curve through the base class and keeps the result in
 * m_kPoint3Value, so that this member is the answer for a repeated time, the fallback when there
 * is no curve, and the value saved between the base fields and the handle.
 */
#include "engine/animation/NiBSplinePoint3Interpolator.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplinePoint3Interpolator, NiBSplineInterpolator)

bool NiBSplinePoint3Interpolator::EvaluatePoint3(float time, NiObject*, NiPoint3& value)
{
    // The curve is evaluated only when the time differs from that of the last query.
    if (time != m_fCachedTime)
    {
        // Holds the largest channel dimension (4); the three components of this channel are read
        // from the front.
        float v[4];
        // If the channel has no usable curve, the point stays as constructed, loaded or last
        // evaluated.
        if (EvaluateChannel(0, ParameterAt(time), v))
            m_kPoint3Value = NiPoint3(v[0], v[1], v[2]);
        m_fCachedTime = time;
    }
    value = m_kPoint3Value;
    return true;
}

NiObject* NiBSplinePoint3Interpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBSplinePoint3Interpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiBSplinePoint3Interpolator::CopyMembers(NiBSplinePoint3Interpolator* clone, NiCloneContext& context)
{
    NiBSplineInterpolator::CopyMembers(clone, context);
    clone->m_kPoint3Value = m_kPoint3Value;
}

void NiBSplinePoint3Interpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::LoadBinary(stream);
    m_kPoint3Value.LoadBinary(stream);
    // Read last, matching SaveBinary; another order would take point components for a handle.
    LoadHandles(stream);
}

void NiBSplinePoint3Interpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::SaveBinary(stream);
    m_kPoint3Value.SaveBinary(stream);
    SaveHandles(stream);
}

bool NiBSplinePoint3Interpolator::IsEqual(const NiObject* other) const
{
    // The base comparison runs first, and a mismatch there ends the test before either cast is
    // reached.
    return NiBSplineInterpolator::IsEqual(other) && m_kPoint3Value == static_cast<const NiBSplinePoint3Interpolator*>(other)->m_kPoint3Value &&
           HandlesEqual(static_cast<const NiBSplinePoint3Interpolator*>(other));
}

void NiBSplinePoint3Interpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplinePoint3Interpolator"));
    strings.Add(m_kPoint3Value.ViewerString("m_kPoint3Value"));
    static const char* const kLabels[] = {"m_kPoint3CPHandle"};
    DescribeHandles(strings, kLabels);
}
