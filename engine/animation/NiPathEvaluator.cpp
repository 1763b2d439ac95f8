/*
 * Turns a percent value into a point and an orientation on a curve of position keys. Link attaches
 * the key data and prepares what is derived from it; afterwards SamplePercent, PercentToSegment
 * and then Position or FollowRotation form the path of one evaluation. A segment k runs from key k
 * to key k + 1, with a ratio from 0 to 1 along it. For constant velocity, a table of cumulative
 * arc lengths translates travelled distance into that pair. A negative total length marks the
 * table as not yet measured.
 */
#include "engine/animation/NiPathEvaluator.h"

#include <cmath>
#include <cstring>

#include "engine/animation/NiKeyRegistry.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiSceneStream.h"

namespace
{
// Five-point Gauss-Legendre quadrature on [0, 1].
constexpr float kNodes[5] = {0.046910077f, 0.23076534f, 0.5f, 0.76923466f, 0.95308992f};
// The weights add up to 1, so the weighted sum in SegmentLength is a mean speed.
constexpr float kWeights[5] = {0.11846344f, 0.23931434f, 0.28444445f, 0.23931434f, 0.11846344f};
constexpr int kMaxNewtonSteps = 32;
} // namespace

NiPathEvaluator::NiPathEvaluator() = default;

NiPathEvaluator::~NiPathEvaluator()
{
    delete[] m_pfPathLengths;
}

void NiPathEvaluator::SetFlag(std::uint16_t mask, bool set)
{
    m_usFlags = static_cast<std::uint16_t>(set ? m_usFlags | mask : m_usFlags & ~mask);
}

void NiPathEvaluator::SetData(NiPosData* path, NiFloatData* percent)
{
    m_spPathData = path;
    m_spPercentData = percent;
}

bool NiPathEvaluator::HasKeys() const
{
    return m_spPathData && m_spPathData->GetNumKeys() > 0 && m_spPercentData &&
           m_spPercentData->GetNumKeys() > 0;
}

// The outputs are set first so that a path without data reports zero keys of a defined type. Other
// methods rely on this and test only the count.
NiAnimationKey* NiPathEvaluator::GetPathKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
{
    count = 0;
    type = PLAINKEY;
    keySize = 0;
    return m_spPathData ? m_spPathData->GetKeys(count, type, keySize) : nullptr;
}

NiAnimationKey* NiPathEvaluator::GetPercentKeys(std::uint32_t& count, NiKeyType& type, std::uint8_t& keySize) const
{
    count = 0;
    type = PLAINKEY;
    keySize = 0;
    return m_spPercentData ? m_spPercentData->GetKeys(count, type, keySize) : nullptr;
}

// Arc lengths are measured here only when constant velocity is on. Otherwise OUTDATED_MASK stays
// set and the work waits until ConstantVelocitySegment or a copy needs it.
void NiPathEvaluator::Link(NiPosData* path, NiFloatData* percent)
{
    SetData(path, percent);
    SetFlag(OUTDATED_MASK, true);
    if (HasFlag(CONSTANT_VELOCITY_MASK))
    {
        ComputeArcLengths();
        SetFlag(OUTDATED_MASK, false);
    }
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = GetPathKeys(count, type, size);
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_POINT3, type);
    // Kept as the reference for banking: FollowRotation reaches the full bank angle at this
    // curvature.
    if (keys && count > 0 && kind.m_pfnMaxCurvature)
        m_fMaxCurvature = kind.m_pfnMaxCurvature(keys, count);
}

// Length of the curve's first derivative at ratio u, that is, distance per unit of ratio. It reads
// keys k and k + 1, so k must be at most count - 2.
float NiPathEvaluator::Speed(std::uint32_t k, float u) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = GetPathKeys(count, type, size);
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_POINT3, type);
    NiPoint3 derivative;
    if (kind.m_pfnFirstDerivative)
        kind.m_pfnFirstDerivative(u, keys->GetKeyAt(k, size), keys->GetKeyAt(k + 1, size), &derivative);
    return derivative.Length();
}

// Arc length from the start of segment k to ratio u. The nodes lie on 0 to 1, so they are scaled
// by u and so is the sum: at a steady speed of 3, u = 0.5 gives 0.5 * 3 = 1.5.
float NiPathEvaluator::SegmentLength(std::uint32_t k, float u) const
{
    float sum = 0.0f;
    for (int m = 0; m < 5; ++m)
        sum = sum + kWeights[m] * Speed(k, u * kNodes[m]);
    return u * sum;
}

