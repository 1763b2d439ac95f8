/*
 * Takes paths apart, settles the folder the program works in and asks the file system about files
 * and folders. Split cuts a path for GetFileName, GetExtension and GetFolder without copying; they
 * lower-case or trim its parts. EnterApplicationFolder stores its choice in s_applicationFolder,
 * which GetApplicationPath reads, so until it has succeeded the executable's folder is the answer.
 * Files are opened and folders listed through the win32 functions.
 */
#include "base/utils/FileFunctions.h"

#include <cstdint>
#include <cstdio>
#include <string_view>
#include <sys/stat.h>

#include "base/utils/BaseApplication.h"
#include "base/utils/StringConversion.h"
#include "platform/win32/FindNames.h"
#include "platform/win32/Win32.h"

namespace
{
// Views into the path given to Split, so they are valid only while that text lives; a part that is
// missing is empty.
struct PathParts
{
    std::u16string_view drive;
    std::u16string_view folder; // keeps its trailing separator
    std::u16string_view name;
    std::u16string_view extension; // with its dot
};

bool IsSeparator(char16_t c)
{
    return c == u'\\' || c == u'/';
}

// Drive, folder, name and extension; both slashes separate, the last dot after the last
// separator starts the extension.
PathParts Split(std::u16string_view path)
{
    PathParts parts;
    if (path.size() >= 2 && path[1] == u':')
    {
        parts.drive = path.substr(0, 2);
        path.remove_prefix(2);
    }
    const std::size_t sep = path.find_last_of(u"\\/");
    if (sep != std::u16string_view::npos)
    {
        parts.folder = path.substr(0, sep + 1);
        path.remove_prefix(sep + 1);
    }
    // Searched only after the folder is cut off, so a dot in a folder name does not count:
    // "a.b\file" has no extension. A path such as ".def" is all extension, with an empty name.
    const std::size_t dot = path.rfind(u'.');
    if (dot != std::u16string_view::npos)
    {
        parts.name = path.substr(0, dot);
        parts.extension = path.substr(dot);
    }
    else
        parts.name = path;
    return parts;
}
} // namespace

WString GetModuleNameOf(const WString& modulePath)
{
    WString name = GetFileName(modulePath, true);
    // The name is lower-case by now, so any spelling of the suffix is found, and what follows it
    // goes too: "SkyRoute-Develop2.exe" gives "skyroute".
    const std::size_t develop = name.find(u"-develop");
    if (develop != WString::npos)
        name.erase(develop);
    return name;
}

WString GetModuleName()
{
    return GetModuleNameOf(ToWString16(win32::GetModuleFileName()));
}

namespace
{
WString s_applicationFolder;

WString ExecutableFolder()
{
    WString path = ToWString16(win32::GetModuleFileName());
    const std::size_t sep = path.rfind(u'\\');
    if (sep != WString::npos)
        path.erase(sep);
    return path;
}
} // namespace

WString GetApplicationPath()
{
    return s_applicationFolder.empty() ? ExecutableFolder() : s_applicationFolder;
}

bool EnterApplicationFolder()
{
    const WString definition = GetModuleName() + u".def";
    const WString executable = ExecutableFolder();
    for (const WString& folder : {executable, ToWString16(win32::GetCurrentFolder())})
    {
        if (folder.empty() || !FileExists(folder + u"\\" + definition))
            continue;
        // The folder is recorded only after the switch worked, so the stored folder and the
        // working folder agree. A failed switch ends the search without trying the second folder.
        if (!win32::SetCurrentFolder(folder))
            return false;
        s_applicationFolder = folder;
        return true;
    }
    return false;
}

WString GetRoamingFolder()
{
    return ToWString16(win32::GetRoamingFolder());
}

WString GetFileName(const WString& path, bool lower)
{
    const std::u16string_view name = Split(path).name;
    return lower ? ToLowerAZ(name) : WString(name);
}

WString GetFileNameWithExtension(const WString& path)
{
    const std::size_t sep = path.rfind(u'\\');
    return sep == WString::npos ? path : path.substr(sep + 1);
}

WString GetExtension(const WString& path)
{
    return ToLowerAZ(Split(path).extension);
}

