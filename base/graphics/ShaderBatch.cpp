#include "base/graphics/ShaderBatch.h"