void NiPathEvaluator::ComputeArcLengths()
{
    // Already measured, so repeated calls cost nothing.
    if (m_fTotalLength >= 0.0f)
        return;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    GetPathKeys(count, type, size);
    // The total stays negative here, so measuring can still happen once there are keys.
    if (count == 0)
        return;
    delete[] m_pfPathLengths;
    m_pfPathLengths = new float[count];
    m_uiNumPathLengths = count;
    m_pfPathLengths[0] = 0.0f;
    // Entry k is the distance from the first key to key k. Segments of length 2, 3 and 5 give 0,
    // 2, 5, 10 and a total of 10. A single key gives one zero entry and a total of 0.
    for (std::uint32_t k = 0; k + 1 < count; ++k)
        m_pfPathLengths[k + 1] = m_pfPathLengths[k] + SegmentLength(k, 1.0f);
    m_fTotalLength = m_pfPathLengths[count - 1];
}

float NiPathEvaluator::SamplePercent(float time)
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    NiAnimationKey* keys = GetPercentKeys(count, type, size);
    // m_uiLastPercentIdx is kept between calls for the key search, which is why this method is not
    // const.
    return NiKeyRegistry::InterpolateFloatKeys(time, keys, type, count, m_uiLastPercentIdx, size);
}

void NiPathEvaluator::PercentToSegment(float percent, std::uint32_t& segment, float& ratio)
{
    segment = 0;
    ratio = 0.0f;
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    GetPathKeys(count, type, size);
    // Both helpers compute count - 2 in unsigned arithmetic, which would wrap around for fewer
    // than two keys. Segment 0 with ratio 0 is the answer for such paths.
    if (count < 2)
        return;
    if (HasFlag(CONSTANT_VELOCITY_MASK))
        ConstantVelocitySegment(percent, segment, ratio);
    else
        KeyTimeSegment(percent, segment, ratio);
}

// Here percent is a fraction of the whole length, so equal steps of percent cover equal distances
// whatever the spacing of the keys.
void NiPathEvaluator::ConstantVelocitySegment(float percent, std::uint32_t& segment, float& ratio)
{
    if (m_fTotalLength < 0.0f)
    {
        ComputeArcLengths();
        SetFlag(OUTDATED_MASK, false);
    }
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    GetPathKeys(count, type, size);
    // A table made for other keys says nothing about these.
    if (m_uiNumPathLengths != count)
        return;
    const std::uint32_t lastSegment = count - 2;
    float p = percent;
    if (p == 0.0f)
        return;
    if (p < 0.0f)
        p = std::fmod(p, 1.0f) + 1.0f;
    // Exactly 1 means the end of the path. It is handled before the wrap below, which would turn
    // it into 0 and jump to the start; 2.25 does wrap, to 0.25.
    if (p == 1.0f)
    {
        segment = m_uiLastPathIdx = lastSegment;
        ratio = 1.0f;
        return;
    }
    if (p > 1.0f)
        p = std::fmod(p, 1.0f);
    // A path of no length has nowhere to go.
    if (!(m_fTotalLength > 0.0f))
        return;
    const float distance = p * m_fTotalLength;
    std::uint32_t i = 0;
    // Finds the segment containing the distance. With the table 0, 2, 5, 10 and p = 0.4, the
    // distance is 4, which exceeds 2 but not 5, so i = 1, start = 2 and target = 2. The bound on i
    // keeps the reads of entry i + 1 inside the table.
    while (i < lastSegment && !(distance <= m_pfPathLengths[i + 1]))
        ++i;
    const float start = m_pfPathLengths[i];
    const float length = m_pfPathLengths[i + 1] - start;
    const float target = distance - start;
    // First guess, as if speed were even along the segment: 2 of 3 units gives about 0.667.
    float r = length > 0.0f ? target / length : 0.0f;
    for (int step = 0; step < kMaxNewtonSteps; ++step)
    {
        // Newton's method on arc length, whose derivative is the speed. If the guess 0.667 reaches
        // 2.3 where 2 is wanted and the speed is 3, the ratio drops by 0.3 / 3 to 0.567. The
        // negated test below also ends the loop when the error is not a number.
        const float error = SegmentLength(i, r) - target;
        if (!(std::fabs(error) > 0.0001f))
            break;
        const float speed = Speed(i, r);
        // Too slow to divide by: the step would become huge, so the current ratio is kept.
        if (speed <= 1e-6f)
            break;
        r = r - error / speed;
    }
    segment = m_uiLastPathIdx = i;
    ratio = r;
}

