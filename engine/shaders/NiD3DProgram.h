#pragma once
// A shader program as the constant maps see it: it takes an entry's value and writes it
// into the renderer's constant register cache at the entry's register. Null data stands
// for the entry's own data, count 0 for the entry's register count. Bool entries go to
// the bool bank (one word a register), unsigned integers to the integer bank, the rest
// to the float bank. Each program kind answers false to the other kind's calls.
#include <cstdint>

#include "engine/main/NiRefObject.h"

class NiD3DConstantMapEntry;
class NiD3DConstantRegisterCache;
class NiDX9Renderer;

class NiD3DProgram : public NiRefObject
{
public:
    explicit NiD3DProgram(NiDX9Renderer* renderer) : m_pkRenderer(renderer) {}

    virtual bool SetVertexShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count);
    // For bone i, registersPerBone registers from the buffer's block of bone indices[i],
    // starting at the entry's register plus i * registersPerBone.
    virtual bool SetVertexShaderBoneMatrices(const NiD3DConstantMapEntry* entry, const float* boneMatrices,
                                             std::uint32_t boneCount, std::uint32_t registersPerBone,
                                             const std::uint16_t* boneIndices);
    virtual bool SetPixelShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count);

    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }

protected:
    bool Write(bool pixel, const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count) const;
    NiD3DConstantRegisterCache* GetRegisters() const;

    NiDX9Renderer* m_pkRenderer;
};
