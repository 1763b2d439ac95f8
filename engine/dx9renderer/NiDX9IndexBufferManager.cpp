/*
 * Keeps an index buffer as long as its description fits the request, makes a new one otherwise,
 * and fills it under a lock. PackBuffer works on a buffer that belongs to the caller, whereas the
 * quad and line lists live in one shared buffer each. A later call for the same shared list may
 * therefore replace or overwrite what an earlier call returned.
 */
#include "engine/dx9renderer/NiDX9IndexBufferManager.h"

#include <cstring>

namespace
{
// Usage and pool must match exactly, but the size may be larger, so a buffer made for a long list
// also serves a shorter one. A null buffer never fits, which is how the first request leads to a
// new one.
bool Fits(IDirect3DIndexBuffer9* buffer, std::uint32_t bytes, std::uint32_t usage, D3DPOOL pool)
{
    D3DINDEXBUFFER_DESC desc;
    return buffer && SUCCEEDED(buffer->GetDesc(&desc)) && desc.Format == D3DFMT_INDEX16 &&
           desc.Type == D3DRTYPE_INDEXBUFFER && desc.Usage == usage && desc.Pool == pool && desc.Size >= bytes;
}

// Locks the whole used part of a buffer; null when the lock fails.
std::uint16_t* LockIndices(IDirect3DIndexBuffer9* buffer, std::uint32_t bytes)
{
    void* data = nullptr;
    if (FAILED(buffer->Lock(0, bytes, &data, 0)))
        return nullptr;
    return static_cast<std::uint16_t*>(data);
}
} // namespace

NiDX9IndexBufferManager::NiDX9IndexBufferManager(IDirect3DDevice9* device)
{
    if (device)
        device->AddRef();
    m_pkDevice.reset(device);
}

NiDX9IndexBufferManager::~NiDX9IndexBufferManager() = default;

IDirect3DIndexBuffer9* NiDX9IndexBufferManager::PackBuffer(const std::uint16_t* indices, std::uint32_t count,
                                                           IDirect3DIndexBuffer9* buffer, std::uint32_t& capacity,
                                                           std::uint32_t usage, D3DPOOL pool)
{
    // Ownership is taken at once, so each early return below releases the buffer. After a null
    // answer the caller must not use or release the old pointer.
    d3d9::UniquePtr<IDirect3DIndexBuffer9> result(buffer);
    const std::uint32_t bytes = 2 * count;
    if (!Fits(result.get(), bytes, usage, pool))
    {
        result.reset(CreateIndexBuffer(bytes, usage, pool));
        if (!result)
            return nullptr;
        // In bytes, not indices: 300 indices give 600. A reused buffer leaves the caller's value
        // as it was.
        capacity = bytes;
    }
    std::uint16_t* target = LockIndices(result.get(), bytes);
    if (!target)
        return nullptr;
    // With a null list the buffer is still returned, but nothing is written into it.
    if (indices && count)
        std::memcpy(target, indices, bytes);
    result->Unlock();
    return result.release();
}

IDirect3DIndexBuffer9* NiDX9IndexBufferManager::CreateIndexBuffer(std::uint32_t bytes, std::uint32_t usage,
                                                                  D3DPOOL pool)
{
    IDirect3DIndexBuffer9* created = nullptr;
    // A size of zero is refused, so an empty list with no fitting buffer ends in null, the same
    // answer as a failure.
    if (!m_pkDevice || bytes == 0 ||
        FAILED(m_pkDevice->CreateIndexBuffer(bytes, usage, D3DFMT_INDEX16, pool, &created, nullptr)))
        return nullptr;
    return created;
}

bool NiDX9IndexBufferManager::EnsureShared(d3d9::UniquePtr<IDirect3DIndexBuffer9>& shared, std::uint32_t& size,
                                           std::uint32_t bytes, std::uint32_t usage, D3DPOOL pool, bool& fresh)
{
    fresh = false;
    if (Fits(shared.get(), bytes, usage, pool))
        return true;
    // The old shared buffer is gone even when the new one cannot be made; the size then becomes
    // zero to match.
    shared.reset(CreateIndexBuffer(bytes, usage, pool));
    size = shared ? bytes : 0;
    if (!shared)
        return false;
    fresh = true;
    return true;
}

IDirect3DIndexBuffer9* NiDX9IndexBufferManager::GetQuadIndexBuffer(std::uint32_t quads, bool refill,
                                                                   std::uint32_t usage, D3DPOOL pool)
{
    // Six indices of two bytes for each quad.
    const std::uint32_t bytes = 12 * quads;
    bool fresh = false;
    if (!EnsureShared(m_pkQuads, m_uiQuadBytes, bytes, usage, pool, fresh))
        return nullptr;
    // The list for few quads is the beginning of the list for many, so a kept buffer needs no
    // rewriting unless the caller asks for it.
    if (!fresh && !refill)
        return m_pkQuads.get();
    std::uint16_t* target = LockIndices(m_pkQuads.get(), bytes);
    if (!target)
        return nullptr;
    for (std::uint32_t quad = 0; quad < quads; ++quad)
    {
        // Quad 2 starts at vertex 8 and becomes 8, 9, 10 and 8, 10, 11. Indices have 16 bits, so
        // quad 16383, with vertices 65532 to 65535, is the last that can be addressed.
        const auto first = static_cast<std::uint16_t>(4 * quad);
        const std::uint16_t six[6] = {first,
                                      static_cast<std::uint16_t>(first + 1),
                                      static_cast<std::uint16_t>(first + 2),
                                      first,
                                      static_cast<std::uint16_t>(first + 2),
                                      static_cast<std::uint16_t>(first + 3)};
        std::memcpy(target + 6 * quad, six, sizeof(six));
    }
    m_pkQuads->Unlock();
    return m_pkQuads.get();
}

IDirect3DIndexBuffer9* NiDX9IndexBufferManager::GetLineIndexBuffer(std::uint32_t vertices, const std::uint8_t* flags,
                                                                   std::uint32_t& indexCount, std::uint32_t usage,
                                                                   D3DPOOL pool)
{
    indexCount = 0;
    // A pair takes four bytes and each vertex starts at most one pair. The extra four bytes keep
    // the size above zero even without vertices.
    const std::uint32_t bytes = 4 * vertices + 4;
    bool fresh = false;
    if (!EnsureShared(m_pkLines, m_uiLineBytes, bytes, usage, pool, fresh))
        return nullptr;
    // The list depends on the flags of this call, so it is written anew each time, even into a
    // kept buffer.
    std::uint16_t* target = LockIndices(m_pkLines.get(), bytes);
    if (!target)
        return nullptr;
    // Comparing i + 1 avoids the wrap that vertices - 1 would have at zero. Flags 1, 0, 1, 1 give
    // the pairs (0,1), (2,3) and, from the closing step below, (3,0), so indexCount ends at 6.
    for (std::uint32_t i = 0; flags && i + 1 < vertices; ++i)
        if (flags[i])
        {
            target[indexCount++] = static_cast<std::uint16_t>(i);
            target[indexCount++] = static_cast<std::uint16_t>(i + 1);
        }
    if (flags && vertices > 0 && flags[vertices - 1])
    {
        target[indexCount++] = static_cast<std::uint16_t>(vertices - 1);
        target[indexCount++] = 0;
    }
    m_pkLines->Unlock();
    return m_pkLines.get();
}

void NiDX9IndexBufferManager::ReleaseAll()
{
    m_pkQuads.reset();
    m_uiQuadBytes = 0;
    m_pkLines.reset();
    m_uiLineBytes = 0;
}
