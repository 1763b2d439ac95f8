// The OpenGL device's resources: textures, buffers, surfaces, declarations and shaders, and
// the copies between surfaces (UpdateSurface, StretchRect). Each is checked as a strict
// driver checks it before an OpenGL object is made.
#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DGlslCode.h"
#include "platform/d3d9/D3DNames.h"
#include "platform/d3d9/D3DValidation.h"
#include "platform/d3d9/GlslPrelude.h"
#include "platform/d3d9/gl/GlBuffer.h"
#include "platform/d3d9/gl/GlDevice.h"
#include "platform/d3d9/gl/GlDeviceHelpers.h"
#include "platform/d3d9/gl/GlDirect3D9.h"
#include "platform/d3d9/gl/GlFormat.h"
#include "platform/d3d9/gl/GlShader.h"
#include "platform/d3d9/gl/GlSurface.h"
#include "platform/d3d9/gl/GlTexture.h"
#include "platform/d3d9/gl/GlVertexDeclaration.h"

HRESULT GlDevice::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                IDirect3DTexture9** texture, void** sharedHandle)
{
    // Cleared before the checks, so a failed call leaves null and not a stale pointer. The other
    // creation calls keep the same rule.
    if (texture)
        *texture = nullptr;
    if (Refused("CreateTexture") || !texture || sharedHandle || width == 0 || height == 0 ||
        pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    const bool target = (usage & D3DUSAGE_RENDERTARGET) != 0;
    // Depth formats are not offered as textures, and a render target has to be in the default
    // pool.
    if ((usage & D3DUSAGE_DEPTHSTENCIL) || (target && pool != D3DPOOL_DEFAULT) ||
        width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight)
        return D3DERR_INVALIDCALL;
    // Asks the adapter, so that creation agrees with the support it reports. Just the
    // render-target bit of the usage is passed on; other flags have no part in the answer.
    if (m_adapter->FormatSupport(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, usage & D3DUSAGE_RENDERTARGET,
                                 D3DRTYPE_TEXTURE, format) != D3D_OK)
        return D3DERR_INVALIDCALL;
    // Zero levels asks for the full chain, except for a render target, which gets one level and
    // may not ask for more.
    const std::uint32_t full = d3d9::FullMipCount(width, height);
    if (levels == 0)
        levels = target ? 1 : full;
    if (levels > full || (target && levels != 1))
        return D3DERR_INVALIDCALL;
    // The first factor is widened to 64 bits so that the product cannot wrap and slip under the
    // limit. The top level alone is measured, not the chain below it.
    if (std::uint64_t{d3d9::RowBytes(format, width)} * d3d9::RowCount(format, height) >
        d3d9::kMaxResourceBytes)
        return D3DERR_OUTOFVIDEOMEMORY;
    auto* made = new GlTexture(*this, width, height, levels, usage, format, pool);
    if (!made->Create())
    {
        // FormatName can give null, and appending a null pointer to a string is undefined, hence
        // the question mark.
        gldevice::Log(std::string("a ") + (target ? "render-target " : "") + "texture of " +
                      std::to_string(width) + " x " + std::to_string(height) + " " +
                      (d3d9::FormatName(format) ? d3d9::FormatName(format) : "?") +
                      (target ? " has no complete framebuffer" : " cannot be made"));
        // The object is reference counted, so it is released and not deleted. The caller's pointer
        // is still null at this point.
        made->Release();
        return D3DERR_NOTAVAILABLE;
    }
    *texture = made;
    return D3D_OK;
}

HRESULT GlDevice::CreateCubeTexture(std::uint32_t, std::uint32_t, std::uint32_t, D3DFORMAT, D3DPOOL,
                                    IDirect3DCubeTexture9** texture, void**)
{
    // The profile offers no cube maps.
    if (texture)
        *texture = nullptr;
    return D3DERR_INVALIDCALL;
}

HRESULT GlDevice::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                     D3DPOOL pool, IDirect3DVertexBuffer9** buffer, void** sharedHandle)
{
    if (buffer)
        *buffer = nullptr;
    if (Refused("CreateVertexBuffer") || !buffer || sharedHandle || length == 0 || pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    // Tested after the arguments, so a caller can tell a buffer that is too large from a call that
    // is wrong.
    if (length > d3d9::kMaxResourceBytes)
        return D3DERR_OUTOFVIDEOMEMORY;
    D3DVERTEXBUFFER_DESC desc;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Size = length;
    desc.FVF = fvf;
    *buffer = new GlVertexBuffer(*this, desc, GL_ARRAY_BUFFER);
    return D3D_OK;
}

HRESULT GlDevice::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                    IDirect3DIndexBuffer9** buffer, void** sharedHandle)
{
    if (buffer)
        *buffer = nullptr;
    // The format fixes the size of an index for the life of the buffer, so anything but the 16-bit
    // and 32-bit index formats is refused.
    if (Refused("CreateIndexBuffer") || !buffer || sharedHandle || length == 0 || pool > D3DPOOL_SCRATCH ||
        (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32))
        return D3DERR_INVALIDCALL;
    if (length > d3d9::kMaxResourceBytes)
        return D3DERR_OUTOFVIDEOMEMORY;
    D3DINDEXBUFFER_DESC desc;
    desc.Format = format;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Size = length;
    *buffer = new GlIndexBuffer(*this, desc, GL_ELEMENT_ARRAY_BUFFER);
    return D3D_OK;
}

