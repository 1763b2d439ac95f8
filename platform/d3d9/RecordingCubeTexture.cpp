/*
 * Keeps every face and level as a surface of its own and forwards the texture's calls to them.
 * Face turns a face and level into a surface or null, and the calls that take a level turn null
 * into D3DERR_INVALIDCALL. The interface calls run under the device's guard and are written to the
 * transcript, failed ones too.
 */
#include "platform/d3d9/RecordingCubeTexture.h"

#include <algorithm>

#include "platform/d3d9/RecordingSurface.h"

RecordingCubeTexture::RecordingCubeTexture(RecordingDevice& device, std::string name,
                                           std::uint32_t edgeLength, std::uint32_t levels,
                                           std::uint32_t usage, D3DFORMAT format, D3DPOOL pool)
    : RecordingObject(device, RecordingDevice::Kind::CubeTexture, std::move(name), pool == D3DPOOL_DEFAULT,
                      true),
      m_levelCount(levels)
{
    // Faces outside, levels inside: Face computes its index from this order.
    for (std::uint32_t face = 0; face < 6; ++face)
        for (std::uint32_t level = 0; level < levels; ++level)
        {
            D3DSURFACE_DESC desc;
            desc.Format = format;
            desc.Usage = usage;
            desc.Pool = pool;
            // Each level halves the edge and stops at 1: an edge of 8 with five levels gives 8, 4,
            // 2, 1, 1.
            desc.Width = desc.Height = std::max(edgeLength >> level, 1u);
            m_surfaces.push_back(std::make_unique<RecordingSurface>(
                device, GetName() + "." + std::to_string(face) + "." + std::to_string(level), desc, this));
        }
}

RecordingCubeTexture::~RecordingCubeTexture() = default;

RecordingSurface* RecordingCubeTexture::Face(std::uint32_t face, std::uint32_t level) const
{
    if (face >= 6 || level >= m_levelCount)
        return nullptr;
    // With 4 levels, face 2 at level 1 is entry 2 * 4 + 1 = 9.
    return m_surfaces[face * m_levelCount + level].get();
}

std::uint32_t RecordingCubeTexture::GetLevelCount()
{
    auto lock = Device().Guard();
    Record(D3DTranscript::Call::GetLevelCount, [](D3DTranscript::Line&) {});
    return m_levelCount;
}

HRESULT RecordingCubeTexture::GetLevelDesc(std::uint32_t level, D3DSURFACE_DESC* desc)
{
    auto lock = Device().Guard();
    // Face 0 answers for all six, since the constructor gives every face the same description at a
    // given level.
    RecordingSurface* surface = Face(0, level);
    const HRESULT result = surface && desc ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
        *desc = surface->Desc();
    Record(D3DTranscript::Call::GetLevelDesc,
           [&](D3DTranscript::Line& line) { line.Number(level).Result(result); });
    return result;
}

HRESULT RecordingCubeTexture::GetCubeMapSurface(D3DCUBEMAP_FACES face, std::uint32_t level,
                                                IDirect3DSurface9** out)
{
    auto lock = Device().Guard();
    RecordingSurface* surface = Face(face, level);
    const HRESULT result = surface && out ? D3D_OK : D3DERR_INVALIDCALL;
    if (result == D3D_OK)
    {
        // The caller gets a reference of its own to release. On failure *out is left as it was.
        surface->AddRef();
        *out = surface;
    }
    Record(D3DTranscript::Call::GetCubeMapSurface, [&](D3DTranscript::Line& line)
           { line.Number(face).Number(level).Made(result, surface ? surface->GetName() : ""); });
    return result;
}

HRESULT RecordingCubeTexture::LockRect(D3DCUBEMAP_FACES face, std::uint32_t level, D3DLOCKED_RECT* locked,
                                       const win32::RECT* rect, std::uint32_t flags)
{
    auto lock = Device().Guard();
    RecordingSurface* surface = Face(face, level);
    // The flags go into the transcript but not to LockBits, so they do not change what is locked.
    const HRESULT result = surface ? surface->LockBits(locked, rect) : D3DERR_INVALIDCALL;
    Record(D3DTranscript::Call::LockRect, [&](D3DTranscript::Line& line)
           { line.Number(face).Number(level).Rect(rect).Hex(flags).Result(result); });
    return result;
}

HRESULT RecordingCubeTexture::UnlockRect(D3DCUBEMAP_FACES face, std::uint32_t level)
{
    auto lock = Device().Guard();
    RecordingSurface* surface = Face(face, level);
    const HRESULT result = surface ? surface->UnlockBits() : D3DERR_INVALIDCALL;
    Record(D3DTranscript::Call::UnlockRect,
           [&](D3DTranscript::Line& line) { line.Number(face).Number(level).Result(result); });
    return result;
}
