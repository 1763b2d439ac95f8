#pragma once
// Mouse cursors from cursor files: static cursors (.cur) and animated ones (.ani, a RIFF
// "ACON" list of cursor images with their display rates), shown through SDL. SDL has no
// animated cursors, so an animated cursor shows its first step's image.
//
// Main thread only.
#include <cstddef>
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/win32/IconObject.h"

namespace win32
{
struct CursorObject;
using HCURSOR = CursorObject*;

struct CursorFrame
{
    IconObject image; // straight ARGB, top row first
    int hotSpotX = 0;
    int hotSpotY = 0;
};

struct CursorObject
{
    std::vector<CursorFrame> frames;
    // The animation: frame index and display time in 1/60 s per step; one step for a .cur.
    struct Step
    {
        std::uint32_t frame = 0;
        std::uint32_t jiffies = 0;
    };
    std::vector<Step> steps;
};

// Decodes cursor-file bytes (.cur, or .ani by its RIFF header). False when they are neither
// or are damaged; out is then unspecified.
bool DecodeCursor(const std::uint8_t* data, std::size_t size, CursorObject& out);

// Loads a cursor file by system path. Null when it is missing or not a cursor file.
HCURSOR LoadCursorFromFile(std::u16string_view path);
// Makes cursor the one shown over the windows (null: the platform's arrow), starting the
// window layer if need be; returns the cursor shown before. When the window layer cannot
// start only the choice is remembered.
HCURSOR SetCursor(HCURSOR cursor);
HCURSOR GetCursor();
// A cursor that is shown is replaced by the platform's arrow first.
void DestroyCursor(HCURSOR cursor);
} // namespace win32
