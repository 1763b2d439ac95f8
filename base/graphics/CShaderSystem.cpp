#include "base/graphics/CShaderSystem.h"

void CShaderSystem::ReleaseShaders()
{
    for (uint32 i = 1; i < kShaderCount; ++i)
        m_Shaders[i] = nullptr;
}

NiShader* CShaderSystem::GetShader(uint32 value) const
{
    return value < kShaderCount ? m_Shaders[value] : nullptr;
}

CShaderSystem* SHADERSYSTEM()
{
    return CShaderSystem::Instance();
}
