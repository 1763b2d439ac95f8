#pragma once
#include "engine/shaders/NiD3DProgram.h"

class NiD3DVertexProgram : public NiD3DProgram
{
public:
    using NiD3DProgram::NiD3DProgram;

    bool SetVertexShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count) override;
    bool SetVertexShaderBoneMatrices(const NiD3DConstantMapEntry* entry, const float* boneMatrices,
                                     std::uint32_t boneCount, std::uint32_t registersPerBone,
                                     const std::uint16_t* boneIndices) override;
};
