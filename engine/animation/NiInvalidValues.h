#pragma once
// The values that mark an interpolator's value as not computed yet (a blend with no
// valid input, a cache before the first evaluation).
#include <cfloat>

#include "engine/main/NiColorA.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotQuat.h"

inline constexpr float kInvalidFloat = -FLT_MAX;
inline constexpr NiPoint3 kInvalidPoint3 = NiPoint3(-FLT_MAX, -FLT_MAX, -FLT_MAX);
inline constexpr NiRotQuat kInvalidQuat = NiRotQuat(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);
inline constexpr NiColorA kInvalidColor = NiColorA(-FLT_MAX, -FLT_MAX, -FLT_MAX, -FLT_MAX);

// A time not set yet.
inline constexpr float kUnsetTime = -FLT_MAX;
inline constexpr bool IsTimeSet(float time)
{
    return time != kUnsetTime;
}
