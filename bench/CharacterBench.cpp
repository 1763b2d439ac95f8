// A 50-bone character in the middle of a cross-fade of two looping sequences (both
// weights above 0 and changing every frame): per frame the controller manager feeds the
// blends and the multi-target transform controller evaluates them and writes the bones.
// In the same run, frame by frame next to it, the same keys are evaluated by two plain
// transform interpolators per bone at the two sequences' times. "ns_per_bone" is the
// processor time of one bone's share of the frame; "vs_two_interps" is the blended
// frame's time over the two plain evaluations (the blend overhead; at most 3 is the goal).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdio>
#include <ctime>
#include <vector>

#include "engine/animation/NiControllerManager.h"
#include "engine/animation/NiControllerSequence.h"
#include "engine/animation/NiKeyRegistry.h"
#include "engine/animation/NiMultiTargetTransformController.h"
#include "engine/animation/NiQuatTransform.h"
#include "engine/animation/NiTransformController.h"
#include "engine/animation/NiTransformData.h"
#include "engine/animation/NiTransformInterpolator.h"
#include "engine/main/NiNode.h"
#include "TransformKeys.h"

namespace
{
constexpr std::uint32_t kBones = 50;
constexpr std::uint32_t kKeys = 30;
constexpr float kKeyStep = 1.0f / 30.0f;
constexpr float kFrame = 1.0f / 60.0f;
// Long enough that neither weight reaches 0 during a run.
constexpr float kFadeSeconds = 1.0e5f;

struct Character
{
    NiRefPtr<NiNode> root = new NiNode;
    NiRefPtr<NiControllerManager> manager;
    NiRefPtr<NiControllerSequence> sequences[2];
    NiMultiTargetTransformController* multi = nullptr;
    // The plain interpolators over the same key data, one per bone and sequence.
    std::vector<NiRefPtr<NiTransformInterpolator>> plain[2];

    Character()
    {
        NiKeyRegistry::RegisterAllKinds();
        root->SetName("Root");
        char name[16];
        for (std::uint32_t b = 0; b < kBones; ++b)
        {
            auto* bone = new NiNode;
            std::snprintf(name, sizeof(name), "Bone%02u", b);
            bone->SetName(name);
            root->AttachChild(bone);
        }
        manager = new NiControllerManager(root, false);
        for (int s = 0; s < 2; ++s)
        {
            sequences[s] = new NiControllerSequence(s == 0 ? "walk" : "run", kBones, 0);
            sequences[s]->SetBeginKeyTime(0.0f);
            sequences[s]->SetEndKeyTime(static_cast<float>(kKeys - 1) * kKeyStep);
            for (std::uint32_t b = 0; b < kBones; ++b)
            {
                NiTransformData* data = benchsupport::MakeTransformKeys(
                    kKeys, kKeyStep, 1.7f * static_cast<float>(s) + 0.1f * static_cast<float>(b));
                NiRefPtr<NiTransformController> controller = new NiTransformController;
                controller->SetInterpolatorAt(new NiTransformInterpolator(data), 0);
                std::snprintf(name, sizeof(name), "Bone%02u", b);
                sequences[s]->AddController(name, controller);
                plain[s].push_back(new NiTransformInterpolator(data));
            }
            manager->AddSequence(sequences[s]);
        }
        multi = static_cast<NiMultiTargetTransformController*>(
            root->FindController(NiMultiTargetTransformController::ms_kClassInfo));
        sequences[0]->Activate(0, true, 1.0f, 0.0f, nullptr, false);
        manager->Update(0.0f);
        manager->CrossFadeSequences(sequences[0], sequences[1], kFadeSeconds, 0, true, 1.0f, nullptr);
    }
};

// Processor time of this thread, so that other programs on the machine count less.
double ThreadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + 1e-9 * static_cast<double>(now.tv_nsec);
}

void CrossFadeFrame(benchmark::State& state)
{
    Character character;
    if (!character.multi || character.multi->InterpolatorCount() != kBones)
    {
        state.SkipWithError("the character did not bind");
        return;
    }
    NiQuatTransform value;
    std::int64_t frame = 1;
    double blended = 0.0;
    double plain = 0.0;
    auto plainFrame = [&]() {
        state.PauseTiming();
        const double start = ThreadSeconds();
        for (int s = 0; s < 2; ++s)
        {
            const float time = character.sequences[s]->GetLastSeqTime();
            for (const NiRefPtr<NiTransformInterpolator>& interpolator : character.plain[s])
            {
                interpolator->EvaluateTransform(time, nullptr, value);
                benchmark::DoNotOptimize(value);
            }
        }
        plain += ThreadSeconds() - start;
        state.ResumeTiming();
    };
    for (auto _ : state)
    {
        const float time = static_cast<float>(frame) * kFrame;
        // Each goes first every other frame: neither finds the keys warmer.
        if (frame % 2)
            plainFrame();
        const double start = ThreadSeconds();
        character.manager->Update(time);
        character.multi->Update(time);
        blended += ThreadSeconds() - start;
        if (frame % 2 == 0)
            plainFrame();
        ++frame;
    }
    const double iterations = static_cast<double>(state.iterations());
    state.counters["ns_per_bone"] = blended * 1e9 / iterations / kBones;
    state.counters["plain_ns_per_bone"] = plain * 1e9 / iterations / kBones;
    state.counters["vs_two_interps"] = blended / plain;
}
} // namespace

BENCHMARK(CrossFadeFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK_MAIN();
