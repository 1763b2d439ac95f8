#include "base/graphics/PostProcess.h"
