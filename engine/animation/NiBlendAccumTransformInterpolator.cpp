/*
 * Blends transform interpolators by accumulating their motion, so that looping items carry the
 * result onward instead of snapping it back. Each item slot has a state at the same index in
 * m_pkAccumArray. With one item the output is m_kAccumulatedTransform times the item's last value;
 * with several, StepMulti works out each item's movement since its last step and Combine adds the
 * weighted mix to m_kAccumulatedTransform, which is then the output itself. AddInterpolator and
 * RemoveInterpolator convert between these two meanings when the item count passes through one.
 */
#include "engine/animation/NiBlendAccumTransformInterpolator.h"

#include <cfloat>

#include "engine/animation/NiQuatTransformMix.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBlendAccumTransformInterpolator, NiBlendInterpolator)

namespace
{
// Last value, delta (two transform records) and the nine floats of the frame rotation.
constexpr std::uint64_t kStateRecordSize = 2 * 8 * 4 + 9 * 4;

// Valid in every part, so it can stand for no movement and for the start of an accumulation.
const NiQuatTransform kIdentity(NiPoint3(0.0f, 0.0f, 0.0f), NiRotQuat(1.0f, 0.0f, 0.0f, 0.0f), 1.0f);

// The translation of value turned by rotation (when it has one).
void TurnTranslation(NiQuatTransform& value, const NiRotMatrix& rotation)
{
    // A missing translation stays missing, so the mix can still tell that the item did not supply
    // one.
    if (value.IsTranslateValid())
        value.SetTranslate(rotation * value.GetTranslate());
}

NiQuatTransform Evaluated(NiInterpolator& item, float time, NiObject* target)
{
    NiQuatTransform value;
    // An interpolator may write to value and still return false. Invalidating it here lets callers
    // test the transform alone.
    if (!item.EvaluateTransform(time, target, value))
        value.MakeInvalid();
    return value;
}
} // namespace

// No item time lies below -FLT_MAX, so the first step after a reset is never mistaken for a loop.
NiBlendAccumTransformInterpolator::AccumState::AccumState()
    : m_fLastTime(-FLT_MAX), m_kFrameRotation(NiRotMatrix::IDENTITY)
{
}

void NiBlendAccumTransformInterpolator::AccumState::Reset()
{
    *this = AccumState();
}

NiBlendAccumTransformInterpolator::NiBlendAccumTransformInterpolator() : m_pkAccumArray(nullptr), m_ucReset(0) {}

NiBlendAccumTransformInterpolator::NiBlendAccumTransformInterpolator(bool managerControlled, float weightThreshold,
                                                                     std::uint8_t arraySize)
    : NiBlendInterpolator(managerControlled, weightThreshold, arraySize), m_pkAccumArray(nullptr), m_ucReset(0)
{
    // Has to follow the base constructor, which sets m_ucArraySize.
    AllocateStates();
}

NiBlendAccumTransformInterpolator::~NiBlendAccumTransformInterpolator()
{
    delete[] m_pkAccumArray;
}

void NiBlendAccumTransformInterpolator::AllocateStates()
{
    // Existing states are discarded, not carried over; GrowItemArray does its own copying for that
    // reason.
    delete[] m_pkAccumArray;
    m_pkAccumArray = m_ucArraySize ? new AccumState[m_ucArraySize] : nullptr;
}

bool NiBlendAccumTransformInterpolator::IsSupportedInterpolator(const NiInterpolator* interpolator) const
{
    return interpolator && interpolator->YieldsTransform();
}

bool NiBlendAccumTransformInterpolator::GrowItemArray()
{
    // Read before the base call, which changes m_ucArraySize; it bounds the copy from the old
    // array.
    const std::uint8_t oldSize = m_ucArraySize;
    if (!NiBlendInterpolator::GrowItemArray())
        return false;
    auto* states = new AccumState[m_ucArraySize];
    for (std::uint8_t i = 0; i < oldSize; ++i)
        states[i] = m_pkAccumArray[i];
    delete[] m_pkAccumArray;
    m_pkAccumArray = states;
    return true;
}

