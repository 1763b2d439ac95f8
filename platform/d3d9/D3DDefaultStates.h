#pragma once
// The states a device starts with and returns to at every reset, as Direct3D 9 documents
// them: both devices begin from these, so a state never set reads the same on either.
#include <cstdint>

#include "platform/d3d9/D3D9Types.h"

namespace d3d9
{
inline constexpr std::uint32_t kRenderStateSlots = 256;
inline constexpr std::uint32_t kStageStateSlots = 33;
inline constexpr std::uint32_t kSamplerStateSlots = 14;

// Z testing starts on only with an automatic depth surface.
void DefaultRenderStates(std::uint32_t (&states)[kRenderStateSlots], bool autoDepth);
// Stage 0 modulates the texture with the colour before it; the later stages are off.
void DefaultStageStates(std::uint32_t stage, std::uint32_t (&states)[kStageStateSlots]);
void DefaultSamplerStates(std::uint32_t (&states)[kSamplerStateSlots]);
} // namespace d3d9
