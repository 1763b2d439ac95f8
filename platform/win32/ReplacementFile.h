#pragma once
// Files written piece by piece that replace their target only when complete, and the test
// hook that makes the replacing writers of this layer fail on purpose.
#include <cstddef>
#include <string>
#include <string_view>

namespace win32
{
// A file built piece by piece beside its target, which it replaces only at Commit: the
// content is flushed to disk, renamed over the target and the folder flushed, so that a
// failure on the way, an Abandon or a destruction without Commit keeps the previous file
// and leaves no temporary file behind.
class ReplacementFile
{
public:
    ReplacementFile() = default;
    ~ReplacementFile() { Abandon(); }
    ReplacementFile(const ReplacementFile&) = delete;
    ReplacementFile& operator=(const ReplacementFile&) = delete;

    // False when the temporary file cannot be made (a missing folder, say).
    bool Open(std::u16string_view path);
    bool IsOpen() const { return m_fd >= 0; }
    bool Write(const void* data, std::size_t size);
    bool Commit();
    void Abandon();

private:
    int m_fd = -1;
    std::string m_temp;
    std::string m_target;
    std::string m_targetAbsolute;
};
// Test hook: makes the replacing writers above fail on purpose, to show that a failed
// save keeps the previous file. Write fails the n-th write from now (1-based); WritePart
// lets the n-th write put down half of its bytes and then fails it, as a disk that fills
// up in the middle of a file; Sync and Rename fail the next flush to disk or rename of a
// replacement. A fault strikes once; None clears it. Off unless a test sets it.
enum class FileFault
{
    None,
    Write,
    Sync,
    Rename,
    WritePart,
};
void SetFileFault(FileFault fault, int n = 1);
// The writes of replacements since the last SetFileFault.
int GetFileWriteCount();
} // namespace win32
