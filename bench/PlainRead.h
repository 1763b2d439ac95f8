#pragma once
// What file-based benchmarks share: their floors (open, one read of the file's size, close,
// with no path resolution and no growing buffer in between; a durable write the plain way),
// and settling freed blocks after an untimed teardown.
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdlib>
#include <string>
#include <vector>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace bench
{
// Reads the file at a file-system path into bytes (reused from call to call); false when
// it cannot be read whole.
inline bool PlainRead(const std::string& fsPath, std::vector<std::uint8_t>& bytes)
{
    const int fd = ::open(fsPath.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0)
        return false;
    struct stat info;
    bool ok = ::fstat(fd, &info) == 0;
    if (ok)
    {
        bytes.resize(static_cast<std::size_t>(info.st_size));
        ok = ::read(fd, bytes.data(), bytes.size()) == static_cast<ssize_t>(bytes.size());
    }
    ::close(fd);
    return ok;
}

// Writes bytes to a file-system path as a careful program saves: into a temporary file
// beside it, flushed to the disk, renamed over it and the folder flushed. False when any
// step fails.
inline bool PlainSyncedWrite(const std::string& fsPath, const void* data, std::size_t size)
{
    const std::string temp = fsPath + ".plain";
    const int fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0666);
    if (fd < 0)
        return false;
    const auto* bytes = static_cast<const char*>(data);
    bool ok = true;
    for (std::size_t done = 0; ok && done < size;)
    {
        const ssize_t written = ::write(fd, bytes + done, size - done);
        ok = written > 0;
        done += ok ? static_cast<std::size_t>(written) : 0;
    }
    ok = ok && ::fsync(fd) == 0;
    ok = ::close(fd) == 0 && ok;
    ok = ok && ::rename(temp.c_str(), fsPath.c_str()) == 0;
    const std::string::size_type slash = fsPath.rfind('/');
    const int folder = ::open(slash == std::string::npos ? "." : fsPath.substr(0, slash + 1).c_str(),
                              O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    ok = ok && folder >= 0 && ::fsync(folder) == 0;
    if (folder >= 0)
        ::close(folder);
    return ok;
}

// The C library defers part of the work of freeing many small blocks to the next request
// above the small-block sizes, which merges them: a benchmark calls this after an untimed
// teardown, so that the teardown's work is not paid by whatever it times next.
inline void SettleFrees()
{
    void* block = std::malloc(4096);
    benchmark::DoNotOptimize(block);
    std::free(block);
}
} // namespace bench
