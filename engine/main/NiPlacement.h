#pragma once
// Rigid placement with uniform scale: p' = scale * (rotation * p) + translation.
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"

class NiPlacement
{
public:
    NiRotMatrix m_kRotate = NiRotMatrix::IDENTITY;
    NiPoint3 m_kTranslate;
    float m_fScale = 1.0f;

    NiPlacement() = default;
    NiPlacement(const NiRotMatrix& rotate, const NiPoint3& translate, float scale)
        : m_kRotate(rotate), m_kTranslate(translate), m_fScale(scale)
    {
    }

    void SetIdentity();
    // this * other: other's placement expressed in this one's frame.
    NiPlacement operator*(const NiPlacement& other) const;
};