// Makes a depth surface backed by a renderbuffer. The multisample quality and discard arguments
// have no names here because they are ignored; multisampling itself is refused.
HRESULT GlDevice::CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                            D3DMULTISAMPLE_TYPE multiSample, std::uint32_t, bool,
                                            IDirect3DSurface9** surface, void** sharedHandle)
{
    if (surface)
        *surface = nullptr;
    // The tests run from left to right, so the adapter is asked last, once the cheaper checks have
    // passed.
    if (Refused("CreateDepthStencilSurface") || !surface || sharedHandle || width == 0 || height == 0 ||
        multiSample != D3DMULTISAMPLE_NONE || width > m_caps.MaxTextureWidth ||
        height > m_caps.MaxTextureHeight ||
        m_adapter->FormatSupport(0, D3DDEVTYPE_HAL, D3DFMT_X8R8G8B8, D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE,
                                 format) != D3D_OK)
        return D3DERR_INVALIDCALL;
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = D3DUSAGE_DEPTHSTENCIL;
    desc.Pool = D3DPOOL_DEFAULT;
    desc.Width = width;
    desc.Height = height;
    auto* made = new GlSurface(*this, GlSurface::Kind::Depth, desc, nullptr);
    // The storage is made in a second step that can report failure, and the surface reaches the
    // caller once that has succeeded.
    if (!made->MakeRenderbuffer())
    {
        made->Release();
        return D3DERR_OUTOFVIDEOMEMORY;
    }
    *surface = made;
    return D3D_OK;
}

HRESULT GlDevice::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                              D3DPOOL pool, IDirect3DSurface9** surface, void** sharedHandle)
{
    if (surface)
        *surface = nullptr;
    // Looked up ahead of the checks because they read its bits and kind. An unknown format gives
    // null, and !info stops the chain before info is read.
    const d3d9::FormatInfo* info = d3d9::FindFormat(format);
    if (Refused("CreateOffscreenPlainSurface") || !surface || sharedHandle || width == 0 || height == 0 ||
        pool == D3DPOOL_MANAGED || pool > D3DPOOL_SCRATCH || !info || info->bits == 0 ||
        info->kind == d3d9::FormatKind::Depth || format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32)
        return D3DERR_INVALIDCALL;
    // The same 64-bit product as for textures, so large dimensions cannot wrap past the limit.
    if (std::uint64_t{d3d9::RowBytes(format, width)} * d3d9::RowCount(format, height) >
        d3d9::kMaxResourceBytes)
        return D3DERR_OUTOFVIDEOMEMORY;
    // The result is a Memory surface, the one kind UpdateSurface accepts as its source.
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Pool = pool;
    desc.Width = width;
    desc.Height = height;
    *surface = new GlSurface(*this, GlSurface::Kind::Memory, desc, nullptr);
    return D3D_OK;
}

