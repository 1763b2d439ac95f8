#pragma once
// The adapter object of the OpenGL device: it answers the queries from the profile made
// from its context ("gl21", CapabilityProfile.h) as the recording adapter does, and makes
// OpenGL devices on that context, one at a time, on the calling thread.
#include <memory>

#include "platform/d3d9/RecordingDirect3D9.h"

class GlContext;

class GlDirect3D9 : public RecordingDirect3D9
{
public:
    explicit GlDirect3D9(std::shared_ptr<GlContext> context);

    HRESULT CreateDevice(std::uint32_t adapter, D3DDEVTYPE type, void* focusWindow, std::uint32_t behaviorFlags,
                         D3DPRESENT_PARAMETERS* parameters, IDirect3DDevice9** device) override;

private:
    ~GlDirect3D9() override;

    std::shared_ptr<GlContext> m_context;
};
