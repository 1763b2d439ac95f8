#pragma once
// A vertex program compiled from high-level source: constants are set by variable name
// through the compiled code's constant table.
#include "engine/shaders/NiD3DHLSLProgramData.h"
#include "engine/shaders/NiD3DVertexProgram.h"

class NiD3DHLSLVertexShader : public NiD3DVertexProgram, public NiD3DHLSLProgramData
{
public:
    using NiD3DVertexProgram::NiD3DVertexProgram;

    bool SetVertexShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count) override;
    bool SetVertexShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count,
                                     std::uint32_t registersPerElement, const std::uint16_t* indices) override;
    // Registers are not known here: every value goes by name.
    bool SetVertexShaderRegisters(std::uint32_t, std::uint32_t, const void*, std::uint32_t) override
    {
        return false;
    }
    // The table goes with the shader.
    void ReleaseShader() override;
};
