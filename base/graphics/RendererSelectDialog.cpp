#include "base/graphics/RendererSelectDialog.h"

#include "engine/dx9renderer/NiDX9Renderer.h"
#include "platform/win32/Window32.h"

NiDX9Renderer* ShowRendererSelectDialog(void* deviceWindow, void* focusWindow, bool& fullscreen)
{
    fullscreen = false;
    win32::RECT client;
    if (!win32::GetClientRect(static_cast<win32::HWND>(deviceWindow), client) ||
        client.right <= client.left || client.bottom <= client.top)
        return nullptr;
    return NiDX9Renderer::Create(static_cast<std::uint32_t>(client.right - client.left),
                                 static_cast<std::uint32_t>(client.bottom - client.top),
                                 NiDX9Renderer::USE_MULTITHREADED, deviceWindow, focusWindow, 0,
                                 NiDX9Renderer::DEVDESC_PURE, 0, 0, 1, 1, 0, 1, 0);
}
