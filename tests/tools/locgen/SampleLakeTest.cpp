#include <gtest/gtest.h>

#include <cmath>
#include <sstream>
#include <string>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/graphics/AnimatedGrassLayer.h"
#include "base/graphics/GraphicsTerrainHost.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/DataImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "game/objects/AppGameObject.h"
#include "game/terrain/AppTerrain.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tools/locgen/LocationGround.h"

namespace
{
// The generated decal picture, "environment"/"decals": 512 x 128.
constexpr uint32 kDecalWidth = 512;
constexpr uint32 kDecalHeight = 128;

// The sample locations' ground as locgen paints it, with its water, over the sample data's
// ground surfaces, "decals" settings and ground simulation, read from the source tree.
class SampleLake : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        StartSampleData();
        ObjectHostDouble::Shared().newObject = &AppGameObject::AddStandardVariables;
        GroundSurfaceManager* surfaces = GROUNDSURFACEMANAGER();
        ASSERT_TRUE(surfaces->ReadSettings());
        TerrainHost::Install(&m_terrainHost);
        TerrainImpl& terrain = *TERRAINIMPL();
        terrain.m_bWaterSimulationRequested = false;
        terrain.m_bHasWater = true;
        ASSERT_TRUE(terrain.Init(locgen::kTiles, locgen::kTileVertices, locgen::kCellSize, 1));
        std::string error;
        ASSERT_TRUE(locgen::PaintGround(locgen::kSampleGround, terrain, error)) << error;
        terrain.SetWaterLevel(locgen::kWaterLevel);
        ASSERT_TRUE(TERRAIN()->Initialize(true));
        AIWEATHERSYSTEM()->m_fCurrentTemperature = 10.0f;
    }
    void TearDown() override
    {
        TerrainHost::Install(nullptr);
        SingletonRegistry::DestroyAll();
        DataTreeTest::TearDown();
    }

    // The ground simulation's wetness over every cell: under water it climbs, and soluble
    // ground takes its wet stages.
    static void Flood(float f)
    {
        STDvector<int32> all(TERRAINIMPL()->m_kGroundGrid.Surfaces().GetCells().size());
        for (std::size_t cell = 0; cell < all.size(); ++cell)
            all[cell] = static_cast<int32>(cell);
        TERRAIN()->Irrigate(all, f);
    }

    // The node grass of the sample's settings grown with a seed: the quads written, and
    // where one stands on ground under the water, the first of them.
    static uint32 GrowGrass(uint32 seed, uint32& inWater, std::string& first)
    {
        AnimatedGrassLayer grass;
        GameObjectPtr settings;
        DATA()->GetEntryParameters(settings, DataEntryName(u"decals"), DataFolderName(u"environment"));
        const int32 side = TERRAINIMPL()->GetSize();
        EXPECT_TRUE(grass.ReadSettings(settings.Get(), locgen::kCellSize, u"high"));
        EXPECT_TRUE(grass.ReadSurfaceSettings());
        EXPECT_TRUE(grass.SetTextureSize(kDecalWidth, kDecalHeight));
        NiRandom::Seed(seed);
        grass.DrawVariants();
        grass.m_Occupancy.assign(static_cast<std::size_t>(side * side), 0);
        grass.MakeNodes(side, locgen::kCellSize, true);
        uint32 written = 0;
        inWater = 0;
        for (const std::unique_ptr<GrassNode>& node : grass.m_Nodes)
        {
            const uint32 quads = grass.RebuildNode(*node, 1.0f);
            const NiPoint3* points = node->m_spGeometry->GetModelData()->GetVertices();
            for (uint32 q = 0; q < quads; ++q)
                if (FootInWater(points[4 * q], points[4 * q + 1]) && inWater++ == 0)
                {
                    std::ostringstream where;
                    where << "seed " << seed << ": a quad from (" << points[4 * q].x << ", " << points[4 * q].y
                          << ") to (" << points[4 * q + 1].x << ", " << points[4 * q + 1].y << ")";
                    first = where.str();
                }
            written += quads;
        }
        return written;
    }

    // Whether the line along which a quad's blades stand crosses ground under the water,
    // looked at every unit along it.
    static bool FootInWater(const NiPoint3& a, const NiPoint3& b)
    {
        const float length = std::hypot(b.x - a.x, b.y - a.y);
        const int32 steps = static_cast<int32>(std::ceil(length));
        for (int32 k = 0; k <= steps; ++k)
        {
            const float t = steps == 0 ? 0.0f : static_cast<float>(k) / static_cast<float>(steps);
            if (GrassGroundHeight(a.x + t * (b.x - a.x), a.y + t * (b.y - a.y)) < locgen::kWaterLevel)
                return true;
        }
        return false;
    }

    GraphicsTerrainHost m_terrainHost;
};

// No blade stands in the lake: the lawn lies farther from the water than a quad reaches,
// and the lake bed grows none, neither as the sand it is painted nor as the wet stages the
// ground simulation turns it into under water (mud on the way, then wet mud).
TEST_F(SampleLake, NoBladeStandsWhereTheGroundLiesUnderWater)
{
    const struct
    {
        const char* stage;
        float flood; // the simulation's step, 0 for none
    } stages[] = {{"as painted", 0.0f}, {"flooded to mud", 0.7f}, {"flooded to wet mud", 1.0f}};
    const TerrainImpl& terrain = *TERRAINIMPL();
    const int32 side = terrain.GetSize();
    const int32 centre = static_cast<int32>(locgen::kLakeCentre[0] / locgen::kCellSize) +
                         static_cast<int32>(locgen::kLakeCentre[1] / locgen::kCellSize) * side;
    const WString* names = GROUNDSURFACEMANAGER()->m_SurfaceNames.data();
    for (const auto& stage : stages)
    {
        SCOPED_TRACE(stage.stage);
        if (stage.flood > 0.0f)
            Flood(stage.flood);
        EXPECT_FALSE(terrain.IsCellDry(centre));
        const WString bed = names[terrain.m_kGroundGrid.Surfaces().GetCells()[static_cast<std::size_t>(centre)].m_uShownSurface];
        for (uint32 seed = 1; seed <= 3; ++seed)
        {
            uint32 inWater = 0;
            std::string first;
            EXPECT_GT(GrowGrass(seed, inWater, first), 0u) << "the lawn grows grass";
            EXPECT_EQ(inWater, 0u) << "the lake bed shows " << ToNarrow(bed) << "; " << first;
        }
    }
}

// The world maps' ground grows no blade anywhere: the desk round the board lies low over it,
// and blades rose through the desk.
TEST_F(SampleLake, TheWorldMapsGroundGrowsNoGrass)
{
    std::string error;
    ASSERT_TRUE(locgen::PaintGround(locgen::kFlatGround, *TERRAINIMPL(), error)) << error;
    uint32 inWater = 0;
    std::string first;
    EXPECT_EQ(GrowGrass(1, inWater, first), 0u);
}
} // namespace
