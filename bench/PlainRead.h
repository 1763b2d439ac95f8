#pragma once
// What file-based benchmarks share: their floor (open, one read of the file's size, close,
// with no path resolution and no growing buffer in between), and settling freed blocks
// after an untimed teardown.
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
