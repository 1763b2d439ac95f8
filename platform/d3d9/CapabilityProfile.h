#pragma once
// What a recording adapter claims to be: its name, display modes, formats, multisampling
// and device caps. One profile is chosen for the process; every adapter object made
// afterwards answers from a copy of it.
#include <span>
#include <string>
#include <vector>

#include "platform/d3d9/D3D9.h"

struct D3DCapabilityProfile
{
    std::string name;
    std::string description; // the adapter's description text
    std::string driver;
    std::uint32_t adapterCount = 1;

    // Every display mode, in enumeration order (a mode per refresh rate).
    std::vector<D3DDISPLAYMODE> modes;
    D3DDISPLAYMODE desktop;
    // Back-buffer formats a window can use on the desktop.
    std::vector<D3DFORMAT> windowedFormats;
    // Formats of plain textures, of render targets and of depth/stencil surfaces.
    std::vector<D3DFORMAT> textureFormats;
    std::vector<D3DFORMAT> renderTargetFormats;
    std::vector<D3DFORMAT> depthStencilFormats;
    // Multisample types (1 to 16) the device can do with every format; the non-maskable
    // type has nonMaskableQualityLevels levels.
    std::vector<D3DMULTISAMPLE_TYPE> multiSampleTypes;
    std::uint32_t nonMaskableQualityLevels = 0;
    // Largest back buffer a device can be made with.
    std::uint32_t maxBackBufferWidth = 4096;
    std::uint32_t maxBackBufferHeight = 4096;

    // The kinds of vertex processing a device can be made with, as creation flags
    // (D3DCREATE_PUREDEVICE for a pure device); the caps may offer less.
    std::uint32_t vertexProcessing = D3DCREATE_PUREDEVICE | D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                     D3DCREATE_MIXED_VERTEXPROCESSING | D3DCREATE_SOFTWARE_VERTEXPROCESSING;

    D3DCAPS9 caps;                // of the HAL device; DeviceType 0 makes it unreadable
    bool referenceDevice = false; // a REF device with the same caps
};

namespace d3d9
{
// A shader-model-3 card with 32-bit and 16-bit modes from 640 x 480 to 1920 x 1200 and
// multisampling; the profile in force until another is chosen.
D3DCapabilityProfile ShaderModel3Profile();
// An old shader-model-1.1 card: 800 x 600 and 1024 x 768 only, at most 1024 x 768
// back buffers, no multisampling but the non-maskable type.
D3DCapabilityProfile ShaderModel1Profile();
// A fixed-function card without shaders: two texture stages, two blend matrices, hardware
// transform and lighting but no pure device, no cube maps.
D3DCapabilityProfile FixedFunctionProfile();
// A card whose driver makes devices with mixed or software vertex processing only (a pure
// or hardware request fails): shader model 2 pixels, vertex shader 1.1 in hardware, no
// blend matrices.
D3DCapabilityProfile MixedVertexProcessingProfile();

// What an OpenGL 2.1 context offers the OpenGL device's profile.
struct Gl21Limits
{
    std::uint32_t textureUnits = 8;  // fixed-function texture units, at most 8 are used
    std::uint32_t maxTextureSize = 4096;
    std::uint32_t maxTargetSize = 4096; // largest renderbuffer
    bool s3tc = true;                   // DXT1, DXT3 and DXT5
    bool renderTarget565 = true;        // R5G6B5 framebuffer objects are complete
    bool modulateAdd = true;            // texture-env combine multiplies and adds in one step
    // Float and two-channel textures complete as framebuffer objects.
    bool targetG32R32F = true;
    bool targetG16R16F = true;
    bool targetG16R16 = true;
    bool targetR16F = true;
    D3DDISPLAYMODE desktop{1280, 1024, 60, D3DFMT_X8R8G8B8};
};
// The texture render-target formats a context may lack, each with its flag in the limits,
// in the order the profile lists them.
struct Gl21TargetFormat
{
    D3DFORMAT format;
    bool Gl21Limits::*present;
};
std::span<const Gl21TargetFormat> Gl21ProbedTargetFormats();

// The OpenGL device's profile ("gl21"): HAL, vertex and pixel shader 2.0, 256 vertex
// constants, no blend matrices, one target, table fog, no multisampling; the recording
// device can carry it too, so tests see the choices the OpenGL device makes.
D3DCapabilityProfile Gl21Profile(const Gl21Limits& limits = Gl21Limits());

void SetCapabilityProfile(const D3DCapabilityProfile& profile);
const D3DCapabilityProfile& GetCapabilityProfile();
} // namespace d3d9
