#include "engine/dx9renderer/NiDX9Renderer.h"

#include "platform/d3d9/RecordingDevice.h"

NiDX9Renderer::NiDX9Renderer() = default;
NiDX9Renderer::~NiDX9Renderer() = default;

NiDX9Renderer* NiDX9Renderer::Create(std::uint32_t width, std::uint32_t height, std::uint32_t, void*, void*,
                                     std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                     std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                     std::uint32_t)
{
    auto* renderer = new NiDX9Renderer();
    renderer->m_uWidth = width;
    renderer->m_uHeight = height;
    renderer->m_pDevice = std::make_unique<RecordingDevice>();
    return renderer;
}

const char* NiDX9Renderer::GetDriverDescription() const
{
    return "recording device";
}

std::uint32_t NiDX9Renderer::AddLostDeviceHandler(LostDeviceNotifyFunc function, void* data)
{
    m_lostDeviceHandlers.emplace_back(function, data);
    return static_cast<std::uint32_t>(m_lostDeviceHandlers.size() - 1);
}

std::uint32_t NiDX9Renderer::AddResetHandler(ResetNotifyFunc function, void* data)
{
    m_resetHandlers.emplace_back(function, data);
    return static_cast<std::uint32_t>(m_resetHandlers.size() - 1);
}

bool NiDX9Renderer::ResetDevice()
{
    if (!m_pDevice)
        return false;
    for (const auto& [function, data] : m_resetHandlers)
        function(true, data);
    if (m_pDevice->Reset() != D3D_OK)
        return false;
    for (const auto& [function, data] : m_resetHandlers)
        function(false, data);
    return true;
}

void NiDX9Renderer::SetD3DDevice(std::unique_ptr<IDirect3DDevice9> device)
{
    m_pDevice = std::move(device);
}
