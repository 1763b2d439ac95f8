/*
 * Keeps programs by name, program directories in search order, and creators by file extension. A
 * create call looks the name up first; only on a miss does it pick a creator from the file's
 * extension, let it make the program and keep the result. The directories and both program maps
 * belong to the single factory, while the creators sit in a table of their own and can be
 * registered before a factory exists. The maps and the table hold plain pointers, so a program or
 * creator has to be taken out before it is freed.
 */
#include "engine/shaders/NiD3DProgramFactory.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <strings.h>

#include "engine/main/NiRefPtr.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/main/NiSystem.h"
#include "engine/shaders/NiD3DPixelProgram.h"
#include "engine/shaders/NiD3DProgramCreator.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiD3DVertexProgram.h"

namespace
{
// Both never destroyed: the shader framework's shutdown may run from a destructor at exit,
// and a registry destroyed before it would free its entries twice.
NiRefPtr<NiD3DProgramFactory>& Instance()
{
    static NiRefPtr<NiD3DProgramFactory>& s_factory = *new NiRefPtr<NiD3DProgramFactory>;
    return s_factory;
}

std::map<std::string, NiD3DProgramCreator*>& Creators()
{
    static std::map<std::string, NiD3DProgramCreator*>& s_creators = *new std::map<std::string, NiD3DProgramCreator*>;
    return s_creators;
}

// Directories are stored and compared in this form, so "data/fx" and "data\fx" are one entry. A
// trailing separator is kept, so "data" and "data\" are two.
std::string BackslashPath(const char* directory)
{
    std::string text(directory);
    std::replace(text.begin(), text.end(), '/', '\\');
    return text;
}

// The null test comes first because a std::string key cannot be built from null. Names are
// compared with regard to case, unlike directories and extensions.
template <class Program> Program* Find(const std::map<std::string, Program*>& programs, const char* name)
{
    if (!name)
        return nullptr;
    const auto found = programs.find(name);
    return found == programs.end() ? nullptr : found->second;
}

// A second program of the same name takes over the entry; the earlier one is neither freed nor
// told.
template <class Program> void Add(std::map<std::string, Program*>& programs, Program* program)
{
    if (program && program->GetName())
        programs[program->GetName()] = program;
}

// The program of that name, else one the creator of the file's kind makes, kept by name.
template <class Program, class Make>
Program* FindOrMake(std::map<std::string, Program*>& programs, const char* file, const char* programName, Make make)
{
    // The name alone decides: on a hit the file and the other arguments of the call are not
    // compared with those the known program was made from.
    if (Program* known = Find(programs, programName))
        return known;
    NiD3DProgramCreator* creator = NiD3DProgramFactory::FindCreator(file);
    if (!creator)
    {
        NiShaderRegistry::ReportError(1, false, "No shader program creator for %s\n", file);
        return nullptr;
    }
    Program* program = make(*creator);
    // The key is the name the program itself reports, so a later call hits only if it asks for
    // that same name. A null program is not kept, so a failed creation is tried again on the next
    // call.
    Add(programs, program);
    return program;
}

template <class Program> void Remove(std::map<std::string, Program*>& programs, Program* program)
{
    if (!program || !program->GetName())
        return;
    const auto found = programs.find(program->GetName());
    // The pointer is compared as well as the name. If B replaced A under the name "blur", removing
    // A must leave B's entry in place.
    if (found != programs.end() && found->second == program)
        programs.erase(found);
}
} // namespace

NiD3DProgramFactory::~NiD3DProgramFactory() = default;

// Null before Create and after Destroy, which is why the static functions that use the factory
// test for it.
NiD3DProgramFactory* NiD3DProgramFactory::GetInstance()
{
    return Instance();
}

NiD3DProgramFactory* NiD3DProgramFactory::Create()
{
    if (!Instance())
        Instance() = new NiD3DProgramFactory;
    return Instance();
}

void NiD3DProgramFactory::Destroy()
{
    Instance() = nullptr;
}