std::uint8_t NiBlendAccumTransformInterpolator::AddInterpolator(NiInterpolator* interpolator, float weight,
                                                                std::int8_t priority, float easeSpinner)
{
    // The base call may change m_ucSingleIdx, and the former single item is still needed below.
    const std::uint8_t formerSingle = m_ucSingleIdx;
    const std::uint8_t index = NiBlendInterpolator::AddInterpolator(interpolator, weight, priority, easeSpinner);
    if (index == INVALID_INDEX)
        return index;
    // The slot may still hold the state of an item that used it before.
    m_pkAccumArray[index].Reset();
    if (m_ucInterpCount == 1)
    {
        // Makes the next evaluation align the accumulation with the new item's current value.
        m_ucReset = 1;
    }
    else if (m_ucInterpCount == 2 && formerSingle < m_ucArraySize)
    {
        // The former single item's last value moves into the accumulation.
        AccumState& former = m_pkAccumArray[formerSingle];
        // The single-item output was accumulation times last value. Storing that product lets the
        // several-item path, which outputs the accumulation alone, go on from the same place.
        if (!m_kAccumulatedTransform.IsTransformInvalid() && !former.m_kLastValue.IsTransformInvalid())
            m_kAccumulatedTransform = m_kAccumulatedTransform * former.m_kLastValue;
        // The value has been folded in and must not count again. The reset also drops m_kDelta,
        // which held a whole cycle in single-item use but holds one step from now on.
        former.Reset();
    }
    return index;
}

NiRefPtr<NiInterpolator> NiBlendAccumTransformInterpolator::RemoveInterpolator(std::uint8_t index)
{
    if (index >= m_ucArraySize || !m_pkItems[index].m_spInterpolator)
        return nullptr;
    // This must run before the base removal, which changes the count and the single index. With no
    // items left GetAccumulatedValue returns the accumulation alone, so the last value has to be
    // part of it by then.
    if (m_ucInterpCount == 1 && index == m_ucSingleIdx)
    {
        const NiQuatTransform& last = m_pkAccumArray[index].m_kLastValue;
        if (!m_kAccumulatedTransform.IsTransformInvalid() && !last.IsTransformInvalid())
            m_kAccumulatedTransform = m_kAccumulatedTransform * last;
    }
    NiRefPtr<NiInterpolator> removed = NiBlendInterpolator::RemoveInterpolator(index);
    if (m_ucInterpCount == 1)
    {
        // The remaining item moves to the single-item form: its old step data is dropped, and the
        // next evaluation re-aligns the accumulation.
        m_ucReset = 1;
        m_pkAccumArray[m_ucSingleIdx].Reset();
    }
    return removed;
}

bool NiBlendAccumTransformInterpolator::GetAccumulatedValue(NiQuatTransform& value) const
{
    if (m_kAccumulatedTransform.IsTransformInvalid())
        return false;
    // Only in single-item form is the item's last value kept apart from the accumulation.
    if (m_ucInterpCount == 1)
        value = m_kAccumulatedTransform * m_pkAccumArray[m_ucSingleIdx].m_kLastValue;
    else
        value = m_kAccumulatedTransform;
    return true;
}

void NiBlendAccumTransformInterpolator::SpanValues(NiInterpolator& item, NiObject* target, NiQuatTransform& begin,
                                                   NiQuatTransform& end) const
{
    float beginTime = 0.0f;
    float endTime = 0.0f;
    item.GetTimeSpan(beginTime, endTime);
    begin = Evaluated(item, beginTime, target);
    end = Evaluated(item, endTime, target);
}

// Gives the rotation that takes reference's orientation to the accumulated one. If the
// accumulation is turned 90 degrees about an axis and the item 30 degrees about the same axis, the
// result is 60 degrees. A missing rotation on either side counts as identity.
NiRotMatrix NiBlendAccumTransformInterpolator::FrameRotation(const NiQuatTransform& reference) const
{
    const NiRotQuat identity(1.0f, 0.0f, 0.0f, 0.0f);
    const NiRotQuat accumulated =
        m_kAccumulatedTransform.IsRotateValid() ? m_kAccumulatedTransform.GetRotate() : identity;
    const NiRotQuat conjugate = reference.IsRotateValid() ? NiRotQuat::Conjugate(reference.GetRotate()) : identity;
    NiRotMatrix rotation;
    (accumulated * conjugate).ToRotation(rotation);
    return rotation;
}

bool NiBlendAccumTransformInterpolator::EvaluateTransform(float time, NiObject* target, NiQuatTransform& value)
{
    m_fCachedTime = time;
    if (m_ucInterpCount == 0)
        return false;
    if (m_ucInterpCount == 1)
        return EvaluateSingleItem(time, target, value);

    // Must precede the loop and Combine, since both read the normalised weights.
    NormalizeWeights();
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        const Item& item = m_pkItems[i];
        if (!item.m_spInterpolator || item.m_fNormalizedWeight == 0.0f)
            continue;
        const float itemTime = ItemTime(item, time);
        // -FLT_MAX marks an item that has no time to be evaluated at.
        if (itemTime != -FLT_MAX)
            StepMulti(i, itemTime, target);
    }
    // Runs after all steps, so every FrameRotation call in the loop sees the accumulation of the
    // previous evaluation.
    return Combine(value);
}

