#include "engine/main/NiPlacement.h"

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
    result.m_kTranslate = m_kTranslate + (m_kRotate * other.m_kTranslate) * m_fScale;
    return result;
}
