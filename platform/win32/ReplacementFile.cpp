/*
 * Writes a file under a temporary name and swaps it in with one rename, so that the target holds
 * either the old content or the whole new one. Open creates the temporary file, Write appends to
 * it, and Commit or Abandon ends the round and clears m_fd, which marks whether a round is open.
 * The detail functions do the system calls and ask the shared fault plan whether to fail instead.
 */
#include "platform/win32/FileSystemPaths.h"
#include "platform/win32/Win32.h"
#include "platform/win32/ReplacementFile.h"

#include <atomic>
#include <cerrno>
#include <cstdio>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace win32
{
namespace
{
// The test hook's plan; the screenshot writer saves from its own thread.
std::atomic<int> g_fault{static_cast<int>(FileFault::None)};
std::atomic<int> g_faultAt{0};
std::atomic<int> g_writes{0};
// The UnflushedWrites alive on this thread.
thread_local int t_unflushed = 0;

// The exchange lets just one thread use up the fault; the load before it spares the usual case,
// with no fault set, an atomic write.
bool Strikes(FileFault fault)
{
    int expected = static_cast<int>(fault);
    return g_fault.load() == expected &&
           g_fault.compare_exchange_strong(expected, static_cast<int>(FileFault::None));
}
} // namespace

UnflushedWrites::UnflushedWrites()
{
    ++t_unflushed;
}

UnflushedWrites::~UnflushedWrites()
{
    --t_unflushed;
}

void SetFileFault(FileFault fault, int n)
{
    g_writes = 0;
    g_faultAt = n;
    // Armed last, once the count and the position it is matched against are in place.
    g_fault = static_cast<int>(fault);
}

int GetFileWriteCount()
{
    return g_writes.load();
}

namespace detail
{
namespace
{
bool WriteBytes(int fd, const char* data, std::size_t size)
{
    // write may take fewer bytes than asked: if 4 of 10 are taken, the next round starts at the
    // fifth with 6 left.
    while (size > 0)
    {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0)
        {
            if (errno == EINTR)
                continue;
            return false;
        }
        data += written;
        size -= static_cast<std::size_t>(written);
    }
    return true;
}
} // namespace

bool WriteAll(int fd, const char* data, std::size_t size)
{
    // Each call counts as one write whatever its size. With WritePart at n = 2, a second call of
    // 1001 bytes puts down 500 and fails.
    const int count = ++g_writes;
    if (count == g_faultAt.load() && Strikes(FileFault::Write))
        return false;
    if (count == g_faultAt.load() && Strikes(FileFault::WritePart))
    {
        WriteBytes(fd, data, size / 2);
        return false;
    }
    return WriteBytes(fd, data, size);
}

bool SyncFile(int fd)
{
    // Reports success so that Commit still goes on to the rename; a pending Sync fault stays
    // armed.
    if (t_unflushed > 0)
        return true;
    return !Strikes(FileFault::Sync) && fsync(fd) == 0;
}

bool RenameReplacement(const std::string& from, const std::string& to)
{
    return !Strikes(FileFault::Rename) && std::rename(from.c_str(), to.c_str()) == 0;
}

void SyncFolder(const std::string& folder)
{
    if (t_unflushed > 0)
        return;
    const int dirFd = ::open(folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dirFd >= 0)
    {
        fsync(dirFd);
        ::close(dirFd);
    }
}

int CreateTemporaryBeside(const std::string& target, std::string& temp)
{
    static std::atomic<unsigned> counter{0};
    const auto [folder, name] = SplitParent(target);
    for (int attempt = 0; attempt < 100; ++attempt)
    {
        temp = JoinPath(folder, "." + name + ".tmp" + std::to_string(getpid()) + "-" +
                                    std::to_string(counter.fetch_add(1)));
        // O_EXCL refuses a name that is already there, and the next attempt takes a new counter
        // value. An error other than EEXIST would only repeat, so it ends the loop.
        const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd >= 0 || errno != EEXIST)
            return fd;
    }
    return -1;
}
} // namespace detail

bool ReplacementFile::Open(std::u16string_view path)
{
    // A round still open is dropped first, or its descriptor and temporary file would be left
    // behind.
    Abandon();
    const detail::ResolvedPath target = detail::Resolve(path);
    if (target.fs.empty())
        return false;
    m_fd = detail::CreateTemporaryBeside(target.fs, m_temp);
    if (m_fd < 0)
        return false;
    m_target = target.fs;
    m_targetAbsolute = target.absolute;
    // A replaced file keeps its access bits.
    struct stat old;
    if (stat(m_target.c_str(), &old) == 0 && S_ISREG(old.st_mode))
        fchmod(m_fd, old.st_mode & 07777);
    return true;
}

bool ReplacementFile::Write(const void* data, std::size_t size)
{
    return m_fd >= 0 && detail::WriteAll(m_fd, static_cast<const char*>(data), size);
}

bool ReplacementFile::Commit()
{
    if (m_fd < 0)
        return false;
    struct stat old;
    // Only a regular file (or none) is replaced, never a folder or a device.
    bool ok = stat(m_target.c_str(), &old) != 0 || S_ISREG(old.st_mode);
    // The content must reach the disk before the rename, or a crash could leave the target's name
    // on incomplete data.
    ok = ok && detail::SyncFile(m_fd);
    // close stands before "&& ok" so that it runs even after a failed step; its own error also
    // stops the rename.
    ok = (::close(m_fd) == 0) && ok;
    m_fd = -1;
    ok = ok && detail::RenameReplacement(m_temp, m_target);
    if (!ok)
        ::unlink(m_temp.c_str());
    else
        detail::SyncFolder(detail::SplitParent(m_target).first);
    // The temporary file changed the folder even when the commit failed, so the cached listing
    // goes either way.
    detail::ForgetFolderOf(m_targetAbsolute);
    return ok;
}

void ReplacementFile::Abandon()
{
    if (m_fd < 0)
        return;
    ::close(m_fd);
    // Makes a second call, such as the destructor's, do nothing.
    m_fd = -1;
    ::unlink(m_temp.c_str());
    detail::ForgetFolderOf(m_targetAbsolute);
}
} // namespace win32
