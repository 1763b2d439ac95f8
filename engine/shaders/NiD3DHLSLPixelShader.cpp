/*
 * Holds the constant table of a compiled pixel program and sends constants through it by variable
 * name. The two constant setters hand the table and the device to NiD3DHLSLConstants, adding their
 * own name for the trace. They return false while no table is set, which is the state before
 * SetConstantTable and after ReleaseShader.
 */
#include "engine/shaders/NiD3DHLSLPixelShader.h"

#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NiD3DHLSLConstants.h"
#include "engine/shaders/NiD3DUtility.h"
#include "platform/d3d9/D3DX9.h"

NiD3DHLSLPixelShader::~NiD3DHLSLPixelShader()
{
    delete[] m_pcEntryPoint;
    delete[] m_pcShaderTarget;
    SetConstantTable(nullptr);
}

void NiD3DHLSLPixelShader::SetEntryPoint(const char* entryPoint)
{
    SetOwnedText(m_pcEntryPoint, entryPoint);
}

void NiD3DHLSLPixelShader::SetShaderTarget(const char* target)
{
    SetOwnedText(m_pcShaderTarget, target);
}

// The reference passed in becomes this object's own, so there is no AddRef. Passing the table
// already held skips the Release, which could otherwise destroy the table about to be stored.
void NiD3DHLSLPixelShader::SetConstantTable(ID3DXConstantTable* table)
{
    if (m_pkConstantTable && m_pkConstantTable != table)
        m_pkConstantTable->Release();
    m_pkConstantTable = table;
}

void NiD3DHLSLPixelShader::ReleaseShader()
{
    NiD3DPixelProgram::ReleaseShader();
    // The entry point and target texts stay, so they can still be read after the shader is gone.
    SetConstantTable(nullptr);
}

bool NiD3DHLSLPixelShader::SetPixelShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t)
{
    return NiD3DHLSLConstants::Set(m_pkConstantTable, m_pkD3DDevice, entry, data,
                                   "NiD3DHLSLPixelShader::SetPixelShaderConstant");
}

bool NiD3DHLSLPixelShader::SetPixelShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data,
                                                       std::uint32_t count, std::uint32_t registersPerElement,
                                                       const std::uint16_t* indices)
{
    return NiD3DHLSLConstants::SetArray(m_pkConstantTable, m_pkD3DDevice, entry, data, count, registersPerElement,
                                        indices, false, "NiD3DHLSLPixelShader::SetPixelShaderConstantArray");
}
