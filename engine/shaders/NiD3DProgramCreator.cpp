/*
 * Turns the code a program keeps into a Direct3D 9 shader object, once for vertex and once for
 * pixel programs. Both paths take the device from the program, check the code, ask the device for
 * the shader and then hand it to the program. Any failure on the way is reported to the shader
 * registry in two messages and answered with false, and the program's shader setter is then not
 * called. The two static members defined here, the renderer and the extra flags, are shared by the
 * creators and play no part in making the shader.
 */
#include "engine/shaders/NiD3DProgramCreator.h"

#include <cstring>

#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DVertexProgram.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DGlslCode.h"

namespace
{
// Null code fails. Code whose first word is not the GLSL tag passes on that word alone; tagged
// code must also pass IsWholeGlslCode against the program's code size.
bool IsReadable(const NiD3DProgram* program)
{
    const void* code = program->GetCode();
    if (!code)
        return false;
    // The program pads its code, so the first word is there.
    std::uint32_t tag;
    // Copied rather than read through a cast pointer, so the untyped code needs no particular
    // alignment.
    std::memcpy(&tag, code, sizeof tag);
    return tag != d3d9::kGlslCodeTag || d3d9::IsWholeGlslCode(code, program->GetCodeSize());
}
} // namespace

NiDX9Renderer* NiD3DProgramCreator::ms_pkRenderer = nullptr;
std::uint32_t NiD3DProgramCreator::ms_uiExtraFlags = 0;

bool NiD3DProgramCreator::MakeVertexShader(NiD3DVertexProgram* program, const char* programName)
{
    IDirect3DDevice9* device = program->GetD3DDevice();
    IDirect3DVertexShader9* shader = nullptr;
    // Tagged code whose text runs past what was read would be read beyond its end.
    const bool whole = IsReadable(program);
    // The && binds tighter than the ?:, so a missing device and unreadable code both yield
    // D3DERR_INVALIDCALL and share the failure path below.
    const HRESULT result = device && whole ? device->CreateVertexShader(static_cast<const std::uint32_t*>(program->GetCode()),
                                                               &shader)
                                  : D3DERR_INVALIDCALL;
    // A success code that comes with a null shader counts as failure too, so the code printed
    // below is not necessarily an error value.
    if (FAILED(result) || !shader)
    {
        NiShaderRegistry::ReportError(1, false, "Failed to create vertex shader\nError 0x%08x\n",
                                      static_cast<unsigned>(result));
        // A null name becomes an empty string because %s needs a valid pointer.
        NiShaderRegistry::ReportError(1, false, "Failed CreateVertexShader call on %s\n",
                                      programName ? programName : "");
        return false;
    }
    program->SetVertexShader(shader);
    return true;
}

bool NiD3DProgramCreator::MakePixelShader(NiD3DPixelProgram* program, const char* programName)
{
    IDirect3DDevice9* device = program->GetD3DDevice();
    IDirect3DPixelShader9* shader = nullptr;
    // Tagged code whose text runs past what was read would be read beyond its end.
    const bool whole = IsReadable(program);
    // The device is not called unless both tests hold, so the shader pointer stays null on that
    // path.
    const HRESULT result = device && whole ? device->CreatePixelShader(static_cast<const std::uint32_t*>(program->GetCode()),
                                                              &shader)
                                  : D3DERR_INVALIDCALL;
    if (FAILED(result) || !shader)
    {
        NiShaderRegistry::ReportError(1, false, "Failed to create pixel shader\nError 0x%08x\n",
                                      static_cast<unsigned>(result));
        NiShaderRegistry::ReportError(1, false, "Failed CreatePixelShader call on %s\n",
                                      programName ? programName : "");
        return false;
    }
    program->SetPixelShader(shader);
    return true;
}
