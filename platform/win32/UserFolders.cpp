#include "platform/win32/Win32.h"

#include <cstdlib>
#include <filesystem>
#include <pwd.h>
#include <sys/types.h>
#include <unistd.h>

namespace win32
{
namespace
{
std::string HomeFolder()
{
    if (const char* home = std::getenv("HOME"); home && *home)
        return home;
    std::vector<char> buffer(16384);
    passwd entry;
    passwd* found = nullptr;
    if (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_dir)
        return found->pw_dir;
    return {};
}

// The folder named by variable, or home/fallback; empty without a home folder.
std::string UserFolderPath(const char* variable, const char* fallback)
{
    std::string path;
    // Relative values are not valid for these variables and are ignored.
    if (const char* value = std::getenv(variable); value && value[0] == '/')
        path = value;
    else
    {
        const std::string home = HomeFolder();
        if (home.empty())
            return {};
        path = home + "/" + fallback;
    }
    while (path.size() > 1 && path.back() == '/')
        path.pop_back();
    return path;
}

// The folder of UserFolderPath, created with its parents when missing (with the user's
// default access rights). Empty when there is no such folder and it cannot be made.
std::u16string UserFolder(const char* variable, const char* fallback)
{
    const std::string path = UserFolderPath(variable, fallback);
    if (path.empty())
        return {};
    std::error_code ec;
    if (!std::filesystem::is_directory(path, ec))
    {
        std::filesystem::create_directories(path, ec);
        if (!std::filesystem::is_directory(path, ec))
            return {};
        ClearPathCache();
    }
    std::u16string out = FromFileSystemPath(path);
    if (out.size() > 3 && out.back() == u'\\')
        out.pop_back();
    return out;
}
} // namespace

std::u16string GetModuleFileName()
{
    std::string buffer(256, '\0');
    for (;;)
    {
        const ssize_t length = readlink("/proc/self/exe", buffer.data(), buffer.size());
        if (length < 0)
            return {};
        if (static_cast<std::size_t>(length) < buffer.size())
        {
            buffer.resize(static_cast<std::size_t>(length));
            return FromFileSystemPath(buffer);
        }
        buffer.resize(buffer.size() * 2);
    }
}

std::u16string GetDocumentsFolder()
{
    return UserFolder("XDG_DOCUMENTS_DIR", "Documents");
}

std::u16string GetDocumentsFolderName()
{
    const std::string path = UserFolderPath("XDG_DOCUMENTS_DIR", "Documents");
    return path.empty() ? std::u16string() : FromFileSystemPath(path);
}

std::u16string GetRoamingFolder()
{
    return UserFolder("XDG_CONFIG_HOME", ".config");
}

std::u16string GetCommonDataFolder()
{
    return UserFolder("XDG_DATA_HOME", ".local/share");
}
} // namespace win32
