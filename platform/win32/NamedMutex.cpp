/*
 * Turns a mutex name into a lock file path and keeps the open, locked descriptor in the handle;
 * closing that descriptor is what gives the lock up.
 */
#include "platform/win32/NamedMutex.h"

#include <cerrno>
#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include "platform/win32/Win32.h"

namespace win32
{
struct MutexObject
{
    int fd = -1;
};

HANDLE CreateMutex(std::u16string_view name, bool& alreadyExists)
{
    alreadyExists = false;
    const std::u16string folder = GetCommonDataFolder();
    if (folder.empty())
        return nullptr;
    std::u16string file;
    for (char16_t c : name)
    {
        const bool plain = (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9') ||
                           c == u'.' || c == u'-' || c == u'_';
        // "My App/1" becomes "My_App_1", so no character of the name can act as a path separator.
        file.push_back(plain ? c : u'_');
    }
    const std::string path = ToFileSystemPath(folder + u"\\" + file + u".lock");
    // Not inherited by a restarted program, which opens the mutex anew.
    const int fd = open(path.c_str(), O_RDWR | O_CREAT | O_CLOEXEC, 0600);
    if (fd < 0)
        return nullptr;
    if (flock(fd, LOCK_EX | LOCK_NB) != 0)
    {
        // errno has to be read before close, which may overwrite it.
        alreadyExists = errno == EWOULDBLOCK;
        close(fd);
        if (!alreadyExists)
            return nullptr;
        // fd stays -1 here, yet the handle is not null, and CloseHandle still has to free it.
        return new MutexObject();
    }
    return new MutexObject{fd};
}

void CloseHandle(HANDLE handle)
{
    if (!handle)
        return;
    if (handle->fd >= 0)
        close(handle->fd);
    delete handle;
}
} // namespace win32
