// The recording device's resources: each Create* checks its request against the profile's
// caps as a strict driver would, then makes the object and writes its line through the one
// creation path.
#include <algorithm>
#include <bit>
#include <vector>

#include "platform/d3d9/D3DFormatInfo.h"
#include "platform/d3d9/D3DGlslCode.h"
#include "platform/d3d9/D3DNames.h"
#include "platform/d3d9/D3DValidation.h"
#include "platform/d3d9/RecordingCubeTexture.h"
#include "platform/d3d9/RecordingDevice.h"
#include "platform/d3d9/RecordingDirect3D9.h"
#include "platform/d3d9/RecordingIndexBuffer.h"
#include "platform/d3d9/RecordingShader.h"
#include "platform/d3d9/RecordingSurface.h"
#include "platform/d3d9/RecordingTexture.h"
#include "platform/d3d9/RecordingVertexBuffer.h"
#include "platform/d3d9/RecordingVertexDeclaration.h"

namespace
{
// Buffer usages for patches (RTPATCHES, NPATCHES): accepted, not otherwise used.
constexpr std::uint32_t kPatchUsages = 0x80u | 0x100u;

// Refused requests are written to the transcript as well, so a pool value that PoolName answers
// with null can get here. It becomes "?" and no null pointer reaches the line.
const char* PoolWord(D3DPOOL pool)
{
    const char* name = d3d9::PoolName(pool);
    return name ? name : "?";
}

// A surface of its own (not a level), as the device's Create* make them.
D3DSURFACE_DESC SurfaceDesc(D3DFORMAT format, std::uint32_t usage, D3DPOOL pool, std::uint32_t width,
                            std::uint32_t height)
{
    D3DSURFACE_DESC desc;
    desc.Format = format;
    desc.Usage = usage;
    desc.Pool = pool;
    desc.Width = width;
    desc.Height = height;
    return desc;
}
} // namespace

// Runs the three callables in a fixed order: check, then make only if the result is still D3D_OK,
// then describe whatever happened. All of them run before this returns, which is why callers can
// capture their parameters and locals by reference and let check leave values behind for make.
template <class Interface, class Check, class Make, class Describe>
HRESULT RecordingDevice::CreateResource(D3DTranscript::Call call, Interface** out, bool given, Check check,
                                        Make make, Describe describe)
{
    // Held until the return, so checking, naming, making and writing the line happen under one
    // guard.
    auto lock = Guard();
    // A null out pointer, or a required input reported missing through given, is refused before
    // CreationFault is asked. Anything but D3D_OK from CreationFault becomes the call's result,
    // and check is then skipped.
    HRESULT result = out && given ? CreationFault() : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        result = check();
    auto* made = result == D3D_OK ? make() : nullptr;
    // On failure the caller's pointer is set to null, so it doesn't keep an old value.
    if (out)
        *out = made;
    // Failed calls get their line too, with an empty name in place of the object's.
    m_transcript.Write(call,
                       [&](Line& line)
                       {
                           describe(line);
                           line.Made(result, made ? made->GetName() : "");
                       });
    return result;
}

// --- what the caps allow -----------------------------------------------------------------------

