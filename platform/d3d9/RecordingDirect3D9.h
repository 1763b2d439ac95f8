#pragma once
// The adapter object behind Direct3DCreate9: it answers every query from its capability
// profile and makes recording devices. Creation checks what a real driver would refuse:
// back buffers beyond the profile's limit, formats and multisampling it lacks, a
// full-screen mode it does not list, and vertex processing the profile and caps do not
// offer. A fault plan makes it refuse more (D3DFaultPlan.h). Every call is recorded in its
// transcript (D3DTranscript.h); the devices it makes start in the transcript's mode.
#include <mutex>

#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/D3DFaultPlan.h"
#include "platform/d3d9/D3DObject.h"
#include "platform/d3d9/D3DTranscript.h"

class RecordingDirect3D9 : public D3DObject<IDirect3D9>
{
public:
    explicit RecordingDirect3D9(const D3DCapabilityProfile& profile, const D3DFaultPlan& faults = {});

    std::uint32_t GetAdapterCount() override;
    HRESULT GetAdapterIdentifier(std::uint32_t adapter, std::uint32_t flags,
                                 D3DADAPTER_IDENTIFIER9* identifier) override;
    std::uint32_t GetAdapterModeCount(std::uint32_t adapter, D3DFORMAT format) override;
    HRESULT EnumAdapterModes(std::uint32_t adapter, D3DFORMAT format, std::uint32_t mode,
                             D3DDISPLAYMODE* out) override;
    HRESULT GetAdapterDisplayMode(std::uint32_t adapter, D3DDISPLAYMODE* out) override;
    HRESULT CheckDeviceType(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                            D3DFORMAT backBufferFormat, bool windowed) override;
    HRESULT CheckDeviceFormat(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                              std::uint32_t usage, D3DRESOURCETYPE resourceType,
                              D3DFORMAT checkFormat) override;
    HRESULT CheckDeviceMultiSampleType(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat,
                                       bool windowed, D3DMULTISAMPLE_TYPE multiSampleType,
                                       std::uint32_t* qualityLevels) override;
    HRESULT CheckDepthStencilMatch(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                                   D3DFORMAT renderTargetFormat, D3DFORMAT depthStencilFormat) override;
    HRESULT GetDeviceCaps(std::uint32_t adapter, D3DDEVTYPE type, D3DCAPS9* caps) override;
    HRESULT CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, void* focusWindow,
                         std::uint32_t behaviorFlags, D3DPRESENT_PARAMETERS* parameters,
                         IDirect3DDevice9** device) override;

    const D3DCapabilityProfile& GetProfile() const { return m_profile; }
    // The plan applies to the calls made from now on, and to devices made from now on.
    void SetFaultPlan(const D3DFaultPlan& faults);
    const D3DFaultPlan& GetFaultPlan() const { return m_faults; }
    const std::vector<std::string>& GetTranscript() const { return m_transcript.GetLines(); }
    D3DTranscript& Transcript() { return m_transcript; }

    // The checks behind the calls above, without recording; the devices use them.
    HRESULT ValidatePresentParameters(std::uint32_t adapter, D3DDEVTYPE type, D3DPRESENT_PARAMETERS& p);
    HRESULT FormatSupport(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                          std::uint32_t usage, D3DRESOURCETYPE resourceType, D3DFORMAT checkFormat) const;
    HRESULT MultiSampleSupport(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT surfaceFormat,
                               D3DMULTISAMPLE_TYPE multiSampleType, std::uint32_t* qualityLevels) const;
    HRESULT DepthStencilMatch(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT renderTargetFormat,
                              D3DFORMAT depthStencilFormat) const;

protected:
    ~RecordingDirect3D9() override;

private:

    bool ValidAdapter(std::uint32_t adapter) const { return adapter < m_profile.adapterCount; }
    bool HasDevice(D3DDEVTYPE type) const;
    bool IsDisplayFormat(D3DFORMAT format) const;
    bool HasMode(D3DFORMAT format, std::uint32_t width, std::uint32_t height, std::uint32_t rate) const;
    HRESULT DeviceTypeSupport(std::uint32_t adapter, D3DDEVTYPE type, D3DFORMAT adapterFormat,
                              D3DFORMAT backBufferFormat, bool windowed) const;
    HRESULT CreateDeviceChecked(std::uint32_t adapter, D3DDEVTYPE type, std::uint32_t behaviorFlags,
                                D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device);

    D3DCapabilityProfile m_profile;
    D3DFaultPlan m_faults;
    std::uint32_t m_createDeviceCalls = 0;
    std::mutex m_mutex;
    D3DTranscript m_transcript;
};
