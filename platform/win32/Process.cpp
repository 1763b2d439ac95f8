#include <spawn.h>
#include <sys/wait.h>

#include "platform/win32/Win32.h"

extern char** environ;

namespace win32
{
bool StartExecutable(std::u16string_view path)
{
    const std::string file = ToFileSystemPath(path);
    if (file.empty())
        return false;
    char* argv[] = {const_cast<char*>(file.c_str()), nullptr};
    pid_t pid = 0;
    return posix_spawn(&pid, file.c_str(), nullptr, nullptr, argv, environ) == 0;
}
} // namespace win32
