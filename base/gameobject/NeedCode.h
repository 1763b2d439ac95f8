#pragma once
// The need codes of the AI layer; objects store them in variables of their own type.
// The codes themselves belong to the AI layer, which adds them here.
#include <cstdint>

enum NeedCode : std::int32_t
{
};
