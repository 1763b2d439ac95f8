/*
 * Provides D3DX entry points that load image files into mipmapped textures, wrap GLSL text as
 * shader code, and create buffers, sprites, fonts and lines. Requests the layer does not support
 * get an error code, and the object pointers they would have filled are set to null. Both
 * assembler calls meet in Assemble; texture loading goes from file bytes through decoding,
 * TextureSize and stretching to FillLevel, once per mip level. Objects handed out are reference
 * counted, and the caller releases them.
 */
#include "platform/d3d9/D3DX9.h"

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d9/D3DGlslCode.h"
#include "platform/d3d9/D3DXFontObject.h"
#include "platform/d3d9/D3DXImageFile.h"
#include "platform/d3d9/D3DXLineObject.h"
#include "platform/d3d9/D3DXSpriteObject.h"
#include "platform/fonts/Gdi.h"
#include "platform/d3d9/D3DXMemoryBuffer.h"
#include "platform/win32/Win32.h"

namespace
{
// Buffers larger than this are refused: nothing the system asks for comes near it.
constexpr std::uint32_t kMaxBufferSize = 64u << 20;

// Effects need an effect runtime, which this layer does not have: the outputs are nulled
// and the error buffer says why.
HRESULT EffectsNotAvailable(ID3DXBuffer** errors, const char* file)
{
    // A null file name becomes an empty string, since a std::string cannot be built from a null
    // pointer.
    if (errors)
        *errors = D3DXMemoryBuffer::FromText(std::string(file ? file : "") +
                                             ": effects are not available on this platform\n");
    return E_NOTIMPL;
}

// Accepts a null out, so callers can clear optional outputs without testing them first.
template <class T> void Null(T** out)
{
    if (out)
        *out = nullptr;
}

HRESULT Refuse(ID3DXBuffer** errors, const std::string& text)
{
    if (errors)
        *errors = D3DXMemoryBuffer::FromText(text + "\n");
    return D3DXERR_INVALIDDATA;
}

// GLSL 1.20 text becomes tagged code; anything else is refused with the reason.
HRESULT Assemble(std::string_view text, const char* where, ID3DXBuffer** shader, ID3DXBuffer** errors)
{
    Null(shader);
    Null(errors);
    if (!shader)
        return D3DERR_INVALIDCALL;
    // The size is tested here because text from memory has not passed the limited file read. A
    // zero byte would cut the text short for any reader that takes it as a C string.
    if (!d3d9::IsGlsl120(text) || text.size() > d3d9::kMaxGlslTextBytes ||
        text.find('\0') != std::string_view::npos)
        return Refuse(errors, std::string(where) + ": " + d3d9::kGlslOnlyText);
    const std::vector<std::uint32_t> code = d3d9::MakeGlslCode(text);
    // The code is counted in 32-bit words, the buffer in bytes: 100 words need 400. The copy below
    // takes its length from the buffer made here.
    auto* buffer = new D3DXMemoryBuffer(static_cast<std::uint32_t>(code.size() * sizeof(std::uint32_t)));
    std::memcpy(buffer->GetBufferPointer(), code.data(), buffer->GetBufferSize());
    *shader = buffer;
    return D3D_OK;
}

// Image files larger than this are refused unread.
constexpr std::size_t kMaxImageFileBytes = 256u << 20;

// Rounds up: 600 gives 1024, 512 stays 512, and 0 gives 1.
std::uint32_t NextPowerOfTwo(std::uint32_t value)
{
    std::uint32_t power = 1;
    while (power < value)
        power <<= 1;
    return power;
}

// Rounds down: 1000 gives 512, 512 stays 512, and 0 gives 1, so a side cannot become 0.
std::uint32_t LargestPowerOfTwoUpTo(std::uint32_t value)
{
    std::uint32_t power = 1;
    while (power * 2 <= value)
        power <<= 1;
    return power;
}

// The size a texture of the image gets on a device with these caps.
void TextureSize(const D3DCAPS9& caps, std::uint32_t& width, std::uint32_t& height)
{
    const bool pow2 = (caps.TextureCaps & D3DPTEXTURECAPS_POW2) != 0;
    const bool square = (caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) != 0;
    // A cap of 0 is replaced by the image's own side, so it does not trigger the resize by itself.
    // If something else does, that side rounds down: 600 becomes 512.
    const std::uint32_t maxWidth = caps.MaxTextureWidth ? caps.MaxTextureWidth : width;
    const std::uint32_t maxHeight = caps.MaxTextureHeight ? caps.MaxTextureHeight : height;
    // One side over its limit rounds both. With limits of 4096, an image of 5000 x 300 becomes
    // 4096 x 512: 8192 is cut to 4096, and 300 goes up to 512.
    if (pow2 || square || width > maxWidth || height > maxHeight)
    {
        width = std::min(NextPowerOfTwo(width), LargestPowerOfTwoUpTo(maxWidth));
        height = std::min(NextPowerOfTwo(height), LargestPowerOfTwoUpTo(maxHeight));
    }
    // Taking the smaller side keeps the result within both limits; 1024 x 256 becomes 256 x 256.
    if (square)
        width = height = std::min(width, height);
}

HRESULT FillLevel(IDirect3DTexture9* texture, std::uint32_t level, const d3d9::DecodedImage& image)
{
    D3DLOCKED_RECT locked;
    if (FAILED(texture->LockRect(level, &locked, nullptr, 0)))
        return D3DERR_INVALIDCALL;
    auto* bytes = static_cast<std::uint8_t*>(locked.pBits);
    // Rows are copied one at a time because Pitch, the distance between rows in the locked memory,
    // can exceed the width times 4 bytes. The image must have the size of the level, since its own
    // width and height steer the copy.
    for (std::uint32_t row = 0; row < image.height; ++row)
        std::memcpy(bytes + std::size_t{row} * static_cast<std::size_t>(locked.Pitch),
                    &image.pixels[std::size_t{row} * image.width], image.width * sizeof(std::uint32_t));
    return texture->UnlockRect(level);
}

} // namespace

