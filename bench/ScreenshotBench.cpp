// Screenshot encoding. A 1920 x 1080 capture (X8R8G8B8 pixels, a painted frame's gradients
// with some noise) is written as PNG by the utility layer's encoder, as the screenshot
// worker does, and, in the same run, by libpng's simplified writer on the same pixels in
// their 24-bit form (the form the file holds; the conversion is made once, outside the
// timing). The "layer_vs_simplified" column of the layer row is the ratio of their mean
// times over as many iterations (at most 1.2 is the goal).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstdint>
#include <vector>

#include "platform/d3d9/D3DXImageSave.h"

namespace
{
constexpr std::uint32_t kWidth = 1920, kHeight = 1080;

struct Setup
{
    d3d9::DecodedImage capture;
    std::vector<std::uint8_t> bgr;

    Setup()
    {
        capture.width = kWidth;
        capture.height = kHeight;
        capture.pixels.resize(std::size_t{kWidth} * kHeight);
        bgr.resize(capture.pixels.size() * 3);
        std::uint32_t noise = 12345;
        for (std::uint32_t y = 0; y < kHeight; ++y)
            for (std::uint32_t x = 0; x < kWidth; ++x)
            {
                noise = noise * 1664525u + 1013904223u;
                const std::uint32_t b = (x / 8 + (noise >> 29)) & 0xFF, g = (y / 5 + (noise >> 30)) & 0xFF;
                const std::uint32_t r = ((x + y) / 12) & 0xFF;
                const std::size_t at = std::size_t{y} * kWidth + x;
                capture.pixels[at] = 0xFF000000u | r << 16 | g << 8 | b;
                bgr[at * 3] = std::uint8_t(b), bgr[at * 3 + 1] = std::uint8_t(g), bgr[at * 3 + 2] = std::uint8_t(r);
            }
    }
};

const Setup& GetSetup()
{
    static const Setup s_setup;
    return s_setup;
}

bool EncodeSimplified(const std::vector<std::uint8_t>& bgr, std::vector<std::uint8_t>& out)
{
    png_image image{};
    image.version = PNG_IMAGE_VERSION;
    image.width = kWidth;
    image.height = kHeight;
    image.format = PNG_FORMAT_BGR;
    png_alloc_size_t size = 0;
    if (!png_image_write_get_memory_size(image, size, 0, bgr.data(), 0, nullptr))
        return false;
    out.resize(size);
    return png_image_write_to_memory(&image, out.data(), &size, 0, bgr.data(), 0, nullptr) != 0;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

double MeanSimplified(std::int64_t runs)
{
    std::vector<std::uint8_t> out;
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        EncodeSimplified(GetSetup().bgr, out);
        total += Seconds(start);
    }
    return total / static_cast<double>(runs);
}

void PngThroughLibpngSimplifiedApi(benchmark::State& state)
{
    std::vector<std::uint8_t> out;
    for (auto _ : state)
        if (!EncodeSimplified(GetSetup().bgr, out))
            state.SkipWithError("libpng could not encode");
    state.counters["bytes_out"] = double(out.size());
}

void PngThroughUtilityLayer(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    std::vector<std::uint8_t> out;
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        if (!d3d9::EncodeImage(D3DXIFF_PNG, setup.capture, false, out))
            state.SkipWithError("the layer could not encode");
        total += Seconds(start);
    }
    const double layer = total / static_cast<double>(state.iterations());
    state.counters["bytes_out"] = double(out.size());
    state.counters["layer_vs_simplified"] = layer / MeanSimplified(state.iterations());
}
} // namespace

BENCHMARK(PngThroughLibpngSimplifiedApi)->Unit(benchmark::kMillisecond);
BENCHMARK(PngThroughUtilityLayer)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
