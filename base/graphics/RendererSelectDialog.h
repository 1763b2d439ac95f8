#pragma once
// The renderer made from the display-device dialog's choice (DisplayDeviceDialog): the
// dialog is shown until a renderer is made or it is cancelled; after a failed creation the
// focus window goes back where it was and the dialog comes again.
#include <cstdint>
#include <vector>

#include "engine/dx9renderer/NiDX9Renderer.h"

struct DisplayAdapterEntry;
struct DisplayDeviceChoice;

// The renderer, or null when there is no adapter table or the dialog was cancelled;
// fullscreen receives the full-screen choice of the last OK.
NiDX9Renderer* ChooseDisplayDevice(void* focusWindow, void* deviceWindow, bool& fullscreen);

using RendererFactory = NiDX9Renderer* (*)(const NiDX9Renderer::CreationArguments& arguments);
// The same over a given table, making renderers with create.
NiDX9Renderer* ChooseDisplayDevice(const std::vector<DisplayAdapterEntry>& adapters, void* focusWindow,
                                   void* deviceWindow, bool& fullscreen, RendererFactory create);
// The creation arguments of a choice (adapters with "NVPerfHUD" or "NVIDIA PerfHUD" in their
// description are made with device kind 5).
NiDX9Renderer::CreationArguments RendererArguments(const DisplayDeviceChoice& choice, void* focusWindow,
                                                   void* deviceWindow);
// R8G8B8 → 1 … X4R4G4B4 → 11 (Direct3D formats 20 to 30), anything else 0.
uint32_t FormatToFramebufferCode(D3DFORMAT format);