HRESULT D3DXCreateTextureFromFileW(IDirect3DDevice9* device, const char16_t* file, IDirect3DTexture9** texture)
{
    Null(texture);
    if (!device || !file || !texture)
        return D3DERR_INVALIDCALL;
    std::vector<std::uint8_t> bytes;
    d3d9::DecodedImage image;
    if (!win32::ReadFileBytes(file, bytes, kMaxImageFileBytes) ||
        !d3d9::DecodeImageFile(bytes.data(), bytes.size(), image))
        return D3DXERR_INVALIDDATA;
    D3DCAPS9 caps;
    if (FAILED(device->GetDeviceCaps(&caps)))
        return D3DERR_INVALIDCALL;
    std::uint32_t width = image.width;
    std::uint32_t height = image.height;
    TextureSize(caps, width, height);
    // Stretching comes before the upload, so every mip level derives from the adjusted image.
    if (width != image.width || height != image.height)
        image = d3d9::StretchImage(image, width, height);

    // Held locally until all levels are filled, so the caller gets either a complete texture or
    // null.
    IDirect3DTexture9* made = nullptr;
    // Zero levels asks Direct3D for the full chain, and the 32-bit format matches the pixels
    // FillLevel copies. A managed texture can be locked and survives a device reset.
    const HRESULT created = device->CreateTexture(width, height, 0, 0, D3DFMT_A8R8G8B8, D3DPOOL_MANAGED, &made,
                                                  nullptr);
    if (FAILED(created))
        return created;
    const std::uint32_t levels = made->GetLevelCount();
    for (std::uint32_t level = 0; level < levels; ++level)
    {
        // Each level is made from the one before, not from the full image: 256 wide, then 128,
        // then 64. The loop must therefore go upwards without skipping a level.
        if (level > 0)
            image = d3d9::HalveImage(image);
        if (FAILED(FillLevel(made, level, image)))
        {
            made->Release();
            return D3DERR_INVALIDCALL;
        }
    }
    *texture = made;
    return D3D_OK;
}

HRESULT D3DXCreateBuffer(std::uint32_t size, ID3DXBuffer** buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    // Tested before the allocation; a size of exactly 67,108,864 bytes is still accepted.
    if (size > kMaxBufferSize)
        return E_OUTOFMEMORY;
    *buffer = new D3DXMemoryBuffer(size);
    return D3D_OK;
}

std::uint32_t D3DXGetShaderVersion(const std::uint32_t* function)
{
    // Reads the first word without knowing a length, so a non-null pointer must lead to at least
    // one word.
    return function ? function[0] : 0;
}