// The path is written only on success. The name as given is tried first and needs no factory;
// after that only its file name and extension count, so "old\blur.vsh" is looked for as
// "data\blur.vsh" in the directory "data".
bool NiD3DProgramFactory::ResolveProgramFile(const char* name, std::string& path)
{
    if (name && *name && NiFileExists(name, 0))
    {
        path = name;
        return true;
    }
    const NiD3DProgramFactory* factory = GetInstance();
    if (!factory)
    {
        NiShaderRegistry::ReportError(1, false, "No valid shader program factory\n");
        return false;
    }
    if (!name)
        return false;
    char fileName[kSplitPathFileName];
    char extension[kSplitPathExtension];
    SplitPath(name, nullptr, nullptr, fileName, extension);
    for (const std::string& directory : factory->m_kDirectories)
    {
        if (directory.empty())
        {
            NiShaderRegistry::ReportError(1, false, "Invalid or no shader program directory\n");
            continue;
        }
        const char last = directory.back();
        // A separator is added only where the directory lacks one: "data" and "data\" both give
        // "data\blur.vsh".
        const std::string candidate =
            directory + (last == '/' || last == '\\' ? "" : "\\") + fileName + extension;
        if (NiFileExists(candidate.c_str(), 0))
        {
            path = candidate;
            return true;
        }
        // Each miss is reported before the next directory is tried, so a file found in the third
        // directory leaves two reports behind.
        NiShaderRegistry::ReportError(1, true, "Shader program file not found %s in directory %s\n", name,
                                      directory.c_str());
    }
    return false;
}

NiD3DVertexProgram* NiD3DProgramFactory::FindVertexProgram(const char* name) const
{
    return Find(m_kVertexPrograms, name);
}

NiD3DPixelProgram* NiD3DProgramFactory::FindPixelProgram(const char* name) const
{
    return Find(m_kPixelPrograms, name);
}

void NiD3DProgramFactory::AddVertexProgram(NiD3DVertexProgram* program)
{
    Add(m_kVertexPrograms, program);
}

void NiD3DProgramFactory::AddPixelProgram(NiD3DPixelProgram* program)
{
    Add(m_kPixelPrograms, program);
}

void NiD3DProgramFactory::RemoveVertexProgram(NiD3DVertexProgram* program)
{
    Remove(m_kVertexPrograms, program);
}

void NiD3DProgramFactory::RemovePixelProgram(NiD3DPixelProgram* program)
{
    Remove(m_kPixelPrograms, program);
}

NiD3DVertexProgram* NiD3DProgramFactory::CreateVertexProgram(const char* file, const char* programName,
                                                             const char* entryPoint, const char* shaderTarget,
                                                             IDirect3DVertexDeclaration9* declaration,
                                                             std::uint32_t usage, bool softwareVP)
{
    NiD3DProgramFactory* factory = GetInstance();
    if (!factory || !file || !*file)
        return nullptr;
    // The lambda captures the arguments by reference. FindOrMake calls it before returning or not
    // at all, so they are still alive when it runs.
    return FindOrMake(factory->m_kVertexPrograms, file, programName, [&](NiD3DProgramCreator& creator) {
        return creator.CreateVertexProgramFromFile(file, programName, entryPoint, shaderTarget, declaration, usage,
                                                   softwareVP);
    });
}

NiD3DPixelProgram* NiD3DProgramFactory::CreatePixelProgram(const char* file, const char* programName,
                                                           const char* entryPoint, const char* shaderTarget)
{
    NiD3DProgramFactory* factory = GetInstance();
    if (!factory || !file || !*file)
        return nullptr;
    // Pixel programs have a map of their own, so a pixel and a vertex program may bear the same
    // name.
    return FindOrMake(factory->m_kPixelPrograms, file, programName, [&](NiD3DProgramCreator& creator) {
        return creator.CreatePixelProgramFromFile(file, programName, entryPoint, shaderTarget);
    });
}

