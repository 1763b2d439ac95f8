#include "base/graphics/CShaderSystem.h"

CShaderSystem* SHADERSYSTEM()
{
    return CShaderSystem::Instance();
}
