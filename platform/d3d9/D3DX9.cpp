#include "platform/d3d9/D3DX9.h"

#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d9/D3DGlslCode.h"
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
    if (errors)
        *errors = D3DXMemoryBuffer::FromText(std::string(file ? file : "") +
                                             ": effects are not available on this platform\n");
    return E_NOTIMPL;
}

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
    if (!d3d9::IsGlsl120(text) || text.size() > d3d9::kMaxGlslTextBytes ||
        text.find('\0') != std::string_view::npos)
        return Refuse(errors, std::string(where) + ": " + d3d9::kGlslOnlyText);
    const std::vector<std::uint32_t> code = d3d9::MakeGlslCode(text);
    auto* buffer = new D3DXMemoryBuffer(static_cast<std::uint32_t>(code.size() * sizeof(std::uint32_t)));
    std::memcpy(buffer->GetBufferPointer(), code.data(), buffer->GetBufferSize());
    *shader = buffer;
    return D3D_OK;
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
    // GLSL 1.20 programs stand for shader model 2 and nothing else.
    return (caps.VertexShaderVersion & 0xFFFFu) >= 0x0200 ? "vs_2_0" : nullptr;
}

const char* D3DXGetPixelShaderProfile(IDirect3DDevice9* device)
{
    D3DCAPS9 caps;
    if (!device || FAILED(device->GetDeviceCaps(&caps)))
        return nullptr;
    return (caps.PixelShaderVersion & 0xFFFFu) >= 0x0200 ? "ps_2_0" : nullptr;
}

HRESULT D3DXCompileShaderFromFile(const char* file, const D3DXMACRO*, ID3DXInclude*, const char*, const char*,
                                  std::uint32_t, ID3DXBuffer** shader, ID3DXBuffer** errors,
                                  ID3DXConstantTable** constants)
{
    Null(shader);
    Null(constants);
    Null(errors);
    return Refuse(errors, std::string(file ? file : "") + ": " + d3d9::kGlslOnlyText);
}

HRESULT D3DXCompileShader(const char*, std::uint32_t, const D3DXMACRO*, ID3DXInclude*, const char*,
                          const char*, std::uint32_t, ID3DXBuffer** shader, ID3DXBuffer** errors,
                          ID3DXConstantTable** constants)
{
    Null(shader);
    Null(constants);
    Null(errors);
    return Refuse(errors, std::string("memory: ") + d3d9::kGlslOnlyText);
}

HRESULT D3DXAssembleShaderFromFile(const char* file, const D3DXMACRO*, ID3DXInclude*, std::uint32_t,
                                   ID3DXBuffer** shader, ID3DXBuffer** errors)
{
    std::vector<std::uint8_t> bytes;
    if (!file || !win32::ReadFileBytes(win32::NarrowToWide(file), bytes, d3d9::kMaxGlslTextBytes))
    {
        Null(shader);
        Null(errors);
        return Refuse(errors, std::string(file ? file : "") + ": cannot be read");
    }
    return Assemble(std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size()), file, shader,
                    errors);
}

HRESULT D3DXAssembleShader(const char* source, std::uint32_t length, const D3DXMACRO*, ID3DXInclude*,
                           std::uint32_t, ID3DXBuffer** shader, ID3DXBuffer** errors)
{
    return Assemble(source ? std::string_view(source, length) : std::string_view(), "memory", shader, errors);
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
