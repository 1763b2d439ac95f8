#pragma once
// What the files of the movement step share: pi as the step computes it, the signed wrap,
// the per-animation keys of table codes, reads of optional variables that write no record
// (the step reads them every update for every actor), the object of an id and squared
// distances in whole units.
#include <cmath>

#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/utils/MathFunctions.h"
#include "game/objects/FindVariable.h"

namespace actormotion
{
inline const float kPi = 4.0f * std::atan(1.0f);
inline const float kTwoPi = 2.0f * kPi;

// Wrapped into [0, 2 pi), then into (-pi, pi].
inline float WrapSigned(float angle)
{
    WrapAngle(angle);
    if (angle > kPi)
        angle -= kTwoPi;
    return angle;
}

// The variable key of a table code; none for a code outside the table.
inline HashKey AnimKey(AnimCodes::Key key, AnimCode code)
{
    return code >= 0 && code < AnimCodes::kCount ? AnimCodes::GetKey(key, code) : HashKey();
}

// Squared whole-unit distance, exact per axis and summed in double: signed 64-bit squares
// overflow for coordinates at opposite ends of their range.
inline double SquaredDistance(const cPosition& a, const cPosition& b)
{
    return static_cast<double>(SquaredDifference(a.x, b.x)) + static_cast<double>(SquaredDifference(a.y, b.y));
}

template <class T>
T ValueOr(const GameObject& object, HashKey key, const T& fallback)
{
    const T* value = FindVariable<T>(object, key);
    return value ? *value : fallback;
}

// The live object of the id; none for 0 or an id naming nothing.
inline GameObjectPtr ObjectOfId(uint32 id)
{
    GameObjectPtr object;
    if (id != 0)
        GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

inline AnimCode Code(int32 value)
{
    return static_cast<AnimCode>(value);
}
} // namespace actormotion
