/*
 * The constructor samples both ends of the path through Update, which clamps the time, evaluates
 * the cloned source, moves the position into the frame and derives the angles from the rotation.
 * Invalid parts of a sample are handled one by one: the position falls back to the frame offset,
 * the rotation keeps its last value.
 */
#include "base/utils/PathInterpolator.h"

#include <cfloat>

#include "base/utils/MathFunctions.h"
#include "engine/animation/NiBSplineCompTransformInterpolator.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiTransformInterpolator.h"

namespace
{
NiInterpolator* CloneOf(NiInterpolator* source)
{
    return source ? static_cast<NiInterpolator*>(source->Clone()) : nullptr;
}
} // namespace

PathInterpolator::PathInterpolator(float duration, const NiRotMatrix& frameRotation,
                                   const NiPoint3& frameOffset, NiInterpolator* source)
    : m_kFrameRotation(frameRotation), m_kFrameOffset(frameOffset), m_fDuration(duration),
      m_fLastTime(-FLT_MAX)
{
    if (NiIsOfClass(NiBSplineCompTransformInterpolator::ms_kClassInfo, source) ||
        NiIsOfClass(NiTransformInterpolator::ms_kClassInfo, source))
    {
        m_spSource = CloneOf(source);
        m_bValid = m_spSource != nullptr;
    }
    if (!m_bValid)
        return;
    // The end is sampled first, so the object is left standing at time 0.
    Update(m_fDuration);
    m_kEndPosition = m_kPosition;
    m_kEndAngles = m_kAngles;
    Update(0.0f);
    m_kStartPosition = m_kPosition;
    m_kStartAngles = m_kAngles;
}

// The last time is copied along with the results, so the copy need not sample again for the same
// time.
PathInterpolator::PathInterpolator(const PathInterpolator& other)
    : NiRefObject(other), m_spSource(CloneOf(other.m_spSource)), m_bValid(other.m_bValid),
      m_kFrameRotation(other.m_kFrameRotation), m_kFrameOffset(other.m_kFrameOffset),
      m_kStartPosition(other.m_kStartPosition), m_kStartAngles(other.m_kStartAngles),
      m_kEndPosition(other.m_kEndPosition), m_kEndAngles(other.m_kEndAngles), m_fDuration(other.m_fDuration),
      m_kPosition(other.m_kPosition), m_kRotation(other.m_kRotation), m_kAngles(other.m_kAngles),
      m_fLastTime(other.m_fLastTime)
{
}

PathInterpolator::~PathInterpolator() = default;

void PathInterpolator::Update(float time)
{
    if (!m_spSource || time == m_fLastTime)
        return;
    if (time > m_fDuration)
        time = m_fDuration;
    // Negated so that NaN also becomes 0, as does a negative duration taken over above.
    if (!(time >= 0.0f))
        time = 0.0f;
    m_fLastTime = time;

    NiQuatTransform sample(NiPoint3::ZERO, NiRotQuat::IDENTITY, -FLT_MAX);
    // On failure the earlier results stay, though the time already counts as sampled.
    if (!m_spSource->EvaluateTransform(time, nullptr, sample))
        return;

    // A source without translation keys hands back the invalid marker; the position
    // is then that of the empty sample.
    const NiPoint3 translate = sample.IsTranslateValid() ? sample.GetTranslate() : NiPoint3::ZERO;
    m_kPosition = m_kFrameRotation * translate + m_kFrameOffset;

    if (sample.IsRotateValid())
    {
        m_kRotation = QuaternionToMatrix(sample.GetRotate());
        // The angles are handed over in the order z, y, x but stored by axis.
        m_kRotation.ToAnglesZYX(m_kAngles.z, m_kAngles.y, m_kAngles.x);
    }
}
