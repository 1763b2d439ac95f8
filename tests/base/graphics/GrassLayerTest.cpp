#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <utility>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/AlphaBlendGrassLayer.h"
#include "base/graphics/AnimatedGrassLayer.h"
#include "base/graphics/GroundSurfaceManager.h"
#include "base/graphics/PlantSystemImpl.h"
#include "engine/dx9renderer/RendererTestSupport.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiPixelData.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiSourceTexture.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeDynamicData.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace
{
constexpr const char* kGrassTypes = "decalindex = uchar\ndecaldecaydisable = bool\n";

// The nine "decals" keys with the values of a row; a key left empty is not written.
struct GrassKeys
{
    int density = 8;
    int repeats = 2;
    int height = 60;
    float variation = 20.0f;
    float far = 1500.0f;
    float hide = 2500.0f;
    int textureSize = 128;
    int perNode = 8;
    float snowFade = 0.75f;
};

GameObjectPtr MakeSettings(const GrassKeys& keys, int stopAt = -1)
{
    GameObjectPtr object(GameObject::New(u"decals", u"environment", false));
    int index = 0;
    auto more = [&]() { return stopAt < 0 || index++ < stopAt; };
    if (more())
        object->AddVariable<uint8>("density", static_cast<uint8>(keys.density));
    if (more())
        object->AddVariable<uint32>("repeats", static_cast<uint32>(keys.repeats));
    if (more())
        object->AddVariable<uint32>("height", static_cast<uint32>(keys.height));
    if (more())
        object->AddVariable<float>("variation", keys.variation);
    if (more())
        object->AddVariable<float>("fardistance", keys.far);
    if (more())
        object->AddVariable<float>("hidedistance", keys.hide);
    if (more())
        object->AddVariable<uint32>("texturesize", static_cast<uint32>(keys.textureSize));
    if (more())
        object->AddVariable<uint32>("numcellspergrassnodeside", static_cast<uint32>(keys.perNode));
    if (more())
        object->AddVariable<float>("snowfadegras", keys.snowFade);
    return object;
}

// A grass layer whose abstract operations do nothing: the shared parts on their own.
class BareGrass : public GrassLayer
{
public:
    bool Initialize(uint32) override { return true; }
    void Shutdown() override {}
    bool Prepare() override { return true; }
    bool OnCellsChanged(int32 kind, const CellSet& cells) override
    {
        changes.push_back({kind, cells.size()});
        return true;
    }
    bool Update(NiCamera*, float) override { return true; }
    void Draw(NiCamera*, bool) override {}
    bool SetShadowMapPass(bool) override { return false; }
    std::vector<std::pair<int32, std::size_t>> changes;
};

// A 9 x 9 terrain of 10-unit cells, the surfaces "rock" (no grass) and "gras", and the
// grass fields set as a layer has them after loading: 4 columns, one row per 128 pixels.
class GrassTest : public terraintest::TerrainTest
{
protected:
    void SetUp() override
    {
        TerrainTest::SetUp();
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) + kGrassTypes);
        WriteData("ground/gras.ini", "decalindex = 2\ndecaldecaydisable = 0\n");
        WriteData("ground/rock.ini", "decaldecaydisable = 1\n");
        WriteData("ground/stray.ini", "decalindex = 5\n");
        StartData();
        m_terrain = TERRAINIMPL();
        m_terrain->m_bWaterSimulationRequested = false;
        ASSERT_TRUE(m_terrain->Init(1, 9, 10.0f, 1));
        GROUNDSURFACEMANAGER()->m_SurfaceNames = {u"rock", u"gras"};
        for (SurfaceData& cell : m_terrain->m_kGroundGrid.Surfaces().GetCells())
            cell.m_uShownSurface = 1;
    }
    void TearDown() override
    {
        GROUNDSURFACEMANAGER()->Destroy();
        TerrainTest::TearDown();
    }
    void Prime(GrassLayer& layer)
    {
        ASSERT_TRUE(layer.ReadSettings(MakeSettings({}).Get(), 10.0f, u"high"));
        ASSERT_TRUE(layer.ReadSurfaceSettings());
        ASSERT_TRUE(layer.SetTextureSize(512, 1024));
        NiRandom::Seed(1);
        layer.DrawVariants();
        layer.m_Occupancy.assign(81, 0);
    }
};

