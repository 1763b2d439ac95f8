#include "engine/main/NiUnitizeFast.h"

#include <limits>

#include "engine/main/NiMath.h"
#include "engine/main/NiPoint3.h"

void NiUnitizeFast(NiPoint3& v)
{
    if (v.x == 0.0f && v.y == 0.0f && v.z == 0.0f)
        return;
    float squared = v.SqrLength();
    // The table reads normal floats only: a square that underflows or overflows is taken
    // again from the vector scaled by a power of two, which the direction does not see.
    if (squared < std::numeric_limits<float>::min() || squared > std::numeric_limits<float>::max())
    {
        v *= squared < 1.0f ? 0x1p100f : 0x1p-70f;
        squared = v.SqrLength();
    }
    v *= 1.0f / NiTableSqrt(squared);
}
