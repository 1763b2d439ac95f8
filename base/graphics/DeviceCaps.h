#pragma once
// The Direct3D device's capabilities, read once the renderer exists and again after each
// reset: which texture filters a stage supports, whether textures of any size are allowed,
// whether geometry instancing is available. Until read (or while the device is lost) the
// answers are the safe ones: no filter, power-of-two sizes.
#include <cstdint>

#include "platform/d3d9/D3D9Types.h"

class IDirect3DDevice9;

class DeviceCaps
{
public:
    // Texture filter types and stages.
    enum Filter : std::uint32_t
    {
        kFilterNone = 0,
        kFilterPoint = 1,
        kFilterLinear = 2,
        kFilterAnisotropic = 3,
    };
    enum Stage : std::uint32_t
    {
        kStageMin = 0,
        kStageMag = 1,
        kStageMip = 2,
    };

    // Reads the engine renderer's device; false without one or when the device refuses.
    static bool Query();
    static void CheckInstancing(IDirect3DDevice9* device);
    // The best filter at or below filter that the stage supports; 0 while not valid.
    static std::uint32_t GetSupportedFilter(std::uint32_t filter, std::uint32_t stage);
    static bool HasUnrestrictedTextureSizes();

    static bool IsValid() { return s_bValid; }
    // The device is lost: the caps are read again after the reset.
    static void Invalidate() { s_bValid = false; }
    static bool IsInstancingSupported() { return s_bInstancing; }
    static const D3DCAPS9& GetCaps() { return s_kCaps; }

private:
    static inline D3DCAPS9 s_kCaps{};
    static inline bool s_bValid = false;
    static inline bool s_bInstancing = false;
};
