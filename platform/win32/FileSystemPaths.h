#pragma once
// Helpers shared by the files of this layer only: path resolution with its folder
// cache, and the case folding used for names on disk.
#include <ctime>
#include <string>
#include <string_view>
#include <utility>

namespace win32::detail
{
struct ResolvedPath
{
    std::string fs;       // the path to hand to the file system (relative when the input was)
    std::string absolute; // the same path made absolute, used as the cache key
    // Set when the resolution looked the last name up in its folder's listing: the folder is
    // there, with this change time.
    bool folderChecked = false;
    timespec folderTime{};
};
// Without withAbsolute, absolute may stay empty for a relative path found as written. With
// missingAsWritten, the caller has just found no entry at the path as written, which is not
// asked again.
ResolvedPath Resolve(std::u16string_view path, bool withAbsolute = true, bool missingAsWritten = false);

// Lower-cases ASCII and Latin-1 letters of UTF-8 text.
std::string FoldUtf8(std::string_view text);
// Lower-cases ASCII and Latin-1 letters of UTF-16 text.
std::u16string FoldWide(std::u16string_view text);

// Drops the cached listing of the folder that holds absolutePath, and of absolutePath
// and everything below it (for when a folder itself moves).
void ForgetFolderOf(const std::string& absolutePath);

// Our own change of the entry at absolutePath (made, written, replaced or deleted): made
// before the change, Done after it. The cached listing of its folder takes the change when it
// was current before it, and is dropped otherwise; listings below the entry are dropped.
// With madeFolder, the entry is a folder just made, known to be empty.
class OwnFolderChange
{
public:
    explicit OwnFolderChange(const std::string& absolutePath);
    // For a path just resolved: the folder's time is the one the resolution checked, if any.
    explicit OwnFolderChange(const ResolvedPath& target);
    void Done(bool madeFolder = false);

private:
    std::string m_path;
    timespec m_before{};
    bool m_folderKnown = false;
};

// "dir/name" -> {"dir", "name"}; "name" -> {".", "name"}; "/name" -> {"/", "name"}.
std::pair<std::string, std::string> SplitParent(const std::string& fsPath);
std::string JoinPath(const std::string& folder, const std::string& name);

// The steps of a file replacement, each failing on purpose when the test hook asks:
// one write of all bytes, the flush to disk, the rename; then the folder's flush.
bool WriteAll(int fd, const char* data, std::size_t size);
bool SyncFile(int fd);
bool RenameReplacement(const std::string& from, const std::string& to);
void SyncFolder(const std::string& folder);
// A new temporary file beside target ("dir/.name.tmp<pid>-<n>"); -1 when none can be made.
int CreateTemporaryBeside(const std::string& target, std::string& temp);

// Called by whole-file reads between sizing the open file and reading it; null but in tests.
extern void (*g_afterSizing)(int fd);
} // namespace win32::detail