TEST(GrassSettings, KeysAreLimitedAfterAllNineAreRead)
{
    struct Row
    {
        const char* what;
        GrassKeys keys;
        const char* quality;
        uint32 density;
        float far;
        float hide;
        uint32 textureSize;
        float variation;
        float inverseSnow;
    };
    GrassKeys tenByThree;
    tenByThree.density = 10;
    tenByThree.repeats = 3;
    GrassKeys twoHundred;
    twoHundred.density = 200;
    twoHundred.repeats = 1;
    GrassKeys negative;
    negative.hide = -8000.0f;
    negative.far = 6000.0f;
    negative.variation = -90.0f;
    GrassKeys zeros;
    zeros.repeats = 0;
    zeros.snowFade = 0.0f;
    zeros.textureSize = 0;
    const Row rows[] = {
        {"density 10 over 3 repeats", tenByThree, "high", 3, 1500.0f, 2500.0f, 128, 20.0f, 1.0f / 0.75f},
        {"density 200 is held at 60", twoHundred, "high", 60, 1500.0f, 2500.0f, 128, 20.0f, 1.0f / 0.75f},
        {"distances by size, held", negative, "low", 4, 5400.0f, 6000.0f, 32, 5.0f, 1.0f / 0.75f},
        {"zeros become ones", zeros, "medium", 8, 1500.0f, 2500.0f, 1, 20.0f, 0.0f},
    };
    for (const Row& row : rows)
    {
        SCOPED_TRACE(row.what);
        BareGrass layer;
        ASSERT_TRUE(layer.ReadSettings(MakeSettings(row.keys).Get(), row.variation == 5.0f ? 10.0f : 100.0f,
                                       WString(row.quality, row.quality + std::char_traits<char>::length(row.quality))));
        EXPECT_EQ(layer.m_ucDensity, row.density);
        EXPECT_EQ(layer.m_fFadeDistance, row.far);
        EXPECT_EQ(layer.m_fHideDistance, row.hide);
        EXPECT_EQ(layer.m_uTextureSize, row.textureSize);
        EXPECT_EQ(layer.m_fVariation, row.variation);
        EXPECT_FLOAT_EQ(layer.m_fInvSnowFade, row.inverseSnow);
        EXPECT_GE(layer.m_uRepeats, 1u);
    }
}

TEST(GrassSettings, AMissingKeyEndsTheReadingAndSkipsTheLimits)
{
    GrassKeys keys;
    keys.density = 200;
    keys.repeats = 1;
    keys.height = 77;
    BareGrass layer;
    // density, repeats and height found; "variation" missing.
    EXPECT_FALSE(layer.ReadSettings(MakeSettings(keys, 3).Get(), 10.0f, u"high"));
    EXPECT_EQ(layer.m_uHeight, 77u);
    EXPECT_EQ(layer.m_ucDensity, 200);
    EXPECT_EQ(layer.m_fVariation, 50.0f);
    EXPECT_FALSE(layer.ReadSettings(nullptr, 10.0f, u"high"));
}

TEST(GrassBudgets, NodeAndBlendedGeometryStayWithinSixteenBitIndices)
{
    struct Row
    {
        uint32 vertices;
        bool built;
    };
    const Row nodes[] = {{AnimatedGrassLayer::NodeVertexBudget(4, 60), true},
                         {AnimatedGrassLayer::NodeVertexBudget(16, 60), true},
                         {AnimatedGrassLayer::NodeVertexBudget(17, 60), false}};
    EXPECT_EQ(nodes[0].vertices, 3840u);
    EXPECT_EQ(nodes[1].vertices, 61440u);
    EXPECT_EQ(nodes[2].vertices, 69360u);
    const Row blended[] = {{AlphaBlendGrassLayer::VertexBudget(50.0f, 2), false},
                           {AlphaBlendGrassLayer::VertexBudget(200.0f, 8), true},
                           {AlphaBlendGrassLayer::VertexBudget(200.0f, 9), false}};
    EXPECT_EQ(blended[0].vertices, 234256u);
    EXPECT_EQ(blended[1].vertices, 61504u);
    EXPECT_EQ(blended[2].vertices, 69192u);
    for (const Row& row : nodes)
        EXPECT_EQ(row.vertices <= GrassLayer::kMaxVertices, row.built) << row.vertices;
    for (const Row& row : blended)
        EXPECT_EQ(row.vertices <= GrassLayer::kMaxVertices, row.built) << row.vertices;
}

