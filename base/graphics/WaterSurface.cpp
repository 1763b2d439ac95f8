#include "base/graphics/WaterSurface.h"
