#pragma once
// A 640 x 480 renderer on the recording device of the shader-model-3 profile, its transcript
// counting calls only, for benchmarks that draw; null when it cannot be made.
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiRefPtr.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/RecordingDevice.h"

namespace bench
{
inline NiRefPtr<NiDX9Renderer> MakeCountingRenderer()
{
    d3d9::SetCapabilityProfile(d3d9::ShaderModel3Profile());
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
        NiDX9Renderer::AddDisplayFormat(format);
    NiRefPtr<NiDX9Renderer> renderer = NiDX9Renderer::Create(640, 480, 0, nullptr, nullptr, 0,
                                                             NiDX9Renderer::DEVDESC_PURE, 0, 0, 1, 1, 0, 1, 0);
    if (renderer)
        static_cast<RecordingDevice*>(renderer->GetD3DDevice())->Transcript().SetMode(D3DTranscript::Mode::Counting);
    return renderer;
}
} // namespace bench
