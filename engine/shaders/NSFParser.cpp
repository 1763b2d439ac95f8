#include "engine/shaders/NSFParser.h"

#include <cstdio>
#include <cstring>
#include <unordered_map>
#include <unordered_set>
#include <utility>
#include <vector>

#include "engine/main/NiBufferedFile.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSFParseContext.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiShaderFileScanner.h"
#include "platform/win32/FindNames.h"
#include "platform/win32/Win32.h"

std::uint32_t NSFParser::ParseDirectory(const char* directory, bool recurse)
{
    NiShaderFileScanner scanner;
    scanner.FindFiles(directory, ".NSF", recurse);
    for (const std::string& file : scanner.GetFiles())
        m_kFiles.push_back(file);
    return ParseAllFiles();
}

int NSFParser::ParseOne(const char* path, NSFParseContext& context)
{
    if (!path || !*path)
    {
        m_kMessage = "err: need input file\n";
        return -1;
    }
    std::vector<std::uint8_t> bytes;
    if (!win32::ReadFileBytes(win32::NarrowToWide(path), bytes, kMaxFileSize))
    {
        m_kMessage = "err: file not found!\n";
        return -1;
    }
    const int errors = context.Parse(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    if (errors == 0)
        return 0;
    char line[64];
    std::snprintf(line, sizeof line, "*FAILURE! %d errors found.\n", errors);
    m_kMessage = line;
    std::fputs(line, stdout);
    NiShaderRegistry::ReportError(1, false, "* PARSE ERROR: %s\n    FAILED - %d errors found\n", path, errors);
    return errors;
}

int NSFParser::ParseNSFFile(const char* path, NSFParseContext& context)
{
    NSFParser parser;
    return parser.ParseOne(path, context);
}

namespace
{
// The binary files each folder holds, listed once per run: a file not there yet is written
// without a failed look-up first. One there under another case counts as absent, which only
// means it is written, as it would be anyway.
class PresentFiles
{
public:
    bool Has(const std::string& directory, const std::string& fileName)
    {
        auto [folder, listed] = m_kFolders.try_emplace(directory);
        if (listed)
        {
            std::vector<win32::FindData> entries;
            if (win32::FindNames(win32::NarrowToWide(directory + "*"), entries))
                for (win32::FindData& entry : entries)
                    if (!entry.isFolder)
                        folder->second.insert(std::move(entry.name));
        }
        return folder->second.contains(win32::NarrowToWide(fileName));
    }

private:
    std::unordered_map<std::string, std::unordered_set<std::u16string>> m_kFolders;
};

// Writes the shader's binary form to directory + fileName, unless the file there holds
// those bytes already: every start parses the shader texts again, and a read costs far
// less than rewriting a file in place.
bool StoreBinary(const NSBShader& shader, const std::string& directory, const std::string& fileName,
                 PresentFiles& present)
{
    NiMemoryStream bytes;
    if (!shader.SaveBinary(bytes))
        return false;
    const std::size_t size = static_cast<std::size_t>(bytes.GetSize());
    const std::string path = directory + fileName;
    std::vector<std::uint8_t> stored;
    if (present.Has(directory, fileName) && win32::ReadFileBytes(win32::NarrowToWide(path), stored, size) &&
        stored.size() == size && std::memcmp(stored.data(), bytes.GetBuffer(), size) == 0)
        return true;
    // One write of the whole: no buffer of our own in between.
    NiBufferedFile file(path.c_str(), NiBufferedFile::WRITE_ONLY, 0);
    const bool written = file.IsGood() && file.Write(bytes.GetBuffer(), size) == size;
    return file.Close() && written;
}

// Drive and folder of a path, separator included.
std::string DirectoryPart(const std::string& path)
{
    const std::size_t slash = path.find_last_of("\\/");
    return slash == std::string::npos ? std::string() : path.substr(0, slash + 1);
}
} // namespace

std::uint32_t NSFParser::ParseAllFiles()
{
    std::uint32_t written = 0;
    PresentFiles present;
    for (const std::string& file : m_kFiles)
    {
        ShaderTrace("Attempting to parse %s\n", file.c_str());
        NSFParseContext context(file.c_str());
        if (ParseOne(file.c_str(), context) != 0)
        {
            ShaderTrace("Failed to parse %s\n", file.c_str());
            continue;
        }
        const std::string directory = DirectoryPart(file);
        for (std::size_t i = 0; i < context.GetShaderCount(); ++i)
        {
            const NSBShader* shader = context.GetShader(i);
            const char* name = shader->GetName() ? shader->GetName() : "";
            ShaderTrace("Parsed Shader %s\n", name);
            ShaderTrace("Storing binary version of shader %s\n", name);
            if (StoreBinary(*shader, directory, std::string(name) + ".NSB", present))
                ++written;
        }
    }
    m_kFiles.clear();
    return written;
}

std::uint32_t NSFRunParser(const char* directory, bool recurse)
{
    NSFParser parser;
    return parser.ParseDirectory(directory, recurse);
}
