#include "base/application/RendererStart.h"

#include "base/application/Application.h"
#include "base/utils/ErrorImpl.h"

namespace
{
NiDX9Renderer* Create(const Application& application, uint32 width, uint32 height)
{
    const uint32 flags = 32 | (application.m_bFullscreen ? 4 : 0);
    const uint32 presentationInterval = application.HasSpecialFlag(kFlagNoSync) ? 0 : 1;
    return NiDX9Renderer::Create(width, height, flags, application.m_hWnd, application.m_hWnd, 0, 0, 0, 0,
                                 presentationInterval, 1,
                                 static_cast<uint32>(application.m_config.m_iMultisample), 1, 0);
}
} // namespace

bool CreateRenderer()
{
    Application* application = GetApplication();
    if (!application)
        return false;
    ErrorAt(u"RendererStart", __LINE__)->Console(u"Creating Renderer");
    NiDX9Renderer* renderer = Create(*application, static_cast<uint32>(application->m_iClientWidth),
                                     static_cast<uint32>(application->m_iClientHeight));
    if (!renderer)
        renderer = Create(*application, 1024, 768);
    if (!renderer)
    {
        ErrorAt(u"RendererStart", __LINE__)->Error(u"Could not create the renderer!");
        application->m_bRunning = false;
        return false;
    }
    application->m_spRenderer = renderer;
    application->m_iClientWidth = static_cast<int32>(renderer->GetWidth());
    application->m_iClientHeight = static_cast<int32>(renderer->GetHeight());
    ErrorAt(u"RendererStart", __LINE__)
        ->ConsoleFormat(u"Created Renderer: #", renderer->GetDriverDescription());
    return true;
}

bool InitDxModuls()
{
    return NiRenderer::GetRenderer() != nullptr;
}