HRESULT RecordingDevice::CheckTextureRequest(std::uint32_t width, std::uint32_t height, std::uint32_t& levels,
                                             std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                             D3DRESOURCETYPE type, void** sharedHandle) const
{
    // The pool values run from 0 (default) to 3 (scratch), so one comparison catches every value
    // out of range.
    if (sharedHandle || width == 0 || height == 0 || pool > D3DPOOL_SCRATCH)
        return D3DERR_INVALIDCALL;
    // A format must be known and have a bit size to be a texture. The two index formats are known
    // as well but belong to index buffers, so they are turned away by name.
    const d3d9::FormatInfo* info = d3d9::FindFormat(format);
    if (!info || info->bits == 0 || format == D3DFMT_INDEX16 || format == D3DFMT_INDEX32)
        return D3DERR_INVALIDCALL;
    const std::uint32_t allowed =
        D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL | D3DUSAGE_DYNAMIC | D3DUSAGE_AUTOGENMIPMAP;
    // Holds zero, one or both of the target bits. Both at once is refused below, so from then on
    // it is either zero or a single kind of target, and the adapter query can use it as the usage.
    const std::uint32_t target = usage & (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL);
    // Targets must live in the default pool, and a dynamic texture can't be managed. Any usage bit
    // outside the allowed set refuses the whole request.
    if ((usage & ~allowed) || target == (D3DUSAGE_RENDERTARGET | D3DUSAGE_DEPTHSTENCIL) ||
        (target && pool != D3DPOOL_DEFAULT) || ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED))
        return D3DERR_INVALIDCALL;
    // Comparing the two truths makes the rule work both ways: a depth format needs the
    // depth-stencil usage, and that usage needs a depth format. Block-compressed formats can't be
    // render targets.
    if (((usage & D3DUSAGE_DEPTHSTENCIL) != 0) != (info->kind == d3d9::FormatKind::Depth) ||
        ((usage & D3DUSAGE_RENDERTARGET) && info->blockBytes))
        return D3DERR_INVALIDCALL;
    // A MaxTextureWidth of zero means no size limit is applied, to the height either.
    if (m_caps.MaxTextureWidth && (width > m_caps.MaxTextureWidth || height > m_caps.MaxTextureHeight))
        return D3DERR_INVALIDCALL;
    // With the POW2 cap each side must have exactly one bit set: 256 passes, 300 does not. The
    // sides are tested separately, so 256 by 64 is fine unless SQUAREONLY is set too.
    if (((m_caps.TextureCaps & D3DPTEXTURECAPS_SQUAREONLY) && width != height) ||
        ((m_caps.TextureCaps & D3DPTEXTURECAPS_POW2) &&
         (!std::has_single_bit(width) || !std::has_single_bit(height))))
        return D3DERR_INVALIDCALL;
    std::uint32_t full = d3d9::FullMipCount(width, height);
    // On an adapter without mipmapped cubes the full chain is one level, so a request for 0 levels
    // gets 1 and a request for 2 is refused below.
    if (type == D3DRTYPE_CUBETEXTURE && m_adapter && !(m_caps.TextureCaps & D3DPTEXTURECAPS_MIPCUBEMAP))
        full = 1;
    // Levels is both input and output: 0 asks for the full chain and is replaced by its length,
    // which the caller then uses to build the object. A count above the full chain is an error and
    // is not clamped.
    if (levels == 0)
        levels = full;
    else if (levels > full)
        return D3DERR_INVALIDCALL;
    // Scratch textures skip this query. Only the target bits are passed as usage, so dynamic and
    // autogen don't affect the answer.
    if (m_adapter && pool != D3DPOOL_SCRATCH &&
        m_adapter->FormatSupport(m_adapterOrdinal, m_type, m_adapter->GetProfile().desktop.Format, target,
                                 type, format) != D3D_OK)
        return D3DERR_INVALIDCALL;
    // Summed in 64 bits so that a long chain of large levels, times six for a cube, doesn't wrap
    // round and slip under the limit.
    std::uint64_t bytes = 0;
    // Each side halves per level but stops at 1. An 8 by 2 texture goes 8x2, 4x1, 2x1, 1x1;
    // without the max the last two would have a height of 0.
    for (std::uint32_t level = 0; level < levels; ++level)
        bytes +=
            RecordingSurface::SizeOf(format, std::max(width >> level, 1u), std::max(height >> level, 1u));
    if (type == D3DRTYPE_CUBETEXTURE)
        bytes *= 6;
    // Too large is reported as out of video memory in every pool, which keeps it distinct from a
    // malformed request.
    return bytes > d3d9::kMaxResourceBytes ? D3DERR_OUTOFVIDEOMEMORY : D3D_OK;
}

