/*
 * Turns shader assembly text, from a file or from memory, into vertex and pixel programs. Each
 * create method first loads code into a new[] buffer through a virtual loader, then passes that
 * buffer to a private make method, which stores it in a program object and has the device shader
 * made. The make methods take over the buffer and free it whatever the outcome. Since the loaders
 * are virtual, a derived class can supply code from another source and keep the rest of the path.
 */
#include "engine/shaders/NiD3DAssemblyProgramCreator.h"

#include <cstring>
#include <string>

#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DProgramFactory.h"
#include "engine/shaders/NiD3DVertexProgram.h"
#include "platform/d3d9/D3DX9.h"

namespace
{
// The buffer's bytes as a new[] copy.
void TakeCode(ID3DXBuffer* buffer, void*& code, std::uint32_t& size)
{
    // Uses up the caller's reference, so size and bytes are read before the release. The copy is
    // allocated as char[] because the make methods free it with delete[] on a char pointer.
    size = buffer->GetBufferSize();
    code = new char[size];
    std::memcpy(code, buffer->GetBufferPointer(), size);
    buffer->Release();
}

// The text belongs to the buffer, so it must be used before the buffer is released. Null means
// that the assembler gave no message.
const char* ErrorText(ID3DXBuffer* errors)
{
    return errors ? static_cast<const char*>(errors->GetBufferPointer()) : nullptr;
}
} // namespace

bool NiD3DAssemblyProgramCreator::LoadCode(const char* fileName, void*& code, std::uint32_t& size,
                                           std::uint32_t& extra1, std::uint32_t& extra2)
{
    // The outputs are cleared before the first check, so each failing return leaves a null pointer
    // and zero sizes and the caller has nothing to free.
    code = nullptr;
    size = extra1 = extra2 = 0;
    if (!fileName || !*fileName)
    {
        NiShaderRegistry::ReportError(1, false, "Invalid shader file name\n");
        return false;
    }
    // The resolved path is for the assembler; the reports name the file as the caller asked for
    // it.
    std::string path;
    if (!NiD3DProgramFactory::ResolveProgramFile(fileName, path))
    {
        NiShaderRegistry::ReportError(1, false, "Failed to find shader program file %s\n", fileName);
        return false;
    }
    ID3DXBuffer* assembled = nullptr;
    ID3DXBuffer* errors = nullptr;
    // No macros and no include handler are passed. The mask lets through the two lowest flag bits,
    // so flags of 7 reach the assembler as 3.
    const HRESULT result = D3DXAssembleShaderFromFile(path.c_str(), nullptr, nullptr, GetFlags() & 3, &assembled,
                                                      &errors);
    // A success code without a buffer counts as failure too, since there would be no code to copy.
    if (FAILED(result) || !assembled)
    {
        if (const char* text = ErrorText(errors))
            NiShaderRegistry::ReportError(1, false, "Failed to assemble shader %s\nError: %s\n", fileName, text);
        else
            NiShaderRegistry::ReportError(1, false, "Failed to assemble shader %s\nError: NONE REPORTED\n",
                                          fileName);
        // Either buffer may exist after a failure, so each is tested and released by itself. The
        // error text has been reported by now.
        if (assembled)
            assembled->Release();
        if (errors)
            errors->Release();
        return false;
    }
    // Messages can come with a success as well; they are dropped unreported, but their buffer
    // still has to be released.
    if (errors)
        errors->Release();
    TakeCode(assembled, code, size);
    return true;
}

// Same steps as LoadCode without the file search. The size is the length of the text in bytes, so
// the text needs no terminating zero.
bool NiD3DAssemblyProgramCreator::LoadCodeFromBuffer(const void* buffer, std::uint32_t bufferSize, void*& code,
                                                     std::uint32_t& size, std::uint32_t& extra1,
                                                     std::uint32_t& extra2)
{
    code = nullptr;
    size = extra1 = extra2 = 0;
    if (!buffer || !bufferSize)
    {
        NiShaderRegistry::ReportError(1, false, "Invalid shader buffer\n");
        return false;
    }
    ID3DXBuffer* assembled = nullptr;
    ID3DXBuffer* errors = nullptr;
    const HRESULT result = D3DXAssembleShader(static_cast<const char*>(buffer), bufferSize, nullptr, nullptr,
                                              GetFlags() & 3, &assembled, &errors);
    if (FAILED(result) || !assembled)
    {
        // There is no file name to report here, so the message says only that the text came from
        // memory.
        if (const char* text = ErrorText(errors))
            NiShaderRegistry::ReportError(1, false, "Failed to assemble shader from memory\nError: %s\n", text);
        else
            NiShaderRegistry::ReportError(1, false, "Failed to assemble shader from memory\nError: NONE REPORTED\n");
        if (assembled)
            assembled->Release();
        if (errors)
            errors->Release();
        return false;
    }
    if (errors)
        errors->Release();
    TakeCode(assembled, code, size);
    return true;
}

