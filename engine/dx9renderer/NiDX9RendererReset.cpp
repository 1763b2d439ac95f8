// The renderer's device loss and reset: the callbacks that hear of them, what goes before a
// reset and comes back after it, and a device made anew with other settings.
#include "engine/dx9renderer/NiDX9Renderer.h"

#include "engine/dx9renderer/NiDX9FrameBufferTarget.h"
#include "engine/dx9renderer/NiDX9GeometryGroup.h"
#include "engine/dx9renderer/NiDX9IndexBufferManager.h"
#include "engine/dx9renderer/NiDX9LightManager.h"
#include "engine/dx9renderer/NiDX9StateCache.h"
#include "engine/dx9renderer/NiDX9VertexBufferManager.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/shaders/NiD3DShaderInterface.h"

std::uint32_t NiDX9Renderer::AddLostCallback(LostDeviceNotifyFunc function, void* data)
{
    m_lostCallbacks.emplace_back(function, data);
    return static_cast<std::uint32_t>(m_lostCallbacks.size() - 1);
}

std::uint32_t NiDX9Renderer::AddResetCallback(ResetNotifyFunc function, void* data)
{
    m_resetCallbacks.emplace_back(function, data);
    return static_cast<std::uint32_t>(m_resetCallbacks.size() - 1);
}

const D3DPRESENT_PARAMETERS& NiDX9Renderer::GetPresentParameters() const
{
    return m_pkDefaultTarget ? m_pkDefaultTarget->GetPresentParameters() : m_kPresentParams;
}

bool NiDX9Renderer::TestDevice()
{
    if (!m_pDevice)
        return false;
    const HRESULT level = m_pDevice->TestCooperativeLevel();
    if (level == D3DERR_DEVICENOTRESET)
    {
        const bool reset = ResetDevice();
        m_bDeviceLost = !reset;
        return reset;
    }
    if (level == D3DERR_DEVICELOST)
    {
        // The callbacks hear of a loss once, not at every frame it lasts.
        if (m_bDeviceLost)
            return false;
        m_bDeviceLost = true;
        for (const auto& [function, data] : m_lostCallbacks)
            if (!function(data))
                break;
        return false;
    }
    return true;
}

void NiDX9Renderer::ReleaseDeviceObjectsForReset()
{
    if (m_spLightManager)
        m_spLightManager->ReleaseAll();
    if (m_spIBManager)
        m_spIBManager->ReleaseAll();
    if (m_spVBManager)
        m_spVBManager->ReleaseAll();
    for (std::uint32_t index = 1; index < 4; ++index)
        ClearRenderTargetAt(index);
    for (auto& [window, target] : m_kWindowTargets)
        target->OnDeviceLost();
    for (NiD3DShaderInterface* shader : m_kShaders)
        shader->OnDeviceLost();
    // Rendered textures live in the default pool: their data goes and comes back after
    // the reset.
    m_kRenderedAcrossReset = m_kRenderedTextures;
    for (NiRenderedTexture* texture : m_kRenderedAcrossReset)
        texture->SetRendererData(nullptr);
    if (m_pkDynamicGroup)
        m_pkDynamicGroup->ReleaseAllBuffers();
}

bool NiDX9Renderer::RestoreDeviceObjectsAfterReset()
{
    ++m_uiResetCounter;
    bool restored = true;
    for (auto& [window, target] : m_kWindowTargets)
        restored = target->OnDeviceReset(m_pDevice.get()) && restored;
    m_pkCurrentTarget = m_pkDefaultTarget;
    const D3DPRESENT_PARAMETERS& parameters = m_pkDefaultTarget->GetPresentParameters();
    m_uWidth = parameters.BackBufferWidth;
    m_uHeight = parameters.BackBufferHeight;
    BuildFormatTables();
    for (NiRenderedTexture* texture : m_kRenderedAcrossReset)
        PrepareRenderedTexture(texture);
    m_kRenderedAcrossReset.clear();
    for (NiD3DShaderInterface* shader : m_kShaders)
        shader->OnDeviceReset();
    if (m_spRenderState)
        m_spRenderState->InitDefaults();
    if (m_spLightManager)
        m_spLightManager->ResetStates();
    return restored;
}

bool NiDX9Renderer::ResetDevice()
{
    if (!m_pDevice || !m_pkDefaultTarget)
        return false;
    ReleaseDeviceObjectsForReset();
    for (const auto& [function, data] : m_resetCallbacks)
        if (!function(true, data))
            return false;
    if (FAILED(m_pDevice->Reset(&m_pkDefaultTarget->GetPresentParameters())))
        return false;
    if (!RestoreDeviceObjectsAfterReset())
        return false;
    for (const auto& [function, data] : m_resetCallbacks)
        if (!function(false, data))
            return false;
    return true;
}

std::uint32_t NiDX9Renderer::Recreate(std::uint32_t width, std::uint32_t height, std::uint32_t flags,
                                      void* deviceWindow, std::uint32_t frameBufferFormat,
                                      std::uint32_t depthStencilFormat, std::uint32_t presentationInterval,
                                      std::uint32_t swapEffect, std::uint32_t frameBufferMode,
                                      std::uint32_t backBufferCount, std::uint32_t refreshRate)
{
    if (!m_pDevice || !m_pkDefaultTarget || !m_pkDeviceDesc)
        return RECREATE_FAILED;
    D3DPRESENT_PARAMETERS& current = m_pkDefaultTarget->GetPresentParameters();
    const D3DPRESENT_PARAMETERS saved = current;
    const CreationArguments savedArguments = m_kArguments;
    m_kArguments.width = width;
    m_kArguments.height = height;
    m_kArguments.flags = flags;
    m_kArguments.deviceWindow = deviceWindow;
    m_kArguments.frameBufferFormat = frameBufferFormat;
    m_kArguments.depthStencilFormat = depthStencilFormat;
    m_kArguments.presentationInterval = presentationInterval;
    m_kArguments.swapEffect = swapEffect;
    m_kArguments.frameBufferMode = frameBufferMode;
    m_kArguments.backBufferCount = backBufferCount;
    m_kArguments.refreshRate = refreshRate;

    D3DPRESENT_PARAMETERS fresh;
    if (!FillPresentParameters(*m_pkDeviceDesc, fresh))
    {
        m_kArguments = savedArguments;
        return RECREATE_FAILED;
    }
    fresh.hDeviceWindow = deviceWindow;
    current = fresh;
    if (ResetDevice())
    {
        m_bDeviceLost = false;
        return RECREATE_OK;
    }
    m_pkDefaultTarget->GetPresentParameters() = saved;
    m_kArguments = savedArguments;
    const bool restored = ResetDevice();
    m_bDeviceLost = !restored;
    return restored ? RECREATE_KEPT_OLD_SETTINGS : RECREATE_FAILED;
}

void NiDX9Renderer::SetD3DDevice(std::unique_ptr<IDirect3DDevice9> device)
{
    m_pDevice.reset(device.release());
}
