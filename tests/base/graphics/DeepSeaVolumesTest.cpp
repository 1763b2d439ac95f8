// Light shafts in deep water: their settings, where and how often they spawn, how they age,
// drift, widen and fade, and the light-ray quads they hand to the billboard batch.
#include <gtest/gtest.h>

#include <string>

#include "base/graphics/BillboardBatch.h"
#include "base/graphics/DeepSeaVolumes.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/SpriteRepository.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiRandom.h"
#include "engine/shaders/NiD3DShaderFramework.h"
#include "platform/d3d9/CapabilityProfile.h"
#include "tests/base/graphics/GraphicDataTestSupport.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace deepseatest
{
namespace
{
// One "key = type" line for each setting in deepseavolumes.ini. The settings test appends them to
// the terrain types in datatypes.ini, so both sets of keys are declared before the data is
// started.
constexpr const char* kVolumeTypes =
    "isenabled = bool\nmaxnumvolumes = long\nminvolumelifetime = float\nmaxvolumelifetime = float\n"
    "minvolumespawndepth = float\nmaxvolumevelocity = float\nmaxvolumegrowfactor = float\n"
    "minvolumewidth = float\nmaxvolumewidth = float\nfadeinoutfactor = float\nvariation = float\n"
    "alphafactor = float\nhidedistance = float\n";

// A 400 x 400 terrain (5 vertices a side) at height 10 under water at 50, the light-ray
// sprite in a batch of its own, and a camera at the origin.
class DeepSeaVolumesTest : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        // Five vertices a side make 4 cells of 100 units. With the ground at 10 and the water set
        // to 50 below, the depth is 40 everywhere, and the spawn cases rely on that number.
        ASSERT_TRUE(m_terrain->Init(1, 5, 100.0f, 1));
        m_terrain->m_bHasWater = true;
        m_terrain->SetWaterLevel(50.0f);
        rendertest::UseProfile(d3d9::ShaderModel3Profile());
        NiD3DShaderFramework::Startup();
        m_renderer = rendertest::Create({});
        ASSERT_TRUE(m_renderer);
        // The ray is the set's first sprite: it draws like any other.
        m_cast.Write("A/environment/lightray.png", graphicdatatest::SmallPng());
        GRAPHICDATA()->m_CastFolders = {m_cast.Folder("A")};
        GRAPHICDATA()->m_TextureQuality.clear();
        ASSERT_TRUE(GRAPHICDATA()->Initialize(false));
        m_repository = std::make_unique<SpriteRepository>();
        const uint16 set = m_repository->AddTextureSet(0, u"BillboardUnlit", 128, 1024, 1024);
        ASSERT_TRUE(m_repository->AddGraphicSprite(set, u"lightray", u"environment"));
        m_repository->BuildSet(set);
        m_batch = std::make_unique<BillboardBatch>(m_repository.get());
        ASSERT_TRUE(m_batch->Create(nullptr));
        // Must be on before the first Update, because the tests judge the drawing by reading the
        // quads back through GetQuads().
        m_batch->NoteQuads(true);
        m_camera = new NiCamera;
        m_camera->Update(0.0f);
        // Spawning draws random numbers, so a fixed seed gives each test the same sequence on
        // every run.
        NiRandom::Seed(1);
    }
    void TearDown() override
    {
        // The batch was built on a raw pointer to the repository, so it has to go first.
        m_batch.reset();
        m_repository.reset();
        // GRAPHICDATA() outlives the fixture. The folders set in SetUp would otherwise still point
        // into this test's cast tree when the next test starts.
        GRAPHICDATA()->Clear();
        GRAPHICDATA()->m_CastFolders.clear();
        m_renderer = nullptr;
        NiD3DShaderFramework::Shutdown();
        TerrainTest::TearDown();
    }
    void Update(float time)
    {
        // Without this the quads of earlier frames would still be in the batch, and the tests that
        // expect exactly one quad would count them too.
        m_batch->Clear();
        m_volumes.Update(m_batch.get(), m_camera, time);
    }
    // One volume at x along the axis the camera looks down.
    DeepSeaVolumes::Volume& Place(float x, float lifetime = 10.0f)
    {
        DeepSeaVolumes::Volume volume;
        volume.m_kPosition = NiPoint3(x, 0.0f, 0.0f);
        volume.m_fLifetime = lifetime;
        volume.m_fWidth = volume.m_fInitialWidth = 10.0f;
        volume.m_fHeight = 30.0f;
        // The returned reference points into the vector, so it holds only until another volume is
        // added or removed. Tests that keep it set m_iMaxCount to 0, which stops Update from
        // spawning.
        m_volumes.m_Volumes.push_back(volume);
        return m_volumes.m_Volumes.back();
    }

    graphicdatatest::CastTree m_cast;
    NiRefPtr<NiDX9Renderer> m_renderer;
    std::unique_ptr<SpriteRepository> m_repository;
    std::unique_ptr<BillboardBatch> m_batch;
    NiRefPtr<NiCamera> m_camera;
    DeepSeaVolumes m_volumes;
};