// Takes ownership of the code: callers must neither use nor free it after the call, even when null
// comes back.
NiD3DVertexProgram* NiD3DAssemblyProgramCreator::MakeVertexProgram(void* code, std::uint32_t size,
                                                                   const char* programName, const char* fileName,
                                                                   IDirect3DVertexDeclaration9* declaration,
                                                                   std::uint32_t usage, bool softwareVP)
{
    auto* program = new NiD3DVertexProgram(GetRenderer());
    program->SetName(programName);
    program->SetFileName(fileName);
    // Must come before MakeVertexShader, which is given the program and its name but not the
    // buffer.
    program->SetCode(size, code);
    // Freed before the shader is made, so the failure path below has only the program to delete.
    delete[] static_cast<char*>(code);
    program->SetCreator(this);
    if (!MakeVertexShader(program, programName))
    {
        delete program;
        return nullptr;
    }
    // Usage, software processing and declaration are set once the shader exists; a failed program
    // never gets them.
    program->SetUsage(usage);
    program->SetSoftwareVertexProcessing(softwareVP);
    program->SetDeclaration(declaration);
    return program;
}

// The pixel counterpart, with the same ownership of the code and the same order, but no usage,
// software flag or declaration to set.
NiD3DPixelProgram* NiD3DAssemblyProgramCreator::MakePixelProgram(void* code, std::uint32_t size,
                                                                 const char* programName, const char* fileName)
{
    auto* program = new NiD3DPixelProgram(GetRenderer());
    program->SetName(programName);
    program->SetFileName(fileName);
    program->SetCode(size, code);
    delete[] static_cast<char*>(code);
    program->SetCreator(this);
    if (!MakePixelShader(program, programName))
    {
        delete program;
        return nullptr;
    }
    return program;
}

NiD3DVertexProgram* NiD3DAssemblyProgramCreator::CreateVertexProgramFromFile(
    const char* fileName, const char* programName, const char*, const char*, IDirect3DVertexDeclaration9* declaration,
    std::uint32_t usage, bool softwareVP)
{
    void* code = nullptr;
    std::uint32_t size = 0, extra1 = 0, extra2 = 0;
    // A failed load leaves no buffer behind, so returning at once leaks nothing.
    if (!LoadCode(fileName, code, size, extra1, extra2))
        return nullptr;
    return MakeVertexProgram(code, size, programName, fileName, declaration, usage, softwareVP);
}

NiD3DVertexProgram* NiD3DAssemblyProgramCreator::CreateVertexProgramFromBuffer(
    const void* buffer, std::uint32_t bufferSize, const char* programName, const char*, const char*,
    IDirect3DVertexDeclaration9* declaration, std::uint32_t usage, bool softwareVP)
{
    void* code = nullptr;
    std::uint32_t size = 0, extra1 = 0, extra2 = 0;
    if (!LoadCodeFromBuffer(buffer, bufferSize, code, size, extra1, extra2))
        return nullptr;
    // A program made from memory is given a null file name; its program name is what identifies
    // it.
    return MakeVertexProgram(code, size, programName, nullptr, declaration, usage, softwareVP);
}

NiD3DPixelProgram* NiD3DAssemblyProgramCreator::CreatePixelProgramFromFile(const char* fileName,
                                                                           const char* programName, const char*,
                                                                           const char*)
{
    void* code = nullptr;
    std::uint32_t size = 0, extra1 = 0, extra2 = 0;
    if (!LoadCode(fileName, code, size, extra1, extra2))
        return nullptr;
    return MakePixelProgram(code, size, programName, fileName);
}

NiD3DPixelProgram* NiD3DAssemblyProgramCreator::CreatePixelProgramFromBuffer(const void* buffer,
                                                                             std::uint32_t bufferSize,
                                                                             const char* programName, const char*,
                                                                             const char*)
{
    void* code = nullptr;
    std::uint32_t size = 0, extra1 = 0, extra2 = 0;
    // The virtual call picks the loader of the actual class, so a derived creator reads the buffer
    // in its own format here.
    if (!LoadCodeFromBuffer(buffer, bufferSize, code, size, extra1, extra2))
        return nullptr;
    return MakePixelProgram(code, size, programName, nullptr);
}

// Makes the device shader again for an existing program object, under its own name. No loader runs
// here, so the program must still hold its code. A null program gives false.
bool NiD3DAssemblyProgramCreator::RecreateVertexShader(NiD3DVertexProgram* program)
{
    return program && MakeVertexShader(program, program->GetName());
}

bool NiD3DAssemblyProgramCreator::RecreatePixelShader(NiD3DPixelProgram* program)
{
    // Unlike in MakePixelProgram, a failure here does not delete the program, which stays with the
    // caller.
    return program && MakePixelShader(program, program->GetName());
}
