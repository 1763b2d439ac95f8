#include "base/graphics/IndicationSystem.h"
