/*
 * Keeps the library's name as its own copy and makes no shaders itself.
 */
#include "engine/main/NiShaderLibCore.h"

#include "engine/main/NiText.h"

NiShaderLibCore::NiShaderLibCore(const char* name)
{
    SetName(name);
}

NiShaderLibCore::~NiShaderLibCore()
{
    delete[] m_pcName;
}

NiShader* NiShaderLibCore::GetShader(NiRenderer*, const char*, std::uint32_t)
{
    return nullptr;
}

void NiShaderLibCore::SetName(const char* name)
{
    // Copying first lets a caller pass the library's own GetName result.
    char* copy = name && *name ? NiCopyText(name) : nullptr;
    delete[] m_pcName;
    m_pcName = copy;
}
