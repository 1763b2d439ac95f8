#pragma once
// Still pictures for the intro sequence: a bitmap file loaded at a given size and painted
// into a window's client area.
#include <cstdint>
#include <string_view>
#include <vector>

#include "platform/win32/Window32.h"

namespace video
{
struct Bitmap
{
    int width = 0;
    int height = 0;
    // 0x00RRGGBB, top row first.
    std::vector<std::uint32_t> pixels;
};

// Loads an uncompressed Windows bitmap file (1, 4, 8, 16, 24 or 32 bits per pixel, either row
// order) from a system path and scales it to width x height. False when the file is missing,
// is no such bitmap, is damaged, or a size is not positive.
bool LoadBitmapFile(std::u16string_view path, int width, int height, Bitmap& out);

// Fills the rectangle (0, 0, bitmap width, bitmap height) of the window's client area with
// the bitmap, clipped to the client area. False when the window cannot be drawn into.
bool PaintBitmap(win32::HWND window, const Bitmap& bitmap);
} // namespace video