TEST(GrassFade, FallsFromTheFadeStartToTheHideDistance)
{
    struct Row
    {
        float distance, start, hide, fade;
    };
    const Row rows[] = {{100.0f, 1000.0f, 2000.0f, 1.0f},
                        {1500.0f, 1000.0f, 2000.0f, 0.5f},
                        {2000.0f, 1000.0f, 2000.0f, 0.0f},
                        // No fade band: whole up to the end instead of a division by zero.
                        {1500.0f, 1000.0f, 1000.0f, 1.0f},
                        {1000.0f, 1000.0f, 1000.0f, 1.0f}};
    for (const Row& row : rows)
    {
        const float fade = GrassLayer::Fade(row.distance, row.start, row.hide);
        EXPECT_TRUE(std::isfinite(fade));
        EXPECT_FLOAT_EQ(fade, row.fade) << row.distance << " " << row.start << " " << row.hide;
    }
}

// The plant system starts before any location: a terrain created or loaded later gets shown
// plants a renderer of its own size; hidden plants and an unstarted system get none.
TEST_F(GrassTest, ANewTerrainGivesShownPlantsARendererOfItsSize)
{
    PlantSystemImpl* plants = PLANTSYSTEM();
    EXPECT_TRUE(plants->ResetTerrain()) << "not started: nothing to do";
    EXPECT_FALSE(plants->m_pRenderer);
    plants->m_bShowPlants = true;
    ASSERT_TRUE(plants->Initialize());
    ASSERT_TRUE(plants->m_pRenderer);
    EXPECT_EQ(plants->m_pRenderer->m_uCells, 81u);
    ASSERT_TRUE(m_terrain->Init(1, 17, 10.0f, 1));
    EXPECT_TRUE(plants->ResetTerrain());
    ASSERT_TRUE(plants->m_pRenderer);
    EXPECT_EQ(plants->m_pRenderer->m_uCells, 289u);
    plants->SetShowPlants(false);
    EXPECT_TRUE(plants->ResetTerrain());
    EXPECT_FALSE(plants->m_pRenderer);
    plants->Destroy();
}

// The start-up's plants wait for a location: the first terrain or the first use makes their
// renderer, and hiding them first leaves none to make.
TEST_F(GrassTest, PlantsShownLaterGetTheirRendererFromTheFirstTerrainOrUse)
{
    PlantSystemImpl* plants = PLANTSYSTEM();
    plants->m_bShowPlants = false;
    ASSERT_TRUE(plants->Initialize());
    plants->ShowPlantsLater(true);
    EXPECT_TRUE(plants->m_bShowPlants);
    EXPECT_FALSE(plants->m_pRenderer);
    ASSERT_TRUE(m_terrain->Init(1, 17, 10.0f, 1));
    EXPECT_TRUE(plants->ResetTerrain());
    ASSERT_TRUE(plants->m_pRenderer);
    EXPECT_EQ(plants->m_pRenderer->m_uCells, 289u);

    const struct
    {
        const char* use;
        void (*run)(PlantSystemImpl&);
    } uses[] = {
        {"draw", [](PlantSystemImpl& p) { p.DrawPlants(nullptr, false); }},
        {"add", [](PlantSystemImpl& p) { p.AddObject(7); }},
        {"remove", [](PlantSystemImpl& p) { p.RemoveObject(7); }},
        {"cells", [](PlantSystemImpl& p) { p.UpdateCells(0, CellSet()); }},
        {"depth pass", [](PlantSystemImpl& p) { p.SetDepthMapMode(true); }},
    };
    for (const auto& use : uses)
    {
        plants->ShowPlantsLater(true);
        EXPECT_FALSE(plants->m_pRenderer) << use.use;
        use.run(*plants);
        ASSERT_TRUE(plants->m_pRenderer) << use.use;
        EXPECT_EQ(plants->m_pRenderer->m_uCells, 289u) << use.use;
    }
    EXPECT_TRUE(plants->m_pRenderer->m_bDepthMap);

    plants->ShowPlantsLater(true);
    plants->SetShowPlants(false);
    plants->DrawPlants(nullptr, false);
    EXPECT_FALSE(plants->m_pRenderer) << "hidden before their first use";
    plants->Destroy();
}

TEST_F(GrassTest, SurfaceRowsComeFromTheirOwnObjectsOnly)
{
    BareGrass layer;
    ASSERT_TRUE(layer.ReadSurfaceSettings());
    // "stray" names no surface: it must not give surface 0 its row.
    EXPECT_EQ(layer.m_DecalRow, (STDvector<int32>{-1, 2}));
    EXPECT_EQ(layer.m_DecaySwitch, (STDvector<bool>{false, true}));
    int32 row = 0;
    EXPECT_TRUE(layer.CellGrows(Index(3, 3), row));
    EXPECT_EQ(row, 2);
    Surface(3, 3).m_uShownSurface = 0;
    EXPECT_FALSE(layer.CellGrows(Index(3, 3), row));
}