// Copies a rectangle from a memory surface to a surface of the same format, with no scaling or
// conversion. A texture level is changed in its own memory and then uploaded; a surface with a
// framebuffer is reached through a temporary texture and a blit.
HRESULT GlDevice::UpdateSurface(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                                IDirect3DSurface9* destination, const win32::POINT* destPoint)
{
    if (Refused("UpdateSurface"))
        return D3DERR_INVALIDCALL;
    GlSurface* from = gldevice::Ours<GlSurface>(source, *this);
    GlSurface* to = gldevice::Ours<GlSurface>(destination, *this);
    // Null and foreign surfaces have both become null by now. Equal formats are needed because the
    // rows are copied as raw bytes.
    if (!from || !to || from == to || from->GetKind() != GlSurface::Kind::Memory ||
        from->Desc().Format != to->Desc().Format)
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& s = from->Desc();
    const D3DSURFACE_DESC& d = to->Desc();
    win32::RECT rect{0, 0, static_cast<std::int32_t>(s.Width), static_cast<std::int32_t>(s.Height)};
    if (sourceRect)
        rect = *sourceRect;
    const win32::POINT point = destPoint ? *destPoint : win32::POINT();
    // Widened before subtracting: right 2147483647 with left -1 would overflow 32 bits.
    const std::int64_t width = std::int64_t{rect.right} - rect.left;
    const std::int64_t height = std::int64_t{rect.bottom} - rect.top;
    const d3d9::FormatInfo* info = d3d9::FindFormat(s.Format);
    // Nothing is clipped: 64 pixels placed at x 200 of a destination 256 wide would end at 264, so
    // the call is refused. Formats below 8 bits a pixel or stored in blocks are refused as well,
    // since the copy below works in whole bytes per pixel.
    if (rect.left < 0 || rect.top < 0 || width <= 0 || height <= 0 || rect.right > std::int64_t{s.Width} ||
        rect.bottom > std::int64_t{s.Height} || point.x < 0 || point.y < 0 ||
        point.x + width > std::int64_t{d.Width} || point.y + height > std::int64_t{d.Height} || !info ||
        info->bits < 8 || info->blockBytes)
        return D3DERR_INVALIDCALL;
    const std::uint32_t bytes = info->bits / 8u;
    const std::size_t rowBytes = static_cast<std::size_t>(width) * bytes;
    if (GlTexture* texture = to->Texture())
    {
        // The two surfaces may differ in pitch, so each row is copied by itself. With a pitch of
        // 1024 and 4 bytes a pixel, pixel 8 of row 2 starts at byte 2 * 1024 + 8 * 4 = 2080.
        for (std::int64_t row = 0; row < height; ++row)
            std::memcpy(to->Bits() + (point.y + row) * to->Pitch() + std::size_t(point.x) * bytes,
                        from->Bits() + (rect.top + row) * from->Pitch() + std::size_t(rect.left) * bytes,
                        rowBytes);
        // The upload is given the level's memory from its first byte, not the changed rectangle.
        texture->Upload(to->LevelIndex(), to->Bits());
        return D3D_OK;
    }
    // A destination that is neither a texture level nor has a framebuffer offers nothing to blit
    // to.
    if (!to->Framebuffer())
        return D3DERR_INVALIDCALL;
    UseBackBufferObject(to);
    // Through a texture of the copied rows (top row first) blitted onto the target.
    const GlFormat format = GlFormat::Of(s.Format);
    // Takes the rectangle without the gaps the source pitch may leave between rows, so the texture
    // is exactly as large as the copied area.
    std::vector<std::uint8_t> rows(rowBytes * static_cast<std::size_t>(height));
    for (std::int64_t row = 0; row < height; ++row)
        std::memcpy(rows.data() + row * rowBytes,
                    from->Bits() + (rect.top + row) * from->Pitch() + std::size_t(rect.left) * bytes,
                    rowBytes);
    GLuint texture = 0;
    GLuint framebuffer = 0;
    glGenTextures(1, &texture);
    BindForUpdate(texture);
    glTexImage2D(GL_TEXTURE_2D, 0, static_cast<GLint>(format.internalFormat), static_cast<GLsizei>(width),
                 static_cast<GLsizei>(height), 0, format.format, format.type, rows.data());
    glGenFramebuffers(1, &framebuffer);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D(GL_READ_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->Framebuffer());
    const auto x = static_cast<GLint>(point.x);
    const auto w = static_cast<GLint>(width);
    const auto h = static_cast<GLint>(height);
    // A blit obeys the scissor test, so a rectangle left from drawing would cut the copy.
    SkipScissor();
    if (to->Flipped())
        glBlitFramebuffer(0, 0, w, h, x, point.y, x + w, point.y + h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    else
    {
        // This target counts rows from the bottom. With a height of 480, point.y 100 and 50 rows,
        // the range runs from 380 down to 330; giving it in descending order puts the first copied
        // row at the top.
        const auto top = static_cast<GLint>(d.Height) - static_cast<GLint>(point.y);
        glBlitFramebuffer(0, 0, w, h, x, top, x + w, top - h, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    // The bindings are put back before the temporary framebuffer and texture are deleted.
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    RestoreFramebuffer();
    glDeleteFramebuffers(1, &framebuffer);
    glDeleteTextures(1, &texture);
    // Deleting a bound texture leaves 0 bound, and OpenGL may give the same name out again, so the
    // record for unit 0 has to follow; otherwise a new texture could pass for one already bound.
    m_boundTextures[0] = 0;
    return glGetError() == GL_NO_ERROR ? D3D_OK : D3DERR_INVALIDCALL;
}

// Copies colour between two surfaces that have framebuffers, scaling when the rectangles differ in
// size. Memory surfaces without a framebuffer are refused.
HRESULT GlDevice::StretchRect(IDirect3DSurface9* source, const win32::RECT* sourceRect,
                              IDirect3DSurface9* destination, const win32::RECT* destRect,
                              std::uint32_t filter)
{
    if (Refused("StretchRect"))
        return D3DERR_INVALIDCALL;
    GlSurface* from = gldevice::Ours<GlSurface>(source, *this);
    GlSurface* to = gldevice::Ours<GlSurface>(destination, *this);
    // The limit lets through none, point and linear. The first two both become GL_NEAREST in the
    // blit.
    if (!from || !to || from == to || filter > D3DTEXF_LINEAR || !from->Framebuffer() || !to->Framebuffer())
        return D3DERR_INVALIDCALL;
    const D3DSURFACE_DESC& sd = from->Desc();
    const D3DSURFACE_DESC& dd = to->Desc();
    const win32::RECT s =
        sourceRect ? *sourceRect : win32::RECT{0, 0, std::int32_t(sd.Width), std::int32_t(sd.Height)};
    const win32::RECT d =
        destRect ? *destRect : win32::RECT{0, 0, std::int32_t(dd.Width), std::int32_t(dd.Height)};
    const auto inside = [](const win32::RECT& r, const D3DSURFACE_DESC& desc)
    {
        // An empty or reversed rectangle fails here, so a caller cannot ask for a mirrored copy.
        // The unsigned sizes are widened to a signed type, which keeps the comparison with signed
        // edges exact.
        return r.left >= 0 && r.top >= 0 && r.left < r.right && r.top < r.bottom &&
               r.right <= std::int64_t{desc.Width} && r.bottom <= std::int64_t{desc.Height};
    };
    if (!inside(s, sd) || !inside(d, dd))
        return D3DERR_INVALIDCALL;
    // Texture levels keep Direct3D's rows; the back buffer's count from the bottom, and the
    // blit turns a range given upside down.
    const auto rows = [](const GlSurface& surface, const win32::RECT& r, GLint& y0, GLint& y1)
    {
        // For rows 10 to 110 of a surface 480 high, a flipped surface gives 10 and 110, the other
        // kind 470 and 370. When both surfaces are of one kind the directions agree; when they
        // differ, the blit turns the picture over.
        const auto height = static_cast<GLint>(surface.Desc().Height);
        y0 = surface.Flipped() ? r.top : height - r.top;
        y1 = surface.Flipped() ? r.bottom : height - r.bottom;
    };
    UseBackBufferObject(from);
    UseBackBufferObject(to);
    GLint sy0 = 0, sy1 = 0, dy0 = 0, dy1 = 0;
    rows(*from, s, sy0, sy1);
    rows(*to, d, dy0, dy1);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, from->Framebuffer());
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, to->Framebuffer());
    glBlitFramebuffer(s.left, sy0, s.right, sy1, d.left, dy0, d.right, dy1, GL_COLOR_BUFFER_BIT,
                      filter == D3DTEXF_LINEAR ? GL_LINEAR : GL_NEAREST);
    glBindFramebuffer(GL_READ_FRAMEBUFFER, 0);
    RestoreFramebuffer();
    return glGetError() == GL_NO_ERROR ? D3D_OK : D3DERR_INVALIDCALL;
}

HRESULT GlDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                          IDirect3DVertexDeclaration9** declaration)
{
    if (declaration)
        *declaration = nullptr;
    if (Refused("CreateVertexDeclaration") || !declaration || !elements)
        return D3DERR_INVALIDCALL;
    std::vector<D3DVERTEXELEMENT9> list;
    // The elements are read into a list that the declaration then takes over, so it does not
    // depend on the caller's array. Whatever the reading fails with, the caller gets
    // D3DERR_INVALIDCALL.
    if (d3d9::ReadDeclaration(elements, kStreams, list) != D3D_OK)
        return D3DERR_INVALIDCALL;
    *declaration = new GlVertexDeclaration(*this, std::move(list));
    return D3D_OK;
}

