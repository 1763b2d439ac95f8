/*
 * Builds the descriptions of imaginary and OpenGL-backed graphics adapters and holds the one in
 * force for the process. Each profile function fills a fresh D3DCapabilityProfile by value:
 * display modes through AddModes, then format lists and limits, then the D3DCAPS9 block. Fields a
 * function does not set keep the defaults of the struct, which matters for vertexProcessing and
 * multiSampleTypes. The OpenGL profile differs from the others in taking limits as input and
 * trimming its lists to them. SetCapabilityProfile overwrites the shared profile behind Current,
 * and GetCapabilityProfile reads it, so a choice must be made before the adapters that should
 * answer from it.
 */
#include "platform/d3d9/CapabilityProfile.h"

#include <algorithm>

namespace
{
// Appends one mode for each pair of size and rate, with the rates of a size next to each other:
// sizes 640 x 480 and 800 x 600 at 60 and 75 give 640 x 480 at 60, 640 x 480 at 75, 800 x 600 at
// 60, 800 x 600 at 75. The order is the enumeration order, and nothing is removed if a mode is
// added twice.
void AddModes(D3DCapabilityProfile& profile, D3DFORMAT format,
              std::initializer_list<std::pair<std::uint32_t, std::uint32_t>> sizes,
              std::initializer_list<std::uint32_t> rates)
{
    for (const auto& [width, height] : sizes)
        for (std::uint32_t rate : rates)
            profile.modes.push_back({width, height, rate, format});
}

// The smallest set of stage operations a profile here offers. The fixed-function card has just
// these; the others add to them.
constexpr std::uint32_t kBasicTextureOps = D3DTEXOPCAPS_DISABLE | D3DTEXOPCAPS_SELECTARG1 |
                                           D3DTEXOPCAPS_SELECTARG2 | D3DTEXOPCAPS_MODULATE |
                                           D3DTEXOPCAPS_MODULATE2X | D3DTEXOPCAPS_ADD;
// Adds the bump-mapping operations. A profile that claims D3DTEXOPCAPS_BUMPENVMAP should also list
// a signed format such as D3DFMT_V8U8 among its texture formats, as the ones here do, or there is
// no texture to bump with.
constexpr std::uint32_t kAllTextureOps = kBasicTextureOps | D3DTEXOPCAPS_BLENDTEXTUREALPHA |
                                         D3DTEXOPCAPS_BUMPENVMAP | D3DTEXOPCAPS_BUMPENVMAPLUMINANCE |
                                         D3DTEXOPCAPS_DOTPRODUCT3;
// Texture filter caps: point and linear minification, magnification and mip filters, and
// anisotropic minification and magnification where the profile has an anisotropy above 1.
constexpr std::uint32_t kPointLinearFilters = 0x100u | 0x200u | 0x1000000u | 0x2000000u | 0x10000u | 0x20000u;
// Goes together with MaxAnisotropy: the profiles with 16, 4 and 2 include these bits, the two with
// 1 leave them out. Change both in step.
constexpr std::uint32_t kAnisotropicFilters = 0x400u | 0x4000000u;

// Mirror-once addressing is not part of the set, so a profile using it does not offer that mode.
constexpr std::uint32_t kAllAddressing =
    D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP | D3DPTADDRESSCAPS_BORDER;

// The static is built on the first call, so the profile can be read or set during static
// initialisation without depending on the order of source files. Both accessors share this one
// object.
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
    // The first element spells out its pair type so that auto can deduce an initializer list; the
    // bare braces after it then convert to the same type.
    const auto sizes = {std::pair<std::uint32_t, std::uint32_t>{640, 480},
                        {800, 600},
                        {1024, 768},
                        {1280, 720},
                        {1280, 1024},
                        {1600, 1200},
                        {1920, 1080},
                        {1920, 1200}};
    // Eight sizes at two rates make 16 modes for each format, 32 in all, with the 32-bit modes
    // enumerated before the 16-bit ones.
    AddModes(profile, D3DFMT_X8R8G8B8, sizes, {60, 75});
    AddModes(profile, D3DFMT_R5G6B5, sizes, {60, 75});
    profile.desktop = {1920, 1200, 60, D3DFMT_X8R8G8B8};
    profile.windowedFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    profile.textureFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8,     D3DFMT_R5G6B5,   D3DFMT_X1R5G5B5,
                              D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,     D3DFMT_A8,       D3DFMT_L8,
                              D3DFMT_A8L8,     D3DFMT_DXT1,         D3DFMT_DXT3,     D3DFMT_DXT5,
                              D3DFMT_V8U8,     D3DFMT_L6V5U5,       D3DFMT_X8L8V8U8, D3DFMT_Q8W8V8U8,
                              D3DFMT_R32F,     D3DFMT_A16B16G16R16F};
    profile.renderTargetFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5,
                                   D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4,
                                   D3DFMT_G32R32F,  D3DFMT_G16R16F,  D3DFMT_G16R16,
                                   D3DFMT_R16F};
    profile.depthStencilFormats = {D3DFMT_D16, D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D32};
    profile.multiSampleTypes = {D3DMULTISAMPLE_NONMASKABLE, D3DMULTISAMPLE_2_SAMPLES,
                                D3DMULTISAMPLE_4_SAMPLES, D3DMULTISAMPLE_8_SAMPLES};
    // Quality levels count from 0 in Direct3D, so 4 levels allow the values 0 to 3.
    profile.nonMaskableQualityLevels = 4;
    profile.maxBackBufferWidth = 4096;
    profile.maxBackBufferHeight = 4096;

    // A reference into the profile, so the assignments below land in the value returned.
    D3DCAPS9& caps = profile.caps;
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE |
                                 D3DPRESENT_INTERVAL_TWO | D3DPRESENT_INTERVAL_THREE |
                                 D3DPRESENT_INTERVAL_FOUR;
    // The pure-device bit agrees with vertexProcessing, which is not set here and so keeps its
    // default of all four kinds.
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE;
    // These bits describe drawing to several targets at once. This is the one profile here with
    // more than one simultaneous target, so the others do not set them.
    caps.PrimitiveMiscCaps = D3DPMISCCAPS_MRTINDEPENDENTBITDEPTHS | D3DPMISCCAPS_MRTPOSTPIXELSHADERBLENDING;
    caps.RasterCaps = D3DPRASTERCAPS_ANISOTROPY | D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_WFOG | D3DPRASTERCAPS_SCISSORTEST |
                      D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGRANGE;
    caps.TextureCaps = D3DPTEXTURECAPS_PROJECTED | D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_MIPMAP |
                       D3DPTEXTURECAPS_MIPCUBEMAP | D3DPTEXTURECAPS_ALPHA;
    caps.TextureAddressCaps = kAllAddressing;
    caps.TextureOpCaps = kAllTextureOps;
    caps.MaxTextureWidth = 4096;
    caps.MaxTextureHeight = 4096;
    caps.MaxAnisotropy = 16;
    caps.TextureFilterCaps = kPointLinearFilters | kAnisotropicFilters;
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.MaxActiveLights = 8;
    caps.MaxVertexBlendMatrices = 4;
    caps.MaxPrimitiveCount = 0xFFFFF;
    // A limit above 0xFFFF tells the application that 32-bit indices work; here the largest index
    // is 16,777,215.
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.MaxStreams = 16;
    caps.VertexShaderVersion = D3DVS_VERSION(3, 0);
    caps.MaxVertexShaderConst = 256;
    caps.PixelShaderVersion = D3DPS_VERSION(3, 0);
    caps.NumSimultaneousRTs = 4;
    caps.VS20Caps.DynamicFlowControlDepth = 24;
    caps.PS20Caps.DynamicFlowControlDepth = 24;
    return profile;
}

