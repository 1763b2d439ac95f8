#include "engine/shaders/NiD3DHLSLVertexShader.h"

#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "platform/d3d9/D3DX9.h"

void NiD3DHLSLVertexShader::ReleaseShader()
{
    NiD3DVertexProgram::ReleaseShader();
    SetConstantTable(nullptr);
}

bool NiD3DHLSLVertexShader::SetVertexShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t)
{
    return SetConstant(m_pkD3DDevice, entry, data, "NiD3DHLSLVertexShader::SetVertexShaderConstant");
}

bool NiD3DHLSLVertexShader::SetVertexShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data,
                                                         std::uint32_t count, std::uint32_t registersPerElement,
                                                         const std::uint16_t* indices)
{
    // Bone palettes are kept transposed for the register programs.
    const std::uint32_t mapping = entry ? entry->GetInternal() : 0;
    return SetConstantArray(m_pkD3DDevice, entry, data, count, registersPerElement,
                                        indices, mapping >= 33 && mapping <= 36,
                                        "NiD3DHLSLVertexShader::SetVertexShaderConstantArray");
}
