/*
 * Starts other programs through posix_spawn without waiting for them, so true from a spawn means
 * that the child was started, not that it succeeded. An opener set through SetAddressOpener takes
 * over OpenAddress and its result.
 */
#include <spawn.h>
#include <sys/wait.h>

#include "platform/win32/Win32.h"

extern char** environ;

namespace win32
{
namespace
{
AddressOpener s_addressOpener = nullptr;
}

void SetAddressOpener(AddressOpener opener)
{
    s_addressOpener = opener;
}

bool OpenAddress(std::string_view address)
{
    if (s_addressOpener)
        return s_addressOpener(address);
    // An address that could pass as an option of the opener is refused.
    if (address.empty() || address.front() == '-')
        return false;
    const std::string argument(address);
    char opener[] = "xdg-open";
    char* argv[] = {opener, const_cast<char*>(argument.c_str()), nullptr};
    pid_t pid = 0;
    // The address travels as one argument with no shell between, so spaces or '&' in it reach the
    // opener unchanged.
    return posix_spawnp(&pid, opener, nullptr, nullptr, argv, environ) == 0;
}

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
