#pragma once
// Point or direction in the engine's z-up world.
class NiSceneStream;

class NiPoint3
{
public:
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr NiPoint3() = default;
    constexpr NiPoint3(float fX, float fY, float fZ) : x(fX), y(fY), z(fZ) {}

    NiPoint3 operator+(const NiPoint3& o) const { return NiPoint3(x + o.x, y + o.y, z + o.z); }
    NiPoint3 operator-(const NiPoint3& o) const { return NiPoint3(x - o.x, y - o.y, z - o.z); }
    NiPoint3 operator-() const { return NiPoint3(-x, -y, -z); }
    NiPoint3 operator*(float s) const { return NiPoint3(x * s, y * s, z * s); }
    friend NiPoint3 operator*(float s, const NiPoint3& p) { return p * s; }
    // Multiplies by the reciprocal, as the engine does.
    NiPoint3 operator/(float s) const { return *this * (1.0f / s); }

    NiPoint3& operator+=(const NiPoint3& o);
    NiPoint3& operator-=(const NiPoint3& o);
    NiPoint3& operator*=(float s);

    bool operator==(const NiPoint3& o) const { return x == o.x && y == o.y && z == o.z; }
    bool operator!=(const NiPoint3& o) const { return !(*this == o); }

    float Dot(const NiPoint3& o) const { return x * o.x + y * o.y + z * o.z; }
    NiPoint3 Cross(const NiPoint3& o) const;
    // The cross product scaled to unit length; zero when it is 1e-6 long or shorter.
    NiPoint3 UnitCross(const NiPoint3& o) const;

    float SqrLength() const { return x * x + y * y + z * z; }
    float Length() const;
    // Scales to unit length and returns the old length; a length of 1e-6 or less
    // leaves the zero vector and returns 0.
    float Normalize();

    // Three floats in field order.
    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream) const;
    // "label = (x,y,z)"; the caller deletes[] the text.
    char* ViewerString(const char* label) const;

    static const NiPoint3 ZERO;
    static const NiPoint3 UNIT_X;
    static const NiPoint3 UNIT_Y;
    static const NiPoint3 UNIT_Z;
    static const NiPoint3 UNIT_ALL;
};
