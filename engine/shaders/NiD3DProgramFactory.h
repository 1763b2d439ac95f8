#pragma once
// Finds program files in the program directories, keeps the creators by file extension
// and every program made by its name, so that passes of different shaders share one
// program. One factory lives while a renderer is bound; the creators outlive it.
#include <cstdint>
#include <map>
#include <string>
#include <vector>

#include "engine/main/NiRefObject.h"

class IDirect3DVertexDeclaration9;
class NiD3DPixelProgram;
class NiD3DProgramCreator;
class NiD3DVertexProgram;

class NiD3DProgramFactory : public NiRefObject
{
public:
    ~NiD3DProgramFactory() override;
    NiD3DProgramFactory(const NiD3DProgramFactory&) = delete;
    NiD3DProgramFactory& operator=(const NiD3DProgramFactory&) = delete;

    // The process-wide factory, made on first call of Create and kept until Destroy.
    static NiD3DProgramFactory* GetInstance();
    static NiD3DProgramFactory* Create();
    static void Destroy();

    // The file as written when it exists, else the first program directory holding a file of
    // its name and extension.
    static bool ResolveProgramFile(const char* name, std::string& path);

    NiD3DVertexProgram* FindVertexProgram(const char* name) const;
    NiD3DPixelProgram* FindPixelProgram(const char* name) const;
    // Keyed by the program's name (an unnamed one is not kept); not counted.
    void AddVertexProgram(NiD3DVertexProgram* program);
    void AddPixelProgram(NiD3DPixelProgram* program);
    // Only when the name is kept for this program.
    void RemoveVertexProgram(NiD3DVertexProgram* program);
    void RemovePixelProgram(NiD3DPixelProgram* program);

    // The program of that name when there is one, else made by the creator of the file's
    // extension (or of the bare extension) and kept. Null without a factory or on failure.
    static NiD3DVertexProgram* CreateVertexProgram(const char* file, const char* programName,
                                                   const char* entryPoint, const char* shaderTarget,
                                                   IDirect3DVertexDeclaration9* declaration, std::uint32_t usage,
                                                   bool softwareVP);
    static NiD3DPixelProgram* CreatePixelProgram(const char* file, const char* programName, const char* entryPoint,
                                                 const char* shaderTarget);

    // Kept once, '/' as '\\', compared without regard to case; new ones are searched first.
    void AddProgramDirectory(const char* directory);
    void RemoveProgramDirectory(const char* directory);
    void RemoveAllProgramDirectories();
    const char* FirstProgramDirectory(void*& position) const;
    const char* NextProgramDirectory(void*& position) const;

    // Extensions without their dot, any case; false for null or one with a dot.
    static bool RegisterCreator(const char* extension, NiD3DProgramCreator* creator);
    // The creator of the text's extension, or of the whole text when it has none.
    static NiD3DProgramCreator* FindCreator(const char* fileOrExtension);
    // Every extension of that creator goes.
    static void UnregisterCreator(NiD3DProgramCreator* creator);
    static void UnregisterAllCreators();

    static bool RecreateVertexShader(NiD3DVertexProgram* program);
    static bool RecreatePixelShader(NiD3DPixelProgram* program);

private:
    NiD3DProgramFactory() = default;

    std::vector<std::string> m_kDirectories;
    std::map<std::string, NiD3DVertexProgram*> m_kVertexPrograms;
    std::map<std::string, NiD3DPixelProgram*> m_kPixelPrograms;
};