D3DCapabilityProfile ShaderModel1Profile()
{
    D3DCapabilityProfile profile;
    profile.name = "shader model 1";
    profile.description = "Recording Adapter SM1";
    profile.driver = "recording.drv";
    // Two sizes at a single rate in two formats give four modes in all.
    AddModes(profile, D3DFMT_X8R8G8B8, {{800, 600}, {1024, 768}}, {60});
    AddModes(profile, D3DFMT_R5G6B5, {{800, 600}, {1024, 768}}, {60});
    profile.desktop = {1024, 768, 60, D3DFMT_X8R8G8B8};
    // Narrower than the mode list: R5G6B5 can be used full screen but not for a window on the
    // desktop.
    profile.windowedFormats = {D3DFMT_X8R8G8B8};
    profile.textureFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5,
                              D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_DXT1,   D3DFMT_DXT3,
                              D3DFMT_DXT5,     D3DFMT_V8U8};
    profile.renderTargetFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    profile.depthStencilFormats = {D3DFMT_D16, D3DFMT_D24S8};
    profile.multiSampleTypes = {D3DMULTISAMPLE_NONMASKABLE};
    profile.nonMaskableQualityLevels = 1;
    // Equal to the largest display mode, so a window cannot get a back buffer bigger than the
    // largest full-screen one.
    profile.maxBackBufferWidth = 1024;
    profile.maxBackBufferHeight = 768;

    D3DCAPS9& caps = profile.caps;
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    // No pure-device bit, although vertexProcessing keeps its default, which includes the pure
    // kind. Code that follows the caps will not ask for one.
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    // Vertex fog without table fog, so an application must choose the vertex path here.
    caps.RasterCaps = D3DPRASTERCAPS_WBUFFER | D3DPRASTERCAPS_FOGVERTEX;
    caps.TextureCaps = D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_ALPHA;
    caps.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_MIRROR | D3DPTADDRESSCAPS_CLAMP;
    caps.TextureOpCaps = kBasicTextureOps | D3DTEXOPCAPS_BLENDTEXTUREALPHA | D3DTEXOPCAPS_BUMPENVMAP;
    caps.MaxTextureWidth = 2048;
    caps.MaxTextureHeight = 2048;
    caps.MaxAnisotropy = 2;
    caps.TextureFilterCaps = kPointLinearFilters | kAnisotropicFilters;
    caps.MaxTextureBlendStages = 4;
    caps.MaxSimultaneousTextures = 4;
    caps.MaxActiveLights = 8;
    caps.MaxVertexBlendMatrices = 4;
    caps.MaxPrimitiveCount = 0xFFFF;
    // Vertices up to 65,535 can be addressed, which means 16-bit indices only.
    caps.MaxVertexIndex = 0xFFFF;
    caps.MaxStreams = 8;
    caps.VertexShaderVersion = D3DVS_VERSION(1, 1);
    caps.MaxVertexShaderConst = 96;
    // The pixel shader version is ahead of the vertex shader version, 1.4 against 1.1, so the two
    // have to be tested separately.
    caps.PixelShaderVersion = D3DPS_VERSION(1, 4);
    caps.NumSimultaneousRTs = 1;
    return profile;
}

