/*
 * Plays three particle samples from their written files and checks how many particles live, split
 * or draw meshes over time. Each test loads a scene, finds its particle system, seeds the random
 * generator and then steps Update through frames of 1/30 s. The generator is shared by the whole
 * process, so it is seeded before each run and again afterwards, which keeps one test's draws from
 * shifting the next one's.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "engine/animation/NiAnimation.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiSceneStream.h"
#include "engine/particles/NiMeshPSysData.h"
#include "engine/particles/NiMeshParticleSystem.h"
#include "engine/particles/NiPSysData.h"
#include "engine/particles/NiParticle.h"
#include "engine/particles/NiParticleState.h"
#include "engine/particles/NiParticleSystem.h"
#include "support/GoldenFile.h"
#include "tools/scenegen/SceneBuilders.h"

namespace particlescenestest
{
namespace
{
// The effects need both libraries; they join the engine the tests start.
[[maybe_unused]] const bool g_registered =
    (NiAnimation::RegisterLibrary(), NiParticle::RegisterLibrary(), true);

// The written sample's top-level node.
NiRefPtr<NiNode> LoadSample(const std::string& name)
{
    std::ifstream file(std::string(SKYROUTE_BINARY_DIR) + "/data/cast/samples/" + name, std::ios::binary);
    const std::vector<std::uint8_t> bytes((std::istreambuf_iterator<char>(file)),
                                          std::istreambuf_iterator<char>());
    NiSceneStream stream;
    // A missing file leaves the byte vector empty and so ends in null like a failed load. A sample
    // must also hold exactly one top-level object, and that object must be a node.
    if (bytes.empty() || !stream.Load(bytes.data(), bytes.size()) || stream.GetTopLevelObjectCount() != 1 ||
        !NiIsOfClass(NiNode::ms_kClassInfo, stream.GetTopLevelObject(0)))
        return nullptr;
    // The returned reference is taken before the local stream is destroyed, so the node outlives
    // it.
    return static_cast<NiNode*>(stream.GetTopLevelObject(0));
}

// Looks only at the root's direct children and returns the first match. Derived systems match too:
// the debris test gets its mesh system this way. The pointer is borrowed and lasts only as long as
// the scene.
NiParticleSystem* System(NiNode& root)
{
    for (std::uint32_t i = 0; i < root.GetArrayCount(); ++i)
        if (NiIsOfClass(NiParticleSystem::ms_kClassInfo, root.GetAt(i)))
            return static_cast<NiParticleSystem*>(root.GetAt(i));
    return nullptr;
}

// Per frame of 1/30 s over five seconds, from seed 1: time, live particles and world bound.
std::vector<std::vector<float>> RunSmoke()
{
    NiRefPtr<NiNode> root = LoadSample("fx_smoke.nif");
    NiParticleSystem* system = root ? System(*root) : nullptr;
    if (!system)
        return {};
    // Seeded after loading, so the sequence starts at the first update whatever the load did with
    // the generator.
    NiRandom::Seed(1);
    std::vector<std::vector<float>> rows;
    // Both ends are included: frames 0 to 150 give 151 rows, the last at 5.0 s.
    for (int frame = 0; frame <= 150; ++frame)
    {
        const float time = static_cast<float>(frame) / 30.0f;
        root->Update(time);
        const NiBoundSphere& bound = system->GetWorldBound();
        rows.push_back({time, static_cast<float>(system->GetPSysData()->GetActiveVertexCount()),
                        bound.m_kCenter.x, bound.m_kCenter.y, bound.m_kCenter.z, bound.m_fRadius});
    }
    NiRandom::Seed(1);
    return rows;
}
} // namespace

TEST(ParticleScenesTest, SmokeRunsAsRecorded)
{
    const std::vector<std::vector<float>> rows = RunSmoke();
    ASSERT_EQ(151u, rows.size());
    EXPECT_TRUE(testsupport::MatchesGoldenCsv("tools/scenegen", "fx_smoke.csv", rows, 1e-5f));
    // A second run loads the file afresh and must match bit for bit, with no tolerance, so nothing
    // may carry over from the first run.
    EXPECT_EQ(rows, RunSmoke());
    // Twenty a second for a life of 2.5 s on average: the store of 64 fills.
    EXPECT_EQ(0.0f, rows.front()[1]);
    // Twenty a second times 2.5 s is about 50 alive, which leaves room on both sides of these
    // limits.
    EXPECT_GT(rows.back()[1], 30.0f);
    EXPECT_LE(rows.back()[1], 64.0f);
}

TEST(ParticleScenesTest, SparksSplitOnTheFloorAndRestartEachLoop)
{
    NiRefPtr<NiNode> root = LoadSample("fx_sparks.nif");
    ASSERT_TRUE(root);
    NiParticleSystem* system = System(*root);
    ASSERT_NE(nullptr, system);
    NiRandom::Seed(1);
    std::uint16_t children = 0;
    // The last frame falls at 59/30, about 1.97 s, just short of the loop's wrap.
    for (int frame = 0; frame <= 59; ++frame)
    {
        root->Update(static_cast<float>(frame) / 30.0f);
        const NiPSysData& data = *system->GetPSysData();
        // Counts sightings, not particles: a child alive for three frames adds three. That is
        // enough to show that splitting happens at all.
        for (std::uint16_t i = 0; i < data.GetActiveVertexCount(); ++i)
            if (data.GetParticleStates()[i].m_usGeneration == 1)
                ++children;
    }
    EXPECT_GT(children, 0);
    // The loop wraps at 2 s: the next update starts from an empty store.
    root->Update(2.01f);
    EXPECT_EQ(0, system->GetPSysData()->GetActiveVertexCount());
    NiRandom::Seed(1);
}

TEST(ParticleScenesTest, DebrisFillsItsPoolOnLoadAndDrawsItsInstances)
{
    NiRefPtr<NiNode> root = LoadSample("fx_debris.nif");
    ASSERT_TRUE(root);
    auto* system = static_cast<NiMeshParticleSystem*>(System(*root));
    ASSERT_TRUE(NiIsOfClass(NiMeshParticleSystem::ms_kClassInfo, system));
    auto* data = static_cast<NiMeshPSysData*>(system->GetPSysData());
    ASSERT_EQ(1u, data->GetPoolCount());
    // Read before any update, so the pool is still untouched by emission.
    EXPECT_EQ(8u, data->GetPoolSize(0));
    NiRandom::Seed(1);
    for (int frame = 0; frame <= 45; ++frame)
        root->Update(static_cast<float>(frame) / 30.0f);
    const std::uint16_t active = data->GetActiveVertexCount();
    EXPECT_GT(active, 3);
    // The first instances came from the pool.
    EXPECT_EQ(8u - std::min<std::uint32_t>(8, active), data->GetPoolSize(0));
    for (std::uint16_t i = 0; i < active; ++i)
    {
        // Every live particle needs a mesh at its own index, and one that is not culled, or it
        // would not be drawn.
        ASSERT_NE(nullptr, system->GetParticleMeshes()->GetAt(i));
        EXPECT_FALSE(system->GetParticleMeshes()->GetAt(i)->GetAppCulled());
    }
    EXPECT_GT(system->GetWorldBound().m_fRadius, 0.0f);
    NiRandom::Seed(1);
}
} // namespace particlescenestest