TEST_F(GrassTest, SnowAndWearShrinkTheGrass)
{
    BareGrass layer;
    Prime(layer);
    int32 row = 0;
    Surface(2, 2).m_fSnow = 0.75f;
    EXPECT_FALSE(layer.CellGrows(Index(2, 2), row));
    Surface(2, 2).m_fSnow = 0.375f;
    EXPECT_TRUE(layer.CellGrows(Index(2, 2), row));
    EXPECT_FLOAT_EQ(layer.HeightScale(Index(2, 2), row), 0.5f);
    Surface(2, 2).m_fDecay = 0.5f;
    EXPECT_FLOAT_EQ(layer.HeightScale(Index(2, 2), row), 0.25f);
    layer.m_DecaySwitch[1] = false;
    EXPECT_FLOAT_EQ(layer.HeightScale(Index(2, 2), row), 1.0f);
}

TEST_F(GrassTest, AHidingObjectClearsItsFootprintUntilRemoved)
{
    BareGrass layer;
    Prime(layer);
    GameObjectPtr shed(GameObject::New(u"shed", u"building", false));
    shed->SetId(7);
    shed->AddVariable<NiPoint3>("translation", NiPoint3(40.0f, 40.0f, 0.0f));
    shed->AddVariable<NiPoint3>("dimension", NiPoint3(5.0f, 5.0f, 5.0f));
    shed->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
    shed->AddVariable<bool>("obstacle", true);
    shed->AddVariable<bool>("hidegrass", true);
    shed->AddVariable<bool>("groundfixed", false);
    m_terrain->m_kBrush.m_fMinExtent = 1.0f;
    int32 row = 0;
    layer.OnObjectAdded(shed.Get());
    EXPECT_TRUE(layer.CellGrows(Index(4, 4), row)) << "not fixed to the ground";
    shed->GetVariable<bool>(GROUNDFIXED) = true;
    layer.OnObjectAdded(shed.Get());
    EXPECT_FALSE(layer.CellGrows(Index(4, 4), row));
    EXPECT_TRUE(layer.CellGrows(Index(0, 0), row));
    // Moved before removal: the cells it covered come back, not those it stands on now.
    shed->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(10.0f, 10.0f, 0.0f);
    layer.OnObjectRemoved(7);
    EXPECT_TRUE(layer.CellGrows(Index(4, 4), row));
    for (const int32 count : layer.m_Occupancy)
        EXPECT_EQ(count, 0);
    ASSERT_EQ(layer.changes.size(), 2u);
    EXPECT_EQ(layer.changes[0].first, 0);
    EXPECT_GT(layer.changes[0].second, 0u);
}

// The first quads of seed 1 at vertex (4, 4): the draws' order, the offsets, the half widths
// of at least 25 and the texture cells are all in these numbers.
TEST_F(GrassTest, SeededDecalsMatchTheirTable)
{
    AnimatedGrassLayer layer;
    Prime(layer);
    NiRandom::Seed(1);
    struct Expected
    {
        float ax, ay, bx, by;
        uint8 column, phase, height, repeats;
    };
    const Expected table[] = {
#include "tests/base/graphics/golden/grass_seed1.inc"
    };
    const float ground = GrassGroundHeight(40.0f, 40.0f) - GrassLayer::kSink;
    for (const Expected& e : table)
    {
        const GrassDecal decal = layer.MakeDecal(Index(4, 4), 40.0f, 40.0f, true);
        EXPECT_NEAR(decal.m_fAX, e.ax, 1e-3f);
        EXPECT_NEAR(decal.m_fAY, e.ay, 1e-3f);
        EXPECT_NEAR(decal.m_fBX, e.bx, 1e-3f);
        EXPECT_NEAR(decal.m_fBY, e.by, 1e-3f);
        EXPECT_EQ(decal.m_ucColumn, e.column);
        EXPECT_EQ(decal.m_ucPhase, e.phase);
        EXPECT_EQ(decal.m_ucHeight, e.height);
        EXPECT_EQ(decal.m_ucRepeats, e.repeats);
        EXPECT_FLOAT_EQ(decal.m_fAHeight, ground);
        const float span = std::hypot(decal.m_fBX - decal.m_fAX, decal.m_fBY - decal.m_fAY);
        EXPECT_GE(span, 50.0f - 1e-3f);
        const float sway = std::hypot(decal.m_fSwayX, decal.m_fSwayY);
        EXPECT_NEAR(sway, layer.m_afHeight[decal.m_ucHeight] * 0.1f, 1e-3f);
    }
}

