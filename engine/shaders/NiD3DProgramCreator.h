#pragma once
// Makes programs of one kind of program file. The creators share one binding to the
// renderer (set when the renderer binds the shader framework) and one process-wide set of
// extra flags for the compiler or assembler.
#include <cstdint>

class IDirect3DVertexDeclaration9;
class NiD3DPixelProgram;
class NiD3DVertexProgram;
class NiDX9Renderer;

class NiD3DProgramCreator
{
public:
    NiD3DProgramCreator() = default;
    virtual ~NiD3DProgramCreator() = default;
    NiD3DProgramCreator(const NiD3DProgramCreator&) = delete;
    NiD3DProgramCreator& operator=(const NiD3DProgramCreator&) = delete;

    // Own flags combined with the extra flags.
    virtual std::uint32_t GetFlags() const { return m_uiFlags | ms_uiExtraFlags; }
    virtual void SetFlags(std::uint32_t flags) { m_uiFlags = flags; }

    // Each answers a new program (not yet counted) or null after reporting why.
    virtual NiD3DVertexProgram* CreateVertexProgramFromFile(const char* fileName, const char* programName,
                                                            const char* entryPoint, const char* shaderTarget,
                                                            IDirect3DVertexDeclaration9* declaration,
                                                            std::uint32_t usage, bool softwareVP) = 0;
    virtual NiD3DVertexProgram* CreateVertexProgramFromBuffer(const void* buffer, std::uint32_t size,
                                                              const char* programName, const char* entryPoint,
                                                              const char* shaderTarget,
                                                              IDirect3DVertexDeclaration9* declaration,
                                                              std::uint32_t usage, bool softwareVP) = 0;
    virtual NiD3DPixelProgram* CreatePixelProgramFromFile(const char* fileName, const char* programName,
                                                          const char* entryPoint, const char* shaderTarget) = 0;
    virtual NiD3DPixelProgram* CreatePixelProgramFromBuffer(const void* buffer, std::uint32_t size,
                                                            const char* programName, const char* entryPoint,
                                                            const char* shaderTarget) = 0;
    // Makes the program's Direct3D shader again from its kept code.
    virtual bool RecreateVertexShader(NiD3DVertexProgram* program) = 0;
    virtual bool RecreatePixelShader(NiD3DPixelProgram* program) = 0;

    static void SetRenderer(NiDX9Renderer* renderer) { ms_pkRenderer = renderer; }
    static NiDX9Renderer* GetRenderer() { return ms_pkRenderer; }
    static void SetExtraFlags(std::uint32_t flags) { ms_uiExtraFlags = flags; }
    static std::uint32_t GetExtraFlags() { return ms_uiExtraFlags; }

protected:
    // The device makes the shader from tagged code; reports and answers false on refusal.
    static bool MakeVertexShader(NiD3DVertexProgram* program, const char* programName);
    static bool MakePixelShader(NiD3DPixelProgram* program, const char* programName);

    std::uint32_t m_uiFlags = 0;

    static NiDX9Renderer* ms_pkRenderer;
    static std::uint32_t ms_uiExtraFlags;
};
