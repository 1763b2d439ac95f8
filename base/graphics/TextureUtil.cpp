/*
 * Wraps the Direct3D 9 texture calls in functions that look up the current renderer and device
 * each time. Functions returning a raw Direct3D texture hand the caller a reference to release,
 * except D3DTextureOf, whose pointer is borrowed from the engine texture. The engine-texture
 * versions run the raw version and pass its result to Wrap. Conversion and copying both reduce
 * their arguments to surfaces first, and those surfaces are released on success and failure alike.
 */
#include "base/graphics/TextureUtil.h"

#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Direct3DTexture.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/dx9renderer/NiDX9TextureData.h"
#include "engine/main/NiRenderedTexture.h"
#include "engine/main/NiScreenSpaceCamera.h"
#include "platform/d3d9/D3D9.h"
#include "platform/d3d9/D3DX9.h"

namespace
{
const char16_t kTextureUtilFile[] = u"TextureUtil";

NiDX9Renderer* CurrentRenderer()
{
    // The cast gives null when the current renderer is of another kind, so callers need just one
    // null test.
    return NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
}

IDirect3DDevice9* CurrentDevice()
{
    NiDX9Renderer* renderer = CurrentRenderer();
    return renderer ? renderer->GetD3DDevice() : nullptr;
}

// DXT3 where the device takes it; else A8R8G8B8, said once in the log.
D3DFORMAT CompressedFormat()
{
    static bool s_told = false;
    NiDX9Renderer* renderer = CurrentRenderer();
    IDirect3D9* d3d = NiDX9Renderer::GetD3DObject();
    D3DDISPLAYMODE mode{};
    const uint32 adapter = renderer ? renderer->GetCreationArguments().adapter : 0;
    // DXT3 is also the answer when the question cannot be asked, that is without a renderer, a
    // Direct3D object or a display mode. A8R8G8B8 is chosen only after the device has really
    // refused DXT3.
    if (!renderer || !d3d || FAILED(d3d->GetAdapterDisplayMode(adapter, &mode)) ||
        d3d->CheckDeviceFormat(adapter, renderer->GetDeviceType(), mode.Format, 0, D3DRTYPE_TEXTURE, D3DFMT_DXT3) ==
            D3D_OK)
        return D3DFMT_DXT3;
    if (!s_told)
    {
        ErrorAt(kTextureUtilFile, __LINE__)->Debug(u"DXT3 textures are not supported: A8R8G8B8 is used instead");
        s_told = true;
    }
    return D3DFMT_A8R8G8B8;
}

// The engine's wrapper of a Direct3D texture; the texture is released when wrapping fails.
NiRefPtr<NiTexture> Wrap(IDirect3DTexture9* texture)
{
    NiDX9Renderer* renderer = CurrentRenderer();
    if (!texture)
        return nullptr;
    NiRefPtr<NiDX9Direct3DTexture> wrapper = renderer ? renderer->WrapD3DTexture(texture) : nullptr;
    if (!wrapper)
    {
        // The reference passed in is dropped here, so callers can hand over a fresh texture
        // directly without keeping a pointer for clean-up.
        texture->Release();
        return nullptr;
    }
    return NiRefPtr<NiTexture>(wrapper.Get());
}

// Level 0 of a texture form, or the surface itself (one more reference in both cases).
IDirect3DSurface9* SurfaceOf(void* object, int32 form)
{
    if (!object)
        return nullptr;
    IDirect3DTexture9* texture = nullptr;
    if (form == TextureUtil::kSurface)
    {
        auto* surface = static_cast<IDirect3DSurface9*>(object);
        // GetSurfaceLevel below adds a reference too, so with this one callers release the result
        // the same way for all forms.
        surface->AddRef();
        return surface;
    }
    texture = form == TextureUtil::kEngineTexture ? TextureUtil::D3DTextureOf(static_cast<NiTexture*>(object))
                                                  : static_cast<IDirect3DTexture9*>(object);
    IDirect3DSurface9* surface = nullptr;
    if (!texture || FAILED(texture->GetSurfaceLevel(0, &surface)))
        return nullptr;
    return surface;
}
} // namespace

