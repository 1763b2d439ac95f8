#include "engine/shaders/NiD3DProgramCreator.h"

#include <cstring>
#include <type_traits>

#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DProgramFactory.h"
#include "engine/shaders/NiD3DVertexProgram.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DGlslCode.h"

namespace
{
bool IsReadable(const NiD3DProgram* program)
{
    const void* code = program->GetCode();
    if (!code)
        return false;
    // The program pads its code, so the first word is there.
    std::uint32_t tag;
    std::memcpy(&tag, code, sizeof tag);
    return tag != d3d9::kGlslCodeTag || d3d9::IsWholeGlslCode(code, program->GetCodeSize());
}
} // namespace

NiDX9Renderer* NiD3DProgramCreator::ms_pkRenderer = nullptr;
std::uint32_t NiD3DProgramCreator::ms_uiExtraFlags = 0;

bool NiD3DProgramCreator::FindProgramFile(const char* fileName, std::string& path)
{
    if (!fileName || !*fileName)
    {
        NiShaderRegistry::ReportError(1, false, "Invalid shader file name\n");
        return false;
    }
    if (!NiD3DProgramFactory::ResolveProgramFile(fileName, path))
    {
        NiShaderRegistry::ReportError(1, false, "Failed to find shader program file %s\n", fileName);
        return false;
    }
    return true;
}

namespace
{
// Vertex and pixel shaders are made alike; only the device call and its words differ.
template <class Program, class Shader>
bool MakeShader(Program* program, const char* programName, const char* kind, const char* call,
                HRESULT (IDirect3DDevice9::*create)(const std::uint32_t*, Shader**))
{
    IDirect3DDevice9* device = program->GetD3DDevice();
    Shader* shader = nullptr;
    // Tagged code whose text runs past what was read would be read beyond its end.
    const HRESULT result = device && IsReadable(program)
                               ? (device->*create)(static_cast<const std::uint32_t*>(program->GetCode()), &shader)
                               : D3DERR_INVALIDCALL;
    if (FAILED(result) || !shader)
    {
        NiShaderRegistry::ReportError(1, false, "Failed to create %s shader\nError 0x%08x\n", kind,
                                      static_cast<unsigned>(result));
        NiShaderRegistry::ReportError(1, false, "Failed %s call on %s\n", call, programName ? programName : "");
        return false;
    }
    if constexpr (std::is_same_v<Shader, IDirect3DVertexShader9>)
        program->SetVertexShader(shader);
    else
        program->SetPixelShader(shader);
    return true;
}
} // namespace

bool NiD3DProgramCreator::MakeVertexShader(NiD3DVertexProgram* program, const char* programName)
{
    return MakeShader(program, programName, "vertex", "CreateVertexShader", &IDirect3DDevice9::CreateVertexShader);
}

bool NiD3DProgramCreator::MakePixelShader(NiD3DPixelProgram* program, const char* programName)
{
    return MakeShader(program, programName, "pixel", "CreatePixelShader", &IDirect3DDevice9::CreatePixelShader);
}

NiD3DVertexProgram* NiD3DProgramCreator::FinishVertexProgram(NiD3DVertexProgram* program, const char* programName,
                                                             const char* fileName, std::uint32_t size,
                                                             const void* code,
                                                             IDirect3DVertexDeclaration9* declaration,
                                                             std::uint32_t usage, bool softwareVP)
{
    program->SetName(programName);
    program->SetFileName(fileName);
    program->SetCode(size, code);
    program->SetCreator(this);
    if (!MakeVertexShader(program, programName))
    {
        delete program;
        return nullptr;
    }
    program->SetUsage(usage);
    program->SetSoftwareVertexProcessing(softwareVP);
    program->SetDeclaration(declaration);
    return program;
}

NiD3DPixelProgram* NiD3DProgramCreator::FinishPixelProgram(NiD3DPixelProgram* program, const char* programName,
                                                           const char* fileName, std::uint32_t size, const void* code)
{
    program->SetName(programName);
    program->SetFileName(fileName);
    program->SetCode(size, code);
    program->SetCreator(this);
    if (!MakePixelShader(program, programName))
    {
        delete program;
        return nullptr;
    }
    return program;
}
