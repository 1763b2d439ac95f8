#pragma once
// The device-selection dialog of debug runs: adapter, mode, resolution, multisampling,
// depth buffer and window or full screen, then the renderer made with that choice.
class NiDX9Renderer;

// The renderer chosen, or null when cancelled or when creation failed; fullscreen
// receives whether full screen was chosen. Without a way to ask, the dialog takes its
// initial choice: the first adapter's hardware device, windowed at the window's client
// size, a 32-bit frame buffer and no multisampling.
NiDX9Renderer* ShowRendererSelectDialog(void* deviceWindow, void* focusWindow, bool& fullscreen);
