/*
 * Holds what B-spline interpolators have in common: a time range, references to shared control
 * points and basis, and up to three channel slots of handle and range. Evaluation runs from
 * ParameterAt, which maps time to the curve parameter, to EvaluateChannel, which picks the float
 * or the 16-bit array. ControlPointCount is the gate for it: a count of 0 means the channel has no
 * usable curve, and the derived class then keeps its stored value. Derived classes supply the
 * channel count and dimensions and call the handle and range helpers from their own record code.
 */
#include "engine/animation/NiBSplineInterpolator.h"

#include <cfloat>

#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiBSplineInterpolator, NiInterpolator)

NiBSplineInterpolator::NiBSplineInterpolator() : m_fStartTime(FLT_MAX), m_fEndTime(-FLT_MAX)
{
    // All slots are filled, including those the kind does not use, because HandlesEqual and
    // RangesEqual compare every slot.
    for (int channel = 0; channel < kMaxChannels; ++channel)
    {
        m_auiHandles[channel] = kInvalidHandle;
        m_afRange[channel][0] = m_afRange[channel][1] = FLT_MAX;
    }
}

NiBSplineInterpolator::~NiBSplineInterpolator() = default;

void NiBSplineInterpolator::SetTimeRange(float start, float end)
{
    m_fStartTime = start;
    m_fEndTime = end;
}

std::uint32_t NiBSplineInterpolator::ControlPointCount(std::uint16_t channel) const
{
    // The virtual ChannelCount() decides which channels exist, so this also covers a derived kind
    // with fewer than three.
    if (channel >= ChannelCount() || !m_spData || !m_spBasisData)
        return 0;
    const std::uint32_t handle = GetControlPointHandle(channel);
    const std::uint32_t count = m_spBasisData->GetNumControlPoints();
    // A cubic segment needs four control points. HoldsChannel comes last because it needs a real
    // handle; it rejects a channel that would run past the end of its array.
    if (handle == kInvalidHandle || count < 4 ||
        !m_spData->HoldsChannel(handle, ChannelDimension(channel), count, IsCompact()))
        return 0;
    return count;
}

std::uint32_t NiBSplineInterpolator::ChannelDataSize(std::uint16_t channel) const
{
    // Dimension 3 with 10 control points takes 3 x 10 x 4 = 120 bytes, or 60 when compact; a
    // channel without a usable curve gives 0.
    return ChannelDimension(channel) * ControlPointCount(channel) * (IsCompact() ? 2u : 4u);
}

bool NiBSplineInterpolator::IsChannelPoseOnly(std::uint16_t channel) const
{
    return channel < ChannelCount() && ControlPointCount(channel) == 0;
}

std::uint32_t NiBSplineInterpolator::GetControlPointHandle(std::uint16_t channel) const
{
    // Two bounds: the first is what the kind has, the second what the array can hold.
    return channel < ChannelCount() && channel < kMaxChannels ? m_auiHandles[channel] : kInvalidHandle;
}

void NiBSplineInterpolator::SetControlPointHandle(std::uint32_t handle, std::uint16_t channel)
{
    // A channel out of range is ignored without notice.
    if (channel < ChannelCount() && channel < kMaxChannels)
        m_auiHandles[channel] = handle;
}

void NiBSplineInterpolator::GetChannelRange(std::uint16_t channel, float& offset, float& halfRange) const
{
    // Both outputs are written even for a channel that does not exist, so the caller never reads
    // stale values.
    offset = halfRange = FLT_MAX;
    if (channel < ChannelCount() && channel < kMaxChannels)
    {
        offset = m_afRange[channel][0];
        halfRange = m_afRange[channel][1];
    }
}

void NiBSplineInterpolator::SetChannelRange(std::uint16_t channel, float offset, float halfRange)
{
    if (channel >= ChannelCount() || channel >= kMaxChannels)
        return;
    m_afRange[channel][0] = offset;
    m_afRange[channel][1] = halfRange;
}

void NiBSplineInterpolator::LoadHandles(NiSceneStream& stream)
{
    // The slots are indexed without a second bound here, so a derived ChannelCount() must not
    // exceed kMaxChannels.
    for (std::uint16_t channel = 0; channel < ChannelCount(); ++channel)
        stream.ReadU32(m_auiHandles[channel]);
}

void NiBSplineInterpolator::SaveHandles(NiSceneStream& stream) const
{
    for (std::uint16_t channel = 0; channel < ChannelCount(); ++channel)
        stream.WriteU32(m_auiHandles[channel]);
}

bool NiBSplineInterpolator::HandlesEqual(const NiBSplineInterpolator* other) const
{
    for (int channel = 0; channel < kMaxChannels; ++channel)
        if (m_auiHandles[channel] != other->m_auiHandles[channel])
            return false;
    return true;
}

void NiBSplineInterpolator::DescribeHandles(NiViewerStringArray& strings, const char* const* labels) const
{
    // labels must hold at least ChannelCount() entries, in channel order.
    for (std::uint16_t channel = 0; channel < ChannelCount(); ++channel)
        strings.Add(NewViewerUIntString(labels[channel], m_auiHandles[channel]));
}

void NiBSplineInterpolator::LoadRanges(NiSceneStream& stream)
{
    // Each pair is read as offset, then half range.
    for (std::uint16_t channel = 0; channel < ChannelCount(); ++channel)
        stream.ReadFloats(m_afRange[channel], 2);
}

void NiBSplineInterpolator::SaveRanges(NiSceneStream& stream) const
{
    for (std::uint16_t channel = 0; channel < ChannelCount(); ++channel)
        stream.WriteFloats(m_afRange[channel], 2);
}

