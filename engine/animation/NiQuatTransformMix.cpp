/*
 * Gathers weighted transforms through Add and Lose, then turns the sums into one transform in
 * Finish. Finish divides by 1 minus the lost weight, so the weights given to Add and Lose must
 * total 1.
 */
#include "engine/animation/NiQuatTransformMix.h"

NiQuatTransformMix::NiQuatTransformMix()
    : m_kTranslate(0.0f, 0.0f, 0.0f), m_kRotate(0.0f, 0.0f, 0.0f, 0.0f), m_fScale(0.0f), m_fTranslateLost(0.0f),
      m_fScaleLost(0.0f), m_bTranslate(false), m_bRotate(false), m_bScale(false)
{
}

void NiQuatTransformMix::Add(const NiQuatTransform& value, float weight)
{
    if (value.IsTranslateValid())
    {
        m_kTranslate += value.GetTranslate() * weight;
        m_bTranslate = true;
    }
    else
    {
        m_fTranslateLost += weight;
    }
    if (value.IsRotateValid())
    {
        NiRotQuat rotate = value.GetRotate();
        // A quaternion and its negative are the same rotation. The sign is matched to the running
        // sum so that the two do not cancel out.
        if (m_bRotate && NiRotQuat::Dot(rotate, m_kRotate) < 0.0f)
            rotate = -rotate;
        m_kRotate = m_kRotate + rotate * weight;
        m_bRotate = true;
    }
    if (value.IsScaleValid())
    {
        m_fScale += value.GetScale() * weight;
        m_bScale = true;
    }
    else
    {
        m_fScaleLost += weight;
    }
}

// Rotations need no tally, since normalising makes up for the missing weight.
void NiQuatTransformMix::Lose(float weight)
{
    m_fTranslateLost += weight;
    m_fScaleLost += weight;
}

bool NiQuatTransformMix::Finish(NiQuatTransform& result) const
{
    result.MakeInvalid();
    if (m_bTranslate)
        result.SetTranslate(m_kTranslate / (1.0f - m_fTranslateLost));
    if (m_bRotate)
    {
        NiRotQuat rotate = m_kRotate;
        rotate.Normalize();
        result.SetRotate(rotate);
    }
    // Scale 2 at weight 0.25 with 0.75 lost gives 0.5 / 0.25 = 2.
    if (m_bScale)
        result.SetScale(m_fScale / (1.0f - m_fScaleLost));
    return m_bTranslate || m_bRotate || m_bScale;
}
