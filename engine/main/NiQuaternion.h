#pragma once
// Rotation quaternion (w is the scalar part).
class NiRotMatrix;

class NiQuaternion
{
public:
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr NiQuaternion() = default;
    constexpr NiQuaternion(float fW, float fX, float fY, float fZ) : w(fW), x(fX), y(fY), z(fZ) {}

    NiQuaternion operator+(const NiQuaternion& o) const
    {
        return NiQuaternion(w + o.w, x + o.x, y + o.y, z + o.z);
    }
    NiQuaternion operator-(const NiQuaternion& o) const
    {
        return NiQuaternion(w - o.w, x - o.x, y - o.y, z - o.z);
    }
    NiQuaternion operator-() const { return NiQuaternion(-w, -x, -y, -z); }
    NiQuaternion operator*(float s) const { return NiQuaternion(w * s, x * s, y * s, z * s); }
    friend NiQuaternion operator*(float s, const NiQuaternion& q) { return q * s; }
    // Hamilton product this * o.
    NiQuaternion operator*(const NiQuaternion& o) const;

    bool operator==(const NiQuaternion& o) const { return w == o.w && x == o.x && y == o.y && z == o.z; }
    bool operator!=(const NiQuaternion& o) const { return !(*this == o); }

    static float Dot(const NiQuaternion& p, const NiQuaternion& q);

    // Exact normalisation (no check for zero length).
    void Normalize();
    // Cheap normalisation, close to exact for inputs near unit length.
    void FastNormalize();

    // Interpolation without trigonometry that does not pick the shorter arc.
    static NiQuaternion Slerp(float t, const NiQuaternion& p, const NiQuaternion& q);

    // The rotation matrix of a unit quaternion.
    void ToRotation(NiRotMatrix& matrix) const;

    static const NiQuaternion IDENTITY;
};
