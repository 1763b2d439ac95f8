#pragma once
// The image behind an HICON: straight (not premultiplied) ARGB pixels, top row first.
#include <cstdint>
#include <vector>

#include "platform/win32/Window32.h"

namespace win32
{
struct IconObject
{
    int width = 0;
    int height = 0;
    std::vector<std::uint32_t> pixels;
};

// Decodes the first image of icon-file bytes; false when they are not such an icon.
bool DecodeIcon(const std::uint8_t* data, std::size_t size, IconObject& out);
} // namespace win32
