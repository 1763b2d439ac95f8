#include "platform/d3d9/D3DXSpriteObject.h"

#include <algorithm>

namespace
{
// Alpha blending first: Begin sets it from its flags, the rest as they stand.
const D3DXStateEntry kSpriteStates[] = {
    {{D3DSTATEKEY::Render, 0, D3DRS_ALPHABLENDENABLE}, 1},
    {{D3DSTATEKEY::Render, 0, D3DRS_SRCBLEND}, D3DBLEND_SRCALPHA},
    {{D3DSTATEKEY::Render, 0, D3DRS_DESTBLEND}, D3DBLEND_INVSRCALPHA},
    {{D3DSTATEKEY::Render, 0, D3DRS_ALPHATESTENABLE}, 0},
    {{D3DSTATEKEY::Render, 0, D3DRS_CULLMODE}, D3DCULL_NONE},
    {{D3DSTATEKEY::Render, 0, D3DRS_FOGENABLE}, 0},
    {{D3DSTATEKEY::Render, 0, D3DRS_LIGHTING}, 0},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_COLOROP}, D3DTOP_MODULATE},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_COLORARG1}, D3DTA_TEXTURE},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_COLORARG2}, D3DTA_DIFFUSE},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_ALPHAOP}, D3DTOP_MODULATE},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_ALPHAARG1}, D3DTA_TEXTURE},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_ALPHAARG2}, D3DTA_DIFFUSE},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_TEXCOORDINDEX}, 0},
    {{D3DSTATEKEY::Stage, 1, D3DTSS_COLOROP}, D3DTOP_DISABLE},
    {{D3DSTATEKEY::Stage, 1, D3DTSS_ALPHAOP}, D3DTOP_DISABLE},
    {{D3DSTATEKEY::Sampler, 0, D3DSAMP_MINFILTER}, D3DTEXF_LINEAR},
    {{D3DSTATEKEY::Sampler, 0, D3DSAMP_MAGFILTER}, D3DTEXF_LINEAR},
    {{D3DSTATEKEY::Sampler, 0, D3DSAMP_MIPFILTER}, D3DTEXF_LINEAR},
    {{D3DSTATEKEY::Sampler, 0, D3DSAMP_ADDRESSU}, D3DTADDRESS_CLAMP},
    {{D3DSTATEKEY::Sampler, 0, D3DSAMP_ADDRESSV}, D3DTADDRESS_CLAMP},
};

struct Corner
{
    float x, y, z, u, v;
};

// Field by field: vertices copied whole from half-written ones stall the stores.
inline void PutCorner(D3DXSpriteObject::Vertex& out, const Corner& corner, D3DCOLOR color)
{
    out.x = corner.x;
    out.y = corner.y;
    out.z = corner.z;
    out.rhw = 1.0f;
    out.color = color;
    out.u = corner.u;
    out.v = corner.v;
}
} // namespace

D3DXSpriteObject::D3DXSpriteObject(IDirect3DDevice9* device) : m_device(device)
{
    m_device->AddRef();
    D3DXMatrixIdentity(&m_transform);
}

D3DXSpriteObject::~D3DXSpriteObject()
{
    DropQueue();
    m_device->Release();
}

HRESULT D3DXSpriteObject::GetDevice(IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    m_device->AddRef();
    *device = m_device;
    return D3D_OK;
}

HRESULT D3DXSpriteObject::GetTransform(D3DXMATRIX* transform)
{
    if (!transform)
        return D3DERR_INVALIDCALL;
    *transform = m_transform;
    return D3D_OK;
}

HRESULT D3DXSpriteObject::SetTransform(const D3DXMATRIX* transform)
{
    if (!transform)
        return D3DERR_INVALIDCALL;
    m_transform = *transform;
    return D3D_OK;
}

