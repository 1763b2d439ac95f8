#include "base/graphics/CWeatherSystemImpl.h"

#include "base/graphics/DrawStepTrace.h"
#include "base/graphics/LightningSystem.h"
#include "base/utils/ErrorImpl.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9StateCache.h"

CWeatherSystemImpl::CWeatherSystemImpl() = default;
CWeatherSystemImpl::~CWeatherSystemImpl()
{
    Shutdown();
}

void CWeatherSystemImpl::Shutdown()
{
    m_pLightning.reset();
}

void CWeatherSystemImpl::SetFogEnabled(bool on)
{
    if (!m_pDevice || on == m_bFogEnabled)
        return;
    m_bFogEnabled = on;
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (renderer && renderer->GetRenderState())
        renderer->GetRenderState()->SetRenderState(D3DRS_FOGENABLE, on ? 1u : 0u);
}

bool CWeatherSystemImpl::InitDevice()
{
    m_bInitialized = false;
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    m_pDevice = renderer ? renderer->GetD3DDevice() : nullptr;
    if (!m_pDevice)
    {
        ErrorAt(u"Source\\WeatherSystem", __LINE__)->Error(u"WEATHERSYSTEM: GetD3DDevice9() failed!");
        return false;
    }
    m_bFogMode = false;
    ApplyFogMode();
    SetWeatherIntensity(m_fWeatherIntensity);
    m_bInitialized = true;
    return true;
}

void CWeatherSystemImpl::ApplyFogMode()
{
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (renderer && renderer->GetRenderState())
        renderer->GetRenderState()->SetRenderState(D3DRS_FOGTABLEMODE,
                                                   m_bFogMode ? D3DFOG_LINEAR : D3DFOG_EXP);
}

void CWeatherSystemImpl::SetTemperature(float degrees)
{
    if (!m_bInitialized)
        return;
    if (m_iTemperatureSign < 0)
        m_iTemperatureSign = m_fTemperature >= 0.0f ? 1 : 0;
    m_fTemperature = degrees;
    const int32 sign = degrees >= 0.0f ? 1 : 0;
    if (sign != m_iTemperatureSign)
        UpdateEmitterActivation();
    m_iTemperatureSign = sign;
}

void CWeatherSystemImpl::SetWeatherIntensity(float intensity)
{
    if (!m_bIntensityHeld)
        m_fWeatherIntensity = intensity;
}

void CWeatherSystemImpl::Draw(NiCamera* /*camera*/)
{
    drawsteps::Note("weather");
}

CWeatherSystemImpl* WEATHERSYSTEM()
{
    return CWeatherSystemImpl::Instance();
}
