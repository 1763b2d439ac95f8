#pragma once
// The utility layer's line (ID3DXLine in D3DX9.h): each segment of a strip becomes a quad
// of the line's width, untextured, all of one Draw in one DrawPrimitiveUP. End (or a Draw
// outside Begin and End) puts back the device states the line changed.
#include <vector>

#include "platform/d3d9/D3DObject.h"
#include "platform/d3d9/D3DX9.h"
#include "platform/d3d9/D3DXSavedStates.h"

class D3DXLineObject : public D3DObject<ID3DXLine>
{
public:
    explicit D3DXLineObject(IDirect3DDevice9* device);
    ~D3DXLineObject() override;

    HRESULT GetDevice(IDirect3DDevice9** device) override;
    HRESULT SetWidth(float width) override;
    float GetWidth() override;
    HRESULT Begin() override;
    HRESULT Draw(const D3DXVECTOR2* points, std::uint32_t count, D3DCOLOR color) override;
    HRESULT End() override;
    HRESULT OnLostDevice() override;
    HRESULT OnResetDevice() override;

private:
    struct Vertex
    {
        float x, y, z, rhw;
        D3DCOLOR color;
    };

    IDirect3DDevice9* m_device;
    std::vector<Vertex> m_vertices;
    float m_width = 1.0f;
    bool m_begun = false;
    D3DXSavedStates m_saved;
};
