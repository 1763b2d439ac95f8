#pragma once
// Everything a device answers for about its states, read through its queries: render,
// stage and sampler states by number, the vertex format and the bound objects by address.
#include <cstdint>
#include <map>
#include <string>

#include "platform/d3d9/D3D9.h"

namespace d3dstates
{
// A bound object's address; the reference that came with it goes back.
template <class T> std::uintptr_t AddressOf(T* bound)
{
    if (bound)
        bound->Release();
    return reinterpret_cast<std::uintptr_t>(bound);
}

// Every state the device answers for, with its value; bound objects by address.
inline std::map<std::string, std::uintptr_t> DeviceStates(IDirect3DDevice9& device)
{
    std::map<std::string, std::uintptr_t> states;
    std::uint32_t value = 0;
    for (std::uint32_t state = 0; state < 256; ++state)
        if (device.GetRenderState(static_cast<D3DRENDERSTATETYPE>(state), &value) == D3D_OK)
            states["render " + std::to_string(state)] = value;
    for (std::uint32_t stage = 0; stage < 16; ++stage)
        for (std::uint32_t type = 0; type < 33; ++type)
        {
            if (device.GetTextureStageState(stage, static_cast<D3DTEXTURESTAGESTATETYPE>(type), &value) ==
                D3D_OK)
                states["stage " + std::to_string(stage) + " " + std::to_string(type)] = value;
            if (type < 14 &&
                device.GetSamplerState(stage, static_cast<D3DSAMPLERSTATETYPE>(type), &value) == D3D_OK)
                states["sampler " + std::to_string(stage) + " " + std::to_string(type)] = value;
        }
    device.GetFVF(&value);
    states["fvf"] = value;
    IDirect3DVertexDeclaration9* declaration = nullptr;
    IDirect3DVertexShader9* vertexShader = nullptr;
    IDirect3DPixelShader9* pixelShader = nullptr;
    IDirect3DBaseTexture9* texture = nullptr;
    device.GetVertexDeclaration(&declaration);
    device.GetVertexShader(&vertexShader);
    device.GetPixelShader(&pixelShader);
    device.GetTexture(0, &texture);
    states["declaration"] = AddressOf(declaration);
    states["vertex shader"] = AddressOf(vertexShader);
    states["pixel shader"] = AddressOf(pixelShader);
    states["texture 0"] = AddressOf(texture);
    return states;
}
} // namespace d3dstates
