/*
 * Compiles high-level shader source with D3DX and wraps the result in vertex or pixel program
 * objects. A Create method fills in a missing target from the device, Compile turns the file or
 * buffer into bytecode and a constant table held in a Compiled, and a Make method builds the
 * program and takes the table over. The Recreate methods skip compilation: they make the device
 * shader again from the bytecode the program already has. Failures to find or compile source are
 * reported to NiShaderRegistry and come back as null.
 */
#include "engine/shaders/NiD3DHLSLProgramCreator.h"

#include <string>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NiD3DHLSLPixelShader.h"
#include "engine/shaders/NiD3DHLSLVertexShader.h"
#include "engine/shaders/NiD3DProgramFactory.h"
#include "platform/d3d9/D3DX9.h"

// Owns the results of one compilation on the stack of a Create method. Whatever is still set at
// the end is released, so the early returns need no cleanup; a Make method that takes the table
// over must null the pointer here.
struct NiD3DHLSLProgramCreator::Compiled
{
    ID3DXBuffer* code = nullptr;
    ID3DXConstantTable* constants = nullptr;
    std::string entryPoint;
    std::string target;

    ~Compiled()
    {
        if (code)
            code->Release();
        if (constants)
            constants->Release();
    }
};

namespace
{
// Null while there is no renderer.
IDirect3DDevice9* Device()
{
    NiDX9Renderer* renderer = NiD3DProgramCreator::GetRenderer();
    return renderer ? renderer->GetD3DDevice() : nullptr;
}
} // namespace

// A null buffer selects the file branch, so callers with a buffer must rule out null first. On
// success out.code is set, which the Make methods rely on when they read it unchecked.
bool NiD3DHLSLProgramCreator::Compile(const char* fileName, const void* buffer, std::uint32_t size,
                                      const char* entryPoint, const char* target, Compiled& out)
{
    // Null and empty names both become "main". A null target becomes empty text, since a
    // std::string cannot be built from null.
    out.entryPoint = entryPoint && *entryPoint ? entryPoint : "main";
    out.target = target ? target : "";
    ID3DXBuffer* errors = nullptr;
    HRESULT result;
    std::string where;
    if (!buffer)
    {
        if (!fileName || !*fileName)
        {
            NiShaderRegistry::ReportError(1, false, "Invalid shader file name\n");
            return false;
        }
        std::string path;
        // D3DX is given the resolved path, while the reports show the name the caller passed.
        if (!NiD3DProgramFactory::ResolveProgramFile(fileName, path))
        {
            NiShaderRegistry::ReportError(1, false, "Failed to find shader program file %s\n", fileName);
            return false;
        }
        result = D3DXCompileShaderFromFile(path.c_str(), nullptr, nullptr, out.entryPoint.c_str(),
                                           out.target.c_str(), GetFlags(), &out.code, &errors, &out.constants);
    }
    else
    {
        if (!size)
        {
            NiShaderRegistry::ReportError(1, false, "Invalid shader buffer\n");
            return false;
        }
        result = D3DXCompileShader(static_cast<const char*>(buffer), size, nullptr, nullptr, out.entryPoint.c_str(),
                                   out.target.c_str(), GetFlags(), &out.code, &errors, &out.constants);
    }
    // A success code alone is not enough: without bytecode there is nothing to build a program
    // from.
    if (SUCCEEDED(result) && out.code)
    {
        // D3DX can return warnings in this buffer even when compilation succeeds, so it needs
        // releasing here too.
        if (errors)
            errors->Release();
        return true;
    }
    // The text lives inside the errors buffer, so that buffer is released only after the report
    // has been written.
    const char* text = errors ? static_cast<const char*>(errors->GetBufferPointer()) : nullptr;
    if (buffer)
        NiShaderRegistry::ReportError(1, false, "Failed to assemble shader %s from memory\nError: %s\n",
                                      out.entryPoint.c_str(), text ? text : "NONE REPORTED");
    else
        NiShaderRegistry::ReportError(1, false, "Failed to compile shader %s in file %s\nError: %s\n",
                                      out.entryPoint.c_str(), fileName, text ? text : "NONE REPORTED");
    if (errors)
        errors->Release();
    return false;
}

// Returns a new program, or null when the device shader cannot be made. On success the constant
// table has moved from compiled to the program; on failure it stays in compiled and is released
// there.
NiD3DVertexProgram* NiD3DHLSLProgramCreator::MakeVertexProgram(Compiled& compiled, const char* programName,
                                                               const char* fileName,
                                                               IDirect3DVertexDeclaration9* declaration,
                                                               std::uint32_t usage, bool softwareVP)
{
    auto* program = new NiD3DHLSLVertexShader(GetRenderer());
    program->SetName(programName);
    program->SetFileName(fileName);
    // The bytecode must be on the program before MakeVertexShader, which is given only the program
    // and its name to work from.
    program->SetCode(compiled.code->GetBufferSize(), compiled.code->GetBufferPointer());
    program->SetCreator(this);
    if (!MakeVertexShader(program, programName))
    {
        delete program;
        return nullptr;
    }
    program->SetUsage(usage);
    program->SetSoftwareVertexProcessing(softwareVP);
    program->SetDeclaration(declaration);
    program->SetEntryPoint(compiled.entryPoint.c_str());
    program->SetShaderTarget(compiled.target.c_str());
    program->SetConstantTable(compiled.constants);
    // The program now holds the single reference. Left in place, the pointer would make ~Compiled
    // release the table a second time, under the program.
    compiled.constants = nullptr;
    return program;
}

