// Software skinning of 100,000 vertices per iteration (two skins of 50,000: vertex indices
// are 16-bit) with positions and normals, four bones per vertex out of eight, through
// NiSkinInstance::Deform against a hand-written loop over the same bone matrices and
// weights that writes packed arrays and normalises with a square root. The "deform_vs_hand"
// column of the Deform row is the ratio of their mean times over as many iterations (at
// most 1.5 is the goal); "vertices_per_s" counts Deform's rate.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdint>
#include <vector>

#include "engine/main/Engine.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSkinData.h"
#include "engine/main/NiSkinInstance.h"

namespace
{
// Has to stay within 65,535, since each weight record names its vertex in 16 bits; the 100,000
// vertices of an iteration are therefore split over two skins.
constexpr std::uint16_t kVertices = 50000;
constexpr std::uint32_t kSkins = 2;
constexpr std::uint32_t kBones = 8;
constexpr std::uint32_t kBonesPerVertex = 4;

// One mesh with its source arrays and the arrays the results go to. Both benchmarks write to the
// same output arrays, which is harmless because each pass overwrites them completely.
struct Skin
{
    NiRefPtr<NiSkinInstance> instance;
    std::vector<NiPoint3> positions;
    std::vector<NiPoint3> normals;
    std::vector<NiPoint3> outPositions;
    std::vector<NiPoint3> outNormals;
};

struct Rig
{
    NiRefPtr<NiNode> root = new NiNode;
    std::vector<NiRefPtr<NiNode>> bones;
    Skin skins[kSkins];

