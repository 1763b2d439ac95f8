#pragma once
// Our Direct3D utility layer beyond the matrix helpers (D3DX9Math.h): memory buffers, the
// shader-version and profile queries, the calls that compile or assemble shaders, make
// effects and load images, and the sprite, font and line objects that 2D drawing stands on.
// The programs here are GLSL 1.20 texts: the assembler turns such a text into tagged code
// (D3DGlslCode.h) and refuses anything else, the HLSL compiler refuses everything, both
// saying why in their error buffer. Effects make nothing: each fails cleanly with E_NOTIMPL
// and nulls its outputs, so that callers take their paths for a missing effect. Of the
// image calls D3DXCreateTextureFromFileW loads PNG and TGA, D3DXCreateTextureFromFileEx
// those and DDS at a chosen size, level count and format (block formats packed with
// libsquish), D3DXLoadSurfaceFromSurface copies with a colour key; the others fail the
// same way. Images are saved as DDS files only.
#include "platform/d3d9/D3DX9Effect.h"

// A block of memory handed out by the utility calls (code, error texts).
class ID3DXBuffer : public IUnknown
{
public:
    virtual void* GetBufferPointer() = 0;
    virtual std::uint32_t GetBufferSize() = 0;
};

// The constants of compiled shader code, set by name on a device.
class ID3DXConstantTable : public IUnknown
{
public:
    virtual D3DXHANDLE GetConstantByName(D3DXHANDLE parent, const char* name) = 0;
    virtual HRESULT SetBool(IDirect3DDevice9* device, D3DXHANDLE constant, bool value) = 0;
    virtual HRESULT SetInt(IDirect3DDevice9* device, D3DXHANDLE constant, std::int32_t value) = 0;
    virtual HRESULT SetFloat(IDirect3DDevice9* device, D3DXHANDLE constant, float value) = 0;
    virtual HRESULT SetVector(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXVECTOR4* value) = 0;
    virtual HRESULT SetMatrix(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* value) = 0;
    virtual HRESULT SetMatrixArray(IDirect3DDevice9* device, D3DXHANDLE constant, const D3DXMATRIX* values,
                                   std::uint32_t count) = 0;
    virtual HRESULT SetMatrixTranspose(IDirect3DDevice9* device, D3DXHANDLE constant,
                                       const D3DXMATRIX* value) = 0;
    virtual HRESULT SetMatrixTransposeArray(IDirect3DDevice9* device, D3DXHANDLE constant,
                                            const D3DXMATRIX* values, std::uint32_t count) = 0;
};

class ID3DXInclude;

struct D3DXMACRO
{
    const char* Name = nullptr;
    const char* Definition = nullptr;
};

// An input of a vertex shader: a declaration usage and its index.
struct D3DXSEMANTIC
{
    std::uint32_t Usage = 0;
    std::uint32_t UsageIndex = 0;
};

enum D3DXIMAGE_FILEFORMAT : std::uint32_t
{
    D3DXIFF_BMP = 0,
    D3DXIFF_JPG = 1,
    D3DXIFF_TGA = 2,
    D3DXIFF_PNG = 3,
    D3DXIFF_DDS = 4,
};

struct D3DXIMAGE_INFO
{
    std::uint32_t Width = 0;
    std::uint32_t Height = 0;
    std::uint32_t Depth = 0;
    std::uint32_t MipLevels = 0;
    D3DFORMAT Format = D3DFMT_UNKNOWN;
    D3DRESOURCETYPE ResourceType = D3DRTYPE_TEXTURE;
    D3DXIMAGE_FILEFORMAT ImageFileFormat = D3DXIFF_BMP;
};

struct PALETTEENTRY
{
    std::uint8_t peRed = 0;
    std::uint8_t peGreen = 0;
    std::uint8_t peBlue = 0;
    std::uint8_t peFlags = 0;
};

