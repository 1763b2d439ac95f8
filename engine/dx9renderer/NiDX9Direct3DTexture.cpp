/*
 * Builds wrappers whose width and height stay 0 until the texture data calls SetSize.
 */
#include "engine/dx9renderer/NiDX9Direct3DTexture.h"

NI_IMPLEMENT_CLASS_INFO(NiDX9Direct3DTexture, NiTexture)

NiRefPtr<NiDX9Direct3DTexture> NiDX9Direct3DTexture::Create(NiDX9Renderer* renderer)
{
    if (!renderer)
        return nullptr;
    return NiRefPtr<NiDX9Direct3DTexture>(new NiDX9Direct3DTexture);
}
