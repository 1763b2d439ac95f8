#pragma once
// Render-state names and value names of shader text files, compared without case.
#include <cstdint>

// The state's index, 0x7FFFFFFF for an absent or unknown name.
std::uint32_t NSFRenderStateFromName(const char* name);
// The value's index for the state (0 and false when the name is absent, unknown or the
// state has no value names).
bool NSFRenderStateValueFromName(std::uint32_t state, const char* name, std::uint32_t& value);