namespace TextureUtil
{
IDirect3DTexture9* D3DTextureOf(NiTexture* texture)
{
    const auto* data = texture ? dynamic_cast<const NiDX9TextureData*>(texture->GetRendererData()) : nullptr;
    IDirect3DBaseTexture9* base = data ? data->GetD3DTexture() : nullptr;
    // The type test must come before the cast, as a cube or volume texture shares the base
    // interface but has no such surface levels.
    return base && base->GetType() == D3DRTYPE_TEXTURE ? static_cast<IDirect3DTexture9*>(base) : nullptr;
}

IDirect3DTexture9* LoadCompressedD3DTexture(const WString& file)
{
    IDirect3DDevice9* device = CurrentDevice();
    IDirect3DTexture9* texture = nullptr;
    // The NONPOW2 sizes keep the file's own width and height instead of rounding them up to powers
    // of two.
    if (!device || FAILED(D3DXCreateTextureFromFileEx(device, ToNarrow(file).c_str(), D3DX_DEFAULT_NONPOW2,
                                                      D3DX_DEFAULT_NONPOW2, D3DX_DEFAULT, 0, CompressedFormat(),
                                                      D3DPOOL_MANAGED, D3DX_DEFAULT, D3DX_DEFAULT, 0, nullptr,
                                                      nullptr, &texture)))
        return nullptr;
    return texture;
}

NiRefPtr<NiTexture> LoadTexture(const WString& file)
{
    return Wrap(LoadCompressedD3DTexture(file));
}

IDirect3DTexture9* CreateD3DTexture(bool mipmaps, bool compressed, uint32 width, uint32 height)
{
    IDirect3DDevice9* device = CurrentDevice();
    // Only a texture with both edges at 1 or less is refused here; 1 x 2 goes on to the device.
    if (!device || (width <= 1 && height <= 1))
        return nullptr;
    IDirect3DTexture9* texture = nullptr;
    // A level count of 0 asks Direct3D for the full chain, 1 for the top level alone.
    if (FAILED(device->CreateTexture(width, height, mipmaps ? 0 : 1, 0, compressed ? CompressedFormat() : D3DFMT_A8R8G8B8,
                                     D3DPOOL_MANAGED, &texture, nullptr)))
        return nullptr;
    return texture;
}

NiRefPtr<NiTexture> CreateTexture(uint32 width, uint32 height)
{
    return Wrap(CreateD3DTexture(false, false, width, height));
}

IDirect3DTexture9* ConvertD3DTexture(bool mipmaps, IDirect3DTexture9* source, bool compressed, D3DCOLOR colorKey)
{
    D3DSURFACE_DESC desc;
    if (!CurrentDevice() || !source || FAILED(source->GetLevelDesc(0, &desc)))
        return nullptr;
    IDirect3DTexture9* made = CreateD3DTexture(mipmaps, compressed, desc.Width, desc.Height);
    if (!made)
        return nullptr;
    IDirect3DSurface9* from = SurfaceOf(source, kD3DTexture);
    IDirect3DSurface9* to = SurfaceOf(made, kD3DTexture);
    // D3DX converts between pixel formats while copying, so source and result may differ in
    // format. A key of 0 turns keying off, and the key's alpha is compared as well: opaque black
    // is 0xFF000000.
    const bool loaded =
        from && to && SUCCEEDED(D3DXLoadSurfaceFromSurface(to, nullptr, nullptr, from, nullptr, nullptr, D3DX_DEFAULT,
                                                           colorKey));
    if (from)
        from->Release();
    if (to)
        to->Release();
    if (!loaded)
    {
        made->Release();
        return nullptr;
    }
    return made;
}

NiRefPtr<NiTexture> ConvertTexture(NiRefPtr<NiTexture>& texture, bool compressed, bool mipmaps, D3DCOLOR colorKey)
{
    IDirect3DTexture9* converted = ConvertD3DTexture(mipmaps, D3DTextureOf(texture.Get()), compressed, colorKey);
    // The reference is given up only after the conversion, because the Direct3D pointer used there
    // is borrowed from this texture. It is given up even if the conversion failed, and the caller
    // then has neither texture.
    texture = nullptr;
    return Wrap(converted);
}

bool Copy(void* source, int32 kind, void* destination)
{
    IDirect3DDevice9* device = CurrentDevice();
    if (kind < 0 || kind > 8 || !destination || !device)
        return false;
    // The kind splits back into its two forms: 6 gives 6 / 3 = 2, a surface as source, and 6 % 3 =
    // 0, an engine texture as destination. A null source is caught by SurfaceOf.
    IDirect3DSurface9* from = SurfaceOf(source, kind / 3);
    IDirect3DSurface9* to = SurfaceOf(destination, kind % 3);
    // Direct3D 9 wants both surfaces in the default pool for this call, which the managed textures
    // created above are not.
    const bool copied = from && to && SUCCEEDED(device->StretchRect(from, nullptr, to, nullptr, D3DTEXF_LINEAR));
    if (from)
        from->Release();
    if (to)
        to->Release();
    return copied;
}

bool RenderToTarget(NiRenderedTexture* target, NiScreenSpaceCamera* scene, bool restoreDefault)
{
    NiDX9Renderer* renderer = CurrentRenderer();
    // The target is switched last, after the null tests, so a missing scene or renderer leaves the
    // current target as it was.
    if (!scene || !renderer || !target || !renderer->SetRenderTargetTexture(target))
        return false;
    // The frustum and the scene's transforms must be settled before the scene is drawn by Click.
    scene->FitFrustumToScreen();
    scene->Update(0.0f);
    renderer->ClearTarget(nullptr, NiRenderer::CLEAR_BACKBUFFER | NiRenderer::CLEAR_ZBUFFER);
    renderer->BeginScene();
    scene->Click();
    renderer->EndScene();
    // Without the restore the texture stays the current target, and later drawing goes into it
    // too.
    if (restoreDefault)
        renderer->SetRenderTargetTexture(nullptr);
    return true;
}
} // namespace TextureUtil
