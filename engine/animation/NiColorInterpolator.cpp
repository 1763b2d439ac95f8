/*
 * Evaluates a colour from shared keys or from a constant pose, with kInvalidColor marking a pose
 * that holds nothing. Evaluation, folding of constant keys and data comparison are delegated to
 * the single-key base, which is given the pose member to work on. Setting a constant drops the
 * keys, and that is what turns a keyed interpolator into a pose-only one.
 */
#include "engine/animation/NiColorInterpolator.h"

#include "engine/animation/NiInvalidValues.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiColorInterpolator, NiKeyBasedInterpolator)

NiColorInterpolator::NiColorInterpolator() : NiColorInterpolator(static_cast<NiColorData*>(nullptr)) {}

NiColorInterpolator::NiColorInterpolator(NiColorData* data)
    : NiSingleKeyInterpolator(KEY_COLOR, NiColorData::ms_kClassInfo, data), m_kColorValue(kInvalidColor)
{
}

// The typed null selects the key data constructor, which marks the pose invalid before the body
// replaces it.
NiColorInterpolator::NiColorInterpolator(const NiColorA& pose) : NiColorInterpolator(static_cast<NiColorData*>(nullptr))
{
    m_kColorValue = pose;
}

void NiColorInterpolator::SetConstantValue(const NiColorA& value)
{
    m_spData = nullptr;
    m_kColorValue = value;
}

bool NiColorInterpolator::EvaluateColor(float time, NiObject*, NiColorA& value)
{
    // The pose member is passed along with the output, since it serves both as the constant and as
    // the last evaluated value.
    return EvaluateInto(time, m_kColorValue, kInvalidColor, value, &NiKeyRegistry::InterpolateColorKeys);
}

void NiColorInterpolator::FoldConstantKeys()
{
    FoldInto(m_kColorValue, &NiColorKey::m_kValue);
}

bool NiColorInterpolator::IsChannelPoseOnly(std::uint16_t) const
{
    // Keys rule this out even when the pose is valid, because the pose may just be the last
    // evaluated colour.
    return !m_spData && m_kColorValue != kInvalidColor;
}

NiObject* NiColorInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiColorInterpolator;
    CopyMembers(clone, context);
    // The pose is declared in this class, so it is copied here, apart from the inherited members.
    clone->m_kColorValue = m_kColorValue;
    return clone;
}

void NiColorInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiSingleKeyInterpolator::LoadBinary(stream);
    // The order must mirror SaveBinary: base fields, pose colour, then the data link.
    m_kColorValue.LoadBinary(stream);
    stream.ReadLinkID();
}

void NiColorInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiSingleKeyInterpolator::SaveBinary(stream);
    m_kColorValue.SaveBinary(stream);
    SaveDataLink(stream);
}

bool NiColorInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiSingleKeyInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiColorInterpolator*>(other);
    return m_kColorValue == o->m_kColorValue && DataEqual(o);
}

void NiColorInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiSingleKeyInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiColorInterpolator"));
    strings.Add(m_kColorValue.ViewerString("m_kColorValue"));
    strings.Add(NewViewerPointerString("m_spColorData", m_spData));
}