// Bit for bit: a float that differs in its last place is a different quad.
void ExpectSameDecal(const GrassDecal& got, const GrassDecal& want, std::size_t index)
{
    const float gotFloats[] = {got.m_fAX, got.m_fAY, got.m_fAHeight, got.m_fBX,
                               got.m_fBY, got.m_fBHeight, got.m_fSwayX, got.m_fSwayY};
    const float wantFloats[] = {want.m_fAX, want.m_fAY, want.m_fAHeight, want.m_fBX,
                                want.m_fBY, want.m_fBHeight, want.m_fSwayX, want.m_fSwayY};
    for (std::size_t f = 0; f < std::size(gotFloats); ++f)
        EXPECT_EQ(std::bit_cast<uint32>(gotFloats[f]), std::bit_cast<uint32>(wantFloats[f])) << index << ", " << f;
    EXPECT_EQ(got.m_iCell, want.m_iCell) << index;
    EXPECT_EQ(got.m_ucColumn, want.m_ucColumn) << index;
    EXPECT_EQ(got.m_ucPhase, want.m_ucPhase) << index;
    EXPECT_EQ(got.m_ucHeight, want.m_ucHeight) << index;
    EXPECT_EQ(got.m_ucRepeats, want.m_ucRepeats) << index;
}

// The nodes' quads, made in batches per vertex, are those of one MakeDecal a quad from the same
// seed on a hilly ground, in the same order, and leave the shared random source where those
// draws leave it; so are the batches of the blended layer, which draw one less a quad.
TEST_F(GrassTest, BatchedDecalsAreTheSingleDecalsOfTheSameDraws)
{
    CellSet all;
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
        {
            SetHeight(x, y, 5.0f * static_cast<float>((x * 7 + y * 3) % 5) + 0.25f * static_cast<float>(x * y));
            all.insert(Index(x, y));
        }
    m_terrain->InvalidateHeightCache(all);
    AnimatedGrassLayer layer;
    Prime(layer);
    layer.m_uCellsPerNodeSide = 4;
    NiRandom::Seed(7);
    layer.MakeNodes(9, 10.0f, false);
    const int32 after = NiRandom::Next();
    NiRandom::Seed(7);
    std::size_t index = 0;
    float lowest = 1e9f, highest = -1e9f;
    for (const auto& node : layer.m_Nodes)
        for (const GrassDecal& decal : node->m_Decals)
        {
            const float px = static_cast<float>(decal.m_iCell % 9) * 10.0f;
            const float py = static_cast<float>(decal.m_iCell / 9) * 10.0f;
            ExpectSameDecal(decal, layer.MakeDecal(decal.m_iCell, px, py, true), index++);
            lowest = std::min(lowest, decal.m_fAHeight);
            highest = std::max(highest, decal.m_fAHeight);
        }
    EXPECT_EQ(index, 81u * layer.m_ucDensity);
    EXPECT_GT(highest - lowest, 10.0f) << "the ground should be hilly";
    EXPECT_EQ(NiRandom::Next(), after);

    NiRandom::Seed(11);
    STDvector<GrassDecal> batch;
    layer.MakeDecals(Index(3, 5), 30.0f, 50.0f, false, 5, batch);
    layer.MakeDecals(Index(6, 2), 60.0f, 20.0f, false, 3, batch);
    const int32 batchAfter = NiRandom::Next();
    NiRandom::Seed(11);
    ASSERT_EQ(batch.size(), 8u);
    for (std::size_t i = 0; i < batch.size(); ++i)
    {
        const bool first = i < 5;
        const GrassDecal want = layer.MakeDecal(first ? Index(3, 5) : Index(6, 2), first ? 30.0f : 60.0f,
                                                first ? 50.0f : 20.0f, false);
        ExpectSameDecal(batch[i], want, i);
    }
    EXPECT_EQ(NiRandom::Next(), batchAfter);
}