// Follows the same steps and ownership rules as MakeVertexProgram, without the declaration, usage
// and software processing settings.
NiD3DPixelProgram* NiD3DHLSLProgramCreator::MakePixelProgram(Compiled& compiled, const char* programName,
                                                             const char* fileName)
{
    auto* program = new NiD3DHLSLPixelShader(GetRenderer());
    program->SetName(programName);
    program->SetFileName(fileName);
    program->SetCode(compiled.code->GetBufferSize(), compiled.code->GetBufferPointer());
    program->SetCreator(this);
    // On failure the table has not been handed over yet, so deleting the program leaves it to
    // ~Compiled.
    if (!MakePixelShader(program, programName))
    {
        delete program;
        return nullptr;
    }
    program->SetEntryPoint(compiled.entryPoint.c_str());
    program->SetShaderTarget(compiled.target.c_str());
    program->SetConstantTable(compiled.constants);
    compiled.constants = nullptr;
    return program;
}

NiD3DVertexProgram* NiD3DHLSLProgramCreator::CreateVertexProgramFromFile(
    const char* fileName, const char* programName, const char* entryPoint, const char* shaderTarget,
    IDirect3DVertexDeclaration9* declaration, std::uint32_t usage, bool softwareVP)
{
    // A null or empty target is replaced by the highest vertex profile D3DX reports for the
    // device; a target given by the caller is used as it is.
    if (!shaderTarget || !*shaderTarget)
        shaderTarget = D3DXGetVertexShaderProfile(Device());
    Compiled compiled;
    if (!Compile(fileName, nullptr, 0, entryPoint, shaderTarget, compiled))
        return nullptr;
    return MakeVertexProgram(compiled, programName, fileName, declaration, usage, softwareVP);
}

NiD3DVertexProgram* NiD3DHLSLProgramCreator::CreateVertexProgramFromBuffer(
    const void* buffer, std::uint32_t size, const char* programName, const char* entryPoint,
    const char* shaderTarget, IDirect3DVertexDeclaration9* declaration, std::uint32_t usage, bool softwareVP)
{
    // Compile would take a null buffer as a request for a file and report a bad file name instead.
    if (!buffer)
    {
        NiShaderRegistry::ReportError(1, false, "Invalid shader buffer\n");
        return nullptr;
    }
    if (!shaderTarget || !*shaderTarget)
        shaderTarget = D3DXGetVertexShaderProfile(Device());
    Compiled compiled;
    if (!Compile(nullptr, buffer, size, entryPoint, shaderTarget, compiled))
        return nullptr;
    // There is no source file, so the program gets a null file name.
    return MakeVertexProgram(compiled, programName, nullptr, declaration, usage, softwareVP);
}

NiD3DPixelProgram* NiD3DHLSLProgramCreator::CreatePixelProgramFromFile(const char* fileName, const char* programName,
                                                                       const char* entryPoint,
                                                                       const char* shaderTarget)
{
    // The pixel profile is queried separately because a device's vertex and pixel profiles can
    // differ.
    if (!shaderTarget || !*shaderTarget)
        shaderTarget = D3DXGetPixelShaderProfile(Device());
    Compiled compiled;
    if (!Compile(fileName, nullptr, 0, entryPoint, shaderTarget, compiled))
        return nullptr;
    return MakePixelProgram(compiled, programName, fileName);
}

NiD3DPixelProgram* NiD3DHLSLProgramCreator::CreatePixelProgramFromBuffer(const void* buffer, std::uint32_t size,
                                                                         const char* programName,
                                                                         const char* entryPoint,
                                                                         const char* shaderTarget)
{
    // Tested here for the same reason as in CreateVertexProgramFromBuffer; a zero size is left for
    // Compile to report.
    if (!buffer)
    {
        NiShaderRegistry::ReportError(1, false, "Invalid shader buffer\n");
        return nullptr;
    }
    if (!shaderTarget || !*shaderTarget)
        shaderTarget = D3DXGetPixelShaderProfile(Device());
    Compiled compiled;
    if (!Compile(nullptr, buffer, size, entryPoint, shaderTarget, compiled))
        return nullptr;
    return MakePixelProgram(compiled, programName, nullptr);
}

// False for a null program or when the shader cannot be made, in which case the constant table is
// left as it was. A program of another class gets its shader back and no table.
bool NiD3DHLSLProgramCreator::RecreateVertexShader(NiD3DVertexProgram* program)
{
    if (!program || !MakeVertexShader(program, program->GetName()))
        return false;
    // The table is read again from the kept code.
    if (auto* hlsl = dynamic_cast<NiD3DHLSLVertexShader*>(program))
    {
        // Starts as null so that a failed read leaves the program without a table; its constant
        // setters then return false.
        ID3DXConstantTable* table = nullptr;
        D3DXGetShaderConstantTable(static_cast<const std::uint32_t*>(program->GetCode()), &table);
        hlsl->SetConstantTable(table);
    }
    return true;
}

// The pixel counterpart of RecreateVertexShader, with the same results on failure.
bool NiD3DHLSLProgramCreator::RecreatePixelShader(NiD3DPixelProgram* program)
{
    if (!program || !MakePixelShader(program, program->GetName()))
        return false;
    if (auto* hlsl = dynamic_cast<NiD3DHLSLPixelShader*>(program))
    {
        // ReleaseShader drops the table along with the shader, so a shader made again needs a
        // table of its own. SetConstantTable takes over the reference obtained here and releases a
        // table still held.
        ID3DXConstantTable* table = nullptr;
        D3DXGetShaderConstantTable(static_cast<const std::uint32_t*>(program->GetCode()), &table);
        hlsl->SetConstantTable(table);
    }
    return true;
}