// Shared by vertex and index buffers. It knows nothing of formats, so CreateIndexBuffer tests its
// own before coming here.
HRESULT RecordingDevice::CheckBufferRequest(std::uint32_t length, std::uint32_t usage, D3DPOOL pool,
                                            void** sharedHandle) const
{
    const std::uint32_t allowed = D3DUSAGE_WRITEONLY | D3DUSAGE_DYNAMIC | D3DUSAGE_SOFTWAREPROCESSING |
                                  D3DUSAGE_DONOTCLIP | D3DUSAGE_POINTS | kPatchUsages;
    // A zero length is refused, as is a dynamic buffer in the managed pool, the same rule textures
    // follow.
    if (sharedHandle || length == 0 || (usage & ~allowed) || pool > D3DPOOL_SCRATCH ||
        ((usage & D3DUSAGE_DYNAMIC) && pool == D3DPOOL_MANAGED))
        return D3DERR_INVALIDCALL;
    return length > d3d9::kMaxResourceBytes ? D3DERR_OUTOFVIDEOMEMORY : D3D_OK;
}

HRESULT RecordingDevice::CheckDepthStencilRequest(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                                  D3DMULTISAMPLE_TYPE multiSample, std::uint32_t quality,
                                                  void** sharedHandle) const
{
    // 16 is the highest multisample type, so larger values are refused even when there is no
    // adapter to ask.
    if (sharedHandle || width == 0 || height == 0 || !d3d9::IsDepthFormat(format) || multiSample > 16)
        return D3DERR_INVALIDCALL;
    if (m_adapter)
    {
        // Receives the number of quality levels, and is read only after MultiSampleSupport has
        // succeeded. Valid qualities run from 0 to one less: with 1 level only quality 0 passes.
        // Without multisampling the quality is not tested.
        std::uint32_t levels = 0;
        if (m_adapter->FormatSupport(m_adapterOrdinal, m_type, m_adapter->GetProfile().desktop.Format,
                                     D3DUSAGE_DEPTHSTENCIL, D3DRTYPE_SURFACE, format) != D3D_OK ||
            (multiSample != D3DMULTISAMPLE_NONE &&
             (m_adapter->MultiSampleSupport(m_adapterOrdinal, m_type, format, multiSample, &levels) !=
                  D3D_OK ||
              quality >= levels)))
            return D3DERR_INVALIDCALL;
    }
    return RecordingSurface::SizeOf(format, width, height) > d3d9::kMaxResourceBytes ? D3DERR_OUTOFVIDEOMEMORY
                                                                                     : D3D_OK;
}

// Asks neither the caps nor the adapter, so the answer is the same with or without one. Managed is
// refused here although textures allow it, and depth formats have their own create call.
HRESULT RecordingDevice::CheckPlainSurfaceRequest(std::uint32_t width, std::uint32_t height, D3DFORMAT format,
                                                  D3DPOOL pool, void** sharedHandle) const
{
    const d3d9::FormatInfo* info = d3d9::FindFormat(format);
    if (sharedHandle || width == 0 || height == 0 || pool == D3DPOOL_MANAGED || pool > D3DPOOL_SCRATCH ||
        !info || info->bits == 0 || info->kind == d3d9::FormatKind::Depth || format == D3DFMT_INDEX16 ||
        format == D3DFMT_INDEX32)
        return D3DERR_INVALIDCALL;
    return RecordingSurface::SizeOf(format, width, height) > d3d9::kMaxResourceBytes ? D3DERR_OUTOFVIDEOMEMORY
                                                                                     : D3D_OK;
}

