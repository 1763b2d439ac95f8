/*
 * Keeps effect files by path and ties their effects to one device. Setting another renderer or
 * device releases the effects but keeps the files, so a file found afterwards has to have its
 * effect made again before use. Loss and reset notices share one routine that compares a counter
 * per kind of notice, so a repeated notice with the same number reaches the files once.
 */
#include "engine/shaders/NiD3DXEffectFileCache.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/shaders/NiD3DXEffectFile.h"

namespace
{
NiD3DXEffectFileCache* s_pkCache = nullptr;
} // namespace

NiD3DXEffectFileCache* NiD3DXEffectFileCache::GetInstance(bool create)
{
    if (!s_pkCache && create)
        s_pkCache = new NiD3DXEffectFileCache;
    return s_pkCache;
}

void NiD3DXEffectFileCache::Destroy()
{
    delete s_pkCache;
    s_pkCache = nullptr;
}

NiD3DXEffectFileCache::~NiD3DXEffectFileCache()
{
    // Effects are released while the device reference is still held and the map still lists them.
    ReleaseAllEffects();
    m_kFiles.clear();
    m_spDevice.reset();
    if (s_pkCache == this)
        s_pkCache = nullptr;
}

NiD3DXEffectFile* NiD3DXEffectFileCache::Find(const char* path) const
{
    if (!path)
        return nullptr;
    const auto found = m_kFiles.find(path);
    return found == m_kFiles.end() ? nullptr : found->second.Get();
}

void NiD3DXEffectFileCache::Add(NiD3DXEffectFile* file)
{
    if (file)
        m_kFiles[file->GetName()] = file;
}

void NiD3DXEffectFileCache::Remove(const char* path)
{
    if (path)
        m_kFiles.erase(path);
}

void NiD3DXEffectFileCache::SetRenderer(NiDX9Renderer* renderer)
{
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    // The device is compared as well, because the same renderer can come back with a new one.
    if (renderer == m_pkRenderer && device == m_spDevice.get())
        return;
    // Effects belong to the device they were made for.
    ReleaseAllEffects();
    // The new reference is taken before the old one is dropped, because two renderers may share a
    // device.
    if (device)
        device->AddRef();
    m_spDevice.reset(device);
    m_pkRenderer = renderer;
}

void NiD3DXEffectFileCache::NotifyDeviceLost(std::uint32_t counter)
{
    Notify(m_uiLostCounter, counter, &NiD3DXEffectFile::OnLostDevice);
}

void NiD3DXEffectFileCache::NotifyDeviceReset(std::uint32_t counter)
{
    Notify(m_uiResetCounter, counter, &NiD3DXEffectFile::OnResetDevice);
}

void NiD3DXEffectFileCache::Notify(std::uint32_t& handled, std::uint32_t counter, void (NiD3DXEffectFile::*call)())
{
    // Every shader of a reset passes its notice on: each effect hears it once.
    if (counter == handled)
        return;
    handled = counter;
    for (const auto& entry : m_kFiles)
        (entry.second.Get()->*call)();
}

void NiD3DXEffectFileCache::ReleaseAllEffects()
{
    for (const auto& entry : m_kFiles)
        entry.second->ReleaseEffect();
}
