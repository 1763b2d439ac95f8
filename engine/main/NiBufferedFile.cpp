/*
 * Serves reads, writes and seeks on one file in three ways: from a copy of the whole file in
 * memory, through a buffer of fixed size, or straight through the C library when the buffer size
 * is 0. m_uiPos is the position in the whole copy, the next byte to hand out when reading, or the
 * count of pending bytes when writing. While a buffer is in use, the C file's own position runs
 * ahead of the caller's when reading and behind it when writing, which Seek and GetPosition make
 * up for.
 */
#include "engine/main/NiBufferedFile.h"

#include <cstring>

#include "platform/win32/Win32.h"

NiBufferedFile::NiBufferedFile(const char* path, int mode, std::size_t bufferSize)
    : m_uiBufferSize(bufferSize), m_iMode(mode)
{
    if (!path)
        return;
    const char* fileMode = mode == READ_ONLY ? "rb" : (mode == WRITE_ONLY ? "wb" : "ab");
    m_pkFile = win32::OpenFile(win32::NarrowToWide(path), fileMode);
    m_bGood = m_pkFile != nullptr;
    if (m_bGood && m_uiBufferSize && !(mode == READ_ONLY && ReadWhole()))
        m_pcBuffer = new char[m_uiBufferSize];
}

bool NiBufferedFile::ReadWhole()
{
    // Images and the like are read from start to end with a few seeks: one read of the
    // whole file spares a system call for each of those.
    win32::VectorReadBuffer<std::vector<std::uint8_t>> whole(m_kWhole);
    if (!win32::ReadOpenFileInto(m_pkFile, whole, kWholeFileLimit))
    {
        // Too large, or no regular file: read through the file from its start.
        std::rewind(m_pkFile);
        return false;
    }
    std::fclose(m_pkFile);
    m_pkFile = nullptr;
    m_uiPos = 0;
    m_bWhole = true;
    return true;
}

NiBufferedFile::~NiBufferedFile()
{
    Close();
    delete[] m_pcBuffer;
}

bool NiBufferedFile::Close()
{
    // Starts from m_bGood, so a write that failed earlier is still reported.
    bool ok = m_bGood;
    if (m_pkFile)
    {
        // Flush stands before && so that it runs even after an earlier failure; the same holds for
        // fclose.
        ok = Flush() && ok;
        ok = std::fclose(m_pkFile) == 0 && ok;
        m_pkFile = nullptr;
    }
    m_bGood = false;
    return ok;
}

bool NiBufferedFile::Flush()
{
    // Without a buffer m_uiPos stays 0 when writing, so the null m_pcBuffer is not touched.
    if (m_iMode != READ_ONLY && m_uiPos)
    {
        const std::size_t written = std::fwrite(m_pcBuffer, 1, m_uiPos, m_pkFile);
        const bool complete = written == m_uiPos;
        m_uiPos = 0;
        if (!complete)
            m_bGood = false;
        return complete;
    }
    // Dropping read-ahead leaves the C file past the caller's position; Seek follows with an
    // absolute fseek.
    m_uiPos = 0;
    m_uiFilled = 0;
    return true;
}

std::size_t NiBufferedFile::Read(void* buffer, std::size_t n)
{
    if (!m_bGood || m_iMode != READ_ONLY || n == 0)
        return 0;
    if (m_bWhole)
    {
        // A seek may have gone past the end, where a plain subtraction would wrap.
        const std::size_t held = m_uiPos < m_kWhole.size() ? m_kWhole.size() - m_uiPos : 0;
        const std::size_t take = n < held ? n : held;
        std::memcpy(buffer, m_kWhole.data() + m_uiPos, take);
        m_uiPos += take;
        return take;
    }
    if (!m_pcBuffer)
        return std::fread(buffer, 1, n, m_pkFile);

    char* out = static_cast<char*>(buffer);
    std::size_t done = 0;
    const std::size_t held = m_uiFilled - m_uiPos;
    // What is held goes out first, then the buffer is refilled. With 8 buffer bytes, 3 held and 5
    // wanted, 3 are copied, up to 8 read and 2 copied from those. A rest larger than the buffer
    // goes straight to the caller's memory.
    if (n > held)
    {
        std::memcpy(out, m_pcBuffer + m_uiPos, held);
        done = held;
        m_uiPos = m_uiFilled = 0;
        const std::size_t rest = n - held;
        if (rest > m_uiBufferSize)
            return done + std::fread(out + done, 1, rest, m_pkFile);
        m_uiFilled = std::fread(m_pcBuffer, 1, m_uiBufferSize, m_pkFile);
    }
    const std::size_t take = (n - done) < (m_uiFilled - m_uiPos) ? (n - done) : (m_uiFilled - m_uiPos);
    std::memcpy(out + done, m_pcBuffer + m_uiPos, take);
    m_uiPos += take;
    return done + take;
}

