#pragma once
#include "engine/shaders/NiD3DProgram.h"

class IDirect3DVertexDeclaration9;
class IDirect3DVertexShader9;

class NiD3DVertexProgram : public NiD3DProgram
{
public:
    using NiD3DProgram::NiD3DProgram;
    // Leaves the program factory and lets its shader go.
    ~NiD3DVertexProgram() override;

    bool SetVertexShaderConstant(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count) override;
    bool SetVertexShaderConstantArray(const NiD3DConstantMapEntry* entry, const void* data, std::uint32_t count,
                                      std::uint32_t registersPerElement, const std::uint16_t* indices) override;
    bool SetVertexShaderRegisters(std::uint32_t type, std::uint32_t start, const void* data,
                                  std::uint32_t count) override;
    bool SetVertexShaderBoneMatrices(const NiD3DConstantMapEntry* entry, const float* boneMatrices,
                                     std::uint32_t boneCount, std::uint32_t registersPerBone,
                                     const std::uint16_t* boneIndices) override;

    std::uint32_t GetUsage() const { return m_uiUsage; }
    void SetUsage(std::uint32_t usage) { m_uiUsage = usage; }
    IDirect3DVertexShader9* GetVertexShader() const { return m_pkShader; }
    // Takes over the caller's reference; the old shader is released.
    void SetVertexShader(IDirect3DVertexShader9* shader);
    IDirect3DVertexDeclaration9* GetDeclaration() const { return m_pkDeclaration; }
    // Counted; kept with the program, never handed to the device here.
    void SetDeclaration(IDirect3DVertexDeclaration9* declaration);
    bool GetSoftwareVertexProcessing() const { return m_bSoftwareVP; }
    void SetSoftwareVertexProcessing(bool software) { m_bSoftwareVP = software; }

    // Device loss: the renderer drops the shader; the creator makes it again from the code.
    virtual void ReleaseShader();
    virtual bool RecreateShader();

private:
    bool m_bSoftwareVP = false;
    std::uint32_t m_uiUsage = 0;
    IDirect3DVertexShader9* m_pkShader = nullptr;
    IDirect3DVertexDeclaration9* m_pkDeclaration = nullptr;
};
