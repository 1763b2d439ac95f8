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
    // Rotation transposed, scale 1/s, translation (1/s) R^T (-t); the scale must not be 0.
    void Invert(NiPlacement& out) const;
    NiPoint3 Apply(const NiPoint3& p) const { return m_kRotate * p * m_fScale + m_kTranslate; }

    bool operator==(const NiPlacement& o) const;
    bool operator!=(const NiPlacement& o) const { return !(*this == o); }

    // Rotation (9 floats), translation (3), scale (1).
    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream);
};
