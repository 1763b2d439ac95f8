/*
 * Turns strips of points into flat-coloured screen-space quads. Begin saves the device states and
 * sets up fixed-function drawing, Draw builds a triangle list in m_vertices and submits it, and
 * End restores what was saved. Draw also works by itself, opening and closing its own Begin and
 * End pair when none is open.
 */
#include "platform/d3d9/D3DXLineObject.h"

#include <cmath>

namespace
{
const D3DXStateEntry kLineStates[] = {
    {{D3DSTATEKEY::Render, 0, D3DRS_ALPHABLENDENABLE}, 1},
    {{D3DSTATEKEY::Render, 0, D3DRS_SRCBLEND}, D3DBLEND_SRCALPHA},
    {{D3DSTATEKEY::Render, 0, D3DRS_DESTBLEND}, D3DBLEND_INVSRCALPHA},
    {{D3DSTATEKEY::Render, 0, D3DRS_CULLMODE}, D3DCULL_NONE},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_COLOROP}, D3DTOP_SELECTARG1},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_COLORARG1}, D3DTA_DIFFUSE},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_ALPHAOP}, D3DTOP_SELECTARG1},
    {{D3DSTATEKEY::Stage, 0, D3DTSS_ALPHAARG1}, D3DTA_DIFFUSE},
    {{D3DSTATEKEY::Stage, 1, D3DTSS_COLOROP}, D3DTOP_DISABLE},
    {{D3DSTATEKEY::Stage, 1, D3DTSS_ALPHAOP}, D3DTOP_DISABLE},
};
} // namespace

D3DXLineObject::D3DXLineObject(IDirect3DDevice9* device) : m_device(device)
{
    m_device->AddRef();
}

D3DXLineObject::~D3DXLineObject()
{
    m_device->Release();
}

HRESULT D3DXLineObject::GetDevice(IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    m_device->AddRef();
    *device = m_device;
    return D3D_OK;
}

HRESULT D3DXLineObject::SetWidth(float width)
{
    // Written as a negated comparison so that NaN fails too. A refused width leaves the earlier
    // one in force.
    if (!(width > 0.0f) || !std::isfinite(width))
        return D3DERR_INVALIDCALL;
    m_width = width;
    return D3D_OK;
}

float D3DXLineObject::GetWidth()
{
    return m_width;
}

HRESULT D3DXLineObject::Begin()
{
    if (m_begun)
        return D3DERR_INVALIDCALL;
    m_begun = true;
    // Must precede the calls below, which replace the shaders, vertex format and texture that Save
    // reads.
    m_saved.Save(m_device, kLineStates);
    m_device->SetVertexShader(nullptr);
    m_device->SetPixelShader(nullptr);
    m_device->SetFVF(D3DFVF_XYZRHW | D3DFVF_DIFFUSE);
    m_device->SetTexture(0, nullptr);
    D3DXSavedStates::Set(m_device, kLineStates);
    return D3D_OK;
}

HRESULT D3DXLineObject::Draw(const D3DXVECTOR2* points, std::uint32_t count, D3DCOLOR color)
{
    if (!points || count < 2)
        return D3DERR_INVALIDCALL;
    // A pair opened by the caller stays open across draws; only a pair opened here is closed
    // below.
    const bool own = !m_begun;
    if (own)
        Begin();
    m_vertices.clear();
    const float half = m_width * 0.5f;
    for (std::uint32_t i = 0; i + 1 < count; ++i)
    {
        const D3DXVECTOR2 a = points[i];
        const D3DXVECTOR2 b = points[i + 1];
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        // A repeated point gives length 0, which would divide by zero below, so that segment is
        // skipped.
        if (!(length > 0.0f) || !std::isfinite(length))
            continue;
        // Sideways by half the width on either side of the segment.
        const float nx = -(b.y - a.y) / length * half;
        // From (0,0) to (10,0) at width 2 the offset is (0,1), giving corners (0,1), (0,-1),
        // (10,1) and (10,-1).
        const float ny = (b.x - a.x) / length * half;
        const Vertex c[4] = {{a.x + nx, a.y + ny, 0.0f, 1.0f, color},
                             {a.x - nx, a.y - ny, 0.0f, 1.0f, color},
                             {b.x + nx, b.y + ny, 0.0f, 1.0f, color},
                             {b.x - nx, b.y - ny, 0.0f, 1.0f, color}};
        m_vertices.insert(m_vertices.end(), {c[0], c[1], c[2], c[2], c[1], c[3]});
    }
    HRESULT result = D3D_OK;
    // With every segment skipped nothing is submitted and the result is still D3D_OK.
    if (!m_vertices.empty())
        result = m_device->DrawPrimitiveUP(D3DPT_TRIANGLELIST, static_cast<std::uint32_t>(m_vertices.size() / 3),
                                           m_vertices.data(), sizeof(Vertex));
    if (own)
        End();
    return result;
}

HRESULT D3DXLineObject::End()
{
    if (!m_begun)
        return D3DERR_INVALIDCALL;
    m_begun = false;
    m_saved.Restore(m_device);
    return D3D_OK;
}

HRESULT D3DXLineObject::OnLostDevice()
{
    // Drops the saved states without writing them, and the cleared flag lets a new Begin succeed.
    m_saved.Forget();
    m_begun = false;
    return D3D_OK;
}

HRESULT D3DXLineObject::OnResetDevice()
{
    return D3D_OK;
}
