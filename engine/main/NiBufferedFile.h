#pragma once
// Byte stream over a buffered file, opened through the platform layer (system paths
// with '\', resolved without regard to case). Mode 0 reads ("rb"), 1 writes ("wb"),
// any other value appends ("ab"). A file that does not open, or a failed write or
// seek, leaves IsGood false for good; reads and writes then return 0. A regular file of
// up to kWholeFileLimit bytes opened for buffered reading is read whole at once, and the
// stream then answers from memory.
#include <cstdint>
#include <cstdio>
#include <vector>

#include "engine/main/NiBinaryStream.h"

class NiBufferedFile : public NiBinaryStream
{
public:
    enum Mode : int
    {
        READ_ONLY = 0,
        WRITE_ONLY = 1,
        APPEND_ONLY = 2,
    };

    static constexpr std::uint64_t kWholeFileLimit = 16u << 20;

    // bufferSize 0 reads and writes unbuffered.
    NiBufferedFile(const char* path, int mode, std::size_t bufferSize);
    ~NiBufferedFile() override;
    NiBufferedFile(const NiBufferedFile&) = delete;
    NiBufferedFile& operator=(const NiBufferedFile&) = delete;

    bool IsGood() const override { return m_bGood; }
    std::size_t Read(void* buffer, std::size_t n) override;
    std::size_t Write(const void* buffer, std::size_t n) override;
    bool Seek(std::int64_t offset, int origin) override;
    std::uint64_t GetPosition() const override;
    // The file's length (seeks to the end and back).
    std::uint64_t GetSize() const override;
    // Writes out what is buffered and closes the file: false when a write since the open
    // failed or the last bytes did not reach it (a full disk shows only here). The stream
    // is no good afterwards. The destructor closes a file left open, unreported.
    bool Close();

private:
    // Writes out (writing) or drops (reading) the buffer; false when a write failed.
    bool Flush();
    // Reads the open file whole and closes it; false, with the file back at its start, when
    // it is no regular file or too large.
    bool ReadWhole();

    std::FILE* m_pkFile = nullptr;
    char* m_pcBuffer = nullptr;
    std::size_t m_uiBufferSize;
    // Position inside the buffer and, when reading, how many bytes it holds.
    std::size_t m_uiPos = 0;
    std::size_t m_uiFilled = 0;
    int m_iMode;
    bool m_bGood = false;
    // The whole file, read at the open; the file is closed then.
    std::vector<std::uint8_t> m_kWhole;
    bool m_bWhole = false;
};
