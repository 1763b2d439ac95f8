#pragma once
// The animation codes that drive an object's animation; objects store them in variables
// of their own type. The codes themselves belong to the AI layer, which adds them here.
#include <cstdint>

enum AnimCode : std::int32_t
{
};
