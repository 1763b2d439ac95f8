#pragma once
// Texture operations the render effects need beside the engine: loading a compressed
// texture file, making plain or compressed textures, converting one with a colour key,
// copying between engine textures, Direct3D textures and surfaces on the card, and drawing
// a screen-space scene into a rendered texture. Every operation needs the current renderer
// and its device and answers null or false without them, releasing what it made.
#include "base/utils/Types.h"
#include "engine/main/NiRefPtr.h"
#include "platform/d3d9/D3D9Types.h"

class IDirect3DTexture9;
class NiRenderedTexture;
class NiScreenSpaceCamera;
class NiTexture;

namespace TextureUtil
{
// The forms a copy joins; a copy's kind is 3 x source form + destination form.
enum Form : int32
{
    kEngineTexture = 0,
    kD3DTexture = 1,
    kSurface = 2,
};
constexpr int32 CopyKind(Form source, Form destination)
{
    return 3 * source + destination;
}

// The file at its own size, full chain, DXT3, managed; null when it does not load.
IDirect3DTexture9* LoadCompressedD3DTexture(const WString& file);
NiRefPtr<NiTexture> LoadTexture(const WString& file);
// Null for 1 x 1 and smaller; a full chain with mipmaps, DXT3 when compressed, else
// A8R8G8B8, managed.
IDirect3DTexture9* CreateD3DTexture(bool mipmaps, bool compressed, uint32 width, uint32 height);
// One level of A8R8G8B8, wrapped.
NiRefPtr<NiTexture> CreateTexture(uint32 width, uint32 height);
// A new texture of the source's size holding its level 0; pixels of the key colour become
// transparent black.
IDirect3DTexture9* ConvertD3DTexture(bool mipmaps, IDirect3DTexture9* source, bool compressed, D3DCOLOR colorKey);
// The same for an engine texture, wrapped; the caller's reference is given up.
NiRefPtr<NiTexture> ConvertTexture(NiRefPtr<NiTexture>& texture, bool compressed, bool mipmaps, D3DCOLOR colorKey);
// The whole source stretched onto the whole destination with linear filtering; source and
// destination are of the forms the kind names. False for a kind outside 0..8.
bool Copy(void* source, int32 kind, void* destination);
// Draws the screen-space scene into the texture; the default target again when asked.
bool RenderToTarget(NiRenderedTexture* target, NiScreenSpaceCamera* scene, bool restoreDefault);
// The Direct3D texture behind an engine texture, or null.
IDirect3DTexture9* D3DTextureOf(NiTexture* texture);
} // namespace TextureUtil
