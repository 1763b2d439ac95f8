/*
 * Evaluates a single four-component colour channel and keeps the latest colour in a member that
 * also serves as the fallback value. A new time is converted to a curve parameter and evaluated
 * through the base class, while a repeated time returns the member directly. The same member is
 * cloned, compared and saved, so an evaluation changes what a later save writes.
 */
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
        // If the channel cannot be evaluated, the previous colour stays. The time is cached either
        // way, so a second call with the same time skips the attempt.
        if (EvaluateChannel(0, ParameterAt(time), v))
            m_kColorAValue = NiColorA(v[0], v[1], v[2], v[3]);
        m_fCachedTime = time;
    }
    value = m_kColorAValue;
    return true;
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
}

void NiBSplineColorInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::LoadBinary(stream);
    m_kColorAValue.LoadBinary(stream);
    // The handle follows the colour in the stream; SaveBinary must keep the same order.
    LoadHandles(stream);
}

void NiBSplineColorInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::SaveBinary(stream);
    m_kColorAValue.SaveBinary(stream);
    SaveHandles(stream);
}

bool NiBSplineColorInterpolator::IsEqual(const NiObject* other) const
{
    return NiBSplineInterpolator::IsEqual(other) && m_kColorAValue == static_cast<const NiBSplineColorInterpolator*>(other)->m_kColorAValue &&
           HandlesEqual(static_cast<const NiBSplineColorInterpolator*>(other));
}

void NiBSplineColorInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineColorInterpolator"));
    strings.Add(m_kColorAValue.ViewerString("m_kColorAValue"));
    static const char* const kLabels[] = {"m_kColorACPHandle"};
    DescribeHandles(strings, kLabels);
}
