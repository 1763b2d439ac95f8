#pragma once
// The image files the utility layer turns into textures: PNG, and TGA of types 2 and 10
// (true colour, plain or run-length coded) at 24 or 32 bits in either row order. Anything
// else, and any file that ends early or says more than it holds, is refused. Pixels come
// out top row first as 0xAARRGGBB.
#include <cstddef>
#include <cstdint>
#include <vector>

namespace d3d9
{
struct DecodedImage
{
    std::uint32_t width = 0;
    std::uint32_t height = 0;
    std::vector<std::uint32_t> pixels;
};

// Larger sides are refused before anything is allocated.
constexpr std::uint32_t kMaxImageSide = 8192;

bool DecodeImageFile(const std::uint8_t* data, std::size_t size, DecodedImage& image);
// The image at another size, each target pixel the bilinear blend of the source around
// its centre.
DecodedImage StretchImage(const DecodedImage& image, std::uint32_t width, std::uint32_t height);
// The next mip level: each pixel the mean of a 2 × 2 block (a side of 1 stays 1).
DecodedImage HalveImage(const DecodedImage& image);
} // namespace d3d9
