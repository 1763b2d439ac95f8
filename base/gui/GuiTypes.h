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

// A colour channel or fraction kept within 0 to 1.
inline float Clamp01(float value)
{
    return value < 0.0f ? 0.0f : value > 1.0f ? 1.0f : value;
}

// start + (end - start) x t, for every value of the animations.
inline float Lerp(float start, float end, float t)
{
    return start + (end - start) * t;
}

inline GuiColor Lerp(const GuiColor& start, const GuiColor& end, float t)
{
    return {Lerp(start.r, end.r, t), Lerp(start.g, end.g, t), Lerp(start.b, end.b, t), Lerp(start.a, end.a, t)};
}

// (x, y, width, height) scaled by factor about its centre.
inline void ScaleAboutCentre(const float rect[4], float factor, float out[4])
{
    const float w = rect[2] * factor, h = rect[3] * factor;
    out[0] = rect[0] + (rect[2] - w) / 2.0f;
    out[1] = rect[1] + (rect[3] - h) / 2.0f;
    out[2] = w;
    out[3] = h;
}

// A 4 x 4 matrix with row vectors, where a picture tells the renderer how to place its quad.
struct GuiTransform
{
    float m[4][4] = {};
};
} // namespace gui
