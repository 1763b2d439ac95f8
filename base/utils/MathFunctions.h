#pragma once
// Vector, angle and heading helpers of the z-up world. Headings are radians about the
// vertical axis.
#include "base/utils/Types.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotQuat.h"
#include "engine/main/NiRotMatrix.h"

class NiPlaneEq;

inline constexpr float PI = 3.14159265358979323846f;
inline constexpr float TWO_PI = 2.0f * PI;
inline constexpr float HALF_PI = 0.5f * PI;
inline constexpr float DEG_TO_RAD = PI * 0.0055555557f;
inline constexpr float RAD_TO_DEG = 180.0f / PI;

float FloatAbs(float value);
float FloatCos(float value);
// The C library's double-precision atan2, rounded to float.
float Atan2(float y, float x);

// Brings angle into [0, TWO_PI) by whole turns.
void WrapAngle(float& angle);

// Heading of the direction (x, y); 0 along +x, -HALF_PI along +y.
float HeadingOfVector(float x, float y);
// Heading from b towards a in [0, TWO_PI); equal points give 3 * HALF_PI.
float HeadingBetweenPoints(const NiPoint3& a, const NiPoint3& b);
// Mean of two angles in [0, TWO_PI), taken across 0 when they lie more than PI apart.
float MeanAngle(float a, float b);

// The square of the difference of two 32-bit coordinates, exact. Signed 64-bit squares
// overflow once the coordinates lie more than 3,037,000,499 apart.
uint64 SquaredDifference(int32 a, int32 b);

// origin + (rotation about z by angle) * offset.
NiPoint3 AddRotatedOffset(const NiPoint3& origin, float angle, const NiPoint3& offset);
// Tilt against the horizontal of the up direction after rolling about axis by angle.
float TiltAfterRoll(const NiPoint3& axis, float angle);

// Where the whole line origin + s * direction meets plane (behind origin too). False,
// with point untouched, when the line runs parallel to the plane.
bool IntersectLinePlane(const NiPoint3& direction, const NiPlaneEq& plane, NiPoint3& point,
                        const NiPoint3& origin);

NiRotMatrix QuaternionToMatrix(const NiRotQuat& q);