const char* D3DXGetVertexShaderProfile(IDirect3DDevice9* device)
{
    // Version words carry major and minor in the low 16 bits: 0xFFFE0300 masks to 0x0300 and still
    // answers "vs_2_0", while 0xFFFE0101 masks to 0x0101 and answers null.
    D3DCAPS9 caps;
    if (!device || FAILED(device->GetDeviceCaps(&caps)))
        return nullptr;
    // GLSL 1.20 programs stand for shader model 2 and nothing else.
    return (caps.VertexShaderVersion & 0xFFFFu) >= 0x0200 ? "vs_2_0" : nullptr;
}

const char* D3DXGetPixelShaderProfile(IDirect3DDevice9* device)
{
    D3DCAPS9 caps;
    if (!device || FAILED(device->GetDeviceCaps(&caps)))
        return nullptr;
    // Pixel shader versions differ from vertex ones in the upper half, 0xFFFF0200 against
    // 0xFFFE0200; the mask drops it, so the same comparison works.
    return (caps.PixelShaderVersion & 0xFFFFu) >= 0x0200 ? "ps_2_0" : nullptr;
}

HRESULT D3DXCompileShaderFromFile(const char* file, const D3DXMACRO*, ID3DXInclude*, const char*, const char*,
                                  std::uint32_t, ID3DXBuffer** shader, ID3DXBuffer** errors,
                                  ID3DXConstantTable** constants)
{
    // Outputs are cleared before Refuse puts its message into errors; the reverse order would wipe
    // the message and leak its buffer.
    Null(shader);
    Null(constants);
    Null(errors);
    return Refuse(errors, std::string(file ? file : "") + ": " + d3d9::kGlslOnlyText);
}

HRESULT D3DXCompileShader(const char*, std::uint32_t, const D3DXMACRO*, ID3DXInclude*, const char*,
                          const char*, std::uint32_t, ID3DXBuffer** shader, ID3DXBuffer** errors,
                          ID3DXConstantTable** constants)
{
    // Source and length are not looked at; "memory" fills the place a file name has in the
    // message.
    Null(shader);
    Null(constants);
    Null(errors);
    return Refuse(errors, std::string("memory: ") + d3d9::kGlslOnlyText);
}

HRESULT D3DXAssembleShaderFromFile(const char* file, const D3DXMACRO*, ID3DXInclude*, std::uint32_t,
                                   ID3DXBuffer** shader, ID3DXBuffer** errors)
{
    std::vector<std::uint8_t> bytes;
    // The null test comes first, so a null name is not converted. This path does not reach
    // Assemble, so it nulls the outputs itself.
    if (!file || !win32::ReadFileBytes(win32::NarrowToWide(file), bytes, d3d9::kMaxGlslTextBytes))
    {
        Null(shader);
        Null(errors);
        return Refuse(errors, std::string(file ? file : "") + ": cannot be read");
    }
    // The view points into bytes, which lives until this call returns; the code handed out is a
    // separate copy.
    return Assemble(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file, shader,
                    errors);
}

HRESULT D3DXAssembleShader(const char* source, std::uint32_t length, const D3DXMACRO*, ID3DXInclude*,
                           std::uint32_t, ID3DXBuffer** shader, ID3DXBuffer** errors)
{
    // A null source becomes an empty view whatever length says, because a view of null with a
    // length would be read through.
    return Assemble(source ? std::string_view(source, length) : std::string_view(), "memory", shader, errors);
}

HRESULT D3DXGetShaderConstantTable(const std::uint32_t*, ID3DXConstantTable** constants)
{
    Null(constants);
    return E_NOTIMPL;
}

HRESULT D3DXGetShaderInputSemantics(const std::uint32_t*, D3DXSEMANTIC*, std::uint32_t* count)
{
    // With a count of 0, a caller that loops over the semantics does nothing even if it ignores
    // the result.
    if (count)
        *count = 0;
    return E_NOTIMPL;
}

HRESULT D3DXCreateEffectFromFile(IDirect3DDevice9*, const char* file, const D3DXMACRO*, ID3DXInclude*,
                                 std::uint32_t, ID3DXEffectPool*, ID3DXEffect** effect, ID3DXBuffer** errors)
{
    // errors needs no clearing here, as EffectsNotAvailable overwrites it whenever it is given.
    Null(effect);
    return EffectsNotAvailable(errors, file);
}

HRESULT D3DXCreateEffectCompilerFromFile(const char* file, const D3DXMACRO*, ID3DXInclude*, std::uint32_t,
                                         ID3DXEffectCompiler** compiler, ID3DXBuffer** errors)
{
    Null(compiler);
    return EffectsNotAvailable(errors, file);
}

