#pragma once
// Our Direct3D utility layer beyond the matrix helpers (D3DX9Math.h): memory buffers, the
// shader-version and profile queries, and the calls that compile or assemble shaders, make
// effects and load images. The programs here are GLSL 1.20 texts: the assembler turns such
// a text into tagged code (D3DGlslCode.h) and refuses anything else, the HLSL compiler
// refuses everything, both saying why in their error buffer. Effects and images make
// nothing: each fails cleanly with E_NOTIMPL and nulls its outputs, so that callers take
// their paths for a missing effect or image.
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
