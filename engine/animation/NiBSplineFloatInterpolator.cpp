/*
 * Evaluates one float curve through the base class: the base turns the time into a curve parameter
 * and evaluates channel 0, and the result overwrites m_fFloatValue, which is at once the last
 * result, the fallback for a missing curve and the value written to the record.
 */
#include "engine/animation/NiBSplineFloatInterpolator.h"

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineFloatInterpolator, NiBSplineInterpolator)

bool NiBSplineFloatInterpolator::EvaluateFloat(float time, NiObject*, float& value)
{
    if (time != m_fCachedTime)
    {
        // Sized for the largest dimension a channel may have (4); only v[0] is read here.
        float v[4];
        // On failure v is not read and the value held before stays in force.
        if (EvaluateChannel(0, ParameterAt(time), v))
            m_fFloatValue = v[0];
        // Set even when the curve was not evaluated, so a constant channel is not tried again at
        // the same time.
        m_fCachedTime = time;
    }
    value = m_fFloatValue;
    return true;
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
}

void NiBSplineFloatInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::LoadBinary(stream);
    stream.ReadFloat(m_fFloatValue);
    // The handle follows the value in the record; SaveBinary has to keep the same order.
    LoadHandles(stream);
}

void NiBSplineFloatInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBSplineInterpolator::SaveBinary(stream);
    stream.WriteFloat(m_fFloatValue);
    SaveHandles(stream);
}

bool NiBSplineFloatInterpolator::IsEqual(const NiObject* other) const
{
    return NiBSplineInterpolator::IsEqual(other) && m_fFloatValue == static_cast<const NiBSplineFloatInterpolator*>(other)->m_fFloatValue &&
           HandlesEqual(static_cast<const NiBSplineFloatInterpolator*>(other));
}

void NiBSplineFloatInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBSplineInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineFloatInterpolator"));
    strings.Add(NewViewerFloatString("m_fFloatValue", m_fFloatValue));
    static const char* const kLabels[] = {"m_kFloatCPHandle"};
    DescribeHandles(strings, kLabels);
}