WString GetFolder(const WString& path)
{
    const PathParts parts = Split(path);
    WString folder = ToLowerAZ(parts.drive);
    folder += ToLowerAZ(parts.folder);
    // One separator goes: "C:\Data\Map.txt" gives "c:\data", and "C:\Map.txt" gives "c:".
    if (!folder.empty() && IsSeparator(folder.back()))
        folder.pop_back();
    return folder;
}

void SplitPath(const WString& path, WString& name, WString& folder)
{
    name = GetFileName(path, true);
    folder = GetFolder(path);
}

void SplitPathNarrow(const String& path, WString& name, WString& folder)
{
    SplitPath(ToWide(path), name, folder);
}

void ToBackslashes(WString& path)
{
    for (char16_t& c : path)
        if (c == u'/')
            c = u'\\';
}

bool GetRelativeFolder(const WString& base, const WString& path, WString& relative)
{
    const WString folder = GetFolder(path);
    // Only the length of base counts; its text is not compared. With base "c:\data",
    // "C:\Data\Maps\a.txt" gives "\maps", leading separator included, while a file directly in
    // base gives ".".
    if (folder.empty() || folder.size() <= base.size())
        relative = u".";
    else
        relative = folder.substr(base.size());
    return true;
}

uint32 FindFiles(const WString& folder, const WString& extension, bool recursive, WStringList& out,
                 bool lower)
{
    if (folder.empty() || extension.empty())
        return 0;
    WString prefix = folder;
    if (!IsSeparator(prefix.back()))
        prefix += u'\\';
    const WString wanted = ToLowerAZ(extension);

    // Names and folders are all this needs: no entry is asked for its size or time.
    std::vector<win32::FindData> entries;
    WString pattern = prefix + u"*";
    if (!win32::FindNames(pattern, entries))
        return 0;

    uint32 count = 0;
    for (const win32::FindData& entry : entries)
    {
        WString path = prefix;
        path.append(entry.name.begin(), entry.name.end());
        if (!entry.isFolder)
        {
            // Tested on the last extension only: "a.tar.gz" matches ".gz", not ".tar.gz".
            if (GetExtension(path) == wanted)
            {
                out.push_back(lower ? ToLowerAZ(path) : path);
                ++count;
            }
        }
        else if (recursive && entry.name != u"." && entry.name != u"..")
        {
            // Skipping "." and ".." keeps the recursion from running in circles. The folder is
            // passed on in its own spelling; lower-casing touches only the paths put into out.
            count += FindFiles(path + u"\\", extension, true, out, true);
        }
    }
    return count;
}

bool FileExists(const WString& path)
{
    if (path.empty())
        return false;
    // One open answers both questions; a folder opens for reading too, so it is told apart
    // by the open handle rather than by resolving the path a second time.
    std::FILE* file = win32::OpenFile(path, "rb");
    if (!file)
        return false;
    // Must run before fclose, which ends the descriptor. If fstat fails, the opened path counts as
    // a file.
    struct stat info;
    const bool folder = fstat(fileno(file), &info) == 0 && S_ISDIR(info.st_mode);
    std::fclose(file);
    return !folder;
}

bool FileExists(const WString& folder, const WString& file)
{
    if (folder.empty())
        return FileExists(file);
    if (folder.back() == u'\\' || folder.back() == u'/')
        return FileExists(folder + file);
    return FileExists(folder + u"\\" + file);
}

bool EnsureFolder(const WString& path)
{
    if (path.empty())
        return false;
    return win32::FolderExists(path) || win32::CreateFolder(path);
}

bool GetFileSize(const WString& path, uint64& size)
{
    if (path.empty())
        return false;
    win32::FindData info;
    if (!win32::GetFileInfo(path, info))
        return false;
    // Written only on success, so the caller's size survives a failure.
    size = info.size;
    return true;
}

bool HasNetworkMode(uint32 mask)
{
    const BaseApplication* application = GetBaseApplication();
    // One shared bit is enough; a mask of 0 gives false.
    return application && (application->m_uNetworkMode & mask) != 0;
}

bool ReadWholeFile(const WString& path, STDvector<uint8>& out)
{
    win32::VectorReadBuffer buffer(out);
    return win32::ReadFileInto(path, buffer, SIZE_MAX);
}
