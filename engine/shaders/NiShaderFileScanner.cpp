/*
 * Walks a folder listing and appends the path of each file with the wanted extension to one list,
 * which recursive calls share and nothing here clears, so repeated searches accumulate until
 * ClearFiles.
 */
#include "engine/shaders/NiShaderFileScanner.h"

#include <cstring>
#include <strings.h>

#include "engine/shaders/NiD3DUtility.h"
#include "platform/win32/FindNames.h"

namespace
{
// Folder paths longer than this are cut, as the shader folders always were.
constexpr std::size_t kMaxPath = 260;
} // namespace

std::uint32_t NiShaderFileScanner::FindFiles(const char* directory, const char* extension, bool recurse)
{
    if (!directory || !*directory || !extension || !*extension)
        return 0;
    std::string folder(directory, strnlen(directory, kMaxPath));
    // The check above rules out empty text, which back() needs.
    if (folder.back() != '\\' && folder.back() != '/')
        folder += '\\';
    std::vector<win32::FindData> entries;
    if (!win32::FindNames(win32::NarrowToWide(folder + "*"), entries))
        return 0;
    std::uint32_t found = 0;
    for (const win32::FindData& entry : entries)
    {
        const std::string path = folder + win32::WideToNarrow(entry.name);
        if (entry.isFolder)
        {
            if (!recurse)
                continue;
            ShaderTrace("    Recurse directory %s\n", (path + "\\").c_str());
            // The nested call has already appended its paths, so only its count is added.
            found += FindFiles((path + "\\").c_str(), extension, true);
            continue;
        }
        // Searching for separators too keeps a dot in a folder name from counting: in
        // "a.fx\readme" the last hit is the backslash, so the file is skipped. The extension must
        // include its dot; ".fx" also matches "Water.FX".
        const std::size_t dot = path.find_last_of(".\\/");
        if (dot == std::string::npos || path[dot] != '.' || strcasecmp(path.c_str() + dot, extension) != 0)
            continue;
        ShaderTrace("        Found %s File %s\n", extension, path.c_str());
        m_kFiles.push_back(path);
        ++found;
    }
    return found;
}
