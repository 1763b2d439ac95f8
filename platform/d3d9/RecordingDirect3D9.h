#pragma once
// The adapter object behind Direct3DCreate9: it answers every query from its capability
// profile and makes recording devices. Creation checks what a real driver would refuse:
// back buffers beyond the profile's limit, formats and multisampling it lacks, a
// full-screen mode it does not list, and vertex processing the caps do not offer.
#include "platform/d3d9/CapabilityProfile.h"

class RecordingDirect3D9 : public IDirect3D9
{
public:
    explicit RecordingDirect3D9(const D3DCapabilityProfile& profile);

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

private:
    bool ValidAdapter(std::uint32_t adapter) const { return adapter < m_profile.adapterCount; }
    bool HasDevice(D3DDEVTYPE type) const;
    bool IsDisplayFormat(D3DFORMAT format) const;
    bool HasMode(D3DFORMAT format, std::uint32_t width, std::uint32_t height, std::uint32_t rate) const;

    D3DCapabilityProfile m_profile;
};
