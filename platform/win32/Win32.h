#pragma once
// Our own layer in place of the Win32 services the system uses: files and folders,
// user folders, text code pages, debugger output, message boxes, locks and timing.
//
// System paths are UTF-16 text with '\' as the separator. An absolute path is either
// "X:\..." (any drive letter stands for the file-system root) or starts with '\'.
// Each component is resolved without regard to case against what is on disk, so data
// keeps its case on disk while lookups ignore it. File-system paths are UTF-8.
// The layer stands below every other library: it uses only standard types.
#include <cstdio>
#include <string>
#include <string_view>

#include <cstdint>
#include <vector>

#include "platform/win32/VirtualMemory.h"

namespace win32
{
// --- paths -----------------------------------------------------------------------
// System path to a file-system path. Existing components are matched without regard
// to case (cached per folder); components that do not exist keep their spelling.
std::string ToFileSystemPath(std::u16string_view path);
// File-system path to a system path: "/a/b" becomes "C:\a\b", "a/b" becomes "a\b".
std::u16string FromFileSystemPath(const std::string& fsPath);
// A path as the user is shown it: an absolute one as the file-system path they can find
// ("C:\home\a" is "/home/a"), a relative one (below the data folder) as it stands.
std::u16string DisplayPath(std::u16string_view path);
// Forgets every cached folder listing (they are also refreshed on a miss).
void ClearPathCache();

// --- listing and file facts --------------------------------------------------------
struct FindData
{
    std::u16string name;          // entry name as on disk, no folder
    bool isFolder = false;
    std::uint64_t size = 0;       // bytes
    std::uint64_t writeTime = 0;  // 100-ns intervals since 1601-01-01 (UTC)
};
// Lists the entries of the folder part of pattern whose names match its last part
// ('*' and '?' wildcards, without regard to case; "*.*" matches every name). Sorted
// by name (byte order of the on-disk name); "." and ".." are not listed. out is
// replaced. Returns false when the folder does not exist or cannot be read.
bool FindFiles(std::u16string_view pattern, std::vector<FindData>& out);
bool GetFileInfo(std::u16string_view path, FindData& out);
bool FileExists(std::u16string_view path);    // a file (not a folder)
bool FolderExists(std::u16string_view path);

// --- changes -----------------------------------------------------------------------
bool DeleteFile(std::u16string_view path);                       // false when missing
bool MoveFileReplace(std::u16string_view from, std::u16string_view to); // rename over an existing target
// Temporary file, then rename; durable waits for the disk, which a working copy that is made
// again at every start does without. Such a copy to a name not there yet is written in place.
bool CopyFileReplace(std::u16string_view from, std::u16string_view to, bool durable = true);
bool CreateFolder(std::u16string_view path);                      // one level; false when it exists
// Removes an empty folder; false for a folder with entries, a file, a link or a missing path.
bool RemoveFolder(std::u16string_view path);
// Writes a whole file through a temporary file in the same folder and a rename, so a
// failed write never destroys the previous file.
bool WriteFileReplace(std::u16string_view path, const void* data, std::size_t size);
// While one lives on a thread, the files that thread replaces are still put in place only
// whole, but without waiting for the disk: for caches, which their reader makes again when
// one is missing or damaged.
class UnflushedWrites
{
public:
    UnflushedWrites();
    ~UnflushedWrites();
    UnflushedWrites(const UnflushedWrites&) = delete;
    UnflushedWrites& operator=(const UnflushedWrites&) = delete;
};
// Takes the content of a file being written, piece by piece; false when a piece could
// not be written.
class FileWriter
{
public:
    virtual bool Write(const void* data, std::size_t size) = 0;

protected:
    ~FileWriter() = default;
};
// The same with the content produced piece by piece: fill(context, writer) writes it and
// returns false to give up, which keeps the previous file.
bool WriteFileReplace(std::u16string_view path, bool (*fill)(void* context, FileWriter& writer),
                      void* context);
// The same with any callable fill(writer).
template <class Fill> bool WriteFileReplaceWith(std::u16string_view path, Fill& fill)
{
    return WriteFileReplace(
        path,
        [](void* context, FileWriter& writer) -> bool { return (*static_cast<Fill*>(context))(writer); },
        &fill);
}
// Storage a whole-file read fills: Resize keeps the first bytes and answers the start of
// size bytes.
class ReadBuffer
{
public:
    virtual std::uint8_t* Resize(std::size_t size) = 0;

protected:
    ~ReadBuffer() = default;
};
// A ReadBuffer that is a vector of bytes (any allocator).
template <class Bytes>
class VectorReadBuffer final : public ReadBuffer
{
public:
    explicit VectorReadBuffer(Bytes& bytes) : m_bytes(bytes) {}
    std::uint8_t* Resize(std::size_t size) override
    {
        m_bytes.resize(size);
        return m_bytes.data();
    }

private:
    Bytes& m_bytes;
};
// Reads a whole file into out, sized once from the open file; false (and out emptied) when
// it cannot be opened or is larger than maxSize bytes. A file that changes size meanwhile
// is read as it is at the read.
bool ReadFileInto(std::u16string_view path, ReadBuffer& out, std::size_t maxSize);
// ReadFileInto for a file already open that nothing was read from; false (and out emptied)
// as well for anything that is no regular file. The file stays open.
bool ReadOpenFileInto(std::FILE* file, ReadBuffer& out, std::size_t maxSize);
// Reads a whole file; false when it cannot be opened or is larger than maxSize bytes.
bool ReadFileBytes(std::u16string_view path, std::vector<std::uint8_t>& out, std::size_t maxSize);
// fopen of a system path ("rb", "wb", "ab", ...).
std::FILE* OpenFile(std::u16string_view path, const char* mode);
// Opens a regular file for binary reading; null for anything else (a folder, a device,
// a pipe), which has no size to read a whole file by.
std::FILE* OpenRegularFile(std::u16string_view path);

std::u16string GetCurrentFolder();
bool SetCurrentFolder(std::u16string_view path);

// --- the process and the user ---------------------------------------------------------
std::u16string GetModuleFileName();    // full system path of the executable (/proc/self/exe)
std::u16string GetDocumentsFolder();   // XDG_DOCUMENTS_DIR or ~/Documents, created when missing
std::u16string GetDocumentsFolderName(); // the same folder, made or not (empty without a home)
std::u16string GetRoamingFolder();     // per-user data: XDG_CONFIG_HOME or ~/.config, created when missing
std::u16string GetCommonDataFolder();  // per-machine data: XDG_DATA_HOME or ~/.local/share, created when missing

// --- text ------------------------------------------------------------------------------
// Narrow text is Windows-1252; a character without an 8-bit form becomes '?'.
std::u16string NarrowToWide(std::string_view text);
std::string WideToNarrow(std::u16string_view text);
std::string WideToUtf8(std::u16string_view text);
std::u16string Utf8ToWide(std::string_view text);

// --- diagnostics -------------------------------------------------------------------------
// Debugger output goes to standard error as UTF-8 unless an installed handler takes it
// (answers true); the application's keeps it in its console log, so a player's terminal
// stays quiet as it does without a debugger attached.
void OutputDebugString(std::u16string_view text);
void OutputDebugStringA(std::string_view text);
using DebugOutputHandler = bool (*)(std::u16string_view text);
void SetDebugOutputHandler(DebugOutputHandler handler);

enum MessageBoxFlags : std::uint32_t
{
    MB_OK = 0x0,
    MB_OKCANCEL = 0x1,
    MB_ABORTRETRYIGNORE = 0x2,
    MB_YESNO = 0x4,
    MB_RETRYCANCEL = 0x5,
    MB_ICONERROR = 0x10,
    MB_ICONQUESTION = 0x20,
    MB_ICONWARNING = 0x30,
    MB_ICONINFORMATION = 0x40,
    MB_DEFBUTTON2 = 0x100,
};
enum MessageBoxResult : int
{
    IDOK = 1,
    IDCANCEL = 2,
    IDABORT = 3,
    IDRETRY = 4,
    IDIGNORE = 5,
    IDYES = 6,
    IDNO = 7,
};
// Without a display the box goes to the log and standard error and is answered with
// its default button. A handler can be installed to answer instead (the window layer
// and tests do).
int MessageBox(std::u16string_view text, std::u16string_view caption, std::uint32_t flags);
using MessageBoxHandler = int (*)(std::u16string_view text, std::u16string_view caption, std::uint32_t flags);
// The answer of a box with these flags when nobody can press a button: its default one.
int MessageBoxDefaultButton(std::uint32_t flags);
void SetMessageBoxHandler(MessageBoxHandler handler);

// --- threads and time ------------------------------------------------------------------
std::int64_t QueryPerformanceCounter();
std::int64_t QueryPerformanceFrequency();
} // namespace win32

namespace win32
{
// Starts the executable at a system path as a new process in the current folder, with
// no arguments and no shell; false when it could not be started.
bool StartExecutable(std::u16string_view path);

// Opens an address (a web page, a file address) with the desktop's opener, "xdg-open", given
// the address as its one argument and no shell, so that nothing in the address is run as a
// command. False when it could not be started. Tests install a handler in its place.
bool OpenAddress(std::string_view address);
using AddressOpener = bool (*)(std::string_view address);
void SetAddressOpener(AddressOpener opener);

// Waits until the window layer's library is open where its loading was begun
// (BeginLoadingSdl): the start-up's helpers that load libraries of their own (the audio
// output's) come after it, since the steps before the first window need it first.
void WaitForWindowLibraryLoading();
} // namespace win32