std::size_t NiBufferedFile::Write(const void* buffer, std::size_t n)
{
    if (!m_bGood || m_iMode == READ_ONLY || n == 0)
        return 0;
    if (!m_pcBuffer)
    {
        const std::size_t written = std::fwrite(buffer, 1, n, m_pkFile);
        if (written != n)
            m_bGood = false;
        return written;
    }
    const char* in = static_cast<const char*>(buffer);
    std::size_t left = n;
    const std::size_t room = m_uiBufferSize - m_uiPos;
    // The buffer is topped up before it is written. With 8 bytes, 6 used and 5 to write, 2 fill
    // it, Flush empties it and 3 stay pending; a rest of 8 or more would bypass it.
    if (left >= room)
    {
        std::memcpy(m_pcBuffer + m_uiPos, in, room);
        m_uiPos += room;
        in += room;
        left -= room;
        if (!Flush())
            return 0;
        if (left >= m_uiBufferSize)
        {
            if (std::fwrite(in, 1, left, m_pkFile) != left)
            {
                m_bGood = false;
                return 0;
            }
            return n;
        }
    }
    std::memcpy(m_pcBuffer + m_uiPos, in, left);
    m_uiPos += left;
    return n;
}

bool NiBufferedFile::Seek(std::int64_t offset, int origin)
{
    if (!m_bGood)
        return false;
    if (m_bWhole)
    {
        // As a file allows: anywhere from its start on, past its end too (reads there get
        // nothing).
        const std::int64_t from = origin == SEEK_FROM_START     ? 0
                                  : origin == SEEK_FROM_CURRENT ? static_cast<std::int64_t>(m_uiPos)
                                                                : static_cast<std::int64_t>(m_kWhole.size());
        // A target before the start fails and leaves the stream no good.
        m_bGood = offset >= -from;
        if (m_bGood)
            m_uiPos = static_cast<std::size_t>(from + offset);
        return m_bGood;
    }
    // A relative seek that stays inside the bytes read ahead only moves the position.
    if (origin == SEEK_FROM_CURRENT && m_iMode == READ_ONLY && m_pcBuffer)
    {
        const std::int64_t target = static_cast<std::int64_t>(m_uiPos) + offset;
        if (target >= 0 && target <= static_cast<std::int64_t>(m_uiFilled))
        {
            m_uiPos = static_cast<std::size_t>(target);
            return true;
        }
    }
    if (origin == SEEK_FROM_CURRENT)
    {
        // Convert to an absolute offset from where the caller stands.
        offset += static_cast<std::int64_t>(GetPosition());
        origin = SEEK_FROM_START;
    }
    // Pending bytes must reach the file at the old position before it moves.
    if (!Flush())
        return false;
    const int whence = origin == SEEK_FROM_START ? SEEK_SET : SEEK_END;
    m_bGood = std::fseek(m_pkFile, static_cast<long>(offset), whence) == 0;
    return m_bGood;
}

std::uint64_t NiBufferedFile::GetPosition() const
{
    if (m_bWhole)
        return m_uiPos;
    if (!m_pkFile)
        return 0;
    const long filePosition = std::ftell(m_pkFile);
    if (filePosition < 0)
        return 0;
    const auto position = static_cast<std::uint64_t>(filePosition);
    // With 8 bytes read ahead and 3 handed out, the file stands at 8 and the caller at 8 - (8 - 3)
    // = 3.
    if (m_iMode == READ_ONLY)
        return position - (m_uiFilled - m_uiPos);
    return position + m_uiPos;
}

std::uint64_t NiBufferedFile::GetSize() const
{
    if (m_bWhole)
        return m_kWhole.size();
    if (!m_pkFile)
        return 0;
    const long here = std::ftell(m_pkFile);
    if (here < 0 || std::fseek(m_pkFile, 0, SEEK_END) != 0)
        return 0;
    const long end = std::ftell(m_pkFile);
    // The file position is put back, since reads and writes continue from it.
    std::fseek(m_pkFile, here, SEEK_SET);
    return end < 0 ? 0 : static_cast<std::uint64_t>(end) + (m_iMode == READ_ONLY ? 0 : m_uiPos);
}