// Returns a copy of the program's words, or an empty vector for a refusal, which MakeShader turns
// into D3DERR_INVALIDCALL.
std::vector<std::uint32_t> RecordingDevice::ShaderCode(const std::uint32_t* function, bool vertex) const
{
    // Only our GLSL programs are made; bytecode of any version is refused.
    std::string_view text;
    if (!d3d9::ReadGlslCode(function, text))
        return {};
    // A device of an adapter runs them only with shader model 2 (or software processing).
    if (m_adapter)
    {
        // Only vertex shaders can be run by software processing, so a pixel shader always has to
        // meet the version test below.
        const bool software =
            vertex &&
            (m_behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING | D3DCREATE_MIXED_VERTEXPROCESSING));
        // The low 16 bits of a version cap hold major and minor: 0xFFFE0200 gives 0x0200 and
        // passes, 0xFFFE0101 gives 0x0101 and is refused. The high half only marks the stage and
        // is masked off.
        const std::uint32_t offered = vertex ? m_caps.VertexShaderVersion : m_caps.PixelShaderVersion;
        if (!software && (offered & 0xFFFFu) < 0x0200u)
            return {};
    }
    // Two words come before the text, then the text with one closing byte, rounded up to whole
    // words. For 5 characters that is 2 + 9 / 4 = 4 words; for 8 it is 2 + 12 / 4 = 5.
    const std::size_t words = 2 + (text.size() + 1 + 3) / 4;
    return std::vector<std::uint32_t>(function, function + words);
}

// --- textures ----------------------------------------------------------------------------------

HRESULT RecordingDevice::CreateTexture(std::uint32_t width, std::uint32_t height, std::uint32_t levels,
                                       std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                       IDirect3DTexture9** texture, void** sharedHandle)
{
    // The check replaces 0 in this copy with the real count and the texture is built from it,
    // while the line below writes levels as the caller asked for it.
    std::uint32_t levelCount = levels;
    return CreateResource(
        D3DTranscript::Call::CreateTexture, texture, true,
        [&]
        {
            return CheckTextureRequest(width, height, levelCount, usage, format, pool, D3DRTYPE_TEXTURE,
                                       sharedHandle);
        },
        [&]
        {
            // NextName is called only once the request has passed, so a refused one takes no name.
            // The other make steps do the same.
            return new RecordingTexture(*this, NextName(Kind::Texture), width, height, levelCount, usage,
                                        format, pool);
        },
        [&](Line& line)
        { line.Number(width).Number(height).Number(levels).Hex(usage).Format(format).Word(PoolWord(pool)); });
}

HRESULT RecordingDevice::CreateCubeTexture(std::uint32_t edgeLength, std::uint32_t levels,
                                           std::uint32_t usage, D3DFORMAT format, D3DPOOL pool,
                                           IDirect3DCubeTexture9** texture, void** sharedHandle)
{
    std::uint32_t levelCount = levels;
    return CreateResource(
        D3DTranscript::Call::CreateCubeTexture, texture, true,
        [&]
        {
            // Cube support is a cap of its own, tested ahead of the general texture rules and only
            // when there is an adapter. The edge then serves as both width and height.
            if (m_adapter && !(m_caps.TextureCaps & D3DPTEXTURECAPS_CUBEMAP))
                return D3DERR_INVALIDCALL;
            return CheckTextureRequest(edgeLength, edgeLength, levelCount, usage, format, pool,
                                       D3DRTYPE_CUBETEXTURE, sharedHandle);
        },
        [&]
        {
            return new RecordingCubeTexture(*this, NextName(Kind::CubeTexture), edgeLength, levelCount, usage,
                                            format, pool);
        },
        [&](Line& line)
        { line.Number(edgeLength).Number(levels).Hex(usage).Format(format).Word(PoolWord(pool)); });
}

// --- buffers -----------------------------------------------------------------------------------

HRESULT RecordingDevice::CreateVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                            D3DPOOL pool, IDirect3DVertexBuffer9** buffer,
                                            void** sharedHandle)
{
    // Null memory selects the constructor that is given no storage.
    return MakeVertexBuffer(length, usage, fvf, pool, buffer, sharedHandle, nullptr);
}

