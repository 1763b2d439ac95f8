#pragma once
// Colours of the GUI as the device takes them.
#include "base/gui/GuiTypes.h"
#include "platform/d3d9/D3D9Types.h"

// A8R8G8B8: each component times 255, truncated, its lowest 8 bits.
inline D3DCOLOR PackGuiColor(const gui::GuiColor& colour)
{
    auto byte = [](float component) { return static_cast<uint32>(static_cast<int32>(component * 255.0f)) & 0xFFu; };
    return (byte(colour.a) << 24) | (byte(colour.r) << 16) | (byte(colour.g) << 8) | byte(colour.b);
}
