#pragma once
// The engine's square-root table (see NiBuildSqrtTable): entry i < 128 holds the 23
// mantissa bits of the single-precision square root of 1 + i/128, entry 128 + i those
// of the square root of 2 + i/64. Fast length code looks a root up by the leading
// mantissa bits of its argument.
#include <cstdint>

constexpr int kEngineSqrtTableSize = 256;

// The table engine start-up built; before start-up (or after shutdown) a table built
// on first use, so callers never see null.
const std::uint32_t* GetEngineSqrtTable();