D3DCapabilityProfile FixedFunctionProfile()
{
    D3DCapabilityProfile profile;
    profile.name = "fixed function";
    profile.description = "Recording Adapter FF2";
    profile.driver = "recording.drv";
    const auto sizes = {
        std::pair<std::uint32_t, std::uint32_t>{640, 480}, {800, 600}, {1024, 768}, {1280, 1024}};
    AddModes(profile, D3DFMT_X8R8G8B8, sizes, {60, 85});
    AddModes(profile, D3DFMT_R5G6B5, sizes, {60, 85});
    profile.desktop = {1280, 1024, 60, D3DFMT_X8R8G8B8};
    profile.windowedFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    // Neither DXT5 nor a signed bump format is listed; the latter fits the operations below, which
    // have no bump mapping.
    profile.textureFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5,
                              D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_DXT1,   D3DFMT_DXT3};
    profile.renderTargetFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    profile.depthStencilFormats = {D3DFMT_D16, D3DFMT_D24S8};
    // multiSampleTypes is left empty as well, so no kind of multisampling is offered.
    profile.nonMaskableQualityLevels = 0;
    profile.maxBackBufferWidth = 2048;
    profile.maxBackBufferHeight = 2048;
    // Replaces the default in order to drop D3DCREATE_PUREDEVICE, in line with DevCaps below.
    profile.vertexProcessing = D3DCREATE_HARDWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING |
                               D3DCREATE_SOFTWARE_VERTEXPROCESSING;

    D3DCAPS9& caps = profile.caps;
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps.RasterCaps = D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGTABLE;
    caps.TextureCaps = D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_PROJECTED | D3DPTEXTURECAPS_ALPHA;
    caps.TextureAddressCaps = D3DPTADDRESSCAPS_WRAP | D3DPTADDRESSCAPS_CLAMP;
    caps.TextureOpCaps = kBasicTextureOps;
    caps.MaxTextureWidth = 2048;
    caps.MaxTextureHeight = 2048;
    caps.MaxAnisotropy = 1;
    caps.TextureFilterCaps = kPointLinearFilters;
    caps.MaxTextureBlendStages = 2;
    caps.MaxSimultaneousTextures = 2;
    caps.MaxActiveLights = 8;
    caps.MaxVertexBlendMatrices = 2;
    caps.MaxPrimitiveCount = 0xFFFF;
    caps.MaxVertexIndex = 0xFFFF;
    // With a single stream, vertex data cannot be split over several vertex buffers in one draw.
    caps.MaxStreams = 1;
    caps.NumSimultaneousRTs = 1;
    return profile;
}

