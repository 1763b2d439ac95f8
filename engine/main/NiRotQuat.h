#pragma once
// Rotation quaternion (w is the scalar part): (cos(a/2), sin(a/2) axis) turns by a
// about the unit axis.
class NiPoint3;
class NiRotMatrix;
class NiSceneStream;

class NiRotQuat
{
public:
    float w = 1.0f;
    float x = 0.0f;
    float y = 0.0f;
    float z = 0.0f;

    constexpr NiRotQuat() = default;
    constexpr NiRotQuat(float fW, float fX, float fY, float fZ) : w(fW), x(fX), y(fY), z(fZ) {}

    NiRotQuat operator+(const NiRotQuat& o) const { return NiRotQuat(w + o.w, x + o.x, y + o.y, z + o.z); }
    NiRotQuat operator-(const NiRotQuat& o) const { return NiRotQuat(w - o.w, x - o.x, y - o.y, z - o.z); }
    NiRotQuat operator-() const { return NiRotQuat(-w, -x, -y, -z); }
    NiRotQuat operator*(float s) const { return NiRotQuat(w * s, x * s, y * s, z * s); }
    friend NiRotQuat operator*(float s, const NiRotQuat& q) { return q * s; }
    // Hamilton product this * o.
    NiRotQuat operator*(const NiRotQuat& o) const;

    bool operator==(const NiRotQuat& o) const { return w == o.w && x == o.x && y == o.y && z == o.z; }
    bool operator!=(const NiRotQuat& o) const { return !(*this == o); }

    static float Dot(const NiRotQuat& p, const NiRotQuat& q);
    // (w, -x, -y, -z): the inverse of a unit quaternion.
    static NiRotQuat Conjugate(const NiRotQuat& q);

    void FromAngleAxis(float angle, const NiPoint3& axis);
    // Angle 0 and axis 0 when the vector part is shorter than 0.001.
    void ToAngleAxis(float& angle, NiPoint3& axis) const;
    void FromRotation(const NiRotMatrix& matrix);
    // The rotation matrix of a unit quaternion.
    void ToRotation(NiRotMatrix& matrix) const;

    // Exact normalisation; a zero quaternion stays zero.
    void Normalize();
    // Cheap normalisation, close to exact for inputs near unit length.
    void FastNormalize();

    static NiRotQuat Log(const NiRotQuat& q);
    // w of the argument is ignored.
    static NiRotQuat Exp(const NiRotQuat& q);
    // Interpolation without trigonometry that does not pick the shorter arc.
    static NiRotQuat FastSlerp(float t, const NiRotQuat& p, const NiRotQuat& q);
    static NiRotQuat Squad(float t, const NiRotQuat& p, const NiRotQuat& a, const NiRotQuat& b, const NiRotQuat& q);
    // The inner control point of Squad at current.
    static NiRotQuat Intermediate(const NiRotQuat& previous, const NiRotQuat& current, const NiRotQuat& next);

    // Components with 0 < |v| <= 1e-8 become 0.
    void SnapToZero();
    // w, x, y, z; saving snaps tiny components in place first.
    void LoadBinary(NiSceneStream& stream);
    void SaveBinary(NiSceneStream& stream);
    char* ViewerString(const char* label) const;

    // The two factors of FastNormalize, made from x0 = 0.959066 and 1.000311.
    static float FastNormalizeRoot();
    static float FastNormalizeSlope();

    static const NiRotQuat IDENTITY;
};