HRESULT RecordingDevice::CreateVertexBufferOver(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                                D3DPOOL pool, std::shared_ptr<void> memory,
                                                IDirect3DVertexBuffer9** buffer)
{
    // Shares the path of CreateVertexBuffer, so the transcript shows the same call and the same
    // fields for both; the line doesn't tell that memory was supplied.
    return MakeVertexBuffer(length, usage, fvf, pool, buffer, nullptr, std::move(memory));
}

HRESULT RecordingDevice::MakeVertexBuffer(std::uint32_t length, std::uint32_t usage, std::uint32_t fvf,
                                          D3DPOOL pool, IDirect3DVertexBuffer9** buffer, void** sharedHandle,
                                          std::shared_ptr<void> memory)
{
    return CreateResource(
        D3DTranscript::Call::CreateVertexBuffer, buffer, true,
        [&] { return CheckBufferRequest(length, usage, pool, sharedHandle); },
        [&]
        {
            D3DVERTEXBUFFER_DESC desc;
            desc.Usage = usage;
            desc.Pool = pool;
            desc.Size = length;
            // The vertex format is not checked, just passed on and written to the line in hex.
            desc.FVF = fvf;
            // Moving out of the captured pointer is fine because CreateResource calls make at most
            // once and describe doesn't use memory.
            return memory ? new RecordingVertexBuffer(*this, NextName(Kind::VertexBuffer), desc,
                                                      std::move(memory))
                          : new RecordingVertexBuffer(*this, NextName(Kind::VertexBuffer), desc);
        },
        [&](Line& line) { line.Number(length).Hex(usage).Hex(fvf).Word(PoolWord(pool)); });
}

HRESULT RecordingDevice::CreateIndexBuffer(std::uint32_t length, std::uint32_t usage, D3DFORMAT format,
                                           D3DPOOL pool, IDirect3DIndexBuffer9** buffer, void** sharedHandle)
{
    return CreateResource(
        D3DTranscript::Call::CreateIndexBuffer, buffer, true,
        [&]
        {
            // Any format but the two index ones is refused before the common buffer rules are
            // applied.
            if (format != D3DFMT_INDEX16 && format != D3DFMT_INDEX32)
                return D3DERR_INVALIDCALL;
            return CheckBufferRequest(length, usage, pool, sharedHandle);
        },
        [&]
        {
            D3DINDEXBUFFER_DESC desc;
            desc.Format = format;
            desc.Usage = usage;
            desc.Pool = pool;
            desc.Size = length;
            return new RecordingIndexBuffer(*this, NextName(Kind::IndexBuffer), desc);
        },
        [&](Line& line) { line.Number(length).Hex(usage).Format(format).Word(PoolWord(pool)); });
}

// --- surfaces ----------------------------------------------------------------------------------

HRESULT RecordingDevice::CreateDepthStencilSurface(std::uint32_t width, std::uint32_t height,
                                                   D3DFORMAT format, D3DMULTISAMPLE_TYPE multiSample,
                                                   std::uint32_t quality, bool discard,
                                                   IDirect3DSurface9** surface, void** sharedHandle)
{
    return CreateResource(
        D3DTranscript::Call::CreateDepthStencilSurface, surface, true,
        [&] { return CheckDepthStencilRequest(width, height, format, multiSample, quality, sharedHandle); },
        [&]
        {
            // Usage and pool are fixed here and not the caller's choice, matching the default-pool
            // rule for texture targets.
            D3DSURFACE_DESC desc = SurfaceDesc(format, D3DUSAGE_DEPTHSTENCIL, D3DPOOL_DEFAULT, width, height);
            desc.MultiSampleType = multiSample;
            desc.MultiSampleQuality = quality;
            return new RecordingSurface(*this, NextName(Kind::Surface), desc, nullptr);
        },
        [&](Line& line) {
            // The discard flag goes into the line only; it is not stored in the description of the
            // surface.
            line.Number(width)
                .Number(height)
                .Format(format)
                .Number(multiSample)
                .Number(quality)
                .Bool(discard);
        });
}