D3DCapabilityProfile MixedVertexProcessingProfile()
{
    D3DCapabilityProfile profile;
    profile.name = "mixed vertex processing";
    profile.description = "Recording Adapter MIXED";
    profile.driver = "recording.drv";
    const auto sizes = {
        std::pair<std::uint32_t, std::uint32_t>{640, 480}, {800, 600}, {1024, 768}, {1280, 800}};
    // Four sizes at 60 only, in two formats, give eight modes.
    AddModes(profile, D3DFMT_X8R8G8B8, sizes, {60});
    AddModes(profile, D3DFMT_R5G6B5, sizes, {60});
    profile.desktop = {1280, 800, 60, D3DFMT_X8R8G8B8};
    profile.windowedFormats = {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    profile.textureFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5,
                              D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4, D3DFMT_DXT1,   D3DFMT_DXT3,
                              D3DFMT_DXT5,     D3DFMT_V8U8};
    profile.renderTargetFormats = {D3DFMT_A8R8G8B8, D3DFMT_X8R8G8B8, D3DFMT_R5G6B5};
    profile.depthStencilFormats = {D3DFMT_D16, D3DFMT_D24S8, D3DFMT_D24X8};
    profile.multiSampleTypes = {D3DMULTISAMPLE_NONMASKABLE, D3DMULTISAMPLE_2_SAMPLES};
    profile.nonMaskableQualityLevels = 2;
    profile.maxBackBufferWidth = 2048;
    profile.maxBackBufferHeight = 2048;
    // Leaves out both the hardware and the pure kind, while DevCaps below still reports hardware
    // transform and lighting. An application that decides by the caps alone has its device request
    // refused and must fall back to mixed or software processing.
    profile.vertexProcessing = D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING;

    D3DCAPS9& caps = profile.caps;
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.PresentationIntervals =
        D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE | D3DPRESENT_INTERVAL_TWO;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT;
    caps.RasterCaps = D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_WFOG;
    caps.TextureCaps =
        D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_CUBEMAP | D3DPTEXTURECAPS_PROJECTED | D3DPTEXTURECAPS_ALPHA;
    caps.TextureAddressCaps = kAllAddressing;
    caps.TextureOpCaps = kAllTextureOps;
    caps.MaxTextureWidth = 2048;
    caps.MaxTextureHeight = 2048;
    caps.MaxAnisotropy = 4;
    caps.TextureFilterCaps = kPointLinearFilters | kAnisotropicFilters;
    caps.MaxTextureBlendStages = 8;
    caps.MaxSimultaneousTextures = 8;
    caps.MaxActiveLights = 8;
    // Zero means no geometry blending by the device, so skinning through blend matrices must take
    // another path.
    caps.MaxVertexBlendMatrices = 0;
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.MaxStreams = 16;
    // Vertex shader 1.1 is paired with pixel shader 2.0, so support for one says nothing about the
    // other.
    caps.VertexShaderVersion = D3DVS_VERSION(1, 1);
    caps.MaxVertexShaderConst = 96;
    caps.PixelShaderVersion = D3DPS_VERSION(2, 0);
    caps.NumSimultaneousRTs = 1;
    return profile;
}

// Each row ties a format to the flag that reports it. To add a format, add a flag to Gl21Limits
// and a row here; Gl21Profile then picks it up through its loop. The table is static, so the
// returned span stays valid after the call.
std::span<const Gl21TargetFormat> Gl21ProbedTargetFormats()
{
    static constexpr Gl21TargetFormat kFormats[] = {{D3DFMT_G32R32F, &Gl21Limits::targetG32R32F},
                                                    {D3DFMT_G16R16F, &Gl21Limits::targetG16R16F},
                                                    {D3DFMT_G16R16, &Gl21Limits::targetG16R16},
                                                    {D3DFMT_R16F, &Gl21Limits::targetR16F}};
    return kFormats;
}

