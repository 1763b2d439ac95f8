/*
 * Sets up the shader folders with the engine's registry and answers the engine's requests for a
 * library, a parser or an error report. SetupShaderSystem adds the folders, runs the parsers
 * unless ParseAhead already did so for the same folders, and then loads the libraries. The list
 * m_parsedAhead links the two calls, so ParseAhead must have returned before the set-up starts.
 */
#include "base/graphics/ShaderHelper.h"

#include <cstring>
#include <string>
#include <vector>

#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NSBShaderLib.h"
#include "engine/shaders/NSFParser.h"
#include "engine/shaders/NiD3DXEffectShaderLib.h"

namespace
{
// Both lists as the start-up has always named them.
constexpr const char* kParserLibraries[] = {"NSFParserLib.np9"};
// CreateLibrary and CreateParser look for the part before the dot inside the name they are given,
// so these names and the strings searched for there have to change together.
constexpr const char* kShaderLibraries[] = {"NSBShaderLib.nl9", "NiD3DXEffectShaderLib.nl9"};
constexpr std::size_t kMaxLibraryName = 260;
} // namespace

bool ShaderHelper::SetupShaderSystem(const STDvector<String>& folders)
{
    AddProgramDirectories(folders);
    // The parsers are skipped only for an equal list in the same order. If ParseAhead found no
    // registry it recorded nothing, and the parsers run here.
    if (m_parsedAhead != folders)
        RunParsers(folders);
    // The early run counts once: a later set-up of the same folders parses them again.
    m_parsedAhead.clear();
    RegisterLibraries(folders);
    return true;
}

void ShaderHelper::ParseAhead(const STDvector<String>& folders)
{
    // Straight to the parsers the registry would choose, without the registry's own state,
    // which the thread that owns the renderer may use meanwhile.
    if (!NiShaderRegistry::GetRegistry())
        return;
    // The results are not looked at, so a folder in which nothing was parsed still counts as done.
    for (const char* parser : kParserLibraries)
        for (const String& folder : folders)
            if (!folder.empty())
                CreateParser(parser, nullptr, folder.c_str(), true);
    // Recorded last, after every parser has gone over every folder.
    m_parsedAhead = folders;
}

void ShaderHelper::AddProgramDirectories(const STDvector<String>& folders)
{
    NiShaderRegistry* registry = NiShaderRegistry::GetRegistry();
    if (!registry)
        return;
    for (const String& folder : folders)
        if (!folder.empty())
            registry->AddProgramDirectory(folder.c_str());
}

void ShaderHelper::RunParsers(const STDvector<String>& folders)
{
    for (const char* parser : kParserLibraries)
        for (const String& folder : folders)
            if (!folder.empty())
                NiShaderRegistry::RunShaderParser(parser, folder.c_str(), true);
}

void ShaderHelper::RegisterLibraries(const STDvector<String>& folders)
{
    std::vector<const char*> directories;
    // An empty folder becomes a null entry instead of being left out, so the count and positions
    // match the folder list. The pointers lead into the strings of folders, which must not change
    // while the libraries load.
    for (const String& folder : folders)
        directories.push_back(folder.empty() ? nullptr : folder.c_str());
    AddProgramDirectories(folders);
    for (const char* library : kShaderLibraries)
        NiShaderRegistry::LoadAndRegisterShaderLibrary(library, static_cast<std::int32_t>(directories.size()),
                                                       directories.data(), true);
}

bool ShaderHelper::CreateLibrary(const char* libraryName, NiRenderer* renderer, std::int32_t directoryCount,
                                 const char* const* directories, bool recurse, NiShaderLibCore*& library)
{
    // Cleared first, so an unknown or null name leaves the caller with null and false.
    library = nullptr;
    if (!libraryName)
        return false;
    // At most 259 characters are read, so a longer name is cut before the search.
    const std::string name(libraryName, strnlen(libraryName, kMaxLibraryName - 1));
    if (name.find("NSBShaderLib") != std::string::npos)
    {
        // The library is made through a pointer of its own type, because a reference to a base
        // pointer cannot bind to a pointer of the derived class.
        NSBShaderLib* binary = nullptr;
        const bool made = NSBShaderLib::Create(renderer, directoryCount, directories, recurse, binary);
        library = binary;
        return made;
    }
    if (name.find("NiD3DXEffectShaderLib") != std::string::npos)
    {
        NiD3DXEffectShaderLib* effects = nullptr;
        const bool made = NiD3DXEffectShaderLib::Create(renderer, directoryCount, directories, recurse, effects);
        library = effects;
        return made;
    }
    return false;
}

// Answers 0 for a null argument or an unknown parser name, otherwise whatever the parser run
// returns. The renderer is not used, which is why ParseAhead can pass null.
std::uint32_t ShaderHelper::CreateParser(const char* parserLibraryName, NiRenderer*, const char* directory,
                                          bool recurse)
{
    if (!parserLibraryName || !directory)
        return 0;
    const std::string name(parserLibraryName, strnlen(parserLibraryName, kMaxLibraryName - 1));
    if (name.find("NSFParserLib") == std::string::npos)
        return 0;
    return NSFRunParser(directory, recurse);
}

int ShaderHelper::ReportError(const char* message, std::uint32_t errorCode, bool)
{
    // Reports run over several indented lines; a log record is one.
    WString text;
    bool lineBreak = false;
    for (const char16_t c : ToWide(message ? message : ""))
    {
        if (c == u'\n' || c == u'\r')
            lineBreak = true;
        else if (lineBreak && (c == u' ' || c == u'\t'))
            continue;
        else
        {
            if (lineBreak && !text.empty())
                text.push_back(u' ');
            lineBreak = false;
            text.push_back(c);
        }
    }
    while (!text.empty() && (text.back() == u' ' || text.back() == u'\t'))
        text.pop_back();
    ErrorAt(u"ShaderHelper", __LINE__)->ErrorFormat(u"Shader error #: #", errorCode, text);
    return 0;
}
