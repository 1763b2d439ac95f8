#pragma once
// Stands between engine vertex arrays and Direct3D vertex buffers: locks a buffer into a
// system-memory shadow that packing writes, copies it out at unlock, hands out stream space
// through the groups, and counts frames (every per-frame cache compares against the count).
#include <cstdint>
#include <memory>

#include "engine/main/NiRefObject.h"
#include "platform/d3d9/D3D9.h"

class NiCriticalSection;
class NiDX9GroupData;

class NiDX9VertexBufferManager : public NiRefObject
{
public:
    explicit NiDX9VertexBufferManager(IDirect3DDevice9* device);
    ~NiDX9VertexBufferManager() override;

    // The shadow of the locked range, or null when the lock fails. The manager's lock is
    // held until UnlockVertexBuffer; only one buffer is locked at a time.
    void* LockVertexBuffer(IDirect3DVertexBuffer9* buffer, std::uint32_t offset, std::uint32_t size,
                           std::uint32_t flags);
    bool UnlockVertexBuffer(IDirect3DVertexBuffer9* buffer);

    std::uint32_t GetFrameCounter() const { return m_uiFrameCounter; }
    void AdvanceFrame() { ++m_uiFrameCounter; }

    // The record's group frees its old stream at index and gives it a new one.
    bool AllocateStream(NiDX9GroupData& data, std::uint32_t index);
    // Before a device reset. The manager keeps no buffers of its own across frames.
    void ReleaseAll() {}

private:
    d3d9::UniquePtr<IDirect3DDevice9> m_pkDevice;
    std::uint32_t m_uiFrameCounter = 0;
    std::unique_ptr<std::uint8_t[]> m_pucScratch;
    std::uint32_t m_uiScratchSize = 0;
    void* m_pvLocked = nullptr;
    std::uint32_t m_uiLockedSize = 0;
    std::unique_ptr<NiCriticalSection> m_pkLock;
};