// Here percent is read on the scale of the path keys' own times. Values before the first key keep
// the caller's segment 0 and ratio 0; values past the last key give the end of the last segment.
void NiPathEvaluator::KeyTimeSegment(float percent, std::uint32_t& segment, float& ratio)
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = GetPathKeys(count, type, size);
    const std::uint32_t lastSegment = count - 2;
    auto timeOf = [&](std::uint32_t k) { return keys->GetKeyAt(k, size)->m_fTime; };
    if (percent <= timeOf(0))
        return;
    if (percent >= timeOf(count - 1))
    {
        segment = lastSegment;
        ratio = 1.0f;
        return;
    }
    // Starts from the segment used last, since successive calls tend to fall close together. The
    // index is checked because it may stem from a path with more keys.
    std::uint32_t i = m_uiLastPathIdx <= lastSegment ? m_uiLastPathIdx : 0;
    // Forward from the last segment, wrapping to the first once; bounded for times that
    // are not numbers.
    for (std::uint32_t steps = 0; steps < count; ++steps)
    {
        const float t0 = timeOf(i);
        if (t0 == percent || (t0 < percent && percent < timeOf(i + 1)))
            break;
        i = i < lastSegment ? i + 1 : 0;
    }
    segment = m_uiLastPathIdx = i;
    const float width = timeOf(i + 1) - timeOf(i);
    // With key times 0, 1, 3 and 4, a percent of 2.5 falls in segment 1 and gives (2.5 - 1) / (3 -
    // 1) = 0.75. Two keys at the same time have width 0 and give ratio 0 instead of a division by
    // zero.
    ratio = width != 0.0f ? (percent - timeOf(i)) / width : 0.0f;
}

NiPoint3 NiPathEvaluator::Position(std::uint32_t segment, float ratio) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    NiAnimationKey* keys = GetPathKeys(count, type, size);
    NiPoint3 position;
    if (!keys || count == 0)
        return position;
    // A single key has no partner at segment + 1, so it is evaluated on its own.
    if (count == 1)
        return NiKeyRegistry::EvaluatePoint3Keys(0.0f, keys, type, count, size);
    const NiKeyRegistry::Kind& kind = NiKeyRegistry::GetKind(KEY_POINT3, type);
    if (kind.m_pfnInterpolate)
        kind.m_pfnInterpolate(ratio, keys->GetKeyAt(segment, size), keys->GetKeyAt(segment + 1, size), &position);
    return position;
}

// Curve frame and curvature at one point. It reads keys segment and segment + 1 without checks, so
// callers must have made sure that both exist.
void NiPathEvaluator::Frame(std::uint32_t segment, float ratio, NiPoint3& tangent, NiPoint3& normal,
                            NiPoint3& binormal, float& curvature) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    const NiAnimationKey* keys = GetPathKeys(count, type, size);
    NiKeyRegistry::ComputePathFrame(ratio, keys->GetKeyAt(segment, size), keys->GetKeyAt(segment + 1, size), type,
                                    tangent, normal, binormal, curvature);
}

