#include "base/graphics/ScenePicker.h"

#include "engine/main/NiPoint3.h"

bool ScenePicker::PickPoint(const NiPoint3& origin, const NiPoint3& direction, NiPoint3& point) const
{
    // A ray too close to level would meet the plane far beyond the scene.
    if (!(direction.z < -0.01f))
    {
        point = NiPoint3(0.0f, 0.0f, 0.0f);
        return false;
    }
    const float along = -origin.z / direction.z;
    point = NiPoint3(origin.x + along * direction.x, origin.y + along * direction.y, 0.0f);
    return true;
}
