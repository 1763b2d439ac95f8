/*
 * Declares the pixel kind of program, which overrides the pixel calls of its base and inherits the
 * vertex calls that answer false.
 */
#pragma once
#include "engine/shaders/NiD3DProgram.h"

class IDirect3DPixelShader9;

class NiD3DPixelProgram : public NiD3DProgram
{
public:
    using NiD3DProgram::NiD3DProgram;
    // Leaves the program factory and lets its shader go.
    ~NiD3DPixelProgram() override;

    bool SetPixelShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count) override;
    bool SetPixelShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count,
                                     std::uint32_t registersPerElement, const std::uint16_t* indices) override;
    bool SetPixelShaderRegisters(std::uint32_t type, std::uint32_t start, const void* data,
                                 std::uint32_t count) override;

    // Lends the pointer without adding a reference; null after a release until the shader is made
    // again.
    IDirect3DPixelShader9* GetPixelShader() const { return m_pkShader; }
    // Takes over the caller's reference; the old shader is released.
    void SetPixelShader(IDirect3DPixelShader9* shader);

    virtual void ReleaseShader();
    virtual bool RecreateShader();

private:
    // Holds one reference, given back by SetPixelShader or the destructor.
    IDirect3DPixelShader9* m_pkShader = nullptr;
};
