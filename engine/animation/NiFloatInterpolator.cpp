/*
 * Yields a float either from shared key data or from a stored pose value, with a reserved invalid
 * number marking the absence of a pose. The base class does the evaluation, folding and data
 * handling, while the methods here supply the float member, the invalid mark and the key function.
 * Saving writes the pose and then the data link, and loading reads them in that order.
 */
#include "engine/animation/NiFloatInterpolator.h"

#include "engine/animation/NiInvalidValues.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiFloatInterpolator, NiKeyBasedInterpolator)

NiFloatInterpolator::NiFloatInterpolator() : NiFloatInterpolator(static_cast<NiFloatData*>(nullptr)) {}

// Starts with an invalid pose even when data is given; the pose constructor delegates here and
// then overwrites the mark.
NiFloatInterpolator::NiFloatInterpolator(NiFloatData* data)
    : NiSingleKeyInterpolator(KEY_FLOAT, NiFloatData::ms_kClassInfo, data), m_fFloatValue(kInvalidFloat)
{
}

NiFloatInterpolator::NiFloatInterpolator(float pose) : NiFloatInterpolator(static_cast<NiFloatData*>(nullptr))
{
    m_fFloatValue = pose;
}

void NiFloatInterpolator::SetConstantValue(float value)
{
    // Dropping the reference leaves the key data intact for other interpolators that share it.
    m_spData = nullptr;
    m_fFloatValue = value;
}

bool NiFloatInterpolator::EvaluateFloat(float time, NiObject*, float& value)
{
    // The pose member is passed along with its invalid mark, so the base can both use it and tell
    // whether it holds a value.
    return EvaluateInto(time, m_fFloatValue, kInvalidFloat, value, &NiKeyRegistry::InterpolateFloatKeys);
}

void NiFloatInterpolator::FoldConstantKeys()
{
    FoldInto(m_fFloatValue, &NiFloatKey::m_fValue);
}

bool NiFloatInterpolator::IsChannelPoseOnly(std::uint16_t) const
{
    // Passing kInvalidFloat as a pose therefore counts as having none.
    return !m_spData && m_fFloatValue != kInvalidFloat;
}

NiObject* NiFloatInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiFloatInterpolator;
    CopyMembers(clone, context);
    // The pose is a member of this class, so it is copied here after the inherited members.
    clone->m_fFloatValue = m_fFloatValue;
    return clone;
}

void NiFloatInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiSingleKeyInterpolator::LoadBinary(stream);
    stream.ReadFloat(m_fFloatValue);
    // Only the link is consumed here; the float must be read before it to match SaveBinary.
    stream.ReadLinkID();
}

void NiFloatInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiSingleKeyInterpolator::SaveBinary(stream);
    stream.WriteFloat(m_fFloatValue);
    SaveDataLink(stream);
}

bool NiFloatInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiSingleKeyInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiFloatInterpolator*>(other);
    // The poses must match exactly, and as the pose also keeps the last evaluated value, two
    // interpolators with equal keys can differ after evaluation at different times.
    return m_fFloatValue == o->m_fFloatValue && DataEqual(o);
}

void NiFloatInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleKeyInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiFloatInterpolator"));
    strings.Add(NewViewerFloatString("m_fFloatValue", m_fFloatValue));
    strings.Add(NewViewerPointerString("m_spFloatData", m_spData));
}
