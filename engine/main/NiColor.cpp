#include "engine/main/NiColor.h"

bool NiColor::operator==(const NiColor& o) const
{
    return r == o.r && g == o.g && b == o.b;
}
