#pragma once
// Renderers on the recording device for the renderer's tests.
#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiRefPtr.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "platform/d3d9/RecordingDevice.h"

namespace rendertest
{
// Chooses the profile and lets the adapter description be built anew from it, with the
// display formats the shader framework lists.
void UseProfile(const D3DCapabilityProfile& profile);
// The adapter description built anew with the display formats the shader framework lists.
void ResetDisplayFormats();
// Renderers made next sit on the OpenGL device; without an OpenGL 2.1 context false, why
// filled and the recording device kept.
bool UseOpenGLDevice(std::string& why);

struct Arguments
{
    std::uint32_t width = 800;
    std::uint32_t height = 600;
    std::uint32_t flags = NiDX9Renderer::USE_MULTITHREADED;
    std::uint32_t adapter = 0;
    std::uint32_t deviceType = NiDX9Renderer::DEVDESC_PURE;
    std::uint32_t frameBufferFormat = 0;
    std::uint32_t depthStencilFormat = 0;
    std::uint32_t presentationInterval = 1;
    std::uint32_t swapEffect = 1;
    std::uint32_t frameBufferMode = 0;
    std::uint32_t backBufferCount = 1;
    std::uint32_t refreshRate = 0;
};

NiRefPtr<NiDX9Renderer> Create(const Arguments& arguments);

// A new[] copy of values, for the engine objects that take their arrays over.
template <class T> T* NewArray(const std::vector<T>& values)
{
    T* array = new T[values.size()];
    std::copy(values.begin(), values.end(), array);
    return array;
}

// Device objects renamed by their first appearance in the lines ("TEX#0", "SURF#0", ...):
// TEX2 may be TEX1 when an earlier test in the process made a texture the renderer keeps.
std::vector<std::string> RenumberedObjects(const std::vector<std::string>& lines);

inline RecordingDevice& DeviceOf(const NiDX9Renderer& renderer)
{
    return *static_cast<RecordingDevice*>(renderer.GetD3DDevice());
}
} // namespace rendertest
