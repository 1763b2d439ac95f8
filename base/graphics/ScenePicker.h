#pragma once
// Finds the ground point under a ray. Until the ground scene comes it has no ray picker and
// the ground is the plane z = 0.
#include "base/utils/Types.h"

class NiPoint3;

class ScenePicker
{
public:
    // Destroys its ray picker.
    void ReleasePicker() {}
    // Where the ray meets the ground; false and (0, 0, 0) for a ray that does not point down.
    bool PickPoint(const NiPoint3& origin, const NiPoint3& direction, NiPoint3& point) const;
};
