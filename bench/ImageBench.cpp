// Image decoding. A generated 2048 x 2048 RGBA PNG is decoded from memory by the
// engine's PNG reader and, in the same run, by libpng's own simple reader on the same
// bytes: the "reader_vs_libpng" column of the reader row is the ratio of their mean
// times over as many iterations (at most 1.2 is the goal). The DXT row reports the
// decompression of a 2048 x 2048 DXT1 image in megapixels per second.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>
#include <png.h>

#include <chrono>
#include <cstdint>
#include <cstring>
#include <memory>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/main/NiDxtDecoder.h"
#include "engine/main/NiMemoryStream.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiPngFileReader.h"

namespace
{
// MakePng's divisors fit this edge: 2047 / 8 and (2047 + 2047) / 16 both give 255, so each
// gradient crosses the byte range once. A larger edge would make the gradients wrap.
constexpr std::uint32_t kEdge = 2048;

// libpng hands over the encoded file in pieces; each is added at the end of the vector registered
// as the io pointer.
void Append(png_structp png, png_bytep data, png_size_t size)
{
    auto* out = static_cast<std::vector<std::uint8_t>*>(png_get_io_ptr(png));
    out->insert(out->end(), data, data + size);
}

// Nothing is buffered outside the vector, but the function must exist: given a null flush
// function, libpng falls back to its own, which treats the io pointer as a FILE.
void Flush(png_structp) {}

// Gradients with some noise, as a painted texture compresses.
std::vector<std::uint8_t> MakePng()
{
    std::vector<std::uint8_t> pixels(std::size_t{kEdge} * kEdge * 4);
    std::uint32_t noise = 12345;
    for (std::uint32_t y = 0; y < kEdge; ++y)
    {
        for (std::uint32_t x = 0; x < kEdge; ++x)
        {
            // Unsigned overflow is the generator's modulus. The fixed seed gives the same image in
            // every run, and only the high bits are used, because the low bits of such a generator
            // repeat quickly.
            noise = noise * 1664525u + 1013904223u;
            std::uint8_t* p = &pixels[(std::size_t{y} * kEdge + x) * 4];
            // The shift leaves 0 to 7, so the sum can pass 255 and the cast wraps it: at x = 2047,
            // 255 + 7 = 262 is stored as 6.
            p[0] = static_cast<std::uint8_t>(x / 8 + (noise >> 29));
            p[1] = static_cast<std::uint8_t>(y / 8 + (noise >> 30));
            p[2] = static_cast<std::uint8_t>((x + y) / 16);
            // The left half is opaque, the right half has a noisy alpha of 128 to 143.
            p[3] = static_cast<std::uint8_t>(x < kEdge / 2 ? 255 : 128 + (noise >> 28));
        }
    }
    std::vector<std::uint8_t> file;
    png_structp png = png_create_write_struct(PNG_LIBPNG_VER_STRING, nullptr, nullptr, nullptr);
    png_infop info = png_create_info_struct(png);
    // With no error handlers given, a libpng error in the calls below jumps back here, and the
    // caller gets an empty vector.
    if (setjmp(png_jmpbuf(png)))
    {
        png_destroy_write_struct(&png, &info);
        return {};
    }
    png_set_write_fn(png, &file, &Append, &Flush);
    png_set_IHDR(png, info, kEdge, kEdge, 8, PNG_COLOR_TYPE_RGBA, PNG_INTERLACE_NONE, PNG_COMPRESSION_TYPE_DEFAULT,
                 PNG_FILTER_TYPE_DEFAULT);
    png_write_info(png, info);
    for (std::uint32_t y = 0; y < kEdge; ++y)
        png_write_row(png, &pixels[std::size_t{y} * kEdge * 4]);
    png_write_end(png, nullptr);
    png_destroy_write_struct(&png, &info);
    return file;
}

struct Setup
{
    std::vector<std::uint8_t> png;
    NiRefPtr<NiPixelData> dxt;