TEST_F(GrassTest, ANodeRebuildWritesTheQuadsOfGrowingCells)
{
    AnimatedGrassLayer layer;
    Prime(layer);
    layer.m_uCellsPerNodeSide = 4;
    layer.MakeNodes(9, 10.0f, true);
    // 9 vertices a side in nodes of 4: 3 x 3 nodes, the last row and column one vertex wide.
    ASSERT_EQ(layer.m_Nodes.size(), 9u);
    GrassNode& node = *layer.m_Nodes[0];
    ASSERT_EQ(node.m_Decals.size(), 16u * 4u);
    EXPECT_EQ(layer.m_Nodes[8]->m_Decals.size(), 4u);
    EXPECT_FLOAT_EQ(node.m_fX, 20.0f);
    EXPECT_FLOAT_EQ(node.m_fRadius, 20.0f * std::sqrt(2.0f));

    EXPECT_EQ(layer.RebuildNode(node, 1.0f), 64u);
    auto* data = static_cast<NiTriShapeDynamicData*>(node.m_spGeometry->GetModelData());
    EXPECT_EQ(data->GetActiveVertexCount(), 256);
    EXPECT_EQ(data->GetActiveTriangleCount(), 128);
    const GrassDecal& first = node.m_Decals[0];
    const NiPoint3* points = data->GetVertices();
    EXPECT_FLOAT_EQ(points[3].z - points[0].z, layer.m_afHeight[first.m_ucHeight]);
    EXPECT_FLOAT_EQ(data->GetNormals()[0].z, 0.0f);
    EXPECT_FLOAT_EQ(data->GetNormals()[2].z, static_cast<float>(first.m_ucPhase + 1) * 0.125f);
    // Row 2 of a 1024-pixel-high texture of 128-pixel cells.
    EXPECT_FLOAT_EQ(data->GetTextures()[0].v, 2.0f * 0.125f + 0.125f - 0.01f);
    EXPECT_FLOAT_EQ(data->GetTextures()[3].v, 2.0f * 0.125f + 0.01f);

    // Half faded: half height. A cell under an object, or of a surface without a row: none.
    // The renderer packs a node again when a rebuild marks it, not on every draw.
    EXPECT_NE(data->GetConsistency(), NiGeometryData::VOLATILE);
    data->ClearChangeMarks();
    layer.RebuildNode(node, 0.5f);
    EXPECT_EQ(data->GetDirtyFlags() & NiGeometryData::DIRTY_MASK, 0x2fu);
    EXPECT_FLOAT_EQ(points[3].z - points[0].z, layer.m_afHeight[first.m_ucHeight] * 0.5f);
    layer.m_Occupancy[static_cast<std::size_t>(first.m_iCell)] = 1;
    EXPECT_EQ(layer.RebuildNode(node, 1.0f), 60u);
    for (SurfaceData& cell : m_terrain->m_kGroundGrid.Surfaces().GetCells())
        cell.m_uShownSurface = 0;
    EXPECT_EQ(layer.RebuildNode(node, 1.0f), 0u);
    EXPECT_EQ(data->GetActiveVertexCount(), 0);
}

// Node grass draws its visible nodes nearest first, so that the early depth test drops
// what lies behind nearer grass; nodes behind the camera are not drawn.
TEST_F(GrassTest, VisibleNodesDrawNearestFirst)
{
    AnimatedGrassLayer layer;
    Prime(layer);
    layer.m_uCellsPerNodeSide = 4;
    layer.MakeNodes(9, 10.0f, true);
    NiRefPtr<NiCamera> camera = new NiCamera;
    camera->SetTranslate(NiPoint3(70.0f, 55.0f, 30.0f));
    camera->Update(0.0f);
    ASSERT_TRUE(layer.Update(camera, 0.0f));
    layer.Draw(camera, false);
    ASSERT_GE(layer.m_DrawOrder.size(), 2u);
    std::size_t visible = 0;
    for (const auto& node : layer.m_Nodes)
        visible += node->m_bVisible ? 1 : 0;
    EXPECT_EQ(layer.m_DrawOrder.size(), visible);
    EXPECT_LT(visible, layer.m_Nodes.size());
    for (std::size_t i = 1; i < layer.m_DrawOrder.size(); ++i)
        EXPECT_LE(layer.m_DrawOrder[i - 1]->m_fDistance, layer.m_DrawOrder[i]->m_fDistance) << i;
}