// "Use the default" and "take it from the file" for sizes, levels, formats and filters.
constexpr std::uint32_t D3DX_DEFAULT = 0xFFFFFFFFu;
constexpr std::uint32_t D3DX_DEFAULT_NONPOW2 = 0xFFFFFFFEu;
constexpr std::uint32_t D3DX_FROM_FILE = 0xFFFFFFFDu;
constexpr D3DFORMAT D3DFMT_FROM_FILE = static_cast<D3DFORMAT>(0xFFFFFFFDu);

// A buffer of size bytes, zeroed.
HRESULT D3DXCreateBuffer(std::uint32_t size, ID3DXBuffer** buffer);

// The version token that starts shader code (0 for null code).
std::uint32_t D3DXGetShaderVersion(const std::uint32_t* function);
// The profile our programs are written for ("vs_2_0", "ps_2_0") when the device runs it,
// else null.
const char* D3DXGetVertexShaderProfile(IDirect3DDevice9* device);
const char* D3DXGetPixelShaderProfile(IDirect3DDevice9* device);

HRESULT D3DXCompileShaderFromFile(const char* file, const D3DXMACRO* defines, ID3DXInclude* include,
                                  const char* function, const char* profile, std::uint32_t flags,
                                  ID3DXBuffer** shader, ID3DXBuffer** errors, ID3DXConstantTable** constants);
HRESULT D3DXCompileShader(const char* source, std::uint32_t length, const D3DXMACRO* defines,
                          ID3DXInclude* include, const char* function, const char* profile,
                          std::uint32_t flags, ID3DXBuffer** shader, ID3DXBuffer** errors,
                          ID3DXConstantTable** constants);
HRESULT D3DXAssembleShaderFromFile(const char* file, const D3DXMACRO* defines, ID3DXInclude* include,
                                   std::uint32_t flags, ID3DXBuffer** shader, ID3DXBuffer** errors);
HRESULT D3DXAssembleShader(const char* source, std::uint32_t length, const D3DXMACRO* defines,
                           ID3DXInclude* include, std::uint32_t flags, ID3DXBuffer** shader,
                           ID3DXBuffer** errors);
HRESULT D3DXGetShaderConstantTable(const std::uint32_t* function, ID3DXConstantTable** constants);
// semantics may be null to ask only for the count.
HRESULT D3DXGetShaderInputSemantics(const std::uint32_t* function, D3DXSEMANTIC* semantics,
                                    std::uint32_t* count);

HRESULT D3DXCreateEffectFromFile(IDirect3DDevice9* device, const char* file, const D3DXMACRO* defines,
                                 ID3DXInclude* include, std::uint32_t flags, ID3DXEffectPool* pool,
                                 ID3DXEffect** effect, ID3DXBuffer** errors);
HRESULT D3DXCreateEffectCompilerFromFile(const char* file, const D3DXMACRO* defines, ID3DXInclude* include,
                                         std::uint32_t flags, ID3DXEffectCompiler** compiler,
                                         ID3DXBuffer** errors);

HRESULT D3DXGetImageInfoFromFileInMemory(const void* data, std::uint32_t size, D3DXIMAGE_INFO* info);
HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data, std::uint32_t size,
                                            std::uint32_t width, std::uint32_t height,
                                            std::uint32_t mipLevels, std::uint32_t usage, D3DFORMAT format,
                                            D3DPOOL pool, std::uint32_t filter, std::uint32_t mipFilter,
                                            D3DCOLOR colorKey, D3DXIMAGE_INFO* info, PALETTEENTRY* palette,
                                            IDirect3DTexture9** texture);
HRESULT D3DXCreateCubeTextureFromFileInMemoryEx(IDirect3DDevice9* device, const void* data,
                                                std::uint32_t size, std::uint32_t edgeLength,
                                                std::uint32_t mipLevels, std::uint32_t usage,
                                                D3DFORMAT format, D3DPOOL pool, std::uint32_t filter,
                                                std::uint32_t mipFilter, D3DCOLOR colorKey,
                                                D3DXIMAGE_INFO* info, PALETTEENTRY* palette,
                                                IDirect3DCubeTexture9** texture);
