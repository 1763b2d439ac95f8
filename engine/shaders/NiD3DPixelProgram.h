#pragma once
#include "engine/shaders/NiD3DProgram.h"

class NiD3DPixelProgram : public NiD3DProgram
{
public:
    using NiD3DProgram::NiD3DProgram;

    bool SetPixelShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count) override;
};
