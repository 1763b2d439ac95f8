#include "platform/d3d9/D3DX9.h"

#include <string>

#include "platform/d3d9/D3DXMemoryBuffer.h"

namespace
{
// Buffers larger than this are refused: nothing the system asks for comes near it.
constexpr std::uint32_t kMaxBufferSize = 64u << 20;

// A call that cannot be served yet: its outputs are nulled, its error buffer says why.
HRESULT NotAvailable(ID3DXBuffer** errors, const std::string& what, const char* file)
{
    if (errors)
        *errors = D3DXMemoryBuffer::FromText(what + (file ? std::string(" (") + file + ")" : std::string()) +
                                             ": not available in this build\n");
    return E_NOTIMPL;
}

template <class T> void Null(T** out)
{
    if (out)
        *out = nullptr;
}
} // namespace

HRESULT D3DXCreateBuffer(std::uint32_t size, ID3DXBuffer** buffer)
{
    if (!buffer)
        return D3DERR_INVALIDCALL;
    *buffer = nullptr;
    if (size > kMaxBufferSize)
        return E_OUTOFMEMORY;
    *buffer = new D3DXMemoryBuffer(size);
    return D3D_OK;
}

std::uint32_t D3DXGetShaderVersion(const std::uint32_t* function)
{
    return function ? function[0] : 0;
}

const char* D3DXGetVertexShaderProfile(IDirect3DDevice9* device)
{
    D3DCAPS9 caps;
    if (!device || FAILED(device->GetDeviceCaps(&caps)))
        return nullptr;
    const std::uint32_t version = caps.VertexShaderVersion & 0xFFFFu;
    if (version >= 0x0300)
        return "vs_3_0";
    if (version >= 0x0200)
        return "vs_2_0";
    if (version >= 0x0101)
        return "vs_1_1";
    return nullptr;
}

const char* D3DXGetPixelShaderProfile(IDirect3DDevice9* device)
{
    D3DCAPS9 caps;
    if (!device || FAILED(device->GetDeviceCaps(&caps)))
        return nullptr;
    const std::uint32_t version = caps.PixelShaderVersion & 0xFFFFu;
    if (version >= 0x0300)
        return "ps_3_0";
    if (version >= 0x0200)
        return "ps_2_0";
    if (version >= 0x0104)
        return "ps_1_4";
    if (version >= 0x0103)
        return "ps_1_3";
    if (version >= 0x0102)
        return "ps_1_2";
    if (version >= 0x0101)
        return "ps_1_1";
    return nullptr;
}

HRESULT D3DXCompileShaderFromFile(const char* file, const D3DXMACRO*, ID3DXInclude*, const char*, const char*,
                                  std::uint32_t, ID3DXBuffer** shader, ID3DXBuffer** errors,
                                  ID3DXConstantTable** constants)
{
    Null(shader);
    Null(constants);
    return NotAvailable(errors, "the shader compiler", file);
}

HRESULT D3DXCompileShader(const char*, std::uint32_t, const D3DXMACRO*, ID3DXInclude*, const char*,
                          const char*, std::uint32_t, ID3DXBuffer** shader, ID3DXBuffer** errors,
                          ID3DXConstantTable** constants)
{
    Null(shader);
    Null(constants);
    return NotAvailable(errors, "the shader compiler", "memory");
}

HRESULT D3DXAssembleShaderFromFile(const char* file, const D3DXMACRO*, ID3DXInclude*, std::uint32_t,
                                   ID3DXBuffer** shader, ID3DXBuffer** errors)
{
    Null(shader);
    return NotAvailable(errors, "the shader assembler", file);
}

HRESULT D3DXAssembleShader(const char*, std::uint32_t, const D3DXMACRO*, ID3DXInclude*, std::uint32_t,
                           ID3DXBuffer** shader, ID3DXBuffer** errors)
{
    Null(shader);
    return NotAvailable(errors, "the shader assembler", "memory");
}

HRESULT D3DXGetShaderConstantTable(const std::uint32_t*, ID3DXConstantTable** constants)
{
    Null(constants);
    return E_NOTIMPL;
}

HRESULT D3DXGetShaderInputSemantics(const std::uint32_t*, D3DXSEMANTIC*, std::uint32_t* count)
{
    if (count)
        *count = 0;
    return E_NOTIMPL;
}

HRESULT D3DXCreateEffectFromFile(IDirect3DDevice9*, const char* file, const D3DXMACRO*, ID3DXInclude*,
                                 std::uint32_t, ID3DXEffectPool*, ID3DXEffect** effect, ID3DXBuffer** errors)
{
    Null(effect);
    return NotAvailable(errors, "the effect compiler", file);
}

HRESULT D3DXCreateEffectCompilerFromFile(const char* file, const D3DXMACRO*, ID3DXInclude*, std::uint32_t,
                                         ID3DXEffectCompiler** compiler, ID3DXBuffer** errors)
{
    Null(compiler);
    return NotAvailable(errors, "the effect compiler", file);
}

HRESULT D3DXGetImageInfoFromFileInMemory(const void*, std::uint32_t, D3DXIMAGE_INFO*)
{
    return E_NOTIMPL;
}

HRESULT D3DXCreateTextureFromFileInMemoryEx(IDirect3DDevice9*, const void*, std::uint32_t, std::uint32_t,
                                            std::uint32_t, std::uint32_t, std::uint32_t, D3DFORMAT, D3DPOOL,
                                            std::uint32_t, std::uint32_t, D3DCOLOR, D3DXIMAGE_INFO*,
                                            PALETTEENTRY*, IDirect3DTexture9** texture)
{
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

HRESULT D3DXCreateTextureFromFileEx(IDirect3DDevice9*, const char*, std::uint32_t, std::uint32_t,
                                    std::uint32_t, std::uint32_t, D3DFORMAT, D3DPOOL, std::uint32_t,
                                    std::uint32_t, D3DCOLOR, D3DXIMAGE_INFO*, PALETTEENTRY*,
                                    IDirect3DTexture9** texture)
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
