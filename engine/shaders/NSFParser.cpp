#include "engine/shaders/NSFParser.h"

#include <cstdio>

#include "engine/main/NiShaderRegistry.h"
#include "engine/shaders/NSBShader.h"
#include "engine/shaders/NSFParseContext.h"
#include "engine/shaders/NiD3DUtility.h"
#include "engine/shaders/NiShaderFileScanner.h"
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
            if (shader->Save((directory + name + ".NSB").c_str()))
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
