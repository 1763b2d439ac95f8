#pragma once
// The process-wide cache of effect files by path, with the device the effects are made
// for. A renderer change releases every effect, so each is made again for the new device;
// a device loss and reset reach every valid effect once per reset.
#include <cstdint>
#include <map>
#include <string>

#include "engine/main/NiRefPtr.h"
#include "platform/d3d9/D3D9.h"

class NiD3DXEffectFile;
class NiDX9Renderer;

class NiD3DXEffectFileCache
{
public:
    // Made on first use when asked.
    static NiD3DXEffectFileCache* GetInstance(bool create);
    // Releases every effect and the device, and forgets every file.
    static void Destroy();

    virtual NiD3DXEffectFile* Find(const char* path) const;
    virtual void Add(NiD3DXEffectFile* file);
    virtual void Remove(const char* path);
    virtual ~NiD3DXEffectFileCache();
    std::uint32_t GetFileCount() const { return static_cast<std::uint32_t>(m_kFiles.size()); }

    void SetRenderer(NiDX9Renderer* renderer);
    NiDX9Renderer* GetRenderer() const { return m_pkRenderer; }
    IDirect3DDevice9* GetDevice() const { return m_spDevice.get(); }
    void NotifyDeviceLost(std::uint32_t counter);
    void NotifyDeviceReset(std::uint32_t counter);
    void ReleaseAllEffects();

private:
    NiD3DXEffectFileCache() = default;
    void Notify(std::uint32_t& handled, std::uint32_t counter, void (NiD3DXEffectFile::*call)());

    std::map<std::string, NiRefPtr<NiD3DXEffectFile>> m_kFiles;
    d3d9::UniquePtr<IDirect3DDevice9> m_spDevice;
    NiDX9Renderer* m_pkRenderer = nullptr;
    std::uint32_t m_uiLostCounter = 0xFFFFFFFFu;
    std::uint32_t m_uiResetCounter = 0xFFFFFFFFu;
};
