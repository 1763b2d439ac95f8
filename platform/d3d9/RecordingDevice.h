#pragma once
// The device that draws nothing: what tests and headless runs use. It records every call
// in order, answers its caps from the profile it was made with, and its cooperative level
// is whatever it was told, so tests can make it lost, resettable or broken.
#include <string>
#include <vector>

#include "platform/d3d9/D3D9.h"

class RecordingDevice : public IDirect3DDevice9
{
public:
    RecordingDevice();
    RecordingDevice(const D3DCAPS9& caps, const D3DPRESENT_PARAMETERS& parameters,
                    std::uint32_t behaviorFlags);

    HRESULT TestCooperativeLevel() override { return m_cooperativeLevel; }
    // A lost device cannot be reset until it reports itself resettable.
    HRESULT Reset() override;
    HRESULT GetDeviceCaps(D3DCAPS9* caps) override;
    HRESULT SetViewport(const D3DVIEWPORT9* viewport) override;
    HRESULT GetViewport(D3DVIEWPORT9* viewport) override;

    void SetCooperativeLevel(HRESULT level) { m_cooperativeLevel = level; }
    int GetResetCount() const { return m_resetCount; }
    const D3DPRESENT_PARAMETERS& GetPresentParameters() const { return m_parameters; }
    std::uint32_t GetBehaviorFlags() const { return m_behaviorFlags; }
    // One line per call: its name and arguments.
    const std::vector<std::string>& GetCalls() const { return m_calls; }

private:
    void Record(std::string call) { m_calls.push_back(std::move(call)); }

    D3DCAPS9 m_caps;
    D3DPRESENT_PARAMETERS m_parameters;
    D3DVIEWPORT9 m_viewport;
    std::uint32_t m_behaviorFlags = 0;
    HRESULT m_cooperativeLevel = D3D_OK;
    int m_resetCount = 0;
    std::vector<std::string> m_calls;
};