HRESULT D3DXCreateVolumeTextureFromFileInMemoryEx(
    IDirect3DDevice9* device, const void* data, std::uint32_t size, std::uint32_t width, std::uint32_t height,
    std::uint32_t depth, std::uint32_t mipLevels, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
    std::uint32_t filter, std::uint32_t mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info,
    PALETTEENTRY* palette, IDirect3DVolumeTexture9** texture);
HRESULT D3DXCreateTextureFromFileEx(IDirect3DDevice9* device, const char* file, std::uint32_t width,
                                    std::uint32_t height, std::uint32_t mipLevels, std::uint32_t usage,
                                    D3DFORMAT format, D3DPOOL pool, std::uint32_t filter,
                                    std::uint32_t mipFilter, D3DCOLOR colorKey, D3DXIMAGE_INFO* info,
                                    PALETTEENTRY* palette, IDirect3DTexture9** texture);
// Pixels of the key colour become transparent black. Sizes 0, D3DX_DEFAULT_NONPOW2 and
// D3DX_FROM_FILE keep the file's size, D3DX_DEFAULT rounds it up to a power of two;
// 0 or D3DX_DEFAULT levels make the full chain.
HRESULT D3DXCreateCubeTextureFromFileEx(IDirect3DDevice9* device, const char* file, std::uint32_t edgeLength,
                                        std::uint32_t mipLevels, std::uint32_t usage, D3DFORMAT format,
                                        D3DPOOL pool, std::uint32_t filter, std::uint32_t mipFilter,
                                        D3DCOLOR colorKey, D3DXIMAGE_INFO* info, PALETTEENTRY* palette,
                                        IDirect3DCubeTexture9** texture);
HRESULT D3DXCreateVolumeTextureFromFileEx(IDirect3DDevice9* device, const char* file, std::uint32_t width,
                                          std::uint32_t height, std::uint32_t depth, std::uint32_t mipLevels,
                                          std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                          std::uint32_t filter, std::uint32_t mipFilter, D3DCOLOR colorKey,
                                          D3DXIMAGE_INFO* info, PALETTEENTRY* palette,
                                          IDirect3DVolumeTexture9** texture);

// The source (rect) into the destination (rect), stretched when the sizes differ; pixels of
// the key colour (0: none) become transparent black before the stretch. Plain 32-bit and
// DXT1/3/5 surfaces on either side; render targets are read through a system-memory copy.
HRESULT D3DXLoadSurfaceFromSurface(IDirect3DSurface9* destination, const PALETTEENTRY* destinationPalette,
                                   const win32::RECT* destinationRect, IDirect3DSurface9* source,
                                   const PALETTEENTRY* sourcePalette, const win32::RECT* sourceRect,
                                   std::uint32_t filter, D3DCOLOR colorKey);

// Texture from a PNG or TGA file: managed A8R8G8B8 with a full mip chain, at the file's
// size where the device's caps allow, else stretched to powers of two (and down to the
// largest size the caps take). A missing or unreadable file, a folder, or anything that is
// not a whole image of those kinds answers D3DXERR_INVALIDDATA.
HRESULT D3DXCreateTextureFromFileW(IDirect3DDevice9* device, const char16_t* file, IDirect3DTexture9** texture);

// The image (every level of a texture, the rectangle of a surface when given) written as a
// DDS file: the header as that format defines it and the rows without padding. Plain and
// luminance formats are described by their channel masks, block and floating-point formats
// by their code; depth formats, cube and volume textures are refused (D3DERR_INVALIDCALL),
// as are the other file formats (E_NOTIMPL). The palette is not used.
HRESULT D3DXSaveSurfaceToFileW(const char16_t* file, D3DXIMAGE_FILEFORMAT format, IDirect3DSurface9* surface,
                               const PALETTEENTRY* palette, const win32::RECT* rect);
HRESULT D3DXSaveTextureToFileW(const char16_t* file, D3DXIMAGE_FILEFORMAT format, IDirect3DBaseTexture9* texture,
                               const PALETTEENTRY* palette);