HRESULT D3DXGetImageInfoFromFileInMemory(const void*, std::uint32_t, D3DXIMAGE_INFO*)
{
    // The info structure is left untouched, so callers must look at the result before its fields.
    return E_NOTIMPL;
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9*, const void*, std::uint32_t, std::uint32_t,
                                            std::uint32_t, std::uint32_t, std::uint32_t, D3DFORMAT, D3DPOOL,
                                            std::uint32_t, std::uint32_t, D3DCOLOR, D3DXIMAGE_INFO*,
                                            PALETTEENTRY*, IDirect3DTexture9** texture)
{
    // No other argument is used, so null data gives the same answer. The cube and volume loaders
    // below follow this pattern.
    Null(texture);
    return E_NOTIMPL;
}

HRESULT D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9*, const void*, std::uint32_t, std::uint32_t,
                                                std::uint32_t, std::uint32_t, D3DFORMAT, D3DPOOL,
                                                std::uint32_t, std::uint32_t, D3DCOLOR, D3DXIMAGE_INFO*,
                                                PALETTEENTRY*, IDirect3DCubeTexture9** texture)
{
    Null(texture);
    return E_NOTIMPL;
}

HRESULT D3DXCreateVolumeTextureFromFileInMemoryEx(IDirect3DDevice9*, const void*, std::uint32_t,
                                                  std::uint32_t, std::uint32_t, std::uint32_t, std::uint32_t,
                                                  std::uint32_t, D3DFORMAT, D3DPOOL, std::uint32_t,
                                                  std::uint32_t, D3DCOLOR, D3DXIMAGE_INFO*, PALETTEENTRY*,
                                                  IDirect3DVolumeTexture9** texture)
{
    Null(texture);
    return E_NOTIMPL;
}

HRESULT D3DXCreateCubeTextureFromFileEx(IDirect3DDevice9*, const char*, std::uint32_t, std::uint32_t,
                                        std::uint32_t, D3DFORMAT, D3DPOOL, std::uint32_t, std::uint32_t,
                                        D3DCOLOR, D3DXIMAGE_INFO*, PALETTEENTRY*,
                                        IDirect3DCubeTexture9** texture)
{
    Null(texture);
    return E_NOTIMPL;
}

HRESULT D3DXCreateVolumeTextureFromFileEx(IDirect3DDevice9*, const char*, std::uint32_t, std::uint32_t,
                                          std::uint32_t, std::uint32_t, std::uint32_t, D3DFORMAT, D3DPOOL,
                                          std::uint32_t, std::uint32_t, D3DCOLOR, D3DXIMAGE_INFO*,
                                          PALETTEENTRY*, IDirect3DVolumeTexture9** texture)
{
    Null(texture);
    return E_NOTIMPL;
}

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite)
{
    // Runs before the argument check, so a null device also leaves the sprite pointer null.
    Null(sprite);
    if (!device || !sprite)
        return D3DERR_INVALIDCALL;
    *sprite = new D3DXSpriteObject(device);
    return D3D_OK;
}

HRESULT D3DXCreateFontW(IDirect3DDevice9* device, int height, std::uint32_t width, std::uint32_t weight,
                        std::uint32_t, bool italic, std::uint32_t charSet, std::uint32_t outputPrecision,
                        std::uint32_t quality, std::uint32_t pitchAndFamily, const char16_t* faceName,
                        ID3DXFont** font)
{
    Null(font);
    if (!device || !font || !faceName)
        return D3DERR_INVALIDCALL;
    // Escapement, orientation, underline and strikeout are passed as 0. The italic flag goes in
    // here and again to the D3DXFontObject below.
    win32::HFONT made = win32::CreateFontW(height, static_cast<int>(width), 0, 0, static_cast<int>(weight),
                                           italic ? 1u : 0u, 0, 0, charSet, outputPrecision,
                                           win32::CLIP_DEFAULT_PRECIS, quality, pitchAndFamily, faceName);
    // The font pointer is still null from the start, so a failure here leaves the caller nothing
    // to release.
    if (!made)
        return D3DERR_INVALIDCALL;
    *font = new D3DXFontObject(device, made, italic);
    return D3D_OK;
}

HRESULT D3DXCreateLine(IDirect3DDevice9* device, ID3DXLine** line)
{
    // Same order as for sprites: the output is cleared first, then both pointers are required.
    Null(line);
    if (!device || !line)
        return D3DERR_INVALIDCALL;
    *line = new D3DXLineObject(device);
    return D3D_OK;
}
