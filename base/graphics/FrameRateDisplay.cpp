#include "base/graphics/FrameRateDisplay.h"