TEST_F(DeepSeaVolumesTest, SettingsComeFromTheirSetAndAMissingSetFailsTheStart)
{
    // No data has been written yet, so there is no set to read. The members keep their initial
    // values: the maximum lifetime stays 10, whereas a set that merely lacks the key gives 100
    // further down.
    EXPECT_FALSE(m_volumes.Initialize());
    EXPECT_FALSE(m_volumes.m_bEnabled);
    EXPECT_EQ(m_volumes.m_fMaxLifetime, 10.0f) << "the initial value, not the read default";

    WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) + kVolumeTypes);
    WriteData("deepseavolumes.ini", "isenabled = 1\nmaxnumvolumes = 4\nalphafactor = 0.25\n");
    StartData();
    ASSERT_TRUE(m_volumes.Initialize());
    EXPECT_TRUE(m_volumes.m_bEnabled);
    EXPECT_EQ(m_volumes.m_iMaxCount, 4);
    EXPECT_EQ(m_volumes.m_fAlphaFactor, 0.25f);
    // Keys the set lacks take the read defaults.
    EXPECT_EQ(m_volumes.m_fMaxLifetime, 100.0f);
    EXPECT_EQ(m_volumes.m_fMinWidth, 10.0f);
    EXPECT_EQ(m_volumes.m_fHideDistance, 15000.0f);
    EXPECT_EQ(m_volumes.m_fFadeInOut, 0.5f);
}

TEST_F(DeepSeaVolumesTest, SpawnAttemptsAreATenthOfTheMaximumRoundedOnlyWhereTheWaterIsDeep)
{
    // Attempts per frame are the maximum divided by ten and rounded: 10 gives 1, 20 gives 2, and 4
    // gives 0.4, which rounds to none. Three frames therefore yield 3, 6 and 0 volumes. The last
    // case sets the minimum to exactly the depth of 40 and expects nothing, so a cell must be
    // deeper than the minimum, not just equal to it.
    const struct
    {
        int32 maximum;
        bool water;
        float minimumDepth;
        std::size_t afterThreeFrames;
    } cases[] = {{10, true, 1.0f, 3}, {4, true, 1.0f, 0}, {20, true, 1.0f, 6},
                 {10, false, 1.0f, 0}, {10, true, 40.0f, 0}};
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.maximum << " " << c.water << " " << c.minimumDepth);
        m_volumes.ClearVolumes();
        m_volumes.m_iMaxCount = c.maximum;
        m_volumes.m_fMinSpawnDepth = c.minimumDepth;
        m_terrain->m_bHasWater = c.water;
        for (float time : {1.0f, 1.1f, 1.2f})
            Update(time);
        EXPECT_EQ(m_volumes.m_Volumes.size(), c.afterThreeFrames);
        for (const DeepSeaVolumes::Volume& volume : m_volumes.m_Volumes)
        {
            // A ray's height is 0.8 of the water depth at its cell, here 32.
            EXPECT_NEAR(volume.m_fHeight, 0.8f * 40.0f, 1e-4f);
            EXPECT_GE(volume.m_fInitialWidth, m_volumes.m_fMinWidth);
            EXPECT_LE(volume.m_fInitialWidth, m_volumes.m_fMaxWidth);
        }
    }
    // Never more than the maximum at once.
    m_terrain->m_bHasWater = true;
    m_volumes.m_fMinSpawnDepth = 1.0f;
    m_volumes.ClearVolumes();
    m_volumes.m_iMaxCount = 10;
    // Thirty frames at one attempt each would give 30 volumes, so a final count of 10 shows the
    // cap at work.
    for (int frame = 0; frame < 30; ++frame)
        Update(2.0f + 0.01f * static_cast<float>(frame));
    EXPECT_EQ(m_volumes.m_Volumes.size(), 10u);
}

