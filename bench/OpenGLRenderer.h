#pragma once
// A renderer on the OpenGL device, headless, for benchmarks whose figures need real drawing,
// the shader framework started once the context is made; null with the reason when no OpenGL
// context or no renderer can be made.
#include <cstdint>
#include <string>

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiRefPtr.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/DeviceChoice.h"

namespace bench
{
inline NiRefPtr<NiDX9Renderer> MakeOpenGLRenderer(std::uint32_t width, std::uint32_t height, std::string& why)
{
    if (!d3d9::UseOpenGL(nullptr, &why))
        return nullptr;
    // The adapter description is made anew, the OpenGL device's.
    NiDX9Renderer::LibraryShutdown();
    for (D3DFORMAT format : {D3DFMT_X8R8G8B8, D3DFMT_R5G6B5, D3DFMT_X1R5G5B5})
        NiDX9Renderer::AddDisplayFormat(format);
    NiD3DShaderFramework::Startup();
    NiRefPtr<NiDX9Renderer> renderer = NiDX9Renderer::Create(width, height, 0, nullptr, nullptr, 0,
                                                             NiDX9Renderer::DEVDESC_PURE, 0, 0, 1, 1, 0, 1, 0);
    if (!renderer)
        why = "no renderer";
    return renderer;
}
} // namespace bench
