/*
 * Evaluates a transform by sending a time through the percent keys to a distance along the curve,
 * then to a segment and a ratio in it, which give the position and, when following, the rotation.
 * The path evaluator does the curve work and holds the settings and key data. The last position
 * and rotation are kept here, so a second request for the same time skips the curve. Span queries
 * and edits concern the percent keys, because the times of the path keys are the curve's
 * parameter. Loading, linking, saving and cloning run the base class step first, then the
 * evaluator's.
 */
#include "engine/animation/NiPathInterpolator.h"

#include <cfloat>

#include "engine/animation/NiQuatTransform.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerString.h"
#include "engine/main/NiViewerStringArray.h"

NI_IMPLEMENT_CLASS_INFO(NiPathInterpolator, NiKeyBasedInterpolator)

namespace
{
// Marks a position that has not been evaluated; the test against it is exact, so the value must be
// stored unchanged.
const NiPoint3 kInvalidPoint(-FLT_MAX, -FLT_MAX, -FLT_MAX);
const NiRotQuat kInvalidRotation(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
} // namespace

NiPathInterpolator::NiPathInterpolator() : m_kRotation(kInvalidRotation), m_kPosition(kInvalidPoint) {}

NiPathInterpolator::NiPathInterpolator(NiPosData* path, NiFloatData* percent) : NiPathInterpolator()
{
    // The delegated constructor has already made the cached values invalid. SetData only stores
    // the pointers, so the arc-length table keeps its default outdated flag.
    m_kPath.SetData(path, percent);
}

NiPathInterpolator::~NiPathInterpolator() = default;

bool NiPathInterpolator::EvaluateTransform(float time, NiObject*, NiQuatTransform& value)
{
    const bool follow = m_kPath.HasFlag(NiPathEvaluator::FOLLOW_MASK);
    if (time == m_fCachedTime)
    {
        // The time can match before a position was ever produced; the result is then marked as
        // failed instead of handing out the marker value.
        if (m_kPosition == kInvalidPoint)
        {
            value.MarkFailed();
            return false;
        }
        value.SetTranslate(m_kPosition);
        if (follow)
            value.SetRotate(m_kRotation);
        return true;
    }
    // Both key sets are needed. This exit leaves the cache and value untouched.
    if (!m_kPath.HasKeys())
        return false;
    std::uint32_t segment = 0;
    float ratio = 0.0f;
    // Rotation and position below share this one segment and ratio, so they belong to the same
    // point of the curve.
    m_kPath.PercentToSegment(m_kPath.SamplePercent(time), segment, ratio);
    if (follow)
    {
        m_kRotation.FromRotation(m_kPath.FollowRotation(segment, ratio));
        value.SetRotate(m_kRotation);
    }
    m_kPosition = m_kPath.Position(segment, ratio);
    value.SetTranslate(m_kPosition);
    // Stored after the results, so the cached time matches the position and rotation beside it.
    m_fCachedTime = time;
    return true;
}

void NiPathInterpolator::GetTimeSpan(float& begin, float& end) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = m_kPath.GetPercentKeys(count, type, size);
    begin = end = 0.0f;
    if (!keys || count == 0)
        return;
    begin = keys->m_fTime;
    // Keys are stepped by their stored size, which depends on the key type. Percent keys at 0, 1.5
    // and 4 give a span of 0 to 4; a single key gives begin equal to end.
    end = keys->GetKeyAt(count - 1, size)->m_fTime;
}

void NiPathInterpolator::AddSpanEndKeys(float begin, float end)
{
    if (NiFloatData* percent = m_kPath.GetPercentData())
        percent->EnsureKeysAt(begin, end);
}

NiInterpolator* NiPathInterpolator::CopyForSpan(float begin, float end)
{
    auto* copy = static_cast<NiPathInterpolator*>(Clone());
    if (NiFloatData* percent = m_kPath.GetPercentData())
        copy->m_kPath.SetPercentData(percent->CopyForRange(begin, end));
    // The replaced percent keys may be fewer, so a search index from the full list could lie past
    // their end.
    copy->m_kPath.ResetLastPercentIdx();
    return copy;
}

NiAnimationKey* NiPathInterpolator::ChannelData(std::uint16_t channel, std::uint32_t& count, NiKeyType& type,
                                               std::uint8_t& keySize) const
{
    if (channel == PATH)
        return m_kPath.GetPathKeys(count, type, keySize);
    if (channel == PERCENT)
        return m_kPath.GetPercentKeys(count, type, keySize);
    count = 0;
    type = PLAINKEY;
    keySize = 0;
    return nullptr;
}

NiKeyContent NiPathInterpolator::ChannelKeyContent(std::uint16_t channel) const
{
    return channel == PATH ? KEY_POINT3 : channel == PERCENT ? KEY_FLOAT : KEY_CONTENT_COUNT;
}

NiObject* NiPathInterpolator::MakeClone(NiCloneContext& context)
{
    auto* clone = new NiPathInterpolator;
    CopyMembers(clone, context);
    return clone;
}

void NiPathInterpolator::CopyMembers(NiPathInterpolator* clone, NiCloneContext& context)
{
    // The cached position and rotation are not copied; the clone starts with the invalid ones from
    // its constructor.
    NiKeyBasedInterpolator::CopyMembers(clone, context);
    m_kPath.CopyTo(clone->m_kPath, context);
}

void NiPathInterpolator::FinishClone(NiCloneContext& context)
{
    NiKeyBasedInterpolator::FinishClone(context);
    m_kPath.FinishClone(context);
}

void NiPathInterpolator::LoadBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::LoadBinary(stream);
    std::uint16_t flags = 0;
    stream.ReadU16(flags);
    // The flags precede the other settings in the stream, the same order SaveBinary writes.
    m_kPath.SetFlags(flags);
    m_kPath.LoadSettings(stream);
}

void NiPathInterpolator::ResolveLinks(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::ResolveLinks(stream);
    m_kPath.ResolveLinks(stream);
}

bool NiPathInterpolator::RegisterForSave(NiSceneStream& stream)
{
    if (!NiKeyBasedInterpolator::RegisterForSave(stream))
        return false;
    m_kPath.RegisterForSave(stream);
    return true;
}

void NiPathInterpolator::SaveBinary(NiSceneStream& stream)
{
    NiKeyBasedInterpolator::SaveBinary(stream);
    stream.WriteU16(m_kPath.GetFlags());
    m_kPath.SaveSettings(stream);
}

bool NiPathInterpolator::IsEqual(const NiObject* other) const
{
    // The base comparison runs first, and the cast relies on it to reject objects of another
    // class. Cached results do not take part.
    return NiKeyBasedInterpolator::IsEqual(other) && m_kPath.IsEqual(static_cast<const NiPathInterpolator*>(other)->m_kPath);
}

void NiPathInterpolator::DescribeFields(NiViewerStringArray& strings) const
{
    NiKeyBasedInterpolator::DescribeFields(strings);
    strings.Add(NewViewerTitleString("NiPathInterpolator"));
}
