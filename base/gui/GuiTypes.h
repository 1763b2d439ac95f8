#pragma once
// Small value types that the GUI and its renderer exchange: colours as four floats
// (0 to 1), pixel rectangles, points of line strips and the transform records of quads.
#include "base/utils/Types.h"

namespace gui
{
struct GuiColor
{
    float r = 1.0f;
    float g = 1.0f;
    float b = 1.0f;
    float a = 1.0f;
};

// Pixel rectangle as left, top, right, bottom.
struct GuiRect
{
    int32 left = 0;
    int32 top = 0;
    int32 right = 0;
    int32 bottom = 0;
};

struct GuiPoint
{
    float x = 0.0f;
    float y = 0.0f;
};

// A 4 x 4 matrix with row vectors, where a picture tells the renderer how to place its quad.
struct GuiTransform
{
    float m[4][4] = {};
};
} // namespace gui
