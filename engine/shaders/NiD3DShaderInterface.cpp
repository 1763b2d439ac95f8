#include "engine/shaders/NiD3DShaderInterface.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/shaders/NiD3DShaderFactory.h"

constinit const NiClassInfo NiD3DShaderInterface::ms_kClassInfo("NiD3DShaderInterface", &NiShader::ms_kClassInfo);

NiD3DShaderInterface::~NiD3DShaderInterface()
{
    // Neither the factory nor the renderer may keep a shader that is gone.
    NiD3DShaderFactory* factory = NiD3DShaderFactory::GetFactory();
    if (factory)
        factory->ForgetShader(this);
    // A shader is listed before it is bound, so every renderer it may be listed with is told.
    NiDX9Renderer* const renderers[] = {m_pkD3DRenderer, factory ? factory->GetRenderer() : nullptr,
                                        dynamic_cast<NiDX9Renderer*>(NiRenderer::GetRenderer())};
    for (NiDX9Renderer* renderer : renderers)
        if (renderer)
            renderer->UnregisterShader(this);
    SetD3DRenderer(nullptr);
}

bool NiD3DShaderInterface::Initialize(NiDX9Renderer* renderer)
{
    SetD3DRenderer(renderer);
    m_bInitialized = true;
    return true;
}

void NiD3DShaderInterface::SetD3DRenderer(NiDX9Renderer* renderer)
{
    IDirect3DDevice9* device = renderer ? renderer->GetD3DDevice() : nullptr;
    if (device)
        device->AddRef();
    if (m_pkD3DDevice)
        m_pkD3DDevice->Release();
    m_pkD3DDevice = device;
    m_pkD3DRenderer = renderer;
    m_pkD3DRenderState = renderer ? renderer->GetRenderState() : nullptr;
}
