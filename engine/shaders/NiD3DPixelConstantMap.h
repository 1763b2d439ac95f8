#pragma once
// The constant map of a pixel program: its defined values are materials, time and the
// series tables, under exact keys.
#include "engine/shaders/NiD3DShaderConstantMap.h"

class NiD3DPixelConstantMap : public NiD3DShaderConstantMap
{
public:
    explicit NiD3DPixelConstantMap(NiDX9Renderer* renderer) : NiD3DShaderConstantMap(renderer) {}

    std::uint32_t ResolveDefinedEntry(Entry* entry) override;
    std::uint32_t SetDefinedValue(NiD3DProgram* program, Entry* entry, const DrawState& draw) override;

protected:
    bool Upload(NiD3DProgram* program, const Entry* entry, const void* data, std::uint32_t count) override;
    bool UploadRegisters(NiD3DProgram* program, std::uint32_t type, std::uint32_t start, const void* data,
                         std::uint32_t count) override;
    int CacheList() const override { return 1; }
    void ComputeDefinedOperand(int operand, const Entry* entry, const DrawState& draw) override;
    std::uint32_t DefinedOperandType(const Entry* entry) const override;
};
