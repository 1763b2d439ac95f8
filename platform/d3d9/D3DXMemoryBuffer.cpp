/*
 * Makes zero-filled byte buffers; FromText copies its characters over all but the last byte, which
 * stays the terminator.
 */
#include "platform/d3d9/D3DXMemoryBuffer.h"

#include <cstring>

D3DXMemoryBuffer::D3DXMemoryBuffer(std::uint32_t size) : m_bytes(size, 0) {}

D3DXMemoryBuffer* D3DXMemoryBuffer::FromText(std::string_view text)
{
    auto* buffer = new D3DXMemoryBuffer(static_cast<std::uint32_t>(text.size() + 1));
    std::memcpy(buffer->m_bytes.data(), text.data(), text.size());
    return buffer;
}
