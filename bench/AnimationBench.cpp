// 10,000 transform interpolators, each with 30 linear translation, rotation and scale
// keys, evaluated once per frame at rising times (looping over the keys). A hand-written
// loop over the same key arrays does the same cached search, lerp and slerp in the same
// run, frame by frame next to the interpolators' frames: the "vs_hand" column of the
// interpolator row is the ratio of their total processor times (at most 1.5 is the
// goal); "ns_per_interp" is the processor time of one evaluation.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <ctime>
#include <vector>

#include "engine/animation/NiFloatKey.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiPosKey.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiRotKey.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "TransformKeys.h"

namespace
{
constexpr std::uint32_t kInterpolators = 10000;
constexpr std::uint32_t kKeys = 30;
constexpr float kKeyStep = 1.0f / 30.0f;
constexpr float kFrame = 1.0f / 60.0f;
constexpr float kLoop = (kKeys - 1) * kKeyStep;

struct Setup
{
    std::vector<NiRefPtr<NiTransformInterpolator>> interpolators;

    Setup()
    {
        NiKeyRegistry::RegisterAllKinds();
        interpolators.reserve(kInterpolators);
        for (std::uint32_t i = 0; i < kInterpolators; ++i)
        {
            NiTransformData* data =
                benchsupport::MakeTransformKeys(kKeys, kKeyStep, 0.1f * static_cast<float>(i % 97));
            interpolators.push_back(new NiTransformInterpolator(data));
        }
    }
};

const Setup& GetSetup()
{
    static const Setup s_setup;
    return s_setup;
}

// Processor time of this thread, so that other programs on the machine count less.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

float FrameTime(std::int64_t frame)
{
    return std::fmod(static_cast<float>(frame) * kFrame, kLoop);
}

// The same search as the key interpolation: resume at the cached index, start over when
// the time went back, walk forward; false past the last key.
template <class Key>
bool FindPair(float time, const Key* keys, std::uint32_t& last, float& ratio)
{
    std::uint32_t i = last;
    if (time < keys[i].m_fTime)
        i = 0;
    while (i < kKeys - 1 && keys[i + 1].m_fTime < time)
        ++i;
    last = i;
    if (i == kKeys - 1)
        return false;
    ratio = (time - keys[i].m_fTime) / (keys[i + 1].m_fTime - keys[i].m_fTime);
    return true;
}

struct HandChannels
{
    const NiPosKey* pos;
    const NiRotKey* rot;
    const NiFloatKey* scale;
    std::uint32_t lastPos = 0;
    std::uint32_t lastRot = 0;
    std::uint32_t lastScale = 0;
};

std::vector<HandChannels> HandArrays()
{
    std::vector<HandChannels> channels;
    for (const NiRefPtr<NiTransformInterpolator>& interpolator : GetSetup().interpolators)
    {
        std::uint32_t count = 0;
        NiKeyType type = PLAINKEY;
        std::uint8_t size = 0;
        const NiTransformData* data = interpolator->GetTransformData();
        HandChannels c;
        c.pos = static_cast<const NiPosKey*>(data->GetPosKeys(count, type, size));
        c.rot = static_cast<const NiRotKey*>(data->GetRotKeys(count, type, size));
        c.scale = static_cast<const NiFloatKey*>(data->GetScaleKeys(count, type, size));
        channels.push_back(c);
    }
    return channels;
}

void HandFrame(std::vector<HandChannels>& channels, float time, NiQuatTransform& sink)
{
    for (HandChannels& c : channels)
    {
        float r = 0.0f;
        NiPoint3 p = c.pos[kKeys - 1].m_kValue;
        if (FindPair(time, c.pos, c.lastPos, r))
        {
            const NiPoint3& a = c.pos[c.lastPos].m_kValue;
            const NiPoint3& b = c.pos[c.lastPos + 1].m_kValue;
            p = NiPoint3((1.0f - r) * a.x + r * b.x, (1.0f - r) * a.y + r * b.y, (1.0f - r) * a.z + r * b.z);
        }
        NiRotQuat q = c.rot[kKeys - 1].m_kValue;
        if (FindPair(time, c.rot, c.lastRot, r))
            q = NiRotQuat::FastSlerp(r, c.rot[c.lastRot].m_kValue, c.rot[c.lastRot + 1].m_kValue);
        float s = c.scale[kKeys - 1].m_fValue;
        if (FindPair(time, c.scale, c.lastScale, r))
            s = (1.0f - r) * c.scale[c.lastScale].m_fValue + r * c.scale[c.lastScale + 1].m_fValue;
        sink = NiQuatTransform(p, q, s);
        benchmark::DoNotOptimize(sink);
    }
}

void HandWritten(benchmark::State& state)
{
    std::vector<HandChannels> channels = HandArrays();
    NiQuatTransform sink;
    std::int64_t frame = 0;
    for (auto _ : state)
        HandFrame(channels, FrameTime(frame++), sink);
    state.counters["ns_per_interp"] = benchmark::Counter(static_cast<double>(kInterpolators),
                                                         benchmark::Counter::kIsIterationInvariantRate |
                                                             benchmark::Counter::kInvert);
}

void TransformInterpolators(benchmark::State& state)
{
    const Setup& setup = GetSetup();
    std::vector<HandChannels> channels = HandArrays();
    NiQuatTransform value;
    NiQuatTransform sink;
    std::int64_t frame = 0;
    double total = 0.0;
    double hand = 0.0;
    auto handFrame = [&](float time) {
        state.PauseTiming();
        const double start = ThreadSeconds();
        HandFrame(channels, time, sink);
        hand += ThreadSeconds() - start;
        state.ResumeTiming();
    };
    for (auto _ : state)
    {
        // Each goes first every other frame: neither finds the keys warmer.
        const float time = FrameTime(frame);
        if (frame % 2)
            handFrame(time);
        const double start = ThreadSeconds();
        for (const NiRefPtr<NiTransformInterpolator>& interpolator : setup.interpolators)
        {
            interpolator->EvaluateTransform(time, nullptr, value);
            benchmark::DoNotOptimize(value);
        }
        total += ThreadSeconds() - start;
        if (frame % 2 == 0)
            handFrame(time);
        ++frame;
    }
    state.counters["ns_per_interp"] = total * 1e9 / static_cast<double>(state.iterations()) / kInterpolators;
    state.counters["vs_hand"] = total / hand;
}
} // namespace

BENCHMARK(HandWritten)->Unit(benchmark::kMicrosecond);
BENCHMARK(TransformInterpolators)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
