#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/terrain/GroundGrid.h"
#include "base/terrain/GroundTileMarker.h"
#include "tests/base/terrain/TerrainTestSupport.h"

using terraintest::FakeSurfaceRoles;

namespace
{
class RecordingMarker : public IGroundTileMarker
{
public:
    void MarkTiles(TilePart part, const CellSet& cells) override
    {
        m_parts.push_back(part);
        m_cells = cells;
    }
    std::vector<TilePart> m_parts;
    CellSet m_cells;
};

// A ground grid of n x n vertices at height 0 with the fake roles installed.
class GroundTest : public testing::Test
{
protected:
    void Make(int n, float height = 0.0f)
    {
        m_ground.Init(n, height, false);
        m_ground.SetTileMarker(&m_marker);
    }
    float& Height(int x, int y) { return m_ground.Heights().GetCells()[x + y * m_ground.m_iSize]; }
    SurfaceData& Surface(int x, int y) { return m_ground.Surfaces().GetCells()[x + y * m_ground.m_iSize]; }
    NiPoint3& Normal(int x, int y) { return m_ground.Normals().GetCells()[x + y * m_ground.m_iSize]; }
    int Index(int x, int y) const { return x + y * m_ground.m_iSize; }

    FakeSurfaceRoles m_roles;
    RecordingMarker m_marker;
    GroundGrid m_ground;
};
} // namespace

TEST_F(GroundTest, FlatGroundFacesUpAndSetsTheRange)
{
    Make(4, 0.1f);
    for (const NiPoint3& normal : m_ground.Normals().GetCells())
        EXPECT_EQ(normal, NiPoint3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_ground.m_fHighest, 0.1f);
    EXPECT_EQ(m_ground.m_fLowest, 0.1f);
    EXPECT_EQ(Surface(2, 3).m_uBaseSurface, 15u);
    EXPECT_EQ(Surface(2, 3).m_uShownSurface, 15u);

    // The highest height starts at 0, not below.
    Make(4, -0.1f);
    EXPECT_EQ(m_ground.m_fLowest, -0.1f);
    EXPECT_EQ(m_ground.m_fHighest, 0.0f);

    // A change only widens the range.
    Height(1, 1) = 0.5f;
    Height(2, 2) = -0.05f;
    m_ground.ExtendHeightRange({Index(1, 1), Index(2, 2), -1, 99});
    EXPECT_EQ(m_ground.m_fHighest, 0.5f);
    EXPECT_EQ(m_ground.m_fLowest, -0.1f);

    // One vertex faces up.
    Make(1);
    EXPECT_EQ(m_ground.Normals().GetCells()[0], NiPoint3(0.0f, 0.0f, 1.0f));
}

TEST_F(GroundTest, NormalsOfAPlaneAreTheSameAtEdgesAndCorners)
{
    Make(5);
    // z = 0.5 u - 0.25 v over the unit square.
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            Height(x, y) = 0.5f * static_cast<float>(x) / 4.0f - 0.25f * static_cast<float>(y) / 4.0f;
    m_ground.ComputeNormals();
    NiPoint3 expected(-0.5f, 0.25f, 1.0f);
    expected.Normalize();
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
        {
            EXPECT_NEAR(Normal(x, y).x, expected.x, 1e-5f) << x << ", " << y;
            EXPECT_NEAR(Normal(x, y).y, expected.y, 1e-5f) << x << ", " << y;
            EXPECT_NEAR(Normal(x, y).z, expected.z, 1e-5f) << x << ", " << y;
        }

    // Only interior vertices are updated by a change.
    Make(5);
    for (int y = 0; y < 5; ++y)
        for (int x = 0; x < 5; ++x)
            Height(x, y) = static_cast<float>(x * x + y) * 0.1f;
    m_ground.UpdateNormals({Index(0, 0), Index(4, 2), Index(2, 0), Index(0, 3), -1, 25});
    for (const NiPoint3& normal : m_ground.Normals().GetCells())
        EXPECT_EQ(normal, NiPoint3(0.0f, 0.0f, 1.0f));
    m_ground.UpdateNormals({Index(2, 2)});
    EXPECT_LT(Normal(2, 2).z, 0.99f);
    EXPECT_GT(Normal(2, 2).z, 0.0f);
}

TEST_F(GroundTest, AllNormalsAtOnceMatchTheVertexByVertexUpdate)
{
    // Rough ground, a ridge and a flat patch: the pass over all vertices and the update of
    // single ones must give the same bits.
    Make(9);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            Height(x, y) = x > 5 ? 0.25f : std::sin(static_cast<float>(x * 7 + y * 3)) * 0.3f + (x == 3 ? 0.5f : 0.0f);
    m_ground.ComputeNormals();
    const std::vector<NiPoint3> all(m_ground.Normals().GetCells().begin(), m_ground.Normals().GetCells().end());
    CellSet every;
    for (int i = 0; i < 81; ++i)
    {
        Normal(i % 9, i / 9) = NiPoint3(9.0f, 9.0f, 9.0f);
        every.insert(i);
    }
    m_ground.UpdateNormals(every);
    for (int y = 1; y < 8; ++y)
        for (int x = 1; x < 8; ++x)
            EXPECT_EQ(Normal(x, y), all[static_cast<std::size_t>(Index(x, y))]) << x << ", " << y;
    EXPECT_EQ(all[static_cast<std::size_t>(Index(7, 4))], NiPoint3(0.0f, 0.0f, 1.0f));

    // Sized without normals, the grid faces up until they are computed.
    m_ground.Init(9, 0.2f, false, false);
    for (const NiPoint3& normal : m_ground.Normals().GetCells())
        EXPECT_EQ(normal, NiPoint3(0.0f, 0.0f, 1.0f));
    EXPECT_EQ(m_ground.m_fLowest, 0.2f);
    EXPECT_EQ(m_ground.m_fHighest, 0.2f);
}

