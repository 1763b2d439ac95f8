/*
 * Checks the terrain singleton against values worked out by hand: lattice sizing and refusal, raw
 * and smooth heights, the height cache, blocked and locked cells, footprints, the clock and the
 * sample data. Most tests size a small lattice with Init, write vertex heights straight into the
 * ground grid through the fixture's SetHeight, and then query. SetHeight leaves the height cache
 * alone, so a test that changes heights after smooth queries must call AllocateHeightCache or
 * InvalidateHeightCache before it asks again. Log records are matched by substring, and expected
 * heights outside the lattice come from the default of 10 in the fixture's terrain.ini.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>

#include "base/gameobject/Config.h"
#include "base/terrain/TerrainImpl.h"
#include "engine/main/NiMath.h"
#include "engine/main/NiPoint3.h"
#include "tests/base/terrain/TerrainTestSupport.h"

namespace terrainimpltest
{
using objecttest::LogCapture;
using terraintest::TerrainTest;

namespace
{
constexpr float kNaN = std::numeric_limits<float>::quiet_NaN();
constexpr float kInf = std::numeric_limits<float>::infinity();

// Matches on a substring, so a caller can pass just the stable part of a record, for example
// without the vertex count.
bool HasRecord(const std::vector<WString>& records, const char* part)
{
    for (const WString& record : records)
        if (LogCapture::Narrow(record).find(part) != std::string::npos)
            return true;
    return false;
}

// The smooth cache with every entry a query can reach computed, in index order; NaN for
// those it cannot (the outside last row and column).
STDvector<float> FillCache(TerrainImpl& terrain)
{
    // The cache has d squares and d + 1 entries per side: 9 vertices at subdivision 4 give d = 32
    // and 33 entries.
    const int32 d = (terrain.GetSize() - 1) * terrain.GetSubdivision();
    // World distance between neighbouring entries, for example 16 / 32 = 0.5.
    const float e = terrain.GetWorldSize() / static_cast<float>(d);
    // Each query lands in the middle of a cache square, so rounding cannot move it into the
    // neighbouring one. The raw argument is false because only the smooth form goes through the
    // cache.
    for (int32 row = 0; row < d; ++row)
        for (int32 column = 0; column < d; ++column)
            terrain.GetHeight((static_cast<float>(column) + 0.5f) * e, (static_cast<float>(row) + 0.5f) * e, false);
    return terrain.GetHeightCache();
}

// NaN marks an entry not yet computed and never equals itself, so two NaN at the same index have
// to be accepted explicitly.
bool SameEntries(const STDvector<float>& a, const STDvector<float>& b)
{
    if (a.size() != b.size())
        return false;
    for (std::size_t i = 0; i < a.size(); ++i)
        if (!(a[i] == b[i] || (std::isnan(a[i]) && std::isnan(b[i]))))
            return false;
    return true;
}
} // namespace

TEST_F(TerrainTest, InitSizesTheLatticeFromTilesAndCells)
{
    // Neighbouring tiles share their edge vertices, so n = tiles * (vertices - 1) + 1: 8 * 16 + 1
    // = 129. The world size is (n - 1) * cellSize, 128 * 2 = 256, and the cache side is (n - 1) *
    // subdivision + 1, 8 * 4 + 1 = 33 in the second case.
    struct Case
    {
        int32 tiles, vertices;
        float cellSize;
        uint16 subdivision;
        int32 n;
        float size;
        std::size_t cache;
    } cases[] = {
        {8, 17, 2.0f, 1, 129, 256.0f, 129 * 129},
        {2, 5, 2.0f, 4, 9, 16.0f, 33 * 33},
        {1, 2, 4.0f, 0, 2, 4.0f, 2 * 2}, // no sub-cells counts as one
    };
    for (const Case& c : cases)
    {
        ASSERT_TRUE(m_terrain->Init(c.tiles, c.vertices, c.cellSize, c.subdivision));
        EXPECT_EQ(m_terrain->GetSize(), c.n);
        EXPECT_EQ(m_terrain->m_kGrid.m_iCount, c.n * c.n);
        EXPECT_EQ(m_terrain->GetWorldSize(), c.size);
        EXPECT_EQ(m_terrain->GetInvWorldSize(), 1.0f / c.size);
        EXPECT_EQ(m_terrain->GetHeightCache().size(), c.cache);
        // Fresh ground: the default height and the default surface, free.
        EXPECT_EQ(m_terrain->GetVertexHeight(c.n * c.n - 1), 10.0f);
        // 15 is the default role's index in FakeSurfaceRoles, which answers 10 + role.
        EXPECT_EQ(Surface(0, 0).m_uBaseSurface, 15u);
        EXPECT_EQ(Surface(0, 0).m_uShownSurface, 15u);
        EXPECT_EQ(Surface(0, 0).m_uFlags, SurfaceData::kFree);
    }
}

TEST_F(TerrainTest, InitRefusesWhatItCannotHold)
{
    // The first case sits exactly on the limit: 32768 squared is 2^30 and is already refused.
    // 65536 * 65535 does not fit in 32 bits, so its record is matched without a count. A size of
    // -1 tile gives -1 * 4 + 1 = -3. The last lattice is fine at 129 vertices, but its cache side
    // is 128 * 256 + 1 = 32769, which squared is 1073807361.
    struct Case
    {
        const char* what;
        int32 tiles, vertices;
        float cellSize;
        uint16 subdivision;
        const char* record;
    } cases[] = {
        {"2^30 vertices", 1, 32768, 1.0f, 1, "Terrain of 32768 vertices per side refused!"},
        {"past 2^30", 1, 40001, 1.0f, 1, "Terrain of 40001 vertices per side refused!"},
        {"overflowing product", 65536, 65536, 1.0f, 1, "vertices per side refused!"},
        {"negative size", -1, 5, 1.0f, 1, "Terrain of -3 vertices per side refused!"},
        {"cell size not a number", 2, 5, kNaN, 1, "vertices per side refused!"},
        {"cache of 2^30", 8, 17, 2.0f, 256, "Terrain height cache of 1073807361 entries refused!"},
    };
    for (const Case& c : cases)
    {
        LogCapture log;
        EXPECT_FALSE(m_terrain->Init(c.tiles, c.vertices, c.cellSize, c.subdivision)) << c.what;
        EXPECT_TRUE(HasRecord(LogCapture::Debug(), c.record)) << c.what;
        // Left reset: queries answer the outside values.
        EXPECT_EQ(m_terrain->GetSize(), 0) << c.what;
        EXPECT_EQ(m_terrain->GetHeight(1.0f, 1.0f, false), 10.0f) << c.what;
        EXPECT_TRUE(m_terrain->IsCellBlocked(0)) << c.what;
    }
}

TEST_F(TerrainTest, InitStopsAtMissingSettingsAndTheWaterSimulation)
{
    LogCapture log;
    // The fixture switches this request off for the other tests; with it on, Init fails here even
    // though the size and settings are good.
    m_terrain->m_bWaterSimulationRequested = true;
    EXPECT_FALSE(m_terrain->Init(2, 5, 2.0f, 1));
    EXPECT_TRUE(HasRecord(LogCapture::Debug(), "LINE: 182, COMMENT: \"Terrain could not init Watersimulation!\""));

    // A missing key stops the reading there: the keys before it are taken.
    WriteData("terrain.ini", "autorockcosangle = 0.5\ndefaultterrainheight = 3\n");
    // The data tree is started again so that Init reads the shortened file instead of the settings
    // loaded in SetUp.
    StartData();
    m_terrain->m_bWaterSimulationRequested = false;
    EXPECT_FALSE(m_terrain->Init(2, 5, 2.0f, 1));
    EXPECT_TRUE(HasRecord(LogCapture::Debug(), "LINE: 129, COMMENT: \"Terrain could not read ini data!\""));
    EXPECT_EQ(m_terrain->m_fAutoRockCos, 0.5f);
    EXPECT_EQ(m_terrain->m_fDefaultHeight, 3.0f);
    // The shortened file gives no plateau step, so the member still holds 200 instead of falling
    // to zero.
    EXPECT_EQ(m_terrain->m_fPlateauStepHeight, 200.0f);

    // With the whole file gone, ReadSettings itself has to report failure, not just stop at a key.
    std::remove((m_root + "/data/terrain.ini").c_str());
    StartData();
    EXPECT_FALSE(m_terrain->ReadSettings());
}

TEST_F(TerrainTest, HeightOutsideIsTheDefaultAndNeverAnIndex)
{
    ASSERT_TRUE(m_terrain->Init(8, 17, 2.0f, 1));
    for (int y = 0; y < 129; ++y)
        for (int x = 0; x < 129; ++x)
            SetHeight(x, y, 3.0f);
    m_terrain->AllocateHeightCache(1);

    // Vertices are 2 apart and the last one lies at 256, but the inside ends one cell earlier, at
    // 254: 253.9 still gives the ground's 3, 254.0 the default 10. NaN and infinity count as
    // outside, so they must be sorted out before a coordinate is turned into an index.
    struct Case
    {
        float x, y, expected;
    } cases[] = {
        {253.9f, 100.0f, 3.0f}, {254.0f, 100.0f, 10.0f}, {100.0f, 254.0f, 10.0f}, {-0.001f, 10.0f, 10.0f},
        {kNaN, 1.0f, 10.0f},    {1.0f, kNaN, 10.0f},     {kInf, 1.0f, 10.0f},     {-kInf, 1.0f, 10.0f},
        {0.0f, 0.0f, 3.0f},
    };
    for (bool raw : {false, true})
        for (const Case& c : cases)
        {
            // A value no case expects, so an output left unwritten shows up. Being outside is
            // still an answer: the call returns true with the default height and an upright
            // normal.
            float height = -1.0f;
            NiPoint3 normal;
            ASSERT_TRUE(m_terrain->GetHeight(c.x, c.y, raw, height, &normal)) << c.x << ", " << c.y;
            EXPECT_EQ(height, c.expected) << c.x << ", " << c.y << " raw " << raw;
            EXPECT_EQ(normal, NiPoint3(0.0f, 0.0f, 1.0f));
        }

    // Damaged heights: no answer, and the outputs untouched.
    SetHeight(10, 10, kNaN);
    SetHeight(20, 20, kInf);
    // The queries above filled entries from the old heights; without a new cache the smooth form
    // would not see the damaged vertices.
    m_terrain->AllocateHeightCache(1);
    // Vertex 10 lies at 20 and vertex 20 at 40, so 20.5 and 40.5 fall in cells that have the NaN
    // and the infinite vertex as a corner.
    for (bool raw : {false, true})
        for (float at : {20.5f, 40.5f})
        {
            float height = -1.0f;
            EXPECT_FALSE(m_terrain->GetHeight(at, at, raw, height, nullptr)) << at << " raw " << raw;
            EXPECT_EQ(height, -1.0f);
        }
}

TEST_F(TerrainTest, HeightFollowsTheCellsTriangles)
{
    ASSERT_TRUE(m_terrain->Init(2, 5, 2.0f, 1)); // 9 x 9 vertices, 2 units apart
    // One cell, (2, 2) to (3, 3), with only its far corner raised: the diagonal from the
    // near to the far corner splits it into two different planes.
    SetHeight(3, 3, 4.0f);
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            if (x != 3 || y != 3)
                SetHeight(x, y, 0.0f);
    m_terrain->AllocateHeightCache(1);
    for (bool raw : {false, true})
    {
        // The cell spans 4 to 6 on both axes, so (5.5, 4.5) is at 0.75 and 0.25 of it. On the two
        // planes the height is 4 times the smaller fraction, here 1.0; bilinear blending would
        // give 4 * 0.75 * 0.25 = 0.75 instead.
        EXPECT_NEAR(m_terrain->GetHeight(5.5f, 4.5f, raw), 1.0f, 1e-3f) << raw; // below the diagonal
        EXPECT_NEAR(m_terrain->GetHeight(4.5f, 5.5f, raw), 1.0f, 1e-3f) << raw; // above it
        // Fractions 0.5 and 0.1, so 4 * 0.1 = 0.4.
        EXPECT_NEAR(m_terrain->GetHeight(5.0f, 4.2f, raw), 0.4f, 1e-3f) << raw;
    }

    // A slope rising one unit per unit along x: both forms give x and the tilted normal.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            SetHeight(x, y, 2.0f * static_cast<float>(x));
    // Drops the entries computed for the raised corner, which the smooth queries below would
    // otherwise reuse.
    m_terrain->AllocateHeightCache(1);
    for (bool raw : {false, true})
        for (float x : {2.0f, 3.3f, 7.75f, 11.1f})
        {
            float height = 0.0f;
            NiPoint3 normal;
            ASSERT_TRUE(m_terrain->GetHeight(x, 5.7f, raw, height, &normal));
            EXPECT_NEAR(height, x, 1e-3f);
            // The slope's normal is (-1, 0, 1) scaled to length one, hence the square root of a
            // half on x and z.
            EXPECT_NEAR(normal.x, -std::sqrt(0.5f), 1e-6f);
            EXPECT_NEAR(normal.y, 0.0f, 1e-6f);
            EXPECT_NEAR(normal.z, std::sqrt(0.5f), 1e-6f);
        }
}

TEST_F(TerrainTest, SmoothSurfaceAgreesOnFlatGroundAndOvershootsABump)
{
    ASSERT_TRUE(m_terrain->Init(2, 5, 2.0f, 4));
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            SetHeight(x, y, 3.0f);
    m_terrain->AllocateHeightCache(4);
    // The uneven steps sample many different positions within the cells, and 14 is where the
    // inside ends on a 16 unit terrain with cells of 2.
    for (float y = 0.0f; y < 14.0f; y += 0.37f)
        for (float x = 0.0f; x < 14.0f; x += 0.41f)
            ASSERT_EQ(m_terrain->GetHeight(x, y, false), m_terrain->GetHeight(x, y, true)) << x << ", " << y;

    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            SetHeight(x, y, x == 4 && y == 4 ? 8.0f : 0.0f);
    m_terrain->AllocateHeightCache(4);
    float smoothLowest = 0.0f;
    float rawLowest = 0.0f;
    // Walks along y = 8, straight through the bump, since vertex (4, 4) lies at (8, 8).
    for (float x = 0.0f; x < 14.0f; x += 0.25f)
    {
        smoothLowest = std::min(smoothLowest, m_terrain->GetHeight(x, 8.0f, false));
        rawLowest = std::min(rawLowest, m_terrain->GetHeight(x, 8.0f, true));
    }
    // The smooth surface dips below the surrounding zero beside the bump, so it may leave the
    // range of the vertex heights. The raw triangles cannot.
    EXPECT_LT(smoothLowest, -0.1f);
    EXPECT_EQ(rawLowest, 0.0f);
}

TEST_F(TerrainTest, ChangedHeightsClearOnlyTheCacheNearThem)
{
    for (uint16 subdivision : {1, 2, 3, 4})
    {
        ASSERT_TRUE(m_terrain->Init(2, 5, 2.0f, subdivision));
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                SetHeight(x, y, static_cast<float>((x * 7 + y * 3) % 5));
        // Every reachable entry is computed before the change, so one that InvalidateHeightCache
        // wrongly keeps holds an old value and is caught by the comparison below.
        FillCache(*m_terrain);

        const CellSet changed = {Index(6, 6), Index(7, 5)};
        SetHeight(6, 6, 9.0f);
        SetHeight(7, 5, -2.0f);
        m_terrain->InvalidateHeightCache(changed);
        const int32 side = 8 * subdivision + 1;
        // Entry 0 is far from both changed vertices and must survive. The entry on vertex (6, 6)
        // has column and row 6 * subdivision, for example 24 + 24 * 33 = 816 at subdivision 4, and
        // must be cleared.
        EXPECT_FALSE(std::isnan(m_terrain->GetHeightCache()[0])) << subdivision;
        EXPECT_TRUE(std::isnan(m_terrain->GetHeightCache()[6 * subdivision + 6 * subdivision * side]));

        // Recomputed where needed, the cache is what a fresh one gives.
        const STDvector<float> updated = FillCache(*m_terrain);
        m_terrain->AllocateHeightCache(subdivision);
        EXPECT_TRUE(SameEntries(updated, FillCache(*m_terrain))) << "subdivision " << subdivision;
    }

    // A set as large as the lattice clears everything.
    CellSet all;
    for (int i = 0; i < 81; ++i)
        all.insert(i);
    // The last pass of the loop left this cache filled, so the NaN found below come from this
    // call.
    m_terrain->InvalidateHeightCache(all);
    for (float entry : m_terrain->GetHeightCache())
        ASSERT_TRUE(std::isnan(entry));
}

TEST_F(TerrainTest, DryAndBlockedCells)
{
    ASSERT_TRUE(m_terrain->Init(2, 5, 2.0f, 1));
    SetHeight(1, 1, 9.0f);
    SetHeight(2, 1, 8.9f);
    EXPECT_TRUE(m_terrain->IsCellDry(Index(2, 1))); // no water yet
    m_terrain->m_bHasWater = true;
    m_terrain->SetWaterLevel(10.0f);
    // With the water at 10, ground at 9.0 lies 1.0 under it and still counts as dry, while 8.9
    // lies 1.1 under and does not.
    EXPECT_TRUE(m_terrain->IsCellDry(Index(1, 1)));
    EXPECT_FALSE(m_terrain->IsCellDry(Index(2, 1)));
    {
        LogCapture log;
        // Valid indices on 9 x 9 vertices run from 0 to 80. Either side of that answers dry and
        // leaves one console record per call.
        EXPECT_TRUE(m_terrain->IsCellDry(-1));
        EXPECT_TRUE(m_terrain->IsCellDry(81));
        EXPECT_EQ(LogCapture::Console().size(), 2u);
        EXPECT_TRUE(HasRecord(LogCapture::Console(), "LINE: 670, COMMENT: \"Invalid cell index given\""));
    }

    m_terrain->MarkBorder();
    Surface(4, 4).m_uFlags |= SurfaceData::kBlocked;
    // The border is at least two cells wide, as columns 1 and 7 show, and stays blocked under the
    // override, as do indices outside the lattice. The override lifts only the kBlocked flag set
    // on (4, 4).
    struct Case
    {
        int32 index;
        bool blocked, blockedWithOverride;
    } cases[] = {
        {Index(0, 0), true, true},  {Index(1, 5), true, true},   {Index(7, 4), true, true},
        {Index(4, 8), true, true},  {Index(2, 2), false, false}, {Index(6, 6), false, false},
        {Index(4, 4), true, false}, {-1, true, true},            {81, true, true},
    };
    for (const Case& c : cases)
    {
        m_terrain->SetBlockOverride(false);
        EXPECT_EQ(m_terrain->IsCellBlocked(c.index), c.blocked) << c.index;
        m_terrain->SetBlockOverride(true);
        EXPECT_EQ(m_terrain->IsCellBlocked(c.index), c.blockedWithOverride) << c.index;
    }
    // MarkBorder also writes the overlay value, 1 on the border and nothing on the first column
    // inside it.
    EXPECT_EQ(Surface(1, 3).m_fOverlayValue, 1.0f);
    EXPECT_EQ(Surface(2, 3).m_fOverlayValue, 0.0f);
}

TEST_F(TerrainTest, LockCountsFreeTheCellAtZeroOnly)
{
    ASSERT_TRUE(m_terrain->Init(2, 5, 2.0f, 1));
    GroundLockCounter& locks = m_terrain->m_kLockCounter;
    const int32 cell = Index(3, 3);
    const auto isFree = [&] { return (Surface(3, 3).m_uFlags & SurfaceData::kFree) != 0; };

    locks.Unlock(cell); // at 0: nothing
    EXPECT_TRUE(isFree());
    locks.Lock(cell);
    EXPECT_FALSE(isFree());
    locks.Lock(cell);
    // Two locks and one unlock leave a count of 1, so the cell must stay taken until the last
    // holder lets go.
    locks.Unlock(cell);
    EXPECT_FALSE(isFree());
    EXPECT_EQ(locks.GetCount(cell), 1);
    locks.Unlock(cell);
    EXPECT_TRUE(isFree());
    EXPECT_EQ(locks.GetCount(cell), 0);

    // The count holds at 255 rather than wrap to a free cell.
    LogCapture log;
    // The count starts at 0, so 255 locks are counted and the 256th is refused, which accounts for
    // the single record.
    for (int i = 0; i < 256; ++i)
        locks.Lock(cell);
    EXPECT_EQ(locks.GetCount(cell), 255);
    EXPECT_EQ(LogCapture::Debug().size(), 1u);
    EXPECT_TRUE(HasRecord(LogCapture::Debug(), "FILE: \"GroundLockCounter\", LINE: 44, COMMENT: \"LockCount overflow\""));
    EXPECT_FALSE(isFree());

    // Outside the lattice nothing happens.
    locks.Lock(-1);
    locks.Lock(81);
    locks.Unlock(81);
    EXPECT_EQ(locks.GetCount(81), 0);

    // A new terrain starts with no locks.
    ASSERT_TRUE(m_terrain->Init(2, 5, 2.0f, 1));
    // The count stood at 255 before this Init, so both the counter and the free flag have been
    // reset.
    EXPECT_EQ(locks.GetCount(cell), 0);
    EXPECT_TRUE(isFree());
}

TEST_F(TerrainTest, FootprintCornersHeightsAndTilt)
{
    ASSERT_TRUE(m_terrain->Init(2, 5, 2.0f, 1));
    // Height = x + 2 y.
    for (int y = 0; y < 9; ++y)
        for (int x = 0; x < 9; ++x)
            SetHeight(x, y, 2.0f * static_cast<float>(x) + 4.0f * static_cast<float>(y));
    // The same plane in world units: with vertices 2 apart, 2 per vertex along x is a slope of 1
    // and 4 per vertex along y a slope of 2.
    const auto ground = [](float x, float y) { return x + 2.0f * y; };
    const NiPoint3 centre(8.0f, 7.0f, 0.0f);

    struct Case
    {
        float rotation, w, h;
        float ax, ay, bx, by; // corners A and B; C and D mirror them
    } cases[] = {
        {0.0f, 4.0f, 2.0f, 10.0f, 6.0f, 10.0f, 8.0f},
        {kNiHalfPi, 4.0f, 2.0f, 7.0f, 5.0f, 9.0f, 5.0f}, // turned a quarter: w runs along -y
        {0.0f, 0.0f, 2.0f, 8.0f, 6.0f, 8.0f, 8.0f},      // a segment: A = D, B = C
        {0.0f, 4.0f, 0.0f, 10.0f, 7.0f, 10.0f, 7.0f},    // A = B, C = D
    };
    for (const Case& c : cases)
    {
        float heights[4];
        m_terrain->GetFootprintHeights(centre, c.rotation, c.w, c.h, true, heights);
        const float a = ground(c.ax, c.ay), b = ground(c.bx, c.by);
        // C and D are A and B mirrored through the centre (8, 7), so each coordinate is 16 - x or
        // 14 - y. In the first case A = 22, B = 26, C = 22 and D = 18.
        const float cc = ground(16.0f - c.ax, 14.0f - c.ay), d = ground(16.0f - c.bx, 14.0f - c.by);
        EXPECT_NEAR(heights[0], a, 1e-3f) << c.rotation << " " << c.w << " " << c.h;
        EXPECT_NEAR(heights[1], b, 1e-3f);
        // The array runs A, B, D, C and not around the outline, so a caller that walks the corners
        // has to swap the last two.
        EXPECT_NEAR(heights[2], d, 1e-3f);
        EXPECT_NEAR(heights[3], cc, 1e-3f);
        EXPECT_NEAR(m_terrain->GetFootprintLowestHeight(centre, c.rotation, c.w, c.h, true),
                    c.h > 0.0f ? std::min({a, b, cc, d}) : std::min(a, d), 1e-3f);
    }

    // Not a number anywhere: the default height at every corner.
    float heights[4];
    m_terrain->GetFootprintHeights(NiPoint3(kNaN, 1.0f, 0.0f), 0.0f, 4.0f, 2.0f, false, heights);
    for (float h : heights)
        EXPECT_EQ(h, 10.0f);

    // Pitch comes from the drop between the a, b pair and the c, d pair over w: 3 to 1 over 4.
    // Raising b or d alone by 1 over h = 1 gives the same roll of minus 45 degrees with no pitch.
    // Without extent there is no tilt whatever the heights, and the expected 3 is the middle of a
    // and c, (5 + 1) / 2.
    struct TiltCase
    {
        float w, h, a, b, c, d;
        float pitch, roll, mean;
    } tilts[] = {
        {4.0f, 2.0f, 3.0f, 3.0f, 1.0f, 1.0f, std::atan2(2.0f, 4.0f), 0.0f, 2.0f},
        {4.0f, 1.0f, 1.0f, 2.0f, 1.0f, 1.0f, 0.0f, -kNiPi / 4.0f, 1.5f},
        {4.0f, 1.0f, 1.0f, 1.0f, 1.0f, 2.0f, 0.0f, -kNiPi / 4.0f, 1.5f},
        {0.0f, 0.0f, 5.0f, 9.0f, 1.0f, 9.0f, 0.0f, 0.0f, 3.0f},
    };
    for (const TiltCase& t : tilts)
    {
        // Both outputs start at a value outside the expected range, so the zero cases prove that
        // they were written.
        float pitch = 9.0f, roll = 9.0f;
        EXPECT_FLOAT_EQ(TerrainImpl::GetFootprintTilt(pitch, roll, t.w, t.h, t.a, t.b, t.c, t.d), t.mean);
        EXPECT_NEAR(pitch, t.pitch, 1e-4f);
        EXPECT_NEAR(roll, t.roll, 1e-4f);
        EXPECT_GT(roll, -kNiPi);
        EXPECT_LE(roll, kNiPi);
    }
}

TEST_F(TerrainTest, ClockRunsInFixedSteps)
{
    // The step is 0.02 and the fraction is (target - time) / 0.02. A target exactly on a step
    // leaves that step untaken: 0.04 stops at 0.02 with fraction 1. A target behind the clock does
    // not turn it back: (0.5 - 1) / 0.02 = -25. Near 1e6 floats lie 0.0625 apart, so adding 0.02
    // changes nothing and the time has to be set to the target.
    struct Case
    {
        float start, target, time, fraction;
    } cases[] = {
        {0.0f, 0.0f, 0.0f, 0.0f},     {0.0f, 0.01f, 0.0f, 0.5f},   {0.0f, 0.02f, 0.0f, 1.0f},
        {0.0f, 0.05f, 0.04f, 0.5f},   {0.0f, 0.04f, 0.02f, 1.0f},  {1.0f, 0.5f, 1.0f, -25.0f},
        {1.0e6f, 1.0e6f + 5.0f, 1.0e6f + 5.0f, 0.0f}, // steps below the float spacing catch up
    };
    for (const Case& c : cases)
    {
        m_terrain->SetTime(c.start);
        m_terrain->AdvanceTo(c.target);
        EXPECT_FLOAT_EQ(m_terrain->GetTime(), c.time) << c.target;
        EXPECT_NEAR(m_terrain->GetFraction(), c.fraction, 1e-4f) << c.target;
        EXPECT_EQ(m_terrain->GetTarget(), c.target);
    }
    // Targets that are not numbers are ignored.
    m_terrain->SetTime(0.0f);
    m_terrain->AdvanceTo(1.0f);
    const float time = m_terrain->GetTime();
    // Rounding adds up over about fifty steps, so the time may end one step to either side of
    // 0.98.
    EXPECT_NEAR(time, 0.98f, 0.021f);
    for (float target : {kNaN, kInf})
    {
        m_terrain->AdvanceTo(target);
        EXPECT_EQ(m_terrain->GetTime(), time);
        EXPECT_EQ(m_terrain->GetTarget(), 1.0f);
    }
    // A new terrain starts its clock again.
    ASSERT_TRUE(m_terrain->Init(2, 5, 2.0f, 1));
    EXPECT_EQ(m_terrain->GetTime(), 0.0f);
}

// The sample data: the settings make a terrain, and every terrain tool reads its price
// and reach from its own entry.
TEST_F(TerrainTest, SampleDataSizesATerrainAndEveryTool)
{
    // Lets go of the fixture's small data tree first, because this test loads the project's own
    // data folder.
    DropData();
    DataImpl* data = DATA();
    data->SetRootFolder(Sys(std::string(SKYROUTE_SOURCE_DIR) + "/data"));
    // The scan and type paths are set before Init, which loads the data by them.
    data->m_scanPaths.push_back(u"init");
    data->m_typePaths.push_back(u"init");
    ASSERT_TRUE(data->Init());
    ASSERT_TRUE(m_terrain->Init(2, 5, 2.0f, 2));

    for (const char16_t* name : {u"raise", u"lower", u"relax", u"plateau", u"plateaustepupplane",
                                 u"plateaustepdownplane", u"plateaustepup", u"plateaustepdown", u"random",
                                 u"setextarea", u"setintarea", u"watertool"})
    {
        Config tool(name, u"terraform");
        EXPECT_TRUE(tool.HasValue<int32>("price")) << ToNarrow(name);
        EXPECT_TRUE(tool.HasValue<float>("maxradius")) << ToNarrow(name);
        TerrainBrush brush;
        // The data entry alone is not enough: the brush must also know a tool under the same name.
        EXPECT_TRUE(brush.SetTool(name)) << ToNarrow(name);
    }
}
} // namespace terrainimpltest
