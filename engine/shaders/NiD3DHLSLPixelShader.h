#pragma once
// A pixel program compiled from high-level source: constants are set by variable name
// through the compiled code's constant table.
#include "engine/shaders/NiD3DPixelProgram.h"

class ID3DXConstantTable;

class NiD3DHLSLPixelShader : public NiD3DPixelProgram
{
public:
    using NiD3DPixelProgram::NiD3DPixelProgram;
    ~NiD3DHLSLPixelShader() override;

    bool SetPixelShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count) override;
    bool SetPixelShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count,
                                     std::uint32_t registersPerElement, const std::uint16_t* indices) override;

    const char* GetEntryPoint() const { return m_pcEntryPoint; }
    void SetEntryPoint(const char* entryPoint);
    const char* GetShaderTarget() const { return m_pcShaderTarget; }
    void SetShaderTarget(const char* target);
    ID3DXConstantTable* GetConstantTable() const { return m_pkConstantTable; }
    // Takes over the caller's reference.
    void SetConstantTable(ID3DXConstantTable* table);

    void ReleaseShader() override;

private:
    char* m_pcEntryPoint = nullptr;
    char* m_pcShaderTarget = nullptr;
    ID3DXConstantTable* m_pkConstantTable = nullptr;
};
