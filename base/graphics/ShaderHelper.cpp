#include "base/graphics/ShaderHelper.h"

bool ShaderHelper::SetupShaderSystem(const STDvector<String>&)
{
    return true;
}