HRESULT RecordingDevice::CreateOffscreenPlainSurface(std::uint32_t width, std::uint32_t height,
                                                     D3DFORMAT format, D3DPOOL pool,
                                                     IDirect3DSurface9** surface, void** sharedHandle)
{
    return CreateResource(
        D3DTranscript::Call::CreateOffscreenPlainSurface, surface, true,
        [&] { return CheckPlainSurfaceRequest(width, height, format, pool, sharedHandle); },
        [&]
        {
            // A plain surface has no usage bits, so it is neither a render target nor a
            // depth-stencil.
            return new RecordingSurface(*this, NextName(Kind::Surface),
                                        SurfaceDesc(format, 0, pool, width, height), nullptr);
        },
        [&](Line& line) { line.Number(width).Number(height).Format(format).Word(PoolWord(pool)); });
}

// --- declarations and shaders ------------------------------------------------------------------

HRESULT RecordingDevice::CreateVertexDeclaration(const D3DVERTEXELEMENT9* elements,
                                                 IDirect3DVertexDeclaration9** declaration)
{
    // The line lists what was read, even from a declaration that is then refused.
    std::vector<D3DVERTEXELEMENT9> list;
    // Null elements make given false, so ReadDeclaration is never called with null, and the list
    // stays empty for the line.
    return CreateResource(
        D3DTranscript::Call::CreateVertexDeclaration, declaration, elements != nullptr,
        [&] { return d3d9::ReadDeclaration(elements, kMaxStreams, list); },
        [&] { return new RecordingVertexDeclaration(*this, NextName(Kind::Declaration), list); },
        [&](Line& line)
        {
            // One word per element, six numbers joined by commas, such as 0,12,2,0,3,0. to_string
            // turns the byte-sized fields into digits, where streaming them could print
            // characters.
            for (const D3DVERTEXELEMENT9& e : list)
                line.Word(std::to_string(e.Stream) + "," + std::to_string(e.Offset) + "," +
                          std::to_string(e.Type) + "," + std::to_string(e.Method) + "," +
                          std::to_string(e.Usage) + "," + std::to_string(e.UsageIndex));
        });
}

template <class Shader, class Interface>
HRESULT RecordingDevice::MakeShader(D3DTranscript::Call call, const std::uint32_t* function, Kind kind,
                                    Interface** shader)
{
    // Filled by the check and moved into the shader by make, so the program is read and copied
    // once for both steps.
    std::vector<std::uint32_t> code;
    return CreateResource(
        call, shader, true,
        [&]
        {
            // The kind alone decides which stage's version cap applies, so it must agree with the
            // Shader and Interface types the caller picks.
            code = ShaderCode(function, kind == Kind::VertexShader);
            return code.empty() ? D3DERR_INVALIDCALL : D3D_OK;
        },
        [&] { return new Shader(*this, kind, NextName(kind), std::move(code)); },
        [&](Line& line)
        {
            // Reads the caller's function again instead of code, which has been moved away after a
            // success and is empty after a refusal.
            std::string_view text;
            // A GLSL program is written as its length and digest, anything else as its first word,
            // and a null function adds nothing.
            if (d3d9::ReadGlslCode(function, text))
                line.Word("glsl").Number(text.size()).Word(d3d9::GlslDigest(text));
            else if (function)
                line.Word("code").Hex(function[0]);
        });
}

HRESULT RecordingDevice::CreateVertexShader(const std::uint32_t* function, IDirect3DVertexShader9** shader)
{
    // The call, kind and interface must all name the same stage; CreatePixelShader is the matching
    // set for pixels.
    return MakeShader<RecordingShader<IDirect3DVertexShader9>>(D3DTranscript::Call::CreateVertexShader,
                                                               function, Kind::VertexShader, shader);
}

HRESULT RecordingDevice::CreatePixelShader(const std::uint32_t* function, IDirect3DPixelShader9** shader)
{
    return MakeShader<RecordingShader<IDirect3DPixelShader9>>(D3DTranscript::Call::CreatePixelShader,
                                                              function, Kind::PixelShader, shader);
}
