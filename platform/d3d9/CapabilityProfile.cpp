#include "platform/d3d9/CapabilityProfile.h"

namespace
{
void AddModes(D3DCapabilityProfile& profile, D3DFORMAT format,
              std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> sizes,
              std::initializer_list<std::uint32_t> rates)
{
    for (const auto& [width, height] : sizes)
        for (std::uint32_t rate : rates)
            profile.modes.push_back({width, height, rate, format});
}

D3DCapabilityProfile& Current()
{
    static D3DCapabilityProfile profile = d3d9::ShaderModel3Profile();
    return profile;
}
} // namespace

namespace d3d9
{
D3DCapabilityProfile ShaderModel3Profile()
{
    D3DCapabilityProfile profile;
    profile.name = "shader model 3";
    profile.description = "Recording Adapter SM3";
    profile.driver = "recording.drv";
    const auto sizes = {std::pair<std::uint32_t, std::uint32_t>{640, 480},
                        {800, 600},
                        {1024, 768},
                        {1280, 720},
                        {1280, 1024},
                        {1600, 1200},
                        {1920, 1080},
                        {1920, 1200}};
    AddModes(profile, D3DFMT_X8R8G8B8, sizes, {60, 75});
    AddModes(profile, D3DFMT_R5G6B5, sizes, {60, 75});
    profile.desktop = {1920, 1200, 60, D3DFMT_X8R8G8B8};
    profile.windowedFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    profile.renderTargetFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,
                                   D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4};
    profile.depthStencilFormats = {D3DFMT_D16, D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D32};
    profile.multiSampleTypes = {D3DMULTISAMPLE_NONMASKABLE, D3DMULTISAMPLE_2_SAMPLES,
                                D3DMULTISAMPLE_4_SAMPLES, D3DMULTISAMPLE_8_SAMPLES};
    profile.nonMaskableQualityLevels = 4;
    profile.maxBackBufferWidth = 4096;
    profile.maxBackBufferHeight = 4096;

    D3DCAPS9& caps = profile.caps;
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE |
                                 D3DPRESENT_INTERVAL_TWO | D3DPRESENT_INTERVAL_THREE |
                                 D3DPRESENT_INTERVAL_FOUR;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE;
    caps.PrimitiveMiscCaps = D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS | D3DPMISCCAPS_MRTPOSTPIXELSHADERBLENDING;
    caps.RasterCaps = D3DPRASTERCAPS_ANISOTROPY;
    caps.TextureCaps = D3DPTEXTURECAPS_PROJECTED | D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_MIPMAP |
                       D3DPTEXTURECAPS_MIPCUBEMAP;
    caps.MaxTextureWidth = 4096;
    caps.MaxTextureHeight = 4096;
    caps.MaxAnisotropy = 16;
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.MaxVertexBlendMatrices = 4;
    caps.MaxStreams = 16;
    caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    caps.NumSimultaneousRTs = 4;
    return profile;
}

D3DCapabilityProfile ShaderModel1Profile()
{
    D3DCapabilityProfile profile;
    profile.name = "shader model 1";
    profile.description = "Recording Adapter SM1";
    profile.driver = "recording.drv";
    AddModes(profile, D3DFMT_X8R8G8B8, {{800, 600}, {1024, 768}}, {60});
    AddModes(profile, D3DFMT_R5G6B5, {{800, 600}, {1024, 768}}, {60});
    profile.desktop = {1024, 768, 60, D3DFMT_X8R8G8B8};
    profile.windowedFormats = {D3DFMT_X8R8G8B8};
    profile.renderTargetFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    profile.depthStencilFormats = {D3DFMT_D16, D3DFMT_D24S8};
    profile.multiSampleTypes = {D3DMULTISAMPLE_NONMASKABLE};
    profile.nonMaskableQualityLevels = 1;
    profile.maxBackBufferWidth = 1024;
    profile.maxBackBufferHeight = 768;

    D3DCAPS9& caps = profile.caps;
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps.TextureCaps = D3DPTEXTURECAPS_MIPMAP;
    caps.MaxTextureWidth = 2048;
    caps.MaxTextureHeight = 2048;
    caps.MaxAnisotropy = 2;
    caps.MaxTextureBlendStages = 4;
    caps.MaxSimultaneousTextures = 4;
    caps.MaxVertexBlendMatrices = 4;
    caps.MaxStreams = 8;
    caps.VertexShaderVersion = D3DVS_VERSION(1, 1);
    caps.PixelShaderVersion = D3DPS_VERSION(1, 4);
    caps.NumSimultaneousRTs = 1;
    return profile;
}

void SetCapabilityProfile(const D3DCapabilityProfile& profile)
{
    Current() = profile;
}

const D3DCapabilityProfile& GetCapabilityProfile()
{
    return Current();
}
} // namespace d3d9