bool NiBSplineInterpolator::RangesEqual(const NiBSplineInterpolator* other) const
{
    for (int channel = 0; channel < kMaxChannels; ++channel)
        if (m_afRange[channel][0] != other->m_afRange[channel][0] ||
            m_afRange[channel][1] != other->m_afRange[channel][1])
            return false;
    return true;
}

void NiBSplineInterpolator::GetTimeSpan(float& begin, float& end) const
{
    // Only the exact pair set by the constructor counts as unset; callers then get an empty span
    // instead of an inverted one.
    if (m_fStartTime == FLT_MAX && m_fEndTime == -FLT_MAX)
    {
        begin = end = 0.0f;
        return;
    }
    begin = m_fStartTime;
    end = m_fEndTime;
}

NiInterpolator* NiBSplineInterpolator::CopyForSpan(float, float)
{
    return nullptr;
}

float NiBSplineInterpolator::ParameterAt(float time) const
{
    const float range = m_fEndTime - m_fStartTime;
    // With a range of 2 to 6, time 3 gives (3 - 2) / 4 = 0.25. The result is not clamped: time 8
    // gives 1.5. The comparison also catches the unset range, whose start lies above its end, and
    // keeps the division away from zero.
    return m_fEndTime > m_fStartTime ? (time - m_fStartTime) / range : 0.0f;
}

bool NiBSplineInterpolator::EvaluateChannel(std::uint16_t channel, float u, float* values) const
{
    // This check ensures that data, basis and handle are usable before the pointers below are
    // followed.
    if (ControlPointCount(channel) == 0)
        return false;
    const std::uint32_t handle = GetControlPointHandle(channel);
    const std::uint32_t dimension = ChannelDimension(channel);
    if (!IsCompact())
        return m_spData->EvaluateControlPoints(u, values, dimension, m_spBasisData, handle);
    float offset = 0.0f;
    float halfRange = 0.0f;
    // The range is needed only to decode 16-bit values: with offset 10 and half range 2, a stored
    // 32767 becomes 12 and -32767 becomes 8.
    GetChannelRange(channel, offset, halfRange);
    return m_spData->EvaluateCompactControlPoints(u, values, dimension, m_spBasisData, handle, offset, halfRange);
}

void NiBSplineInterpolator::CopyMembers(NiBSplineInterpolator* clone, NiCloneContext& context)
{
    NiInterpolator::CopyMembers(clone, context);
    clone->m_fStartTime = m_fStartTime;
    clone->m_fEndTime = m_fEndTime;
    // Only the reference is copied, so both interpolators read the same control points.
    clone->m_spData = m_spData;
    for (int channel = 0; channel < kMaxChannels; ++channel)
    {
        clone->m_auiHandles[channel] = m_auiHandles[channel];
        clone->m_afRange[channel][0] = m_afRange[channel][0];
        clone->m_afRange[channel][1] = m_afRange[channel][1];
    }
    // Going through the context lets interpolators cloned together end up with one common basis
    // instead of one each.
    clone->m_spBasisData =
        m_spBasisData ? static_cast<NiBSplineBasisData*>(m_spBasisData->CreateSharedClone(context)) : nullptr;
}

void NiBSplineInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiInterpolator::LoadBinary(stream);
    stream.ReadFloat(m_fStartTime);
    stream.ReadFloat(m_fEndTime);
    // Data comes before basis, as SaveBinary writes them.
    m_spData = stream.ReadLinkNow<NiBSplineData>();
    m_spBasisData = stream.ReadLinkNow<NiBSplineBasisData>();
}

bool NiBSplineInterpolator::RegisterForSave(NiSceneStream& stream)
{
    // When the base declines, the linked objects are not registered from here either.
    if (!NiInterpolator::RegisterForSave(stream))
        return false;
    if (m_spData)
        m_spData->RegisterForSave(stream);
    if (m_spBasisData)
        m_spBasisData->RegisterForSave(stream);
    return true;
}

void NiBSplineInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiInterpolator::SaveBinary(stream);
    stream.WriteFloat(m_fStartTime);
    stream.WriteFloat(m_fEndTime);
    stream.WriteLinkIndex(m_spData);
    stream.WriteLinkIndex(m_spBasisData);
}

bool NiBSplineInterpolator::IsEqual(const NiObject* other) const
{
    if (!NiInterpolator::IsEqual(other))
        return false;
    const auto* o = static_cast<const NiBSplineInterpolator*>(other);
    if (m_fStartTime != o->m_fStartTime || m_fEndTime != o->m_fEndTime)
        return false;
    // Both sides must have data or both lack it; only then are the contents compared.
    // NiBSplineData compares its two counts alone, so equal interpolators may still hold different
    // control points.
    if ((m_spData == nullptr) != (o->m_spData == nullptr) || (m_spData && !m_spData->IsEqual(o->m_spData)))
        return false;
    return (m_spBasisData == nullptr) == (o->m_spBasisData == nullptr) &&
           (!m_spBasisData || m_spBasisData->IsEqual(o->m_spBasisData));
}

void NiBSplineInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiBSplineInterpolator"));
    strings.Add(NewViewerFloatString("m_fStartTime", m_fStartTime));
    strings.Add(NewViewerFloatString("m_fEndTime", m_fEndTime));
    if (m_spData)
        m_spData->DescribeFields(strings);
    if (m_spBasisData)
        m_spBasisData->DescribeFields(strings);
}
