/*
 * Declares the creator that turns high-level source, from a file or from memory, into vertex and
 * pixel programs. The public Create methods share one private path, Compile followed by a Make
 * method, with a Compiled carrying the bytecode and constant table between them. The class adds no
 * data members, so nothing is remembered from one compilation to the next.
 */
#pragma once
// Programs compiled from high-level source ("hlsl"). The entry point defaults to "main",
// the target to the highest profile the device runs.
#include "engine/shaders/NiD3DProgramCreator.h"

class ID3DXBuffer;
class ID3DXConstantTable;

class NiD3DHLSLProgramCreator : public NiD3DProgramCreator
{
public:
    // Null on failure. A null or empty entry point or target selects the default.
    NiD3DVertexProgram* CreateVertexProgramFromFile(const char* fileName, const char* programName,
                                                    const char* entryPoint, const char* shaderTarget,
                                                    IDirect3DVertexDeclaration9* declaration, std::uint32_t usage,
                                                    bool softwareVP) override;
    // The size is in bytes and must not be zero; a null buffer is reported and gives null.
    NiD3DVertexProgram* CreateVertexProgramFromBuffer(const void* buffer, std::uint32_t size,
                                                      const char* programName, const char* entryPoint,
                                                      const char* shaderTarget,
                                                      IDirect3DVertexDeclaration9* declaration, std::uint32_t usage,
                                                      bool softwareVP) override;
    NiD3DPixelProgram* CreatePixelProgramFromFile(const char* fileName, const char* programName,
                                                  const char* entryPoint, const char* shaderTarget) override;
    NiD3DPixelProgram* CreatePixelProgramFromBuffer(const void* buffer, std::uint32_t size, const char* programName,
                                                    const char* entryPoint, const char* shaderTarget) override;
    // Works from the bytecode kept in the program, so the source is not needed again.
    bool RecreateVertexShader(NiD3DVertexProgram* program) override;
    bool RecreatePixelShader(NiD3DPixelProgram* program) override;

private:
    // Defined in the source file, which keeps the D3DX header out of this one.
    struct Compiled;
    // Compiles a file (buffer null) or a buffer; false after a report.
    bool Compile(const char* fileName, const void* buffer, std::uint32_t size, const char* entryPoint,
                 const char* target, Compiled& out);
    // Takes the constant table out of compiled on success only; fileName is null for source from
    // memory.
    NiD3DVertexProgram* MakeVertexProgram(Compiled& compiled, const char* programName, const char* fileName,
                                          IDirect3DVertexDeclaration9* declaration, std::uint32_t usage,
                                          bool softwareVP);
    NiD3DPixelProgram* MakePixelProgram(Compiled& compiled, const char* programName, const char* fileName);
};
