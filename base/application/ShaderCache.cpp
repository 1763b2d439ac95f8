#include "base/application/ShaderCache.h"

#include "base/application/GraphicSettings.h"

bool BuildShaderCache(GraphicSettings&, bool, bool)
{
    return true;
}