// Builds three axes c0, c1 and c2 from the curve, with c0 along the tangent, then assigns them to
// the columns of the matrix and finally adds banking.
NiRotMatrix NiPathEvaluator::FollowRotation(std::uint32_t segment, float ratio) const
{
    std::uint32_t count = 0;
    NiKeyType type = PLAINKEY;
    std::uint8_t size = 0;
    GetPathKeys(count, type, size);
    if (count < 2)
        return NiRotMatrix::IDENTITY;

    NiPoint3 tangent;
    NiPoint3 normal;
    NiPoint3 binormal;
    float curvature = 0.0f;
    Frame(segment, ratio, tangent, normal, binormal, curvature);
    NiPoint3 c0;
    NiPoint3 c1;
    NiPoint3 c2;
    if (!HasFlag(CURVE_NORMAL_MASK))
    {
        // Frame built against the world's z axis: a tangent along +x gives c1 = +y and c2 = +z,
        // hence no rotation.
        c0 = tangent;
        c1 = NiPoint3::UNIT_Z.UnitCross(tangent);
        c2 = tangent.Cross(c1);
    }
    else
    {
        const float s = m_fSmoothing;
        if (s != 0.0f)
        {
            const std::uint32_t lastKey = count - 1;
            const bool open = HasFlag(OPEN_CURVE_MASK);
            NiPoint3 t2;
            NiPoint3 n1;
            NiPoint3 n2;
            NiPoint3 b2;
            float k1 = 0.0f;
            float k2 = 0.0f;
            // Near a key the normal is blended with that of the neighbouring segment, so that it
            // does not jump at the joint. With s = 0.1 and ratio 0.95, f = 0.15 / 0.2 = 0.75 for
            // this segment; at ratio 1 it is 0.5.
            if (ratio >= 1.0f - s)
            {
                // A closed curve continues from its last segment into segment 0. On an open one
                // next equals lastKey there, and the test below skips the blend.
                const std::uint32_t next = (!open && segment + 1 == lastKey) ? 0 : segment + 1;
                if (next < lastKey)
                {
                    const float f = ((1.0f - ratio) + s) / (2.0f * s);
                    Frame(segment, 1.0f - s, t2, n1, b2, k1);
                    Frame(next, s, t2, n2, b2, k2);
                    normal = n1 * f + n2 * (1.0f - f);
                    normal.Normalize();
                    curvature = f * k1 + (1.0f - f) * k2;
                }
            }
            else if (ratio <= s)
            {
                // Mirror of the case above, using the segment before this one. At ratio 0 the
                // weight w is 0.5, so both sides of a key arrive at the same mixture. On an open
                // curve the first segment has end = 0 and no predecessor.
                const std::uint32_t end = (!open && segment == 0) ? lastKey : segment;
                if (end >= 1)
                {
                    const float w = (s - ratio) / (2.0f * s);
                    Frame(segment, s, t2, n1, b2, k1);
                    Frame(end - 1, 1.0f - s, t2, n2, b2, k2);
                    normal = n1 * (1.0f - w) + n2 * w;
                    normal.Normalize();
                    curvature = (1.0f - w) * k1 + w * k2;
                }
            }
            // Rebuilt from the tangent at the exact ratio, since the normal may have changed; the
            // tangents and binormals in t2 and b2 are discarded.
            binormal = tangent.Cross(normal);
        }
        c0 = tangent;
        c1 = -normal;
        c2 = -binormal;
    }
    if (HasFlag(FLIP_MASK))
    {
        // Negating two axes is a half turn about c2 and keeps the frame right-handed.
        c0 = -c0;
        c1 = -c1;
    }
    NiRotMatrix rotation;
    // m_sFollowAxis selects the local axis that points along the curve: 1 is y, 2 is z, anything
    // else x. The negated columns keep each arrangement a rotation, not a mirror image.
    if (m_sFollowAxis == 1)
        rotation.SetColumns(-c1, c0, c2);
    else if (m_sFollowAxis == 2)
        rotation.SetColumns(-c2, c1, c0);
    else
        rotation.SetColumns(c0, c1, c2);
    if (HasFlag(BANK_MASK))
    {
        float angle = static_cast<float>(m_iBankDir) * m_fMaxBankAngle;
        if (curvature < m_fMaxCurvature)
            angle = angle * ((4.0f / kNiPi) * std::atan(curvature / m_fMaxCurvature));
        NiRotMatrix bank;
        bank.SetAxisAngle(angle, tangent.x, tangent.y, tangent.z);
        rotation = bank * rotation;
    }
    return rotation;
}

void NiPathEvaluator::LoadSettings(NiSceneStream& stream)
{
    stream.ReadI32(m_iBankDir);
    stream.ReadFloat(m_fMaxBankAngle);
    stream.ReadFloat(m_fSmoothing);
    std::uint16_t axis = 0;
    stream.ReadU16(axis);
    m_sFollowAxis = static_cast<std::int16_t>(axis);
    // The path link comes first, then the percent link. ResolveLinks takes them in this order and
    // SaveSettings writes them so.
    stream.ReadLinkID();
    stream.ReadLinkID();
}

void NiPathEvaluator::ResolveLinks(NiSceneStream& stream)
{
    NiPosData* path = stream.NextLinkedObject<NiPosData>();
    NiFloatData* percent = stream.NextLinkedObject<NiFloatData>();
    Link(path, percent);
}

