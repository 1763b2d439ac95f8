/*
 * Declares a program creator whose public create methods share one path: load the code, then make
 * the program from it. The two loading methods are the points a derived class replaces, while the
 * making steps stay private and common to both sources.
 */
#pragma once
// Programs assembled from program text ("vsh", "psh", and our GLSL files): the assembler
// makes the code, the device the shader. Entry point and target do not apply.
#include "engine/shaders/NiD3DProgramCreator.h"

// Derived classes override the loaders and inherit program creation and recreation unchanged.
class NiD3DAssemblyProgramCreator : public NiD3DProgramCreator
{
public:
    // Null when the file cannot be loaded or the device shader cannot be made.
    NiD3DVertexProgram* CreateVertexProgramFromFile(const char* fileName, const char* programName,
                                                    const char* entryPoint, const char* shaderTarget,
                                                    IDirect3DVertexDeclaration9* declaration, std::uint32_t usage,
                                                    bool softwareVP) override;
    // The size is in bytes and must not be 0. The buffer stays the caller's.
    NiD3DVertexProgram* CreateVertexProgramFromBuffer(const void* buffer, std::uint32_t size,
                                                      const char* programName, const char* entryPoint,
                                                      const char* shaderTarget,
                                                      IDirect3DVertexDeclaration9* declaration, std::uint32_t usage,
                                                      bool softwareVP) override;
    NiD3DPixelProgram* CreatePixelProgramFromFile(const char* fileName, const char* programName,
                                                  const char* entryPoint, const char* shaderTarget) override;
    NiD3DPixelProgram* CreatePixelProgramFromBuffer(const void* buffer, std::uint32_t size, const char* programName,
                                                    const char* entryPoint, const char* shaderTarget) override;
    // Works on the given object in place; false for null or when the shader cannot be made.
    bool RecreateVertexShader(NiD3DVertexProgram* program) override;
    bool RecreatePixelShader(NiD3DPixelProgram* program) override;

    // The code as a new[] buffer and its size; the two further words stay 0. False after a
    // report.
    virtual bool LoadCode(const char* fileName, void*& code, std::uint32_t& size, std::uint32_t& extra1,
                          std::uint32_t& extra2);
    // Same contract as LoadCode: the caller owns the returned buffer, and an override must
    // allocate it as char[].
    virtual bool LoadCodeFromBuffer(const void* buffer, std::uint32_t bufferSize, void*& code, std::uint32_t& size,
                                    std::uint32_t& extra1, std::uint32_t& extra2);

private:
    // Frees the code on success and on failure alike.
    NiD3DVertexProgram* MakeVertexProgram(void* code, std::uint32_t size, const char* programName,
                                          const char* fileName, IDirect3DVertexDeclaration9* declaration,
                                          std::uint32_t usage, bool softwareVP);
    NiD3DPixelProgram* MakePixelProgram(void* code, std::uint32_t size, const char* programName,
                                        const char* fileName);
};
