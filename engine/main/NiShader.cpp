/*
 * Keeps the shader's name as a heap copy of its own, replaced by SetName and freed by the
 * destructor.
 */
#include "engine/main/NiShader.h"

#include "engine/main/NiText.h"

constinit const NiClassInfo NiShader::ms_kClassInfo("NiShader", nullptr);

NiShader::NiShader(const char* name, std::uint32_t implementation) : m_uiImplementation(implementation)
{
    SetName(name);
}

NiShader::~NiShader()
{
    delete[] m_pcName;
}

bool NiShader::SetupGeometry(NiGeometry*)
{
    return true;
}

void NiShader::SetName(const char* name)
{
    // Copied before the delete, so name may point into the current one.
    char* copy = name && *name ? NiCopyText(name) : nullptr;
    delete[] m_pcName;
    m_pcName = copy;
}