HRESULT D3DXSpriteObject::Begin(std::uint32_t flags)
{
    if (m_begun)
        return D3DERR_INVALIDCALL;
    m_begun = true;
    m_flags = flags;
    m_saved.Save(m_device, kSpriteStates);
    m_device->SetVertexShader(nullptr);
    m_device->SetPixelShader(nullptr);
    m_device->SetFVF(kFvf);
    m_device->SetRenderState(D3DRS_ALPHABLENDENABLE, (flags & D3DXSPRITE_ALPHABLEND) ? 1u : 0u);
    D3DXSavedStates::Set(m_device, std::span(kSpriteStates).subspan(1));
    return D3D_OK;
}

HRESULT D3DXSpriteObject::Draw(IDirect3DTexture9* texture, const win32::RECT* source, const D3DXVECTOR3* center,
                               const D3DXVECTOR3* position, D3DCOLOR color)
{
    if (!m_begun || !texture)
        return D3DERR_INVALIDCALL;
    // The queue holds a reference to its last run's texture, and a texture's size never
    // changes: asked once a run.
    const bool newRun = m_textures.empty() || m_textures.back() != texture;
    if (newRun)
    {
        D3DSURFACE_DESC desc;
        if (FAILED(texture->GetLevelDesc(0, &desc)) || desc.Width == 0 || desc.Height == 0)
            return D3DERR_INVALIDCALL;
        m_runWidth = desc.Width;
        m_runHeight = desc.Height;
    }
    const win32::RECT whole{0, 0, static_cast<std::int32_t>(m_runWidth), static_cast<std::int32_t>(m_runHeight)};
    const win32::RECT& r = source ? *source : whole;
    const float width = static_cast<float>(r.right - r.left);
    const float height = static_cast<float>(r.bottom - r.top);
    const float ox = (position ? position->x : 0.0f) - (center ? center->x : 0.0f);
    const float oy = (position ? position->y : 0.0f) - (center ? center->y : 0.0f);
    const float oz = (position ? position->z : 0.0f) - (center ? center->z : 0.0f);
    const float tw = static_cast<float>(m_runWidth);
    const float th = static_cast<float>(m_runHeight);
    const float us[2] = {static_cast<float>(r.left) / tw, static_cast<float>(r.right) / tw};
    const float vs[2] = {static_cast<float>(r.top) / th, static_cast<float>(r.bottom) / th};

    // Each product taken once for the two column and two row values, then summed in one
    // order for every corner; pixel centres sit on whole coordinates, so half a pixel back
    // maps texels onto pixels.
    const D3DXMATRIX& m = m_transform;
    const float left = ox + 0.0f;
    const float right = ox + width;
    const float top = oy + 0.0f;
    const float bottom = oy + height;
    const float zx = oz * m.m[2][0];
    const float zy = oz * m.m[2][1];
    const float zz = oz * m.m[2][2];
    const float lx = left * m.m[0][0], rx = right * m.m[0][0], tx = top * m.m[1][0], bx = bottom * m.m[1][0];
    const float ly = left * m.m[0][1], ry = right * m.m[0][1], ty = top * m.m[1][1], by = bottom * m.m[1][1];
    const float lz = left * m.m[0][2], rz = right * m.m[0][2], tz = top * m.m[1][2], bz = bottom * m.m[1][2];
    const Corner corners[4] = {
        {lx + tx + zx + m.m[3][0] - 0.5f, ly + ty + zy + m.m[3][1] - 0.5f, lz + tz + zz + m.m[3][2], us[0], vs[0]},
        {rx + tx + zx + m.m[3][0] - 0.5f, ry + ty + zy + m.m[3][1] - 0.5f, rz + tz + zz + m.m[3][2], us[1], vs[0]},
        {lx + bx + zx + m.m[3][0] - 0.5f, ly + by + zy + m.m[3][1] - 0.5f, lz + bz + zz + m.m[3][2], us[0], vs[1]},
        {rx + bx + zx + m.m[3][0] - 0.5f, ry + by + zy + m.m[3][1] - 0.5f, rz + bz + zz + m.m[3][2], us[1], vs[1]},
    };
    // A run of quads on one texture holds one reference to it.
    if (newRun)
    {
        texture->AddRef();
        m_held.push_back(texture);
    }
    // Two triangles, written straight into the queue; its store only grows, so that no
    // corner is cleared before it is written.
    const std::size_t at = 6 * m_textures.size();
    m_textures.push_back(texture);
    if (m_vertices.size() < at + 6)
        m_vertices.resize(std::max<std::size_t>(2 * m_vertices.size(), at + 6));
    Vertex* out = m_vertices.data() + at;
    PutCorner(out[0], corners[0], color);
    PutCorner(out[1], corners[1], color);
    PutCorner(out[2], corners[2], color);
    PutCorner(out[3], corners[2], color);
    PutCorner(out[4], corners[1], color);
    PutCorner(out[5], corners[3], color);
    return D3D_OK;
}