// Sprite flags of Begin.
enum : std::uint32_t
{
    D3DXSPRITE_ALPHABLEND = 0x10,
    D3DXSPRITE_SORT_TEXTURE = 0x20,
};

// Textured quads in screen pixels. Draw queues a quad; Flush and End draw the queue, one
// DrawPrimitiveUP of pre-transformed quads per run of one texture (with SORT_TEXTURE the
// queue is first grouped by texture, keeping order within a texture). Begin sets the
// states it draws with (blending when asked, stage 0 texture × diffuse, linear filtering,
// clamping); states set between Begin and End stay in force, so a caller may change stage
// 0 after Begin. The transform applies to the quads as they are queued.
class ID3DXSprite : public IUnknown
{
public:
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    virtual HRESULT GetTransform(D3DXMATRIX* transform) = 0;
    virtual HRESULT SetTransform(const D3DXMATRIX* transform) = 0;
    virtual HRESULT Begin(std::uint32_t flags) = 0;
    // source: the texels drawn (the whole texture when null); center: the point of the quad
    // placed at position (both the origin when null).
    virtual HRESULT Draw(IDirect3DTexture9* texture, const win32::RECT* source, const D3DXVECTOR3* center,
                         const D3DXVECTOR3* position, D3DCOLOR color) = 0;
    virtual HRESULT Flush() = 0;
    virtual HRESULT End() = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

// Text in a font of platform/fonts, glyphs kept in managed atlas textures. format takes
// the DT_ flags of platform/fonts/Gdi.h: "\n" breaks lines (not with DT_SINGLELINE),
// each line is aligned left, centred or right in rect, vertical alignment moves the block
// of lines, DT_CALCRECT only measures (right and bottom become left plus the widest line
// and top plus the lines' height), and glyphs are clipped to rect unless DT_NOCLIP.
// Advances and line height are those platform/fonts measures.
class ID3DXFont : public IUnknown
{
public:
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    // Draws through sprite when given (inside the caller's Begin and End), else through a
    // sprite of its own. count -1 reads to the terminating 0. Answers the text's height,
    // 0 for nothing drawn.
    virtual int DrawTextW(ID3DXSprite* sprite, const char16_t* text, int count, win32::RECT* rect,
                          std::uint32_t format, D3DCOLOR color) = 0;
    // Puts the glyphs first to last (inclusive) into the atlases now.
    virtual HRESULT PreloadCharacters(std::uint32_t first, std::uint32_t last) = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

// Lines drawn as untextured quads of the set width, in screen pixels.
class ID3DXLine : public IUnknown
{
public:
    virtual HRESULT GetDevice(IDirect3DDevice9** device) = 0;
    virtual HRESULT SetWidth(float width) = 0;
    virtual float GetWidth() = 0;
    virtual HRESULT Begin() = 0;
    // A strip through count points; outside Begin and End it begins and ends itself.
    virtual HRESULT Draw(const D3DXVECTOR2* points, std::uint32_t count, D3DCOLOR color) = 0;
    virtual HRESULT End() = 0;
    virtual HRESULT OnLostDevice() = 0;
    virtual HRESULT OnResetDevice() = 0;
};

HRESULT D3DXCreateSprite(IDirect3DDevice9* device, ID3DXSprite** sprite);
// height as platform/fonts takes it (negative: character height); width, character set,
// precision and pitch are kept for the record only; mipLevels is ignored (glyph atlases have
// one level). Fails with D3DERR_INVALIDCALL when no font can be made for the face.
HRESULT D3DXCreateFontW(IDirect3DDevice9* device, int height, std::uint32_t width, std::uint32_t weight,
                        std::uint32_t mipLevels, bool italic, std::uint32_t charSet,
                        std::uint32_t outputPrecision, std::uint32_t quality, std::uint32_t pitchAndFamily,
                        const char16_t* faceName, ID3DXFont** font);
HRESULT D3DXCreateLine(IDirect3DDevice9* device, ID3DXLine** line);