// Compiles the text and hands back the shader name and the code to keep. On success the caller
// takes over the shader; when the text is refused before compiling, shader is not written, so the
// caller must set it to 0 beforehand.
HRESULT GlDevice::MakeShaderObject(const std::uint32_t* function, bool vertex, GLuint& shader,
                                   std::vector<std::uint32_t>& code)
{
    if (!function)
        return D3DERR_INVALIDCALL;
    // Tagged GLSL 1.20 text only; bytecode and anything else are refused.
    std::string_view text;
    // The condition runs first and fills text before the prelude is added to it. An empty source
    // stands for a refusal.
    const std::string source =
        d3d9::ReadGlslCode(function, text) ? d3d9::WithGlslPrelude(text) : std::string();
    if (source.empty())
    {
        gldevice::Log(std::string("a ") + (vertex ? "vertex" : "pixel") +
                      " program that is not GLSL 1.20 was refused");
        return D3DERR_INVALIDCALL;
    }
    shader = glCreateShader(vertex ? GL_VERTEX_SHADER : GL_FRAGMENT_SHADER);
    const char* sources[] = {source.c_str()};
    // Null for the lengths tells OpenGL that the string ends at its terminating zero, which c_str
    // supplies.
    glShaderSource(shader, 1, sources, nullptr);
    glCompileShader(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled != GL_TRUE)
    {
        GLint size = 0;
        glGetShaderiv(shader, GL_INFO_LOG_LENGTH, &size);
        // At least one byte, as the driver may report a length of 0; the log is then cut at its
        // first zero.
        std::string info(static_cast<std::size_t>(std::max(size, 1)), '\0');
        glGetShaderInfoLog(shader, size, nullptr, info.data());
        info.resize(std::strlen(info.c_str()));
        gldevice::Log(std::string("a ") + (vertex ? "vertex" : "pixel") +
                      " program does not compile: " + info);
        glDeleteShader(shader);
        // Cleared so that the name of a deleted shader does not reach the caller.
        shader = 0;
        return D3DERR_INVALIDCALL;
    }
    // Keeps the text without the prelude. MakePixelVariant adds the prelude itself when it builds
    // from the stored code, so keeping source here would add it twice.
    code = d3d9::MakeGlslCode(text);
    return D3D_OK;
}

// The shared path of both shader calls. Interface is deduced from the output pointer, while vertex
// chooses the OpenGL shader type, so the two have to agree; call is the name handed to Refused.
template <class Interface>
HRESULT GlDevice::CreateShader(const char* call, const std::uint32_t* function, bool vertex,
                               Interface** shader)
{
    if (shader)
        *shader = nullptr;
    if (Refused(call) || !shader)
        return D3DERR_INVALIDCALL;
    GLuint name = 0;
    std::vector<std::uint32_t> code;
    // The object is made after a successful compile and is given the OpenGL name and the code. A
    // failure passes its result on with the output still null.
    const HRESULT result = MakeShaderObject(function, vertex, name, code);
    if (result == D3D_OK)
        *shader = new GlShader<Interface>(*this, name, std::move(code));
    return result;
}

HRESULT GlDevice::CreateVertexShader(const std::uint32_t* function, IDirect3DVertexShader9** shader)
{
    return CreateShader("CreateVertexShader", function, true, shader);
}

HRESULT GlDevice::CreatePixelShader(const std::uint32_t* function, IDirect3DPixelShader9** shader)
{
    return CreateShader("CreatePixelShader", function, false, shader);
}
