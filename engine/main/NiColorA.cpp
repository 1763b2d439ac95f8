#include "engine/main/NiColorA.h"

bool NiColorA::operator==(const NiColorA& o) const
{
    return r == o.r && g == o.g && b == o.b && a == o.a;
}