void NiPathEvaluator::RegisterForSave(NiSceneStream& stream)
{
    if (m_spPathData)
        m_spPathData->RegisterForSave(stream);
    if (m_spPercentData)
        m_spPercentData->RegisterForSave(stream);
}

// Arc lengths and maximum curvature are not written, as Link derives them from the keys.
void NiPathEvaluator::SaveSettings(NiSceneStream& stream) const
{
    stream.WriteI32(m_iBankDir);
    stream.WriteFloat(m_fMaxBankAngle);
    stream.WriteFloat(m_fSmoothing);
    stream.WriteU16(static_cast<std::uint16_t>(m_sFollowAxis));
    stream.WriteLinkIndex(m_spPathData);
    stream.WriteLinkIndex(m_spPercentData);
}

void NiPathEvaluator::CopyTo(NiPathEvaluator& copy, NiCloneContext& context) const
{
    copy.m_usFlags = m_usFlags;
    copy.m_fMaxBankAngle = m_fMaxBankAngle;
    copy.m_fSmoothing = m_fSmoothing;
    copy.m_sFollowAxis = m_sFollowAxis;
    copy.m_fMaxCurvature = m_fMaxCurvature;
    copy.m_iBankDir = m_iBankDir;
    // The copy gets its own key data by cloning, and below its own table, so that each evaluator
    // can delete its table independently.
    copy.m_spPathData = m_spPathData ? static_cast<NiPosData*>(m_spPathData->MakeClone(context)) : nullptr;
    copy.m_spPercentData = m_spPercentData ? static_cast<NiFloatData*>(m_spPercentData->MakeClone(context)) : nullptr;
    delete[] copy.m_pfPathLengths;
    copy.m_pfPathLengths = nullptr;
    copy.m_uiNumPathLengths = 0;
    if (m_pfPathLengths)
    {
        copy.m_pfPathLengths = new float[m_uiNumPathLengths];
        std::memcpy(copy.m_pfPathLengths, m_pfPathLengths, std::size_t{m_uiNumPathLengths} * sizeof(float));
        copy.m_uiNumPathLengths = m_uiNumPathLengths;
    }
    // A negative total is carried over too, so an unmeasured source yields a copy that can still
    // measure itself.
    copy.m_fTotalLength = m_fTotalLength;
    if (copy.HasFlag(CONSTANT_VELOCITY_MASK) && copy.HasFlag(OUTDATED_MASK))
    {
        copy.ComputeArcLengths();
        copy.SetFlag(OUTDATED_MASK, false);
    }
}

void NiPathEvaluator::FinishClone(NiCloneContext& context)
{
    bool done = false;
    // Data already finished through another owner is not finished again.
    if (m_spPathData && !context.m_kProcessedMap.GetAt(m_spPathData, done))
        m_spPathData->FinishClone(context);
    if (m_spPercentData && !context.m_kProcessedMap.GetAt(m_spPercentData, done))
        m_spPercentData->FinishClone(context);
}

bool NiPathEvaluator::IsEqual(const NiPathEvaluator& other) const
{
    // The first half settles that both pointers are null or both are set, so the second may use
    // them freely.
    if ((m_spPathData == nullptr) != (other.m_spPathData == nullptr) ||
        (m_spPathData && !m_spPathData->IsEqual(other.m_spPathData)))
        return false;
    if ((m_spPercentData == nullptr) != (other.m_spPercentData == nullptr) ||
        (m_spPercentData && !m_spPercentData->IsEqual(other.m_spPercentData)))
        return false;
    if ((m_pfPathLengths == nullptr) != (other.m_pfPathLengths == nullptr))
        return false;
    if (m_pfPathLengths && (m_uiNumPathLengths != other.m_uiNumPathLengths ||
                            std::memcmp(m_pfPathLengths, other.m_pfPathLengths,
                                        std::size_t{m_uiNumPathLengths} * sizeof(float)) != 0))
        return false;
    // Flags are compared only within STORED_MASK; differences in other bits do not matter.
    return m_fTotalLength == other.m_fTotalLength && (m_usFlags & STORED_MASK) == (other.m_usFlags & STORED_MASK) &&
           m_iBankDir == other.m_iBankDir && m_fMaxBankAngle == other.m_fMaxBankAngle &&
           m_fSmoothing == other.m_fSmoothing && m_sFollowAxis == other.m_sFollowAxis;
}