TEST_F(GroundTest, SteepCellsShowTheRockOfTheirFacing)
{
    Make(3);
    struct Case
    {
        NiPoint3 normal;
        uint32 shown;
    } cases[] = {
        {{0.0f, 0.71414f, 0.7f}, 15},  // exactly the rock angle: still the base surface
        {{0.0f, 0.72429f, 0.69f}, 13}, // just past it: rock north
        {{0.8f, 0.0f, 0.6f}, 11},      // facing +x: rock east
        {{-0.8f, 0.0f, 0.6f}, 11},     // facing -x folds onto east
        {{0.0f, 0.8f, 0.6f}, 13},      // +y: rock north
        {{0.0f, -0.8f, 0.6f}, 13},
        {{0.56f, 0.56f, 0.6f}, 12},  // north-east
        {{-0.56f, -0.56f, 0.6f}, 12}, // south-west folds onto north-east
        {{0.56f, -0.56f, 0.6f}, 10}, // south-east
        {{0.0f, 0.0f, -1.0f}, 13},   // no horizontal facing
    };
    for (const Case& c : cases)
    {
        Surface(1, 1) = SurfaceData();
        Surface(1, 1).m_uBaseSurface = Surface(1, 1).m_uShownSurface = 15;
        Surface(1, 1).m_fSnow = 0.5f;
        Normal(1, 1) = c.normal;
        const bool changed = m_ground.UpdateRockSurfaces({Index(1, 1)});
        EXPECT_EQ(Surface(1, 1).m_uShownSurface, c.shown) << c.normal.x << ", " << c.normal.y << ", " << c.normal.z;
        EXPECT_EQ(changed, c.shown != 15u);
        EXPECT_EQ(Surface(1, 1).m_fSnow, c.shown != 15u ? 0.0f : 0.5f);
    }

    // With one rock surface every facing shows it.
    Make(3);
    m_ground.m_bSingleRock = true;
    Normal(1, 1) = NiPoint3(0.8f, 0.0f, 0.6f);
    EXPECT_TRUE(m_ground.UpdateRockSurfaces({Index(1, 1)}));
    EXPECT_EQ(Surface(1, 1).m_uShownSurface, 20u);

    // Without installed roles everything falls back to surface 0.
    TerrainHost::Install(nullptr);
    m_ground.m_bSingleRock = false;
    EXPECT_EQ(m_ground.GetRockSurface(1.0f, 0.0f), 0);
    TerrainHost::Install(&m_roles);
}

TEST_F(GroundTest, ChangesMarkTilesAndRockComesAndGoes)
{
    // Before the first size nothing happens, whatever the kind.
    GroundGrid fresh;
    fresh.SetTileMarker(&m_marker);
    for (int kind : {0, 1, 4, 2})
        fresh.OnCellsChanged(kind, {0});
    fresh.UpdateNormals({0});
    fresh.ExtendHeightRange({0});
    EXPECT_FALSE(fresh.UpdateRockSurfaces({0}));
    EXPECT_TRUE(m_marker.m_parts.empty());
    EXPECT_EQ(fresh.Surfaces().GetCells()[0], SurfaceData());

    using Part = IGroundTileMarker::TilePart;
    Make(5);
    CellSet all;
    for (int i = 0; i < 25; ++i)
        all.insert(i);
    // A spike makes its neighbours steep.
    Height(2, 2) = 0.6f;
    m_ground.OnCellsChanged(GroundGrid::kHeightsChanged, all);
    EXPECT_EQ(m_marker.m_parts, (std::vector<Part>{Part::kHeights, Part::kSurfaces}));
    EXPECT_EQ(m_marker.m_cells, all);
    EXPECT_EQ(Surface(1, 2).m_uShownSurface, 11u);
    EXPECT_EQ(Surface(2, 1).m_uShownSurface, 13u);
    EXPECT_EQ(m_ground.m_fHighest, 0.6f);

    // The same heights again: nothing to redraw on the surfaces.
    m_marker.m_parts.clear();
    m_ground.OnCellsChanged(GroundGrid::kHeightsChanged, all);
    EXPECT_EQ(m_marker.m_parts, (std::vector<Part>{Part::kHeights}));

    // Flattened, the cells show their base surface again.
    Height(2, 2) = 0.0f;
    m_marker.m_parts.clear();
    m_ground.OnCellsChanged(GroundGrid::kHeightsChanged, all);
    EXPECT_EQ(m_marker.m_parts, (std::vector<Part>{Part::kHeights, Part::kSurfaces}));
    EXPECT_EQ(Surface(1, 2).m_uShownSurface, 15u);
    EXPECT_EQ(Surface(2, 1).m_uShownSurface, 15u);

    m_marker.m_parts.clear();
    m_ground.OnCellsChanged(GroundGrid::kSurfacesChanged, {3});
    m_ground.OnCellsChanged(GroundGrid::kOverlayChanged, {3});
    m_ground.OnCellsChanged(2, {3});
    EXPECT_EQ(m_marker.m_parts, (std::vector<Part>{Part::kSurfaces, Part::kOverlay}));
}
