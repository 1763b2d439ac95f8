#pragma once
// The Direct3D 9 renderer. For now it sits on the recording device, which draws
// nothing; it keeps the lost-device and reset listeners and runs a device reset.
#include <cstdint>
#include <memory>
#include <utility>
#include <vector>

#include "engine/dx9renderer/NiRenderer.h"

class IDirect3DDevice9;

class NiDX9Renderer : public NiRenderer
{
public:
    using LostDeviceNotifyFunc = bool (*)(void* data);
    using ResetNotifyFunc = bool (*)(bool before, void* data);

    static NiDX9Renderer* Create(std::uint32_t width, std::uint32_t height, std::uint32_t flags,
                                 void* deviceWindow, void* focusWindow, std::uint32_t adapter,
                                 std::uint32_t deviceType, std::uint32_t frameBufferFormat,
                                 std::uint32_t depthStencilFormat, std::uint32_t presentationInterval,
                                 std::uint32_t swapEffect, std::uint32_t frameBufferMode,
                                 std::uint32_t backBufferCount, std::uint32_t refreshRate);
    ~NiDX9Renderer() override;

    // Null until a device exists.
    IDirect3DDevice9* GetD3DDevice() const { return m_pDevice.get(); }
    std::uint32_t GetWidth() const { return m_uWidth; }
    std::uint32_t GetHeight() const { return m_uHeight; }
    const char* GetDriverDescription() const;

    // Append a listener; the result is its index in its list.
    std::uint32_t AddLostDeviceHandler(LostDeviceNotifyFunc function, void* data);
    std::uint32_t AddResetHandler(ResetNotifyFunc function, void* data);
    const std::vector<std::pair<LostDeviceNotifyFunc, void*>>& GetLostDeviceHandlers() const
    {
        return m_lostDeviceHandlers;
    }
    const std::vector<std::pair<ResetNotifyFunc, void*>>& GetResetHandlers() const { return m_resetHandlers; }

    // Tells the reset listeners before, resets the device and, when that worked, tells
    // them after. False when there is no device or the device refused.
    bool ResetDevice();

    // Tests put their own device in.
    void SetD3DDevice(std::unique_ptr<IDirect3DDevice9> device);

private:
    NiDX9Renderer();

    std::unique_ptr<IDirect3DDevice9> m_pDevice;
    std::uint32_t m_uWidth = 0;
    std::uint32_t m_uHeight = 0;
    std::vector<std::pair<LostDeviceNotifyFunc, void*>> m_lostDeviceHandlers;
    std::vector<std::pair<ResetNotifyFunc, void*>> m_resetHandlers;
};