void NiD3DProgramFactory::AddProgramDirectory(const char* directory)
{
    if (!directory || !*directory)
        return;
    const std::string text = BackslashPath(directory);
    // A directory already known keeps its place; adding it again does not move it to the front.
    for (const std::string& known : m_kDirectories)
        if (strcasecmp(known.c_str(), text.c_str()) == 0)
            return;
    // Adding A and then B makes the search order B, A.
    m_kDirectories.insert(m_kDirectories.begin(), text);
}

void NiD3DProgramFactory::RemoveProgramDirectory(const char* directory)
{
    if (!directory || !*directory)
        return;
    const std::string text = BackslashPath(directory);
    for (auto it = m_kDirectories.begin(); it != m_kDirectories.end(); ++it)
        if (strcasecmp(it->c_str(), text.c_str()) == 0)
        {
            // Erasing invalidates the iterator, so the loop must end here. One removal is enough
            // because AddProgramDirectory keeps entries unique.
            m_kDirectories.erase(it);
            return;
        }
}

void NiD3DProgramFactory::RemoveAllProgramDirectories()
{
    m_kDirectories.clear();
}

// Starts a walk: a null position is index 0. With two directories this answers the first,
// NextProgramDirectory the second, and the call after that null.
const char* NiD3DProgramFactory::FirstProgramDirectory(void*& position) const
{
    position = nullptr;
    return NextProgramDirectory(position);
}

const char* NiD3DProgramFactory::NextProgramDirectory(void*& position) const
{
    // The position is the index of the next entry.
    const auto index = reinterpret_cast<std::uintptr_t>(position);
    // At the end the position stays as it is, so further calls go on answering null.
    if (index >= m_kDirectories.size())
        return nullptr;
    position = reinterpret_cast<void*>(index + 1);
    // The pointer leads into the stored string and holds only until the list changes. A directory
    // added during a walk shifts the entries by one, so the one just answered comes up again.
    return m_kDirectories[index].c_str();
}

bool NiD3DProgramFactory::RegisterCreator(const char* extension, NiD3DProgramCreator* creator)
{
    // A key with a dot could not be found again, since FindCreator looks up only what follows the
    // last dot.
    if (!extension || !*extension || std::strchr(extension, '.'))
        return false;
    std::string key(extension);
    // The cast to unsigned char matters: tolower is undefined for negative values other than EOF,
    // which a plain char may hold.
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Registering an extension again replaces its creator. The table does not own creators; taking
    // them out deletes nothing.
    Creators()[key] = creator;
    return true;
}

NiD3DProgramCreator* NiD3DProgramFactory::FindCreator(const char* fileOrExtension)
{
    if (!fileOrExtension)
        return nullptr;
    // "fx\blur.VSH" is looked up as "vsh", and so is the bare "VSH".
    const char* dot = std::strrchr(fileOrExtension, '.');
    std::string key(dot ? dot + 1 : fileOrExtension);
    // A key longer than 256 characters answers null without a lookup.
    if (key.size() > 256)
        return nullptr;
    for (char& c : key)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    const auto found = Creators().find(key);
    return found == Creators().end() ? nullptr : found->second;
}

void NiD3DProgramFactory::UnregisterCreator(NiD3DProgramCreator* creator)
{
    // One creator may stand under several extensions, so the whole table is searched by pointer,
    // not by key.
    std::erase_if(Creators(), [creator](const auto& pair) { return pair.second == creator; });
}

void NiD3DProgramFactory::UnregisterAllCreators()
{
    Creators().clear();
}

// Goes straight to the program, so it needs neither a factory nor an entry in the map. Null
// answers false.
bool NiD3DProgramFactory::RecreateVertexShader(NiD3DVertexProgram* program)
{
    return program && program->RecreateShader();
}

bool NiD3DProgramFactory::RecreatePixelShader(NiD3DPixelProgram* program)
{
    return program && program->RecreateShader();
}