bool NiBlendAccumTransformInterpolator::EvaluateSingleItem(float time, NiObject* target, NiQuatTransform& value)
{
    const float itemTime = SingleTime(time);
    if (itemTime == -FLT_MAX)
    {
        value.MarkFailed();
        return false;
    }
    // Must come first: it refreshes the last value that the alignment and the output below use.
    StepSingle(m_ucSingleIdx, itemTime, target);
    const NiQuatTransform& last = m_pkAccumArray[m_ucSingleIdx].m_kLastValue;
    // Taking translation alone: with the accumulation at 10 and the item at 3, the accumulation
    // becomes 7 and the output stays 10; when the item reaches 5, the output is 12. Without an
    // earlier accumulation the output starts at identity.
    if (m_ucReset || m_kAccumulatedTransform.IsTransformInvalid())
    {
        // The accumulation starts where the item stands, so the output does not jump.
        m_kAccumulatedTransform = m_kAccumulatedTransform.IsTransformInvalid()
                                      ? last.Inverse()
                                      : m_kAccumulatedTransform * last.Inverse();
        m_ucReset = 0;
    }
    // Still invalid when the item has given no value to align with.
    if (m_kAccumulatedTransform.IsTransformInvalid())
    {
        value.MarkFailed();
        return false;
    }
    value = m_kAccumulatedTransform * last;
    return true;
}

void NiBlendAccumTransformInterpolator::StepSingle(std::uint8_t index, float time, NiObject* target)
{
    AccumState& state = m_pkAccumArray[index];
    // Nothing has moved, and the last value remains correct for the output.
    if (time == state.m_fLastTime)
        return;
    NiInterpolator& item = *m_pkItems[index].m_spInterpolator;
    // Any step back in time is treated as a loop.
    if (time < state.m_fLastTime)
    {
        // The item looped: one whole cycle of motion joins the accumulation.
        if (state.m_kDelta.IsTransformInvalid())
        {
            // The motion of a cycle is computed at the first loop and kept in m_kDelta until the
            // state is reset.
            NiQuatTransform begin;
            NiQuatTransform end;
            SpanValues(item, target, begin, end);
            // Dividing out the start keeps the output continuous. With a cycle from 1 to 5 and the
            // accumulation at 7, the output before the loop is 12; the delta is 4, the
            // accumulation becomes 11, and the restart at 1 gives 12 again.
            state.m_kDelta = end * begin.Inverse();
        }
        if (!m_kAccumulatedTransform.IsTransformInvalid())
            m_kAccumulatedTransform = m_kAccumulatedTransform * state.m_kDelta;
    }
    state.m_kLastValue = Evaluated(item, time, target);
    state.m_fLastTime = time;
}

void NiBlendAccumTransformInterpolator::StepMulti(std::uint8_t index, float time, NiObject* target)
{
    AccumState& state = m_pkAccumArray[index];
    NiInterpolator* item = m_pkItems[index].m_spInterpolator;
    if (!item || time == state.m_fLastTime)
    {
        // Combine adds m_kDelta at each evaluation, so the previous step must be cleared or it
        // would be added twice.
        state.m_kDelta = kIdentity;
        state.m_fLastTime = time;
        return;
    }
    // An item without a usable last value starts from its current one, so its first step contains
    // no movement.
    if (m_ucReset || state.m_kLastValue.IsTransformInvalid())
    {
        m_ucReset = 0;
        state.m_kLastValue = Evaluated(*item, time, target);
        // Fixed here and kept until the item loops or starts afresh, so its steps are all turned
        // by the same amount.
        state.m_kFrameRotation = FrameRotation(state.m_kLastValue);
    }
    const NiQuatTransform now = Evaluated(*item, time, target);
    if (time >= state.m_fLastTime)
    {
        state.m_kDelta = NiQuatTransform::Relative(state.m_kLastValue, now);
        // The item moves in its own frame; the turn makes its path follow the accumulated heading.
        TurnTranslation(state.m_kDelta, state.m_kFrameRotation);
    }
    else
    {
        // Looped: the rest of the cycle, then the new cycle from its start.
        NiQuatTransform begin;
        NiQuatTransform end;
        SpanValues(*item, target, begin, end);
        // For a cycle from 0 to 10 with the last value at 9 and the new one at 2, the parts are 1
        // and 2, a step of 3; a direct difference would give -7.
        NiQuatTransform delta = NiQuatTransform::Relative(state.m_kLastValue, end);
        TurnTranslation(delta, state.m_kFrameRotation);
        // The item's orientation jumps back to that of its start, so the second part needs a new
        // rotation. The first part must already have been turned by the old one.
        state.m_kFrameRotation = FrameRotation(begin);
        NiQuatTransform second = NiQuatTransform::Relative(begin, now);
        TurnTranslation(second, state.m_kFrameRotation);
        state.m_kDelta = NiQuatTransform::PartwiseSum(delta, second);
    }
    state.m_kLastValue = now;
    state.m_fLastTime = time;
}

