#include "engine/shaders/NiD3DHLSLPixelShader.h"

#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "platform/d3d9/D3DX9.h"

void NiD3DHLSLPixelShader::ReleaseShader()
{
    NiD3DPixelProgram::ReleaseShader();
    SetConstantTable(nullptr);
}

bool NiD3DHLSLPixelShader::SetPixelShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t)
{
    return SetConstant(m_pkD3DDevice, entry, data, "NiD3DHLSLPixelShader::SetPixelShaderConstant");
}

bool NiD3DHLSLPixelShader::SetPixelShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data,
                                                       std::uint32_t count, std::uint32_t registersPerElement,
                                                       const std::uint16_t* indices)
{
    return SetConstantArray(m_pkD3DDevice, entry, data, count, registersPerElement,
                                        indices, false, "NiD3DHLSLPixelShader::SetPixelShaderConstantArray");
}
