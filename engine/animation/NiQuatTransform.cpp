#include "engine/animation/NiQuatTransform.h"

NiQuatTransform::NiQuatTransform()
{
    MakeTranslateInvalid();
    MakeRotateInvalid();
    MakeScaleInvalid();
}

NiQuatTransform::NiQuatTransform(const NiPoint3& translate, const NiRotQuat& rotate, float scale)
    : m_kTranslate(translate), m_kRotate(rotate), m_fScale(scale)
{
}

void NiQuatTransform::MakeTranslateInvalid()
{
    m_kTranslate = NiPoint3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
}

void NiQuatTransform::MakeRotateInvalid()
{
    m_kRotate = NiRotQuat(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
}

bool NiQuatTransform::operator==(const NiQuatTransform& o) const
{
    return m_kTranslate == o.m_kTranslate && m_kRotate == o.m_kRotate && m_fScale == o.m_fScale;
}