HRESULT D3DXSpriteObject::Flush()
{
    if (!m_begun)
        return D3DERR_INVALIDCALL;
    HRESULT result = D3D_OK;
    const auto heldBefore = [&](std::size_t i)
    { return std::find(m_held.begin(), m_held.begin() + static_cast<std::ptrdiff_t>(i), m_held[i]) !=
             m_held.begin() + static_cast<std::ptrdiff_t>(i); };
    bool grouped = true;
    for (std::size_t i = 1; i < m_held.size() && grouped; ++i)
        grouped = !heldBefore(i);
    const bool sorting = (m_flags & D3DXSPRITE_SORT_TEXTURE) != 0;
    if (sorting && !grouped)
    {
        // Grouped by the texture's first appearance, so the order never hangs on addresses:
        // one run a texture, its quads in queue order.
        for (std::size_t i = 0; i < m_held.size(); ++i)
        {
            if (heldBefore(i))
                continue;
            m_run.clear();
            for (std::size_t quad = 0; quad < m_textures.size(); ++quad)
                if (m_textures[quad] == m_held[i])
                    m_run.insert(m_run.end(), m_vertices.begin() + static_cast<std::ptrdiff_t>(6 * quad),
                                 m_vertices.begin() + static_cast<std::ptrdiff_t>(6 * quad + 6));
            DrawRun(m_held[i], m_run.data(), m_run.size() / 6, result);
        }
    }
    else
        for (std::size_t start = 0; start < m_textures.size();)
        {
            std::size_t end = start + 1;
            while (end < m_textures.size() && m_textures[end] == m_textures[start])
                ++end;
            DrawRun(m_textures[start], m_vertices.data() + 6 * start, end - start, result);
            start = end;
        }
    DropQueue(sorting);
    return result;
}

void D3DXSpriteObject::DrawRun(IDirect3DTexture9* texture, const Vertex* vertices, std::size_t quads,
                               HRESULT& result)
{
    m_device->SetTexture(0, texture);
    const HRESULT drawn = m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<std::uint32_t>(2 * quads),
                                                    vertices, sizeof(Vertex));
    if (FAILED(drawn))
        result = drawn;
}

HRESULT D3DXSpriteObject::End()
{
    if (!m_begun)
        return D3DERR_INVALIDCALL;
    const HRESULT result = Flush();
    m_begun = false;
    m_saved.Restore(m_device);
    return result;
}

HRESULT D3DXSpriteObject::OnLostDevice()
{
    // Nothing here lives in the default pool; a half-made batch is dropped, and so is what
    // its Begin saved: the reset device starts from its own defaults.
    DropQueue();
    m_saved.Forget();
    m_begun = false;
    return D3D_OK;
}

HRESULT D3DXSpriteObject::OnResetDevice()
{
    return D3D_OK;
}

void D3DXSpriteObject::DropQueue(bool grouped)
{
    // The last reference to a texture goes where a quad by quad release would let it go.
    if (grouped)
        for (std::size_t i = 0; i < m_held.size(); ++i)
        {
            IDirect3DTexture9* texture = m_held[i];
            if (!texture)
                continue;
            for (std::size_t j = i; j < m_held.size(); ++j)
                if (m_held[j] == texture)
                {
                    m_held[j] = nullptr;
                    texture->Release();
                }
        }
    else
        for (IDirect3DTexture9* texture : m_held)
            texture->Release();
    m_held.clear();
    m_textures.clear();
}