TEST_F(DeepSeaVolumesTest, VolumesFadeInAndOutOverTheirLifeAndWithDistance)
{
    // With a maximum of 0 nothing spawns, so the placed volume is the only one that can produce a
    // quad.
    m_volumes.m_iMaxCount = 0;
    m_volumes.m_fFadeInOut = 0.25f;
    m_volumes.m_fAlphaFactor = 0.5f;
    m_volumes.m_fHideDistance = 1000.0f;
    // With a lifetime of 10, age 1.25 is u = 0.125, half of the fade factor 0.25, so alpha is 0.5
    // * 0.5 = 0.25. Fading out takes the whole rest of the life: age 8.75 leaves 0.125 of the
    // remaining 0.75, a sixth. The distance fade runs over the last fifth of the hide distance, so
    // 900 lies halfway between 800 and 1000 and halves the alpha.
    const struct
    {
        float x;
        float age;
        bool drawn;
        float alpha;
    } cases[] = {
        {100.0f, 2.5f, true, 0.5f},   // u exactly the fade factor: full life fade
        {100.0f, 1.25f, true, 0.25f}, // fading in
        {100.0f, 8.75f, true, 0.5f / 6.0f}, // fading out
        {800.0f, 2.5f, true, 0.5f},   // at 0.8 of the hide distance: no distance fade
        {900.0f, 2.5f, true, 0.25f},
        {1005.0f, 2.5f, false, 0.0f}, // beyond the hide distance: not drawn
        {100.0f, 10.0f, false, 0.0f}, // at its lifetime: gone before it is drawn
    };
    for (const auto& c : cases)
    {
        SCOPED_TRACE(testing::Message() << c.x << " " << c.age);
        m_volumes.ClearVolumes();
        Place(c.x).m_fBirthTime = 20.0f - c.age;
        Update(20.0f);
        const auto& quads = m_batch->GetQuads();
        ASSERT_EQ(quads.size(), c.drawn ? 1u : 0u);
        // Only age removes a volume. The one at 1005 is not drawn but stays in the list.
        EXPECT_EQ(m_volumes.m_Volumes.size(), c.age < 10.0f ? 1u : 0u);
        if (!c.drawn)
            continue;
        EXPECT_NEAR(quads[0].m_kColour.a, c.alpha, 1e-2f) << "the table square root is close, not exact";
        EXPECT_TRUE(quads[0].m_bLightRay);
        EXPECT_EQ(quads[0].m_fHeight, 30.0f);
    }
}

TEST_F(DeepSeaVolumesTest, VolumesDriftByTheTimePassedAndWidenToGrowTimesTheirWidthOverTheirLife)
{
    m_volumes.m_iMaxCount = 0;
    DeepSeaVolumes::Volume& volume = Place(100.0f);
    volume.m_kVelocity = NiPoint3(1.0f, -2.0f, 0.0f);
    volume.m_fGrowFactor = 3.0f;
    volume.m_fBirthTime = 0.0f;
    // Sets the time that later steps are measured from. The next call at 2 then moves the volume
    // by 2 seconds of velocity, and the call at 5 by 3 more.
    Update(0.0f);
    EXPECT_EQ(volume.m_kPosition, NiPoint3(100.0f, 0.0f, 0.0f));
    Update(2.0f);
    Update(2.0f);
    EXPECT_EQ(volume.m_kPosition, NiPoint3(102.0f, -4.0f, 0.0f)) << "the same time twice moves once";
    Update(5.0f);
    EXPECT_EQ(volume.m_kPosition, NiPoint3(105.0f, -10.0f, 0.0f));
    // Age 5 is half of the lifetime of 10, and the width goes from 10 to 3 * 10 = 30, so it stands
    // at 20.
    EXPECT_FLOAT_EQ(volume.m_fWidth, 20.0f);
    ASSERT_EQ(m_batch->GetQuads().size(), 1u);
    EXPECT_FLOAT_EQ(m_batch->GetQuads()[0].m_fWidth, 20.0f);
    EXPECT_EQ(m_batch->GetQuads()[0].m_kPosition, NiPoint3(105.0f, -10.0f, 0.0f));
}

TEST_F(DeepSeaVolumesTest, LargeTerrainsSpawnBeyondTheFirst32768VerticesAndNothingWithoutTheSprite)
{
    // 257 vertices a side: 66049 vertices, under deep water everywhere.
    ASSERT_TRUE(m_terrain->Init(16, 17, 10.0f, 1));
    m_terrain->m_bHasWater = true;
    m_terrain->SetWaterLevel(1000.0f);
    int32 highest = 0;
    for (int i = 0; i < 200; ++i)
    {
        float depth = 0.0f;
        const int32 vertex = m_volumes.PickSpawnCell(depth);
        ASSERT_GE(vertex, 0);
        ASSERT_LT(vertex, 257 * 257);
        highest = std::max(highest, vertex);
    }
    // An index drawn from 15 random bits can't exceed 32767. About half of the vertices lie above
    // that, so among 200 picks at least one is expected there.
    EXPECT_GT(highest, 32767);

    DeepSeaVolumes without;
    // A batch without a repository has no light-ray sprite to offer, so the sprite number stays 0
    // and Update adds no volumes.
    BillboardBatch empty(nullptr);
    without.Update(&empty, m_camera, 1.0f);
    EXPECT_TRUE(without.m_Volumes.empty());
    EXPECT_EQ(without.m_usSprite, 0);
}
} // namespace
} // namespace deepseatest
