/*
 * Refuses any version but 32, hands out the OpenGL adapter object if one can be made, and
 * otherwise a recording one in default mode.
 */
#include "platform/d3d9/D3D9.h"

#include "platform/d3d9/DeviceChoice.h"
#include "platform/d3d9/RecordingDirect3D9.h"

IDirect3D9* Direct3DCreate9(std::uint32_t sdkVersion)
{
    if (sdkVersion != D3D_SDK_VERSION)
        return nullptr;
    if (IDirect3D9* opengl = d3d9::MakeOpenGLDirect3D9())
        return opengl;
    auto* d3d = new RecordingDirect3D9(d3d9::GetCapabilityProfile(), d3d9::GetFaultPlan());
    d3d->Transcript().SetMode(d3d9::GetDefaultTranscriptMode());
    return d3d;
}
