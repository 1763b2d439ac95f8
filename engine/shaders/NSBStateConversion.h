#pragma once
// Shader descriptions keep render, texture-stage and sampler states in the engine's own
// neutral numbering; these turn states and values into Direct3D 9 numbers. False means
// the entry has no Direct3D 9 form and is skipped.
#include <cstdint>

bool NSBRenderStateToD3D(std::uint32_t state, std::uint32_t& d3dState);
bool NSBRenderStateValueToD3D(std::uint32_t state, std::uint32_t value, std::uint32_t& d3dValue);
bool NSBStageStateToD3D(std::uint32_t state, std::uint32_t& d3dState);
bool NSBStageStateValueToD3D(std::uint32_t state, std::uint32_t value, std::uint32_t& d3dValue);
// The sampler-state number itself needs no conversion.
bool NSBSamplerStateValueToD3D(std::uint32_t state, std::uint32_t value, std::uint32_t& d3dValue);
