/*
 * Reads from borrowed memory or writes to an owned buffer, with a non-zero capacity marking the
 * writer. That one field decides where the position is kept, whether Write works and whether the
 * destructor frees. Seek stays within the bytes present, so a writer can go back and overwrite
 * without changing the size.
 */
#include "engine/main/NiMemoryStream.h"

#include <cstring>

NiMemoryStream::NiMemoryStream() : m_pcBuffer(new char[1024]), m_uiCapacity(1024) {}

NiMemoryStream::NiMemoryStream(const void* buffer, std::size_t size)
    : m_pcBuffer(static_cast<char*>(const_cast<void*>(buffer))), m_uiSize(buffer ? size : 0)
{
    m_pcUnread = m_pcBuffer;
    m_pcUnreadEnd = m_pcBuffer ? m_pcBuffer + m_uiSize : nullptr;
}

NiMemoryStream::~NiMemoryStream()
{
    if (m_uiCapacity && !m_bDetached)
        delete[] m_pcBuffer;
}

std::size_t NiMemoryStream::Read(void* buffer, std::size_t n)
{
    const std::size_t position = Position();
    // Skip does not check its range; comparing first keeps this unsigned subtraction from
    // wrapping.
    const std::size_t left = position < m_uiSize ? m_uiSize - position : 0;
    if (n > left)
        n = left;
    if (n)
    {
        std::memcpy(buffer, m_pcBuffer + position, n);
        SetPosition(position + n);
    }
    return n;
}

std::size_t NiMemoryStream::Write(const void* buffer, std::size_t n)
{
    if (!m_uiCapacity || m_bDetached)
        return 0;
    // Subtracting on the capacity side avoids overflow in position + n.
    if (n > m_uiCapacity - m_uiPosition)
    {
        // From 1024 bytes at position 1000, writing 100 gives 2048, while writing 3000 gives 4000.
        std::size_t capacity = 2 * m_uiCapacity;
        if (capacity < m_uiPosition + n)
            capacity = m_uiPosition + n;
        char* grown = new char[capacity];
        std::memcpy(grown, m_pcBuffer, m_uiSize);
        delete[] m_pcBuffer;
        m_pcBuffer = grown;
        m_uiCapacity = capacity;
    }
    std::memcpy(m_pcBuffer + m_uiPosition, buffer, n);
    m_uiPosition += n;
    if (m_uiPosition > m_uiSize)
        m_uiSize = m_uiPosition;
    return n;
}

bool NiMemoryStream::Seek(std::int64_t offset, int origin)
{
    std::int64_t base = 0;
    if (origin == SEEK_FROM_CURRENT)
        base = static_cast<std::int64_t>(Position());
    else if (origin == SEEK_FROM_END)
        base = static_cast<std::int64_t>(m_uiSize);
    const std::int64_t target = base + offset;
    if (target < 0 || target > static_cast<std::int64_t>(m_uiSize))
        return false;
    SetPosition(static_cast<std::size_t>(target));
    return true;
}

char* NiMemoryStream::Detach()
{
    if (!m_uiCapacity || m_bDetached)
        return nullptr;
    // The capacity stays set, so this flag alone stops later writes and the delete in the
    // destructor.
    m_bDetached = true;
    return m_pcBuffer;
}
