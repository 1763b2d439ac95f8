#include "platform/win32/FileSystemPaths.h"
#include "platform/win32/Win32.h"

#include <algorithm>
#include <cerrno>
#include <cstdint>
#include <ctime>
#include <dirent.h>
#include <mutex>
#include <sys/stat.h>
#include <unistd.h>
#include <unordered_map>
#include <vector>

namespace win32
{
namespace
{
// A folder listing: folded name -> name on disk. The listing is trusted for misses only
// while the folder's change time is what it was when read, and only when that time was
// already a while in the past then (file systems with coarse times could otherwise hide
// a change made in the same tick). A time with a fraction of a second comes from a file
// system whose clock steps in milliseconds, so a tenth of a second is a while there; a
// time in whole seconds may come from one that steps in seconds.
//
// A listing also follows our own changes in its folder (see OwnFolderChange): when it was
// current just before one (at the look that resolved the changed path, or at a look of its
// own), it takes the change and the folder's new time, so that a folder we just made or
// wrote is not read again at every miss. It stays trusted for misses as far as it was (a
// folder we made is); only a change by another program made between that look and ours, or
// between ours and our look at the folder's time right after it, could hide.
struct FolderListing
{
    std::unordered_map<std::string, std::string> names;
    timespec mtime{};
    bool settled = false;
    bool folded = false; // two names on disk fold alike: own removals cannot be followed
};

std::mutex g_cacheMutex;
std::unordered_map<std::string, FolderListing> g_cache;

bool SameTime(const timespec& a, const timespec& b)
{
    return a.tv_sec == b.tv_sec && a.tv_nsec == b.tv_nsec;
}

bool ReadListing(const std::string& folder, const struct stat& st, FolderListing& out)
{
    DIR* dir = opendir(folder.c_str());
    if (!dir)
        return false;
    out.names.clear();
    out.mtime = st.st_mtim;
    timespec now{};
    clock_gettime(CLOCK_REALTIME, &now);
    const std::int64_t age = (static_cast<std::int64_t>(now.tv_sec) - st.st_mtim.tv_sec) * 1'000'000'000 +
                             (now.tv_nsec - st.st_mtim.tv_nsec);
    out.settled = age >= (st.st_mtim.tv_nsec != 0 ? 100'000'000 : 2'000'000'000);
    while (const dirent* entry = readdir(dir))
    {
        const std::string name = entry->d_name;
        if (name == "." || name == "..")
            continue;
        // Two names that fold alike: keep the lower one in byte order, so the choice is stable.
        auto [it, inserted] = out.names.emplace(detail::FoldUtf8(name), name);
        out.folded = out.folded || !inserted;
        if (!inserted && name < it->second)
            it->second = name;
    }
    closedir(dir);
    return true;
}

enum class Lookup
{
    Found,
    Missing,  // the folder is there and its listing lacks the name
    NoFolder, // the folder itself is not there
};

// Looks a folded name up in folder: its on-disk spelling into onDisk when found, and the
// folder's change time its listing was checked against into checked when the folder is there.
Lookup LookUpInFolder(const std::string& folder, const std::string& folded, std::string* onDisk,
                      timespec* checked = nullptr)
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    struct stat st;
    if (stat(folder.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
    {
        g_cache.erase(folder);
        return Lookup::NoFolder;
    }
    if (checked)
        *checked = st.st_mtim;
    auto it = g_cache.find(folder);
    const bool usable = it != g_cache.end() && SameTime(it->second.mtime, st.st_mtim);
    if (!usable || (!it->second.settled && !it->second.names.contains(folded)))
    {
        FolderListing listing;
        if (!ReadListing(folder, st, listing))
        {
            g_cache.erase(folder);
            return Lookup::NoFolder;
        }
        it = g_cache.insert_or_assign(folder, std::move(listing)).first;
    }
    auto hit = it->second.names.find(folded);
    if (hit == it->second.names.end())
        return Lookup::Missing;
    if (onDisk)
        *onDisk = hit->second;
    return Lookup::Found;
}

// Folders found missing in a folder that is there, by absolute path as written. Probes of
// files below one of them (animation frames, textures of a resolution without its own
// folder) ask the parent's listing once, under the same rules of listing age as any miss,
// instead of walking the path again. Kept few: they are the folders a data set lacks.
std::vector<std::string> g_missingFolders;
constexpr std::size_t kMaxMissingFolders = 64;

void NoteMissingFolder(const std::string& absoluteFolder)
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    if (std::find(g_missingFolders.begin(), g_missingFolders.end(), absoluteFolder) != g_missingFolders.end())
        return;
    if (g_missingFolders.size() >= kMaxMissingFolders)
        g_missingFolders.erase(g_missingFolders.begin());
    g_missingFolders.push_back(absoluteFolder);
}

// Whether absolutePath lies below a folder noted missing that is still missing.
bool BelowMissingFolder(const std::string& absolutePath)
{
    std::string missing;
    {
        std::lock_guard<std::mutex> lock(g_cacheMutex);
        for (const std::string& folder : g_missingFolders)
            if (absolutePath.size() > folder.size() && absolutePath[folder.size()] == '/' &&
                absolutePath.compare(0, folder.size(), folder) == 0)
            {
                missing = folder;
                break;
            }
    }
    if (missing.empty())
        return false;
    const auto [parent, name] = detail::SplitParent(missing);
    return LookUpInFolder(parent, detail::FoldUtf8(name), nullptr) == Lookup::Missing;
}

// Drops the listings of folder and of everything below it; the caller holds the lock.
void ForgetFrom(const std::string& folder)
{
    const std::string below = folder + "/";
    for (auto it = g_cache.begin(); it != g_cache.end();)
    {
        if (it->first == folder || it->first.compare(0, below.size(), below) == 0)
            it = g_cache.erase(it);
        else
            ++it;
    }
    std::erase_if(g_missingFolders, [&](const std::string& missing)
                  { return missing == folder || missing.compare(0, below.size(), below) == 0; });
}

std::string CurrentFolderFs()
{
    std::string buffer(256, '\0');
    for (;;)
    {
        if (getcwd(buffer.data(), buffer.size()))
            return std::string(buffer.c_str());
        if (errno != ERANGE)
            return "/";
        buffer.resize(buffer.size() * 2);
    }
}

std::string Join(const std::vector<std::string>& parts, bool absolute)
{
    std::string out = absolute ? "/" : "";
    for (std::size_t i = 0; i < parts.size(); ++i)
    {
        if (i > 0)
            out += '/';
        out += parts[i];
    }
    return out;
}

std::vector<std::string> SplitFs(const std::string& path)
{
    std::vector<std::string> parts;
    std::size_t start = 0;
    while (start <= path.size())
    {
        std::size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        if (end > start)
            parts.push_back(path.substr(start, end - start));
        start = end + 1;
    }
    return parts;
}

bool IsDriveLetter(char16_t c)
{
    return (c >= u'A' && c <= u'Z') || (c >= u'a' && c <= u'z');
}
} // namespace

namespace detail
{
std::string FoldUtf8(std::string_view text)
{
    std::string out(text);
    for (std::size_t i = 0; i < out.size(); ++i)
    {
        const unsigned char c = static_cast<unsigned char>(out[i]);
        if (c >= 'A' && c <= 'Z')
            out[i] = static_cast<char>(c + 32);
        else if (c == 0xC3 && i + 1 < out.size())
        {
            // U+00C0..U+00DE are C3 80..C3 9E; U+00D7 (multiplication sign) has no lower case.
            const unsigned char next = static_cast<unsigned char>(out[i + 1]);
            if (next >= 0x80 && next <= 0x9E && next != 0x97)
                out[i + 1] = static_cast<char>(next + 0x20);
            ++i;
        }
    }
    return out;
}

std::u16string FoldWide(std::u16string_view text)
{
    std::u16string out(text);
    for (auto& c : out)
        if ((c >= u'A' && c <= u'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7))
            c = static_cast<char16_t>(c + 32);
    return out;
}

std::pair<std::string, std::string> SplitParent(const std::string& fsPath)
{
    const std::size_t slash = fsPath.rfind('/');
    if (slash == std::string::npos)
        return {".", fsPath};
    if (slash == 0)
        return {"/", fsPath.substr(1)};
    return {fsPath.substr(0, slash), fsPath.substr(slash + 1)};
}

std::string JoinPath(const std::string& folder, const std::string& name)
{
    if (folder.empty())
        return name;
    if (folder.back() == '/')
        return folder + name;
    return folder + "/" + name;
}

ResolvedPath Resolve(std::u16string_view path, bool withAbsolute, bool missingAsWritten)
{
    bool absolute = false;
    if (path.size() >= 2 && path[1] == u':' && IsDriveLetter(path[0]))
    {
        absolute = true;
        path.remove_prefix(2);
    }
    else if (!path.empty() && (path[0] == u'\\' || path[0] == u'/'))
        absolute = true;

    std::string text = WideToUtf8(path);
    std::replace(text.begin(), text.end(), '\\', '/');

    std::vector<std::string> out; // what the caller gets
    std::vector<std::string> parts = SplitFs(text);
    // "." names the folder it is in (the user folders are written with one).
    parts.erase(std::remove(parts.begin(), parts.end(), std::string(".")), parts.end());
    // Most paths are written in their case on disk: when the whole path is there as written,
    // so is every folder on the way, and one look replaces a look per component. ".." takes
    // the walk, which goes up by name where the file system would follow links.
    const bool plain =
        std::none_of(parts.begin(), parts.end(), [](const std::string& part) { return part == ".."; });
    struct stat whole;
    // A relative path found as written needs no current folder when no absolute form is asked for.
    if (plain && !parts.empty() && !absolute && !withAbsolute && !missingAsWritten)
    {
        ResolvedPath result;
        result.fs = Join(parts, false);
        if (lstat(result.fs.c_str(), &whole) == 0)
            return result;
    }
    std::vector<std::string> abs = absolute ? std::vector<std::string>{} : SplitFs(CurrentFolderFs());
    if (plain && !parts.empty())
    {
        std::vector<std::string> full = abs;
        full.insert(full.end(), parts.begin(), parts.end());
        std::string fullPath = Join(full, true);
        bool known = !missingAsWritten && lstat(fullPath.c_str(), &whole) == 0;
        if (!known && BelowMissingFolder(fullPath))
        {
            ResolvedPath result;
            result.fs = Join(parts, absolute);
            result.absolute = std::move(fullPath);
            return result;
        }
        ResolvedPath result;
        if (!known)
        {
            // A name still to be made, or spelled otherwise, in a folder that is there as
            // written: only the last name needs the case-blind look, whose look at the
            // folder also tells that it is there.
            full.pop_back();
            const std::string folder = Join(full, true);
            std::string onDisk;
            const Lookup found = LookUpInFolder(folder, FoldUtf8(parts.back()), &onDisk, &result.folderTime);
            known = result.folderChecked = found != Lookup::NoFolder;
            if (found == Lookup::Found)
                parts.back() = std::move(onDisk);
            fullPath = JoinPath(folder, parts.back());
        }
        if (known)
        {
            result.fs = Join(parts, absolute);
            result.absolute = std::move(fullPath);
            return result;
        }
    }
    // The folders above that are there as written need no look each: the deepest one found
    // is where the walk starts. Probes of files in folders that do not exist end up here.
    std::size_t first = 0;
    if (plain && parts.size() > 2)
    {
        std::vector<std::string> prefix = abs;
        prefix.insert(prefix.end(), parts.begin(), parts.end() - 2);
        for (std::size_t k = parts.size() - 2; k > 0 && first == 0; --k, prefix.pop_back())
            if (lstat(Join(prefix, true).c_str(), &whole) == 0)
                first = k;
    }
    for (std::size_t i = 0; i < first; ++i)
    {
        out.push_back(parts[i]);
        abs.push_back(parts[i]);
    }
    bool missing = false; // once a component is missing, nothing below it can exist
    for (std::size_t i = first; i < parts.size(); ++i)
    {
        std::string& part = parts[i];
        if (part == ".")
            continue;
        if (part == "..")
        {
            if (!out.empty() && out.back() != "..")
                out.pop_back();
            else if (!absolute)
                out.push_back("..");
            if (!abs.empty())
                abs.pop_back();
            missing = false;
            continue;
        }
        const std::string folder = Join(abs, true);
        if (!missing)
        {
            struct stat st;
            if (lstat(JoinPath(folder, part).c_str(), &st) != 0)
            {
                const Lookup found = LookUpInFolder(folder, FoldUtf8(part), &part);
                missing = found != Lookup::Found;
                if (found == Lookup::Missing && plain && i + 1 < parts.size())
                    NoteMissingFolder(JoinPath(folder, part));
            }
        }
        out.push_back(part);
        abs.push_back(std::move(part));
    }
    ResolvedPath result;
    result.fs = Join(out, absolute);
    if (!absolute && result.fs.empty() && !path.empty())
        result.fs.assign(1, '.'); // "a\.." is the current folder; an empty path stays empty
    result.absolute = Join(abs, true);
    return result;
}

OwnFolderChange::OwnFolderChange(const std::string& absolutePath) : m_path(absolutePath)
{
    struct stat st{};
    m_folderKnown = stat(SplitParent(absolutePath).first.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
    m_before = st.st_mtim;
}

OwnFolderChange::OwnFolderChange(const ResolvedPath& target) : m_path(target.absolute)
{
    // The resolution has just looked at the folder, as the change is about to.
    if (target.folderChecked)
    {
        m_folderKnown = true;
        m_before = target.folderTime;
        return;
    }
    *this = OwnFolderChange(target.absolute);
}

void OwnFolderChange::Done(bool madeFolder)
{
    const auto [folder, name] = SplitParent(m_path);
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    struct stat st;
    auto it = g_cache.find(folder);
    const bool current = m_folderKnown && it != g_cache.end() && SameTime(it->second.mtime, m_before) &&
                         stat(folder.c_str(), &st) == 0;
    // Below the entry nothing of ours is known any more (a folder may have moved there),
    // but a folder we have just made holds nothing yet.
    ForgetFrom(m_path);
    struct stat entry;
    const bool exists = lstat(m_path.c_str(), &entry) == 0;
    if (madeFolder && exists && S_ISDIR(entry.st_mode))
    {
        FolderListing empty;
        empty.mtime = entry.st_mtim;
        empty.settled = true;
        g_cache.insert_or_assign(m_path, std::move(empty));
    }
    if (!current)
    {
        g_cache.erase(folder);
        return;
    }
    it = g_cache.find(folder);
    FolderListing& listing = it->second;
    const std::string key = FoldUtf8(name);
    auto named = listing.names.find(key);
    if (exists)
    {
        if (named == listing.names.end())
            listing.names.emplace(key, name);
        else if (named->second != name)
        {
            listing.folded = true;
            named->second = std::min(named->second, name);
        }
    }
    else if (named != listing.names.end() && named->second == name)
    {
        if (listing.folded)
        {
            g_cache.erase(it); // another spelling may still be there
            return;
        }
        listing.names.erase(named);
    }
    listing.mtime = st.st_mtim;
}

void ForgetFolderOf(const std::string& absolutePath)
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    g_cache.erase(SplitParent(absolutePath).first);
    ForgetFrom(absolutePath);
}
} // namespace detail

std::string ToFileSystemPath(std::u16string_view path)
{
    return detail::Resolve(path, false).fs;
}

std::u16string FromFileSystemPath(const std::string& fsPath)
{
    std::u16string out = Utf8ToWide(fsPath);
    std::replace(out.begin(), out.end(), u'/', u'\\');
    if (!out.empty() && out[0] == u'\\')
        out.insert(0, u"C:");
    return out;
}

std::u16string DisplayPath(std::u16string_view path)
{
    const std::string fs = ToFileSystemPath(path);
    if (fs.empty() || fs[0] != '/')
        return std::u16string(path);
    return Utf8ToWide(fs);
}

void ClearPathCache()
{
    std::lock_guard<std::mutex> lock(g_cacheMutex);
    g_cache.clear();
    g_missingFolders.clear();
}
} // namespace win32