// A quad ends where its part of the decal texture does: a top with no texel seen (but for a
// margin that filtering reaches) is cut off, the picture and the sway coming down with it,
// so what the alpha test lets through stands where it stood. Pixels of another layout keep
// the whole quad.
TEST_F(GrassTest, ANodeQuadEndsWhereItsPictureDoes)
{
    AnimatedGrassLayer layer;
    Prime(layer);
    layer.m_uCellsPerNodeSide = 4;
    layer.MakeNodes(9, 10.0f, true);
    GrassNode& node = *layer.m_Nodes[0];
    ASSERT_EQ(layer.RebuildNode(node, 1.0f), 64u);
    auto* data = static_cast<NiTriShapeDynamicData*>(node.m_spGeometry->GetModelData());
    const NiPoint3* points = data->GetVertices();
    const NiFloatPair* uv = data->GetTextures();
    const NiPoint3* normals = data->GetNormals();
    const float wholeHeight = points[3].z - points[0].z;
    const NiFloatPair wholeTop = uv[3];

    // 4 columns of 128 pixels, 8 rows; the grass's row 2 seen from 64 pixels below its top,
    // so 60 of its 128 are cut (a margin of 4 kept).
    NiRefPtr<NiPixelData> pixels = new NiPixelData(512, 1024, NiPixelLayout::Rgba8888, 1);
    std::fill_n(pixels->GetPixels(), pixels->GetTotalSize(), std::uint8_t(0));
    for (uint32 y = 2 * 128 + 64; y < 3 * 128; ++y)
        for (uint32 x = 0; x < 512; ++x)
            pixels->GetPixels()[(y * 512 + x) * 4 + 3] = 200;
    layer.MeasureKeptHeights(pixels);
    const float kept = 68.0f / 128.0f;
    ASSERT_EQ(layer.RebuildNode(node, 1.0f), 64u);
    for (uint32 q = 0; q < 64; ++q)
    {
        const GrassDecal& decal = node.m_Decals[q];
        EXPECT_FLOAT_EQ(layer.KeptHeight(decal, 2), kept);
        EXPECT_FLOAT_EQ(points[4 * q + 3].z - points[4 * q].z,
                        layer.m_afHeight[decal.m_ucHeight] * layer.HeightScale(decal.m_iCell, 2) * kept);
        EXPECT_FLOAT_EQ(normals[4 * q].x, decal.m_fSwayX);
        EXPECT_FLOAT_EQ(normals[4 * q + 2].x, decal.m_fSwayX * kept);
        EXPECT_FLOAT_EQ(normals[4 * q + 3].y, decal.m_fSwayY * kept);
    }
    EXPECT_FLOAT_EQ(points[3].z - points[0].z, wholeHeight * kept);
    EXPECT_FLOAT_EQ(uv[3].u, wholeTop.u);
    EXPECT_FLOAT_EQ(uv[3].v, uv[0].v + (wholeTop.v - uv[0].v) * kept);
    // An empty row keeps its margin only; a row seen from its top keeps it all.
    EXPECT_FLOAT_EQ(layer.KeptHeight(node.m_Decals[0], 1), 4.0f / 128.0f);
    pixels->GetPixels()[(2 * 128 * 512) * 4 + 3] = 1;
    layer.MeasureKeptHeights(pixels);
    const bool touchesFirstColumn = std::any_of(node.m_Decals.begin(), node.m_Decals.end(),
                                                [&](const GrassDecal& d) { return layer.KeptHeight(d, 2) == 1.0f; });
    EXPECT_TRUE(touchesFirstColumn);

    NiRefPtr<NiPixelData> plain = new NiPixelData(512, 1024, NiPixelLayout::Rgb888, 1);
    layer.MeasureKeptHeights(plain);
    layer.RebuildNode(node, 1.0f);
    EXPECT_FLOAT_EQ(points[3].z - points[0].z, wholeHeight);
    EXPECT_FLOAT_EQ(uv[3].v, wholeTop.v);
}

// Far grass thins: past a third of the fade start a node draws a share of its quads that
// falls with the distance, in eighths; the kept quads are spread over the node, and a smaller
// share keeps a part of a larger one's quads, so nothing flickers in and out.
TEST_F(GrassTest, FarNodesDrawAShareOfTheirQuadsThatFallsWithTheDistance)
{
    const struct
    {
        float distance, fadeStart, share;
    } rows[] = {{100.0f, 1500.0f, 1.0f},  {500.0f, 1500.0f, 1.0f},   {750.0f, 1500.0f, 0.75f},
                {1000.0f, 1500.0f, 0.5f}, {5000.0f, 1500.0f, 0.125f}, {800.0f, 0.0f, 1.0f}};
    for (const auto& row : rows)
        EXPECT_FLOAT_EQ(AnimatedGrassLayer::ThinnedShare(row.distance, row.fadeStart), row.share)
            << row.distance << " " << row.fadeStart;

    AnimatedGrassLayer layer;
    Prime(layer);
    layer.m_uCellsPerNodeSide = 4;
    layer.MakeNodes(9, 10.0f, true);
    GrassNode& node = *layer.m_Nodes[0];
    ASSERT_EQ(node.m_Decals.size(), 64u);
    auto* data = static_cast<NiTriShapeDynamicData*>(node.m_spGeometry->GetModelData());
    // The kept quads' feet, to compare the sets of two shares.
    const auto feet = [&](float share) {
        node.m_fShare = share;
        const uint32 quads = layer.RebuildNode(node, 1.0f);
        EXPECT_EQ(data->GetActiveVertexCount(), 4 * quads);
        std::vector<std::pair<float, float>> kept;
        for (uint32 q = 0; q < quads; ++q)
            kept.emplace_back(data->GetVertices()[4 * q].x, data->GetVertices()[4 * q].y);
        return kept;
    };
    const auto all = feet(1.0f);
    const auto half = feet(0.5f);
    const auto eighth = feet(0.125f);
    EXPECT_EQ(all.size(), 64u);
    EXPECT_NEAR(double(half.size()), 32.0, 2.0);
    EXPECT_NEAR(double(eighth.size()), 8.0, 1.0);
    for (const auto& foot : eighth)
        EXPECT_NE(std::find(half.begin(), half.end(), foot), half.end());
    // Spread: each half of the node's quads keeps about half of the half share.
    const auto firstHalf = std::count_if(half.begin(), half.end(), [&](const std::pair<float, float>& foot) {
        return std::find(all.begin(), all.begin() + 32, foot) != all.begin() + 32;
    });
    EXPECT_NEAR(double(firstHalf), 16.0, 2.0);
}