D3DCapabilityProfile Gl21Profile(const Gl21Limits& limits)
{
    D3DCapabilityProfile profile;
    profile.name = "gl21";
    profile.description = "OpenGL 2.1";
    profile.driver = "opengl";
    const auto sizes = {std::pair<std::uint32_t, std::uint32_t>{640, 480}, {800, 600}, {1024, 768},
                        {1280, 720}, {1280, 1024}};
    AddModes(profile, D3DFMT_X8R8G8B8, sizes, {60});
    const D3DDISPLAYMODE& desktop = limits.desktop;
    // Only width and height are compared, so a size is not listed twice. A desktop of 1920 x 1080
    // is appended as a sixth mode with its own rate and format, while 1280 x 1024 at 75 adds
    // nothing and the list keeps that size at 60.
    if (std::none_of(profile.modes.begin(), profile.modes.end(), [&](const D3DDISPLAYMODE& mode)
                     { return mode.Width == desktop.Width && mode.Height == desktop.Height; }))
        profile.modes.push_back(desktop);
    profile.desktop = desktop;
    profile.windowedFormats = {D3DFMT_X8R8G8B8};
    profile.textureFormats = {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8, D3DFMT_R5G6B5,
                              D3DFMT_X1R5G5B5, D3DFMT_A1R5G5B5, D3DFMT_A4R4G4B4};
    // Compressed formats are listed only where the context has them, so that an application does
    // not create textures it cannot upload.
    if (limits.s3tc)
        profile.textureFormats.insert(profile.textureFormats.end(), {D3DFMT_DXT1, D3DFMT_DXT3, D3DFMT_DXT5});
    profile.renderTargetFormats = {D3DFMT_X8R8G8B8, D3DFMT_A8R8G8B8};
    if (limits.renderTarget565)
        profile.renderTargetFormats.push_back(D3DFMT_R5G6B5);
    // The member pointer in the row picks the flag to read from the limits. With all the default
    // limits this loop adds four formats to the three already there, seven in all.
    for (const Gl21TargetFormat& target : Gl21ProbedTargetFormats())
        if (limits.*target.present)
            profile.renderTargetFormats.push_back(target.format);
    profile.depthStencilFormats = {D3DFMT_D24S8, D3DFMT_D24X8, D3DFMT_D16};
    profile.nonMaskableQualityLevels = 0;
    // Comes from the renderbuffer limit, not the texture limit used for MaxTextureWidth below; the
    // two may differ.
    profile.maxBackBufferWidth = limits.maxTargetSize;
    profile.maxBackBufferHeight = limits.maxTargetSize;

    D3DCAPS9& caps = profile.caps;
    caps.DeviceType = D3DDEVTYPE_HAL;
    caps.PresentationIntervals = D3DPRESENT_INTERVAL_IMMEDIATE | D3DPRESENT_INTERVAL_ONE;
    caps.DevCaps = D3DDEVCAPS_HWTRANSFORMANDLIGHT | D3DDEVCAPS_PUREDEVICE;
    caps.RasterCaps = D3DPRASTERCAPS_FOGTABLE | D3DPRASTERCAPS_WFOG | D3DPRASTERCAPS_FOGVERTEX | D3DPRASTERCAPS_SCISSORTEST;
    // Cube maps are not claimed, unlike in the shader profiles above.
    caps.TextureCaps = D3DPTEXTURECAPS_PROJECTED | D3DPTEXTURECAPS_MIPMAP | D3DPTEXTURECAPS_ALPHA;
    caps.TextureAddressCaps = kAllAddressing;
    caps.TextureOpCaps = kBasicTextureOps | D3DTEXOPCAPS_BLENDTEXTUREALPHA;
    caps.MaxTextureWidth = limits.maxTextureSize;
    caps.MaxTextureHeight = limits.maxTextureSize;
    caps.MaxAnisotropy = 1;
    caps.TextureFilterCaps = kPointLinearFilters;
    // Caps the count at eight stages: a context with 4 units reports 4, one with 16 reports 8.
    // Simultaneous textures follow the same number.
    caps.MaxTextureBlendStages = std::min<std::uint32_t>(limits.textureUnits, 8);
    caps.MaxSimultaneousTextures = caps.MaxTextureBlendStages;
    caps.MaxActiveLights = 8;
    // Blended on the processor at each draw, without indices.
    caps.MaxVertexBlendMatrices = 4;
    caps.MaxPrimitiveCount = 0xFFFFF;
    caps.MaxVertexIndex = 0xFFFFFF;
    caps.MaxStreams = 16;
    caps.VertexShaderVersion = D3DVS_VERSION(2, 0);
    caps.MaxVertexShaderConst = 256;
    caps.PixelShaderVersion = D3DPS_VERSION(2, 0);
    // The programs branch on uniforms: both stages have their sixteen Boolean registers.
    caps.VS20Caps.DynamicFlowControlDepth = 24;
    caps.PS20Caps.DynamicFlowControlDepth = 24;
    caps.NumSimultaneousRTs = 1;
    return profile;
}

// Copies the profile, so the caller's object may change or go away afterwards. Adapters that
// already exist keep the copy they took.
void SetCapabilityProfile(const D3DCapabilityProfile& profile)
{
    Current() = profile;
}

// Returns the shared object itself: a reference held across SetCapabilityProfile shows the new
// profile's contents, and pointers or iterators into its lists may no longer be valid. Copy the
// profile to keep a stable one.
const D3DCapabilityProfile& GetCapabilityProfile()
{
    return Current();
}
} // namespace d3d9
