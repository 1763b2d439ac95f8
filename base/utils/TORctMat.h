#pragma once
// Rectangle turned about the vertical axis by an angle. The plain (x, y) test stays the
// axis-aligned one; the point test applies the rotation.
#include "base/utils/TORct.h"
#include "engine/main/NiRotMatrix.h"

class TORctMat : public TORct
{
public:
    TORctMat() = default;
    TORctMat(float centerX, float centerY, float angle, float halfWidth, float halfHeight);

    using TAARct::Contains;
    bool Contains(const NiPoint3& point) const override;
    // The rotated test with matrix in place of the rectangle's own rotation.
    virtual bool ContainsRotated(float x, float y, const NiRotMatrix& matrix) const;

    float GetAngle() const { return m_fAngle; }
    const NiRotMatrix& GetRotation() const { return m_kRotation; }

private:
    float m_fAngle = 0.0f;
    NiRotMatrix m_kRotation = NiRotMatrix::IDENTITY;
};
