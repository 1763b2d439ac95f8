#pragma once
// Plane of the points p with normal . p = constant; the normal is of unit length.
#include "engine/main/NiPoint3.h"

class NiPlaneEq
{
public:
    NiPoint3 m_kNormal;
    float m_fConstant = 0.0f;

    NiPlaneEq() = default;
    // The plane through point with the given normal.
    NiPlaneEq(const NiPoint3& normal, const NiPoint3& point);
    // The plane through three points, normal (p1 - p0) x (p2 - p1) made unit.
    NiPlaneEq(const NiPoint3& p0, const NiPoint3& p1, const NiPoint3& p2);

    // Normal (3 floats), constant (1): the form of a bounding sphere.
    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream) const;
    // "(nx,ny,nz), c"; the label is not printed.
    char* ViewerString(const char* label) const;
};
