/*
 * Holds the constant table of a compiled vertex program and sends constants through it by variable
 * name. Single values and arrays both go to NiD3DHLSLConstants with the table and device, and are
 * refused while there is no table. The array setter also decides from the entry's internal id
 * whether the matrices must be transposed on the way.
 */
#include "engine/shaders/NiD3DHLSLVertexShader.h"

#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NiD3DHLSLConstants.h"
#include "engine/shaders/NiD3DUtility.h"
#include "platform/d3d9/D3DX9.h"

NiD3DHLSLVertexShader::~NiD3DHLSLVertexShader()
{
    delete[] m_pcEntryPoint;
    delete[] m_pcShaderTarget;
    SetConstantTable(nullptr);
}

void NiD3DHLSLVertexShader::SetEntryPoint(const char* entryPoint)
{
    SetOwnedText(m_pcEntryPoint, entryPoint);
}

void NiD3DHLSLVertexShader::SetShaderTarget(const char* target)
{
    SetOwnedText(m_pcShaderTarget, target);
}

// Takes over the caller's reference without an AddRef. Null just releases the current table, as
// the destructor and ReleaseShader use it.
void NiD3DHLSLVertexShader::SetConstantTable(ID3DXConstantTable* table)
{
    if (m_pkConstantTable && m_pkConstantTable != table)
        m_pkConstantTable->Release();
    m_pkConstantTable = table;
}

void NiD3DHLSLVertexShader::ReleaseShader()
{
    NiD3DVertexProgram::ReleaseShader();
    SetConstantTable(nullptr);
}

bool NiD3DHLSLVertexShader::SetVertexShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t)
{
    return NiD3DHLSLConstants::Set(m_pkConstantTable, m_pkD3DDevice, entry, data,
                                   "NiD3DHLSLVertexShader::SetVertexShaderConstant");
}

bool NiD3DHLSLVertexShader::SetVertexShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data,
                                                         std::uint32_t count, std::uint32_t registersPerElement,
                                                         const std::uint16_t* indices)
{
    // Bone palettes are kept transposed for the register programs.
    const std::uint32_t mapping = entry ? entry->GetInternal() : 0;
    // Ids 33 to 36, both included, are transposed back for the named variable; 32 and 37 go as
    // stored. A null entry counts as 0 here and is then refused by SetArray.
    return NiD3DHLSLConstants::SetArray(m_pkConstantTable, m_pkD3DDevice, entry, data, count, registersPerElement,
                                        indices, mapping >= 33 && mapping <= 36,
                                        "NiD3DHLSLVertexShader::SetVertexShaderConstantArray");
}
