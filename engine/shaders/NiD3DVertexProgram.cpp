#include "engine/shaders/NiD3DVertexProgram.h"

#include "engine/shaders/NiD3DConstantMapEntry.h"
#include "engine/shaders/NiD3DConstantRegisterCache.h"

bool NiD3DVertexProgram::SetVertexShaderConstant(const NiD3DConstantMapEntry* entry, const void* data,
                                                 std::uint32_t count)
{
    return Write(false, entry, data, count);
}

bool NiD3DVertexProgram::SetVertexShaderBoneMatrices(const NiD3DConstantMapEntry* entry, const float* boneMatrices,
                                                     std::uint32_t boneCount, std::uint32_t registersPerBone,
                                                     const std::uint16_t* boneIndices)
{
    NiD3DConstantRegisterCache* registers = GetRegisters();
    if (!registers || !entry || entry->GetShaderRegister() == NiD3DConstantMapEntry::kNoRegister || !boneMatrices ||
        (boneCount && !boneIndices))
        return false;
    const std::uint32_t floatsPerBone = registersPerBone * 4;
    for (std::uint32_t i = 0; i < boneCount; ++i)
    {
        if (!registers->SetVertexFloats(entry->GetShaderRegister() + i * registersPerBone,
                                        boneMatrices + boneIndices[i] * floatsPerBone, registersPerBone))
            return false;
    }
    return true;
}