    Setup()
    {
        EngineStartup();
        png = MakePng();
        // Any bytes form valid DXT1 blocks (two 16-bit colours and sixteen 2-bit indices), so
        // noise will do as input and brings up both of the format's colour modes.
        dxt = new NiPixelData(kEdge, kEdge, NiPixelLayout::Dxt1, 1);
        std::uint32_t noise = 777;
        for (std::uint32_t i = 0; i < dxt->GetTotalSize(); ++i)
        {
            noise = noise * 1664525u + 1013904223u;
            dxt->GetPixels(0)[i] = static_cast<std::uint8_t>(noise >> 24);
        }
    }
};

const Setup& GetSetup()
{
    // Built on the first call and shared by all the benchmarks, which fetch it before their timed
    // loops.
    static const Setup s_setup;
    return s_setup;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

bool DecodeSimple(const std::vector<std::uint8_t>& file)
{
    png_image image;
    std::memset(&image, 0, sizeof(image));
    // libpng checks the version and needs the rest zeroed before the read begins.
    image.version = PNG_IMAGE_VERSION;
    if (!png_image_begin_read_from_memory(&image, file.data(), file.size()))
        return false;
    // Beginning the read fills in the file's own format, so the wanted one is set afterwards and
    // before PNG_IMAGE_SIZE, which depends on it.
    image.format = PNG_FORMAT_RGBA;
    // Allocated anew in each decode and left uninitialised, so the time includes the allocation
    // but no clearing.
    std::unique_ptr<std::uint8_t[]> buffer(new std::uint8_t[PNG_IMAGE_SIZE(image)]);
    const bool read = png_image_finish_read(&image, nullptr, buffer.get(), 0, nullptr) != 0;
    benchmark::DoNotOptimize(buffer.get());
    return read;
}

// Mean seconds of runs decodes through libpng's simple reader.
double MeanSimple(std::int64_t runs)
{
    const Setup& setup = GetSetup();
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        DecodeSimple(setup.png);
        total += Seconds(start);
    }
    return total / static_cast<double>(runs);
}

void PngThroughLibpngSimpleApi(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    for (auto _ : state)
        if (!DecodeSimple(setup.png))
            state.SkipWithError("libpng could not decode");
    // Counts decoded bytes, 16,777,216 per decode, not the compressed size.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kEdge * kEdge * 4);
}

void PngThroughEngineReader(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    NiPngFileReader reader;
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        NiMemoryStream stream(setup.png.data(), setup.png.size());
        NiRefPtr<NiPixelData> data = reader.ReadFile(stream, nullptr);
        if (!data)
            state.SkipWithError("the reader could not decode");
        // Dropped before the clock is read, so that releasing the result is timed, as
        // DecodeSimple's buffer is.
        data = nullptr;
        total += Seconds(start);
    }
    const double mean = total / static_cast<double>(state.iterations());
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations()) * kEdge * kEdge * 4);
    state.counters["file_MB"] = static_cast<double>(setup.png.size()) / 1e6;
    // Runs after the timed loop, so it doesn't add to this row's own time. Means of 30 ms and 25
    // ms would give 1.2.
    state.counters["reader_vs_libpng"] = mean / MeanSimple(state.iterations());
}

void DecompressDxt1(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    const NiDxtDecoder decoder;
    for (auto _ : state)
    {
        NiRefPtr<NiPixelData> rgba = decoder.Decompress(*setup.dxt);
        benchmark::DoNotOptimize(rgba.Get());
    }
    // kIsRate divides the total by the elapsed seconds: 100 rounds of 4.19 megapixels in 2 s show
    // as about 210.
    state.counters["megapixels"] = benchmark::Counter(static_cast<double>(kEdge) * kEdge / 1e6 *
                                                                static_cast<double>(state.iterations()),
                                                            benchmark::Counter::kIsRate);
}
} // namespace

BENCHMARK(PngThroughLibpngSimpleApi)->Unit(benchmark::kMillisecond);
BENCHMARK(PngThroughEngineReader)->Unit(benchmark::kMillisecond);
BENCHMARK(DecompressDxt1)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