bool NiBlendAccumTransformInterpolator::Combine(NiQuatTransform& value)
{
    bool useLastValues = false;
    if (m_kAccumulatedTransform.IsTransformInvalid())
    {
        m_kAccumulatedTransform = kIdentity;
        // The first result has no earlier output to add to, so the items' values themselves are
        // mixed instead of their steps.
        useLastValues = true;
    }
    NiQuatTransformMix mix;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        const Item& item = m_pkItems[i];
        // Empty slots and items without weight add nothing to the mix.
        if (item.m_spInterpolator && item.m_fNormalizedWeight > 0.0f)
        {
            const AccumState& state = m_pkAccumArray[i];
            mix.Add(useLastValues ? state.m_kLastValue : state.m_kDelta, item.m_fNormalizedWeight);
        }
    }
    NiQuatTransform mixed;
    if (!mix.Finish(mixed))
    {
        value.MarkFailed();
        return false;
    }
    // A part nobody moved leaves its accumulation as it is.
    NiQuatTransform step = kIdentity;
    if (mixed.IsTranslateValid())
        step.SetTranslate(mixed.GetTranslate());
    if (mixed.IsRotateValid())
        step.SetRotate(mixed.GetRotate());
    if (mixed.IsScaleValid())
        step.SetScale(mixed.GetScale());
    // StepMulti has already turned the translations, so the step is added part by part and not
    // multiplied on as in the single-item form.
    m_kAccumulatedTransform = NiQuatTransform::PartwiseSum(m_kAccumulatedTransform, step);
    value = m_kAccumulatedTransform;
    return !m_kAccumulatedTransform.IsTransformInvalid();
}

NiObject* NiBlendAccumTransformInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiBlendAccumTransformInterpolator;
    CopyMembers(clone, context);
    // CopyMembers has to come first, because the allocation uses the clone's array size.
    clone->AllocateStates();
    // Copying the states lets the clone continue the motion from the same point.
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
        clone->m_pkAccumArray[i] = m_pkAccumArray[i];
    clone->m_kAccumulatedTransform = m_kAccumulatedTransform;
    clone->m_ucReset = m_ucReset;
    return clone;
}

void NiBlendAccumTransformInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::LoadBinary(stream);
    // The record holds neither the last times nor m_ucReset. Fresh states start at -FLT_MAX, so
    // the first step after loading counts as forward.
    AllocateStates();
    // One state takes 2 x 8 x 4 + 9 x 4 = 100 bytes, so four items need 400. If the check fails,
    // the fresh states stay and the accumulation is not read.
    if (!stream.CheckCount(m_ucArraySize, kStateRecordSize))
        return;
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        AccumState& state = m_pkAccumArray[i];
        state.m_kLastValue.LoadBinary(stream);
        state.m_kDelta.LoadBinary(stream);
        state.m_kFrameRotation.LoadBinary(stream);
    }
    m_kAccumulatedTransform.LoadBinary(stream);
}

void NiBlendAccumTransformInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiBlendInterpolator::SaveBinary(stream);
    // One record per slot, empty ones included, because loading reads m_ucArraySize of them.
    for (std::uint8_t i = 0; i < m_ucArraySize; ++i)
    {
        AccumState& state = m_pkAccumArray[i];
        state.m_kLastValue.SaveBinary(stream);
        state.m_kDelta.SaveBinary(stream);
        state.m_kFrameRotation.SaveBinary(stream);
    }
    m_kAccumulatedTransform.SaveBinary(stream);
}

bool NiBlendAccumTransformInterpolator::IsEqual(const NiObject* other) const
{
    // The states of the items are not compared, only the accumulation and what the base covers.
    return NiBlendInterpolator::IsEqual(other) &&
           m_kAccumulatedTransform ==
               static_cast<const NiBlendAccumTransformInterpolator*>(other)->m_kAccumulatedTransform;
}

void NiBlendAccumTransformInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiBlendInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBlendAccumTransformInterpolator"));
    m_kAccumulatedTransform.DescribeFields(strings);
}
