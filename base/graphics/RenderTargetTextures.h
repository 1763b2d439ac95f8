#pragma once
// Render-target textures of the shadow and depth maps: whether a format can be one on the
// renderer's adapter, the texture itself, and a target on its level 0 with a depth surface
// of the device's current depth format.
#include "base/utils/Types.h"
#include "platform/d3d9/D3D9Types.h"

class IDirect3DDevice9;
class IDirect3DTexture9;
class NiDX9Renderer;
class NiDX9TextureRenderTarget;

// On the renderer's adapter, device type and display format.
bool IsRenderTargetFormatUsable(NiDX9Renderer& renderer, D3DFORMAT format);
// One level, render-target usage, default pool; null on failure (the result in *result).
IDirect3DTexture9* CreateRenderTargetTexture(IDirect3DDevice9* device, D3DFORMAT format, uint32 width,
                                             uint32 height, HRESULT* result = nullptr);
NiDX9TextureRenderTarget* CreateTextureRenderTarget(IDirect3DDevice9* device, IDirect3DTexture9* texture);
