#include "platform/win32/FileSystemPaths.h"
#include "platform/win32/FindNames.h"
#include "platform/win32/Win32.h"

#include <algorithm>
#include <atomic>
#include <cerrno>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <functional>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>
#include <utility>

namespace win32
{
namespace
{
// Seconds from 1601-01-01 to 1970-01-01.
constexpr std::int64_t kEpochDifference = 11644473600LL;

std::uint64_t ToFileTime(const timespec& t)
{
    const std::int64_t seconds = static_cast<std::int64_t>(t.tv_sec) + kEpochDifference;
    if (seconds < 0)
        return 0;
    return static_cast<std::uint64_t>(seconds) * 10'000'000ULL + static_cast<std::uint64_t>(t.tv_nsec) / 100;
}

void Fill(FindData& out, std::u16string name, const struct stat& st)
{
    out.name = std::move(name);
    out.isFolder = S_ISDIR(st.st_mode);
    out.size = out.isFolder ? 0 : static_cast<std::uint64_t>(st.st_size);
    out.writeTime = ToFileTime(st.st_mtim);
}

// An entry of an open folder, asked by its name there (no walk of the whole path):
// followed when a link, else the link itself when it points nowhere.
bool StatEntry(int folderFd, const char* name, struct stat& st)
{
    return fstatat(folderFd, name, &st, 0) == 0 || fstatat(folderFd, name, &st, AT_SYMLINK_NOFOLLOW) == 0;
}

// Name and kind of a listed entry, with size and time when full. The listing's own type
// answers the kind when the file system gives one; a link is taken as what it points to.
bool DescribeEntry(int folderFd, const dirent& entry, bool full, FindData& data)
{
    if (!full && entry.d_type != DT_UNKNOWN && entry.d_type != DT_LNK)
    {
        data.isFolder = entry.d_type == DT_DIR;
        return true;
    }
    struct stat st;
    if (!StatEntry(folderFd, entry.d_name, st))
        return false;
    Fill(data, std::move(data.name), st);
    if (!full)
        data.size = data.writeTime = 0;
    return true;
}

bool Matches(std::u16string_view name, std::u16string_view pattern)
{
    std::size_t n = 0, p = 0;
    std::size_t starP = std::u16string_view::npos, starN = 0;
    while (n < name.size())
    {
        if (p < pattern.size() && (pattern[p] == u'?' || pattern[p] == name[n]))
        {
            ++n;
            ++p;
        }
        else if (p < pattern.size() && pattern[p] == u'*')
        {
            starP = p++;
            starN = n;
        }
        else if (starP != std::u16string_view::npos)
        {
            p = starP + 1;
            n = ++starN;
        }
        else
            return false;
    }
    while (p < pattern.size() && pattern[p] == u'*')
        ++p;
    return p == pattern.size();
}

// Replaces the file at target by what fill writes: the content goes to a new file beside
// the target, is flushed to disk and then renamed over the target, so that the old file
// survives any failure on the way. A replaced file keeps its access bits. Without durable
// the flushes are left out: the rename still never shows a half-written file to this program.
bool ReplaceFile(const detail::ResolvedPath& target, const std::function<bool(int fd)>& fill, bool durable = true)
{
    detail::OwnFolderChange change(target);
    std::string temp;
    const int fd = detail::CreateTemporaryBeside(target.fs, temp);
    if (fd < 0)
        return false;

    struct stat old;
    bool ok = true;
    if (stat(target.fs.c_str(), &old) == 0)
    {
        if (!S_ISREG(old.st_mode))
            ok = false;
        else
            fchmod(fd, old.st_mode & 07777);
    }
    ok = ok && fill(fd) && (!durable || detail::SyncFile(fd));
    ok = (::close(fd) == 0) && ok;
    ok = ok && detail::RenameReplacement(temp, target.fs);
    if (!ok)
    {
        ::unlink(temp.c_str());
        change.Done();
        return false;
    }
    // Make the rename itself durable.
    if (durable)
        detail::SyncFolder(detail::SplitParent(target.fs).first);
    change.Done();
    return true;
}

// Writes what fill writes to a name that is not there yet in any case, in place: for a copy
// that need not wait for the disk, as no old file can be lost and a copy cut short is no more
// than a file of the wrong size (removed when the write fails). Nothing, with nothing done,
// when the name is taken; else whether the file was written.
std::optional<bool> WriteNewFile(const detail::ResolvedPath& target, const std::function<bool(int fd)>& fill)
{
    detail::OwnFolderChange change(target);
    const int fd = ::open(target.fs.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    if (fd < 0)
        return errno == EEXIST ? std::nullopt : std::optional<bool>(false);
    bool ok = fill(fd);
    ok = (::close(fd) == 0) && ok;
    if (!ok)
        ::unlink(target.fs.c_str());
    change.Done();
    return ok;
}

// The path as the file system takes it when every component is already in the case on
// disk: a backslash becomes '/' and a drive letter the root. A path with ".." goes to the
// resolver, which takes ".." by name where the file system would follow links.
bool PathAsWritten(std::u16string_view path, std::string& out)
{
    bool root = false;
    if (path.size() >= 2 && path[1] == u':' &&
        ((path[0] >= u'A' && path[0] <= u'Z') || (path[0] >= u'a' && path[0] <= u'z')))
    {
        path.remove_prefix(2);
        root = true;
    }
    if (path.empty())
        return false;
    out = WideToUtf8(path);
    std::replace(out.begin(), out.end(), '\\', '/');
    if (root && out[0] != '/')
        out.insert(out.begin(), '/');
    for (std::size_t start = 0; start < out.size();)
    {
        std::size_t end = out.find('/', start);
        if (end == std::string::npos)
            end = out.size();
        if (end - start == 2 && out[start] == '.' && out[start + 1] == '.')
            return false;
        start = end + 1;
    }
    return true;
}

// The case-blind walk's answer for a path after a look at it as written (tried) found
// nothing, errno still telling why: a missing entry is not asked for again, and fs stays
// empty when the walk leads back to the path just tried.
detail::ResolvedPath ResolveAfterMiss(std::u16string_view path, bool tried, const std::string& written,
                                      bool withAbsolute = true)
{
    detail::ResolvedPath resolved = detail::Resolve(path, withAbsolute, tried && errno == ENOENT);
    if (tried && resolved.fs == written)
        resolved.fs.clear();
    return resolved;
}

// Opens a regular file for reading: the path as written first (most paths already are in
// the case on disk), then through the case-blind walk. It is opened without waiting (a
// pipe would wait for a writer) and then asked what it is, so the answer holds for what
// is read; blocking makes it wait again (a regular file never waits either way, but a
// stream handed on keeps the usual flags). -1 for anything that is no regular file.
int OpenRegularDescriptor(std::u16string_view path, std::uint64_t& size, bool blocking)
{
    constexpr int kFlags = O_RDONLY | O_NONBLOCK | O_CLOEXEC;
    std::string written;
    const bool tried = PathAsWritten(path, written);
    int fd = tried ? ::open(written.c_str(), kFlags) : -1;
    if (fd < 0)
    {
        const detail::ResolvedPath resolved = ResolveAfterMiss(path, tried, written);
        if (resolved.fs.empty())
            return -1;
        fd = ::open(resolved.fs.c_str(), kFlags);
        if (fd < 0)
            return -1;
    }
    struct stat info;
    if (fstat(fd, &info) != 0 || !S_ISREG(info.st_mode) || (blocking && fcntl(fd, F_SETFL, 0) != 0))
    {
        ::close(fd);
        return -1;
    }
    size = static_cast<std::uint64_t>(info.st_size);
    return fd;
}
} // namespace

namespace
{
bool ListFolder(std::u16string_view pattern, std::vector<FindData>& out, bool full)
{
    out.clear();
    std::u16string_view folderPart;
    std::u16string_view namePart = pattern;
    const std::size_t sep = pattern.find_last_of(u"\\/");
    if (sep != std::u16string_view::npos)
    {
        folderPart = pattern.substr(0, sep + 1);
        namePart = pattern.substr(sep + 1);
    }
    else if (pattern.size() >= 2 && pattern[1] == u':')
    {
        folderPart = pattern.substr(0, 2);
        namePart = pattern.substr(2);
    }
    const std::string folder = folderPart.empty() ? std::string(".") : ToFileSystemPath(folderPart);
    std::u16string wanted = detail::FoldWide(namePart);
    if (wanted == u"*.*")
        wanted.assign(1, u'*');

    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    // A folder's whole listing, the common ask, needs no name folded to match.
    const bool all = wanted == u"*";
    std::vector<std::pair<std::string, FindData>> found;
    while (const dirent* entry = readdir(dir))
    {
        const std::string_view name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        std::u16string wide = Utf8ToWide(name);
        if (!all && !Matches(detail::FoldWide(wide), wanted))
            continue;
        FindData data;
        data.name = std::move(wide);
        if (!DescribeEntry(dirfd(dir), *entry, full, data))
            continue;
        found.emplace_back(name, std::move(data));
    }
    closedir(dir);
    std::sort(found.begin(), found.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
    out.reserve(found.size());
    for (auto& item : found)
        out.push_back(std::move(item.second));
    return true;
}
} // namespace

bool FindFiles(std::u16string_view pattern, std::vector<FindData>& out)
{
    return ListFolder(pattern, out, true);
}

bool FindNames(std::u16string_view pattern, std::vector<FindData>& out)
{
    return ListFolder(pattern, out, false);
}

namespace
{
// Stats path, following links: as written first, then by the case-blind look; fs is the
// path that answered, ending in the entry's own name.
bool StatPath(std::u16string_view path, struct stat& st, std::string& fs)
{
    const bool tried = PathAsWritten(path, fs) && fs.back() != '/' && fs != "." && !fs.ends_with("/.");
    if (tried && stat(fs.c_str(), &st) == 0)
        return true;
    fs = ResolveAfterMiss(path, tried, fs, false).fs;
    return !fs.empty() && stat(fs.c_str(), &st) == 0;
}
} // namespace

bool GetFileInfo(std::u16string_view path, FindData& out)
{
    std::string fs;
    struct stat st;
    if (!StatPath(path, st, fs))
        return false;
    Fill(out, Utf8ToWide(detail::SplitParent(fs).second), st);
    return true;
}

bool FileExists(std::u16string_view path)
{
    std::string fs;
    struct stat st;
    return StatPath(path, st, fs) && S_ISREG(st.st_mode);
}

bool FolderExists(std::u16string_view path)
{
    std::string fs;
    struct stat st;
    return StatPath(path, st, fs) && S_ISDIR(st.st_mode);
}

bool DeleteFile(std::u16string_view path)
{
    const detail::ResolvedPath resolved = detail::Resolve(path);
    if (resolved.fs.empty())
        return false;
    detail::OwnFolderChange change(resolved);
    const bool ok = ::unlink(resolved.fs.c_str()) == 0;
    change.Done();
    return ok;
}

bool MoveFileReplace(std::u16string_view from, std::u16string_view to)
{
    const detail::ResolvedPath source = detail::Resolve(from);
    detail::ResolvedPath target = detail::Resolve(to);
    if (source.fs.empty() || target.fs.empty())
        return false;
    if (target.absolute == source.absolute)
    {
        // The target names the source itself in another case: the move changes the case.
        std::u16string_view given = to;
        const std::size_t sep = given.find_last_of(u"\\/");
        if (sep != std::u16string_view::npos)
            given.remove_prefix(sep + 1);
        const std::string name = WideToUtf8(given);
        if (name.empty() || name == "." || name == "..")
            return false;
        target.fs = detail::JoinPath(detail::SplitParent(target.fs).first, name);
        target.absolute = detail::JoinPath(detail::SplitParent(target.absolute).first, name);
        if (target.fs == source.fs)
            return ::access(source.fs.c_str(), F_OK) == 0;
    }
    const bool ok = std::rename(source.fs.c_str(), target.fs.c_str()) == 0;
    detail::ForgetFolderOf(source.absolute);
    detail::ForgetFolderOf(target.absolute);
    return ok;
}

bool CopyFileReplace(std::u16string_view from, std::u16string_view to, bool durable)
{
    const std::string source = ToFileSystemPath(from);
    const detail::ResolvedPath target = detail::Resolve(to);
    if (source.empty() || target.fs.empty())
        return false;
    const int in = ::open(source.c_str(), O_RDONLY | O_CLOEXEC);
    if (in < 0)
        return false;
    struct stat st;
    if (fstat(in, &st) != 0 || !S_ISREG(st.st_mode))
    {
        ::close(in);
        return false;
    }
    const auto copy = [in](int out)
    {
        char buffer[65536];
        for (;;)
        {
            const ssize_t got = ::read(in, buffer, sizeof buffer);
            if (got == 0)
                return true;
            if (got < 0)
            {
                if (errno == EINTR)
                    continue;
                return false;
            }
            if (!detail::WriteAll(out, buffer, static_cast<std::size_t>(got)))
                return false;
        }
    };
    const std::optional<bool> inPlace = durable ? std::nullopt : WriteNewFile(target, copy);
    const bool ok = inPlace ? *inPlace : ReplaceFile(target, copy, durable);
    ::close(in);
    return ok;
}

bool CreateFolder(std::u16string_view path)
{
    const detail::ResolvedPath resolved = detail::Resolve(path);
    if (resolved.fs.empty())
        return false;
    detail::OwnFolderChange change(resolved);
    const bool ok = ::mkdir(resolved.fs.c_str(), 0777) == 0;
    change.Done(ok);
    return ok;
}

bool RemoveFolder(std::u16string_view path)
{
    const detail::ResolvedPath resolved = detail::Resolve(path);
    if (resolved.fs.empty())
        return false;
    // rmdir refuses a folder with entries and a link to a folder: only the empty folder
    // itself goes.
    const bool ok = ::rmdir(resolved.fs.c_str()) == 0;
    detail::ForgetFolderOf(resolved.absolute);
    return ok;
}

bool WriteFileReplace(std::u16string_view path, const void* data, std::size_t size)
{
    const detail::ResolvedPath target = detail::Resolve(path);
    if (target.fs.empty() || (data == nullptr && size > 0))
        return false;
    return ReplaceFile(target,
                       [data, size](int fd) { return detail::WriteAll(fd, static_cast<const char*>(data), size); });
}

bool WriteFileReplace(std::u16string_view path, bool (*fill)(void* context, FileWriter& writer),
                      void* context)
{
    class DescriptorWriter final : public FileWriter
    {
    public:
        explicit DescriptorWriter(int fd) : m_fd(fd) {}
        bool Write(const void* data, std::size_t size) override
        {
            return detail::WriteAll(m_fd, static_cast<const char*>(data), size);
        }

    private:
        int m_fd;
    };
    const detail::ResolvedPath target = detail::Resolve(path);
    if (target.fs.empty() || !fill)
        return false;
    return ReplaceFile(target,
                       [fill, context](int fd)
                       {
                           DescriptorWriter writer(fd);
                           return fill(context, writer);
                       });
}

std::FILE* OpenFile(std::u16string_view path, const char* mode)
{
    if (!mode)
        return nullptr;
    const bool reading = !std::strpbrk(mode, "wa+");
    std::string written;
    const bool tried = reading && PathAsWritten(path, written);
    if (tried)
        if (std::FILE* file = std::fopen(written.c_str(), mode))
            return file;
    const detail::ResolvedPath resolved = ResolveAfterMiss(path, tried, written);
    if (resolved.fs.empty())
        return nullptr;
    if (reading)
        return std::fopen(resolved.fs.c_str(), mode);
    detail::OwnFolderChange change(resolved);
    std::FILE* file = std::fopen(resolved.fs.c_str(), mode);
    if (file)
        change.Done();
    return file;
}

std::FILE* OpenRegularFile(std::u16string_view path)
{
    std::uint64_t size = 0;
    const int fd = OpenRegularDescriptor(path, size, true);
    if (fd < 0)
        return nullptr;
    std::FILE* file = fdopen(fd, "rb");
    if (!file)
        ::close(fd);
    return file;
}

std::u16string GetCurrentFolder()
{
    std::string buffer(256, '\0');
    for (;;)
    {
        if (getcwd(buffer.data(), buffer.size()))
            return FromFileSystemPath(std::string(buffer.c_str()));
        if (errno != ERANGE)
            return {};
        buffer.resize(buffer.size() * 2);
    }
}

bool SetCurrentFolder(std::u16string_view path)
{
    const std::string fs = ToFileSystemPath(path);
    return !fs.empty() && ::chdir(fs.c_str()) == 0;
}
} // namespace win32

namespace win32
{
namespace detail
{
void (*g_afterSizing)(int fd) = nullptr;
} // namespace detail

namespace
{
// Linux reads at most this much in one call.
constexpr std::size_t kLargestRead = 0x7FFFF000;

// Reads what an open descriptor of a regular file sized at sized bytes holds; the caller
// closes it. False (and out emptied) when it holds more than maxSize bytes. One read into
// room for the size the open file has, plus one byte that tells a file grown since it was
// sized: a grown file is read on to its end, a shrunk one is taken at what the read found.
bool ReadDescriptorInto(int fd, std::uint64_t sized, ReadBuffer& out, std::size_t maxSize)
{
    const std::size_t limit = maxSize == SIZE_MAX ? maxSize : maxSize + 1;
    bool ok = sized <= maxSize;
    std::size_t size = 0;
    // One byte past the size the file had: a read that fills it shows the file grew.
    std::size_t capacity = ok ? static_cast<std::size_t>(sized) + 1 : 0;
    std::uint8_t* data = ok ? out.Resize(capacity) : nullptr;
    while (ok)
    {
        const std::size_t wanted = capacity - size;
        const ssize_t got = ::read(fd, data + size, wanted);
        if (got < 0)
        {
            ok = errno == EINTR;
            continue;
        }
        if (got == 0)
            break;
        size += static_cast<std::size_t>(got);
        if (size > maxSize)
            ok = false;
        else if (size == capacity)
        {
            capacity = size < limit - size ? size * 2 : limit;
            data = out.Resize(capacity);
        }
        else if (wanted <= kLargestRead)
            break; // a regular file reads short only at its end
    }
    out.Resize(ok ? size : 0);
    return ok;
}
} // namespace

bool ReadFileInto(std::u16string_view path, ReadBuffer& out, std::size_t maxSize)
{
    std::uint64_t sized = 0;
    const int fd = OpenRegularDescriptor(path, sized, false);
    if (fd < 0)
    {
        out.Resize(0);
        return false;
    }
    if (detail::g_afterSizing)
        detail::g_afterSizing(fd);
    const bool ok = ReadDescriptorInto(fd, sized, out, maxSize);
    ::close(fd);
    return ok;
}

bool ReadOpenFileInto(std::FILE* file, ReadBuffer& out, std::size_t maxSize)
{
    struct stat info;
    if (!file || fstat(fileno(file), &info) != 0 || !S_ISREG(info.st_mode))
    {
        out.Resize(0);
        return false;
    }
    return ReadDescriptorInto(fileno(file), static_cast<std::uint64_t>(info.st_size), out, maxSize);
}

bool ReadFileBytes(std::u16string_view path, std::vector<std::uint8_t>& out, std::size_t maxSize)
{
    // Not emptied first: a buffer reused from file to file then zero-fills only what it
    // grows by before the read overwrites it, and a failed read empties it.
    VectorReadBuffer buffer(out);
    return ReadFileInto(path, buffer, maxSize);
}
} // namespace win32
