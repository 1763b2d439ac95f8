#pragma once
// Byte stream under the NIF stream and the image readers. Values move as raw bytes in
// the machine's (little-endian) order.
#include <cstddef>
#include <cstdint>
#include <cstring>

class NiBinaryStream
{
public:
    enum SeekOrigin : int
    {
        SEEK_FROM_START = 0,
        SEEK_FROM_CURRENT = 1,
        SEEK_FROM_END = 2,
    };

    virtual ~NiBinaryStream() = default;
    virtual bool IsGood() const = 0;
    // Bytes actually read or written.
    virtual std::size_t Read(void* buffer, std::size_t n) = 0;
    virtual std::size_t Write(const void* buffer, std::size_t n) = 0;
    virtual bool Seek(std::int64_t offset, int origin) = 0;
    // Read position and total length, so readers can check counts against the bytes
    // that are left.
    virtual std::uint64_t GetPosition() const = 0;
    virtual std::uint64_t GetSize() const = 0;

    std::uint64_t GetRemaining() const
    {
        // A reader over memory knows without a call; readers ask before every text and list.
        if (m_pcUnread)
            return static_cast<std::uint64_t>(m_pcUnreadEnd - m_pcUnread);
        const std::uint64_t size = GetSize();
        const std::uint64_t position = GetPosition();
        return position < size ? size - position : 0;
    }

    // Reads as Read does. A reader whose unread bytes lie in memory hands them over here
    // without a call: the binary loaders read their files a few bytes at a time.
    std::size_t ReadInline(void* buffer, std::size_t n)
    {
        if (n != 0 && n <= static_cast<std::size_t>(m_pcUnreadEnd - m_pcUnread))
        {
            std::memcpy(buffer, m_pcUnread, n);
            m_pcUnread += n;
            return n;
        }
        return Read(buffer, n);
    }

    // Reads up to "\n" (consumed, not stored), the end of the data or size - 1 stored
    // characters; "\r" is skipped and not counted. The buffer is terminated. Returns
    // the bytes consumed.
    std::size_t ReadLine(char* buffer, std::size_t size);
    // Writes the characters (no terminator, no newline); stops at the first failure.
    void WriteText(const char* text);

protected:
    // The unread bytes of a reader over memory, which that reader keeps as its position;
    // empty for every other stream.
    const char* m_pcUnread = nullptr;
    const char* m_pcUnreadEnd = nullptr;
};
