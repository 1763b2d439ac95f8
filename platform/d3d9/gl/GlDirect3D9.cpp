/*
 * Turns a CreateDevice request into a GlDevice on the shared context. The arguments are checked
 * first, then the context is claimed and made current, and only then is the device built, so a
 * request with bad arguments leaves the context untouched. Past the first check, *device is null
 * on each failure.
 */
#include "platform/d3d9/gl/GlDirect3D9.h"

#include "platform/d3d9/gl/GlContext.h"
#include "platform/d3d9/gl/GlDevice.h"
#include "platform/win32/Win32.h"

// The base is initialized before m_context, so the limits are read before context is moved from;
// context must not be null.
GlDirect3D9::GlDirect3D9(std::shared_ptr<GlContext> context)
    : RecordingDirect3D9(d3d9::Gl21Profile(context->GetLimits())), m_context(std::move(context))
{
}

GlDirect3D9::~GlDirect3D9() = default;

HRESULT GlDirect3D9::CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, void*, std::uint32_t behaviorFlags,
                                  D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device)
{
    if (!device)
        return D3DERR_INVALIDCALL;
    *device = nullptr;
    if (adapter != 0 || !parameters)
        return D3DERR_INVALIDCALL;
    if (type != D3DDEVTYPE_HAL)
        return D3DERR_NOTAVAILABLE;
    // Exactly one of the three modes must be set: software (0x20) with hardware (0x40) gives 0x60,
    // which equals none of them and is refused, as is 0.
    const std::uint32_t processing = behaviorFlags & (D3DCREATE_SOFTWARE_VERTEXPROCESSING |
                                                      D3DCREATE_HARDWARE_VERTEXPROCESSING |
                                                      D3DCREATE_MIXED_VERTEXPROCESSING);
    if (processing != D3DCREATE_SOFTWARE_VERTEXPROCESSING && processing != D3DCREATE_HARDWARE_VERTEXPROCESSING &&
        processing != D3DCREATE_MIXED_VERTEXPROCESSING)
        return D3DERR_INVALIDCALL;
    const HRESULT valid = ValidatePresentParameters(adapter, type, *parameters);
    if (valid != D3D_OK)
        return valid;
    if (!m_context->Claim())
    {
        win32::OutputDebugStringA("OpenGL device: the context already has a device\n");
        return D3DERR_NOTAVAILABLE;
    }
    if (!m_context->MakeCurrent())
    {
        // The claim is already taken at this point and must be given back, or later calls would
        // find the context in use.
        m_context->Unclaim();
        win32::OutputDebugStringA("OpenGL device: the context is current on another thread\n");
        return D3DERR_NOTAVAILABLE;
    }
    D3DCAPS9 caps = GetProfile().caps;
    caps.AdapterOrdinal = adapter;
    auto* made = new GlDevice(this, m_context, caps, *parameters);
    if (!made->Initialize())
    {
        made->Release();
        return D3DERR_NOTAVAILABLE;
    }
    *device = made;
    return D3D_OK;
}
