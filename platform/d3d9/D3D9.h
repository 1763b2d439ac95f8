#pragma once
// Our own Direct3D-9-shaped device interface. The result codes carry the platform's
// numbers, since code compares against them.
#include <cstdint>

using HRESULT = std::int32_t;

constexpr HRESULT D3D_OK = 0;
constexpr HRESULT D3DERR_DRIVERINTERNALERROR = static_cast<HRESULT>(0x88760827u);
constexpr HRESULT D3DERR_DEVICELOST = static_cast<HRESULT>(0x88760868u);
constexpr HRESULT D3DERR_DEVICENOTRESET = static_cast<HRESULT>(0x88760869u);

class IDirect3DDevice9
{
public:
    virtual ~IDirect3DDevice9() = default;
    // Whether the device can be drawn on now: D3D_OK, lost, lost but resettable, or broken.
    virtual HRESULT TestCooperativeLevel() = 0;
    // Brings a resettable device back.
    virtual HRESULT Reset() = 0;
};