    Rig()
    {
        EngineStartup();
        for (std::uint32_t b = 0; b < kBones; ++b)
        {
            NiRefPtr<NiNode> bone = new NiNode;
            // Each bone gets its own offset, rotation and scale, so no two matrices are equal.
            // Bone 7, for example, sits at (7, 0.5, 0) with scale 1.07, and the scale differs from
            // 1 for all bones but the first.
            bone->SetTranslate(NiPoint3(static_cast<float>(b), 0.5f * static_cast<float>(b % 3), 0.0f));
            NiRotMatrix turn;
            turn.FromAnglesXYZ(0.1f * static_cast<float>(b), 0.2f, -0.05f * static_cast<float>(b));
            bone->SetRotate(turn);
            bone->SetScale(1.0f + 0.01f * static_cast<float>(b));
            root->AttachChild(bone);
            bones.push_back(bone);
        }
        // Computes the bones' world placements once, after all are attached. The pose is not
        // changed afterwards, so every iteration works on the same matrices; a bone moved later
        // would need another Update before its world placement is read.
        root->Update(0.0f);
        std::vector<NiAVObject*> boneObjects(bones.begin(), bones.end());
        for (Skin& skin : skins)
        {
            auto* records = new NiSkinData::BoneData[kBones];
            std::vector<NiSkinData::BoneVertData> weights[kBones];
            for (std::uint32_t v = 0; v < kVertices; ++v)
            {
                const float share[kBonesPerVertex] = {0.4f, 0.3f, 0.2f, 0.1f};
                // Steps of 2 modulo 8 give each vertex four different bones: v = 3 uses bones 3,
                // 5, 7 and 1 with weights 0.4, 0.3, 0.2 and 0.1, which add up to 1. The records
                // are grouped by bone, 25,000 for each, which fits the 16-bit count below.
                for (std::uint32_t k = 0; k < kBonesPerVertex; ++k)
                    weights[(v + 2 * k) % kBones].push_back({static_cast<std::uint16_t>(v), share[k]});
                // The vertices wind around a cylinder of radius 1, rising to about z = 0.5 at the
                // last one. The normals point straight outwards and have unit length.
                const float t = static_cast<float>(v) * 0.001f;
                skin.positions.emplace_back(std::cos(t), std::sin(t), t * 0.01f);
                skin.normals.emplace_back(std::cos(t), std::sin(t), 0.0f);
            }
            for (std::uint32_t b = 0; b < kBones; ++b)
            {
                records[b].m_kSkinToBone.m_kTranslate = NiPoint3(-static_cast<float>(b), 0.0f, 0.0f);
                records[b].m_usVerts = static_cast<std::uint16_t>(weights[b].size());
                records[b].m_pkBoneVertData = new NiSkinData::BoneVertData[weights[b].size()];
                std::copy(weights[b].begin(), weights[b].end(), records[b].m_pkBoneVertData);
            }
            skin.instance =
                new NiSkinInstance(new NiSkinData(kBones, records, NiPlacement()), root, boneObjects.data());
            // Sized here once, because HandDeform writes by index and never resizes.
            skin.outPositions.resize(kVertices);
            skin.outNormals.resize(kVertices);
        }
    }
};

Rig& GetRig()
{
    // Created on first use and never deleted, so the engine objects it holds are not torn down
    // during program exit.
    static Rig* s_rig = new Rig;
    return *s_rig;
}

double Seconds(std::chrono::steady_clock::time_point start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// The same skinning written out by hand: the bone matrices as the engine composes them,
// then a plain weighted sum and a square-root normalisation.
void HandDeform(const Skin& skin, std::vector<NiPoint3>& positions, std::vector<NiPoint3>& normals)
{
    const NiSkinInstance& instance = *skin.instance;
    const NiSkinData& data = *instance.GetSkinData();
    NiPlacement space;
    instance.ComputeSkinSpace(space);
    // The results are sums over the bones, so they must start at zero; otherwise each pass would
    // add to the one before. For the same reason the output must not be the skin's own source
    // arrays.
    std::fill(positions.begin(), positions.end(), NiPoint3::ZERO);
    std::fill(normals.begin(), normals.end(), NiPoint3::ZERO);
    for (std::uint32_t b = 0; b < data.GetBoneCount(); ++b)
    {
        const NiSkinData::BoneData& bone = data.GetBoneData()[b];
        // Read from right to left: the vertex goes from skin to bone space, then to the world by
        // the bone's placement, then through the skin space. Composing this once per bone keeps
        // the inner loop to a single matrix.
        const NiPlacement m = space * (instance.GetBones()[b]->GetWorldPlacement() * bone.m_kSkinToBone);
        const float(&r)[3][3] = m.m_kRotate.m_afEntry;
        const float s = m.m_fScale;
        const NiPoint3& t = m.m_kTranslate;
        for (std::uint16_t k = 0; k < bone.m_usVerts; ++k)
        {
            const std::uint16_t v = bone.m_pkBoneVertData[k].m_usVertex;
            const float w = bone.m_pkBoneVertData[k].m_fWeight;
            const NiPoint3& p = skin.positions[v];
            const NiPoint3& n = skin.normals[v];
            NiPoint3& op = positions[v];
            NiPoint3& on = normals[v];
            // A bone contributes w * (s * R * p + t). The scale belongs to the rotated part only,
            // so w * s is formed once, while the translation is weighted by w alone.
            const float ws = w * s;
            op.x += ws * (r[0][0] * p.x + r[0][1] * p.y + r[0][2] * p.z) + w * t.x;
            op.y += ws * (r[1][0] * p.x + r[1][1] * p.y + r[1][2] * p.z) + w * t.y;
            op.z += ws * (r[2][0] * p.x + r[2][1] * p.y + r[2][2] * p.z) + w * t.z;
            // Neither translation nor scale is applied to normals: directions do not move, and the
            // final normalisation settles their length.
            on.x += w * (r[0][0] * n.x + r[0][1] * n.y + r[0][2] * n.z);
            on.y += w * (r[1][0] * n.x + r[1][1] * n.y + r[1][2] * n.z);
            on.z += w * (r[2][0] * n.x + r[2][1] * n.y + r[2][2] * n.z);
        }
    }
    for (NiPoint3& n : normals)
    {
        // A weighted sum of differently turned unit vectors is shorter than 1. The division relies
        // on a sum other than zero, so each vertex needs at least one weight record; the rig gives
        // it four.
        const float inverse = 1.0f / std::sqrt(n.x * n.x + n.y * n.y + n.z * n.z);
        n.x *= inverse;
        n.y *= inverse;
        n.z *= inverse;
    }
}

// Mean seconds for one pass over both skins, 100,000 vertices. The run count must be above zero,
// as it is the divisor.
double MeanHand(std::int64_t runs)
{
    Rig& rig = GetRig();
    double total = 0.0;
    for (std::int64_t run = 0; run < runs; ++run)
    {
        const auto start = std::chrono::steady_clock::now();
        for (Skin& skin : rig.skins)
        {
            HandDeform(skin, skin.outPositions, skin.outNormals);
            benchmark::DoNotOptimize(skin.outNormals.data());
        }
        total += Seconds(start);
    }
    return total / static_cast<double>(runs);
}

void HandLoop(benchmark::State& state)
{
    Rig& rig = GetRig();
    for (auto _ : state)
        for (Skin& skin : rig.skins)
        {
            HandDeform(skin, skin.outPositions, skin.outNormals);
            benchmark::DoNotOptimize(skin.outNormals.data());
        }
    // The library multiplies the 100,000 vertices of one iteration by the number of iterations and
    // divides by the measured time.
    state.counters["vertices_per_s"] = benchmark::Counter(static_cast<double>(kSkins * kVertices),
                                                          benchmark::Counter::kIsIterationInvariantRate);
}

void Deform(benchmark::State& state)
{
    Rig& rig = GetRig();
    double total = 0.0;
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        for (Skin& skin : rig.skins)
        {
            // The output vectors are tightly packed, hence the size of one NiPoint3 as the last
            // argument.
            skin.instance->Deform(skin.positions.data(), skin.normals.data(), kVertices,
                                  skin.outPositions.data(), skin.outNormals.data(), nullptr, nullptr,
                                  sizeof(NiPoint3));
            benchmark::DoNotOptimize(skin.outNormals.data());
        }
        total += Seconds(start);
    }
    const double deform = total / static_cast<double>(state.iterations());
    // Runs after the benchmark loop has ended, so the hand-written passes do not count towards
    // this row's reported time. With 3 ms for Deform and 2 ms by hand the ratio would be 1.5.
    const double hand = MeanHand(state.iterations());
    state.counters["vertices_per_s"] = static_cast<double>(kSkins * kVertices) / deform;
    state.counters["deform_vs_hand"] = deform / hand;
}
} // namespace

BENCHMARK(HandLoop)->Unit(benchmark::kMillisecond);
BENCHMARK(Deform)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
