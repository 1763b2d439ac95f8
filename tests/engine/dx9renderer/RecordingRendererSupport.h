#pragma once
// A renderer on the recording device, for the tests of what the renderer owns: made on a
// capability profile with a device type, its device writing text transcripts.
#include <gtest/gtest.h>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiRefPtr.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/RecordingDevice.h"

namespace testsupport
{
class RecordingRenderer
{
public:
    explicit RecordingRenderer(const D3DCapabilityProfile& profile,
                               std::uint32_t deviceType = NiDX9Renderer::DEVDESC_PURE)
    {
        d3d9::SetCapabilityProfile(profile);
        NiDX9Renderer::LibraryShutdown();
        for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
            NiDX9Renderer::AddDisplayFormat(format);
        m_spRenderer = NiDX9Renderer::Create(640, 480, 0, nullptr, nullptr, 0, deviceType, 0, 0, 1, 1, 0, 1, 0);
        EXPECT_NE(m_spRenderer, nullptr) << NiDX9Renderer::GetLastErrorString();
        if (m_spRenderer)
            Device().Transcript().SetMode(D3DTranscript::Mode::Text);
    }
    ~RecordingRenderer()
    {
        m_spRenderer = nullptr;
        d3d9::SetCapabilityProfile(d3d9::ShaderModel3Profile());
        NiDX9Renderer::LibraryShutdown();
    }

    NiDX9Renderer* Get() const { return m_spRenderer; }
    RecordingDevice& Device() const { return *static_cast<RecordingDevice*>(m_spRenderer->GetD3DDevice()); }
    const D3DCAPS9& Caps() const { return m_spRenderer->GetDeviceCaps(); }
    // The lines since the last call.
    std::vector<std::string> TakeTranscript() const
    {
        std::vector<std::string> lines = Device().GetTranscript();
        Device().Transcript().Clear();
        return lines;
    }

private:
    NiRefPtr<NiDX9Renderer> m_spRenderer;
};
} // namespace testsupport