// Preparing the nodes for a renderer precaches them as changing geometry, which the renderer
// would repack at every draw; node grass changes only when a rebuild marks it.
TEST_F(GrassTest, PreparedNodeGrassIsRepackedOnlyWhenARebuildMarksIt)
{
    rendertest::UseProfile(d3d9::ShaderModel3Profile());
    NiRefPtr<NiDX9Renderer> renderer = rendertest::Create({});
    ASSERT_TRUE(renderer);
    AnimatedGrassLayer layer;
    Prime(layer);
    layer.m_uCellsPerNodeSide = 4;
    layer.MakeNodes(9, 10.0f, true);
    ASSERT_TRUE(layer.Prepare());
    for (const std::unique_ptr<GrassNode>& node : layer.m_Nodes)
        EXPECT_EQ(node->m_spGeometry->GetModelData()->GetConsistency(), NiGeometryData::MUTABLE);
    layer.Shutdown();
}

TEST_F(GrassTest, BlendedGrassListsOnlyCellsAheadAndHidesChangedFarQuads)
{
    AlphaBlendGrassLayer layer;
    Prime(layer);
    layer.m_Cells.resize(81);
    for (int32 cell = 0; cell < 81; ++cell)
        for (uint32 q = 0; q < layer.m_ucDensity; ++q)
        {
            layer.m_Cells[static_cast<std::size_t>(cell)].m_Decals.push_back(static_cast<int32>(layer.m_Decals.size()));
            layer.m_Decals.push_back(layer.MakeDecal(cell, static_cast<float>(cell % 9) * 10.0f,
                                                     static_cast<float>(cell / 9) * 10.0f, false));
        }
    for (AlphaBlendGrassLayer::Cell& cell : layer.m_Cells)
        cell.m_bChanged = false;
    // Looking along +x from the middle: fade start 40 (near band 10, middle band 20), hide 200.
    const NiPoint3 eye(40.0f, 40.0f, 0.0f);
    STDvector<AlphaBlendGrassLayer::DrawRecord> records;
    layer.m_Cells[static_cast<std::size_t>(Index(8, 4))].m_bChanged = true;
    ASSERT_TRUE(layer.CollectRecords(eye, NiPoint3(1.0f, 0.0f, 0.0f), 40.0f, 200.0f, records));
    std::size_t far = 0;
    std::size_t changed = 0;
    std::size_t hidden = 0;
    for (const AlphaBlendGrassLayer::DrawRecord& record : records)
    {
        EXPECT_GT(record.m_iCell % 9, 4) << "behind or beside the camera";
        if (record.m_iCell == Index(8, 4))
        {
            ++changed;
            hidden += record.m_fAlpha == 0.0f ? 1 : 0;
            EXPECT_TRUE(record.m_bChanged);
        }
        else if (record.m_iCell == Index(7, 4))
        {
            ++far;
            EXPECT_EQ(record.m_fAlpha, 1.0f);
        }
    }
    // A changed far cell keeps its full budget, its second half written invisible so that
    // their heights are refreshed; an unchanged far cell draws half its quads.
    EXPECT_EQ(changed, layer.m_ucDensity);
    EXPECT_EQ(hidden, layer.m_ucDensity / 2u);
    EXPECT_EQ(far, layer.m_ucDensity / 2u);
    EXPECT_FALSE(layer.m_Cells[static_cast<std::size_t>(Index(8, 4))].m_bChanged);
    records.clear();
    EXPECT_FALSE(layer.CollectRecords(NiPoint3(80.0f, 40.0f, 0.0f), NiPoint3(1.0f, 0.0f, 0.0f), 40.0f, 200.0f,
                                      records));
}
} // namespace
