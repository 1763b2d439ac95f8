#pragma once
// Byte stream over memory: a reader over the caller's buffer (not copied, not freed),
// or a writer on its own growing buffer, which Detach hands over.
#include "engine/main/NiBinaryStream.h"

class NiMemoryStream : public NiBinaryStream
{
public:
    // A writer with an initial 1024-byte buffer.
    NiMemoryStream();
    // A reader over buffer.
    NiMemoryStream(const void* buffer, std::size_t size);
    ~NiMemoryStream() override;

    bool IsGood() const override { return true; }
    std::size_t Read(void* buffer, std::size_t n) override;
    // 0 on a reader. A request beyond the free space grows the buffer to twice its
    // capacity, or to position + n when that is still too small.
    std::size_t Write(const void* buffer, std::size_t n) override;
    bool Seek(std::int64_t offset, int origin) override;
    std::uint64_t GetPosition() const override { return Position(); }
    std::uint64_t GetSize() const override { return m_uiSize; }

    std::size_t GetCapacity() const { return m_uiCapacity; }
    const char* GetBuffer() const { return m_pcBuffer; }
    // The written bytes become the caller's (delete[] them); the stream forgets them.
    char* Detach();

    // The unread bytes of a reader, for callers that copy many at once.
    const char* Peek(std::size_t n) const
    {
        return (m_uiSize - Position() >= n) ? m_pcBuffer + Position() : nullptr;
    }
    void Skip(std::size_t n) { SetPosition(Position() + n); }

private:
    // A reader's position is its unread window's start (see NiBinaryStream::ReadInline).
    std::size_t Position() const
    {
        return m_uiCapacity ? m_uiPosition : static_cast<std::size_t>(m_pcUnread - m_pcBuffer);
    }
    void SetPosition(std::size_t position)
    {
        if (m_uiCapacity)
            m_uiPosition = position;
        else if (m_pcBuffer)
            m_pcUnread = m_pcBuffer + position;
    }

    char* m_pcBuffer = nullptr;
    std::size_t m_uiPosition = 0; // a writer's
    std::size_t m_uiSize = 0;
    // 0 for a reader.
    std::size_t m_uiCapacity = 0;
    bool m_bDetached = false;
};
