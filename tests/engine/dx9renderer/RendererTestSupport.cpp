#include "RendererTestSupport.h"

#include "platform/d3d9/DeviceChoice.h"

namespace rendertest
{
void UseProfile(const D3DCapabilityProfile& profile)
{
    d3d9::SetCapabilityProfile(profile);
    ResetDisplayFormats();
}

void ResetDisplayFormats()
{
    NiDX9Renderer::LibraryShutdown();
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
        NiDX9Renderer::AddDisplayFormat(format);
}

bool UseOpenGLDevice(std::string& why)
{
    if (!d3d9::UseOpenGL(nullptr, &why))
    {
        d3d9::UseRecordingDevice();
        return false;
    }
    ResetDisplayFormats();
    return true;
}

NiRefPtr<NiDX9Renderer> Create(const Arguments& a)
{
    return NiDX9Renderer::Create(a.width, a.height, a.flags, nullptr, nullptr, a.adapter, a.deviceType,
                                 a.frameBufferFormat, a.depthStencilFormat, a.presentationInterval, a.swapEffect,
                                 a.frameBufferMode, a.backBufferCount, a.refreshRate);
}
} // namespace rendertest
