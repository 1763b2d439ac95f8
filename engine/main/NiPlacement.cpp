/*
 * Composes, inverts, compares and streams placements; loading and saving must keep the same field
 * order.
 */
#include "engine/main/NiPlacement.h"

#include "engine/main/NiSceneStream.h"

void NiPlacement::SetIdentity()
{
    m_kRotate.SetIdentity();
    m_kTranslate = NiPoint3::ZERO;
    m_fScale = 1.0f;
}

NiPlacement NiPlacement::operator*(const NiPlacement& other) const
{
    NiPlacement result;
    result.m_fScale = m_fScale * other.m_fScale;
    result.m_kRotate = m_kRotate * other.m_kRotate;
    // With no rotation, scale 2 and translation x = 1, another translation of x = 3 lands at 1 + 3
    // * 2 = 7.
    result.m_kTranslate = m_kTranslate + (m_kRotate * other.m_kTranslate) * m_fScale;
    return result;
}

void NiPlacement::Invert(NiPlacement& out) const
{
    out.m_kRotate = m_kRotate.Transpose();
    out.m_fScale = 1.0f / m_fScale;
    // Comes last because it uses the rotation and scale just inverted: scale 2 and x = 4 give 0.5
    // and -2.
    out.m_kTranslate = (out.m_kRotate * -m_kTranslate) * out.m_fScale;
}

bool NiPlacement::operator==(const NiPlacement& o) const
{
    // Exact float comparison, so rounding alone makes two placements differ.
    return m_kRotate == o.m_kRotate && m_kTranslate == o.m_kTranslate && m_fScale == o.m_fScale;
}

void NiPlacement::LoadBinary(NiSceneStream& stream)
{
    m_kRotate.LoadBinary(stream);
    m_kTranslate.LoadBinary(stream);
    stream.ReadFloat(m_fScale);
}

void NiPlacement::SaveBinary(NiSceneStream& stream)
{
    m_kRotate.SaveBinary(stream);
    m_kTranslate.SaveBinary(stream);
    stream.WriteFloat(m_fScale);
}
