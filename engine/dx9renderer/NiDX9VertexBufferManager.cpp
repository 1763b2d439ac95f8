#include "engine/dx9renderer/NiDX9VertexBufferManager.h"

#include <cstring>

#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/main/NiCriticalSection.h"

NiDX9VertexBufferManager::NiDX9VertexBufferManager(IDirect3DDevice9* device)
    : m_pkLock(std::make_unique<NiCriticalSection>())
{
    if (device)
        device->AddRef();
    m_pkDevice.reset(device);
}

NiDX9VertexBufferManager::~NiDX9VertexBufferManager() = default;

void* NiDX9VertexBufferManager::LockVertexBuffer(IDirect3DVertexBuffer9* buffer, std::uint32_t offset,
                                                 std::uint32_t size, std::uint32_t flags)
{
    void* locked = nullptr;
    if (!buffer || size == 0 || FAILED(buffer->Lock(offset, size, &locked, flags)))
        return nullptr;
    m_pkLock->Lock();
    if (m_uiScratchSize < size)
    {
        m_pucScratch = std::make_unique<std::uint8_t[]>(size);
        m_uiScratchSize = size;
    }
    m_pvLocked = locked;
    m_uiLockedSize = size;
    if (!(flags & (D3DLOCK_DISCARD | D3DLOCK_NOOVERWRITE)))
        std::memcpy(m_pucScratch.get(), locked, size);
    return m_pucScratch.get();
}

bool NiDX9VertexBufferManager::UnlockVertexBuffer(IDirect3DVertexBuffer9* buffer)
{
    if (!buffer || !m_pvLocked)
        return false;
    std::memcpy(m_pvLocked, m_pucScratch.get(), m_uiLockedSize);
    m_pvLocked = nullptr;
    m_uiLockedSize = 0;
    m_pkLock->Unlock();
    return SUCCEEDED(buffer->Unlock());
}

bool NiDX9VertexBufferManager::AllocateStream(NiDX9GroupData& data, std::uint32_t index)
{
    NiDX9GeometryGroup* group = data.GetGroup();
    if (!group || index >= data.GetStreamCount())
        return false;
    group->FreeStream(data, index);
    return group->AllocateStream(data, index) != nullptr;
}
