/*
 * Configures a lightning system, seeds the random numbers, adds bolts between two fixed points and
 * reads the resulting segments and mesh straight from the system's members. Configure clamps the
 * settings and sizes a single mesh, so it has to succeed before a bolt can be added or the mesh
 * read. AddBolt lays out the main path first and its branches after it, Update ages the bolts, and
 * FillMesh, also reached through Draw, writes a bolt into the shared mesh over what was there.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "base/graphics/GraphicData.h"
#include "base/graphics/LightningSystem.h"
#include "engine/main/NiAlphaProperty.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiColorA.h"
#include "engine/main/NiFloatPair.h"
#include "engine/main/NiRandom.h"
#include "engine/main/NiTexturingProperty.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"
#include "engine/main/NiVertexColorProperty.h"
#include "engine/main/NiZBufferProperty.h"
#include "tests/support/GoldenFile.h"

namespace
{
// The values of a configuration, in Configure's order but for the texture.
struct BoltSettings
{
    uint32 tesselation = 10;
    float radius = 4.0f;
    float duration = 1.0f;
    float startFading = 0.5f;
    float fuzziness = 2.0f;
    float swing = 0.3f;
    float stretch = 0.5f;
    float splitChance = 0.0f;
    uint32 maxSplits = 0;
    uint32 splitLength = 3;
    float alpha = 0.8f;
};

class Lightning : public ::testing::Test
{
protected:
    // The system lets go of its bolts before GraphicData is destroyed. Exists is asked first
    // because a test need not have brought a GraphicData into being.
    void TearDown() override
    {
        m_lightning.Clear();
        if (GraphicData::Exists())
            GRAPHICDATA()->Destroy();
    }

    // The texture name goes between the fade start and the fuzziness. Most neighbours are floats,
    // so two swapped arguments would still compile.
    bool Configure(const BoltSettings& s)
    {
        return m_lightning.Configure(s.tesselation, s.radius, s.duration, s.startFading, "bolt", s.fuzziness, s.swing,
                                     s.stretch, s.splitChance, s.maxSplits, s.splitLength, s.alpha);
    }

    // Valid only after a Configure that returned true; a refused one leaves the geometry null.
    NiTriShapeData& Mesh() const { return *static_cast<NiTriShapeData*>(m_lightning.m_spGeometry->GetModelData()); }

    LightningSystem m_lightning;
};

// The chord is (300, -300, -3000), about 3030 long, so each of ten even segments would span about
// 303.
const NiPoint3 kBoltStart(100.0f, 200.0f, 3000.0f);
const NiPoint3 kBoltEnd(400.0f, -100.0f, 0.0f);

float BoltDistance(const NiPoint3& a, const NiPoint3& b)
{
    return (a - b).Length();
}
} // namespace

TEST_F(Lightning, ConfigureClampsItsValues)
{
    // The expected values don't follow Configure's order: the capacity comes second and the radius
    // last.
    struct Case
    {
        BoltSettings in;
        uint32 tesselation, capacity;
        float duration, startFading, fuzziness, swing, stretch, splitChance, alpha, radius;
    };
    // Starts from the defaults and applies one change, so a row differs from the first in just
    // what its lambda sets.
    const auto with = [](auto change)
    {
        BoltSettings s;
        change(s);
        return s;
    };
    // The capacity is the tesselation plus maxSplits times splitLength, here 10 + 4 * 3 = 22 for
    // the row with four splits. With maxSplits 0 the default splitLength of 3 adds nothing.
    const Case cases[] = {
        // Defaults: nothing to clamp.
        {BoltSettings{}, 10, 10, 1.0f, 0.5f, 2.0f, 0.3f, 0.5f, 0.0f, 0.8f, 4.0f},
        // Tesselation 1 (and 0) gives two segments; without splits the capacity is the tesselation.
        {with([](BoltSettings& s) { s.tesselation = 1; }), 2, 2, 1.0f, 0.5f, 2.0f, 0.3f, 0.5f, 0.0f, 0.8f, 4.0f},
        {with([](BoltSettings& s) { s.tesselation = 0; }), 2, 2, 1.0f, 0.5f, 2.0f, 0.3f, 0.5f, 0.0f, 0.8f, 4.0f},
        // Branches add their segments.
        {with([](BoltSettings& s) { s.maxSplits = 4; }), 10, 22, 1.0f, 0.5f, 2.0f, 0.3f, 0.5f, 0.0f, 0.8f, 4.0f},
        // Negative values become 0, alpha and stretch are held to 0..1, and a fade start beyond
        // the duration becomes 0.
        {with(
             [](BoltSettings& s)
             {
                 // Raised to 0, which leaves the default fade start of 0.5 beyond the duration, so
                 // the expected fade start is 0 as well.
                 s.duration = -1.0f;
                 s.fuzziness = -2.0f;
                 s.swing = -3.0f;
                 s.splitChance = -0.5f;
                 s.alpha = 1.5f;
                 s.stretch = -0.2f;
                 s.radius = -4.0f;
             }),
         10, 10, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 0.0f, 1.0f, 0.0f},
        {with(
             [](BoltSettings& s)
             {
                 s.startFading = 1.5f;
                 s.alpha = -0.1f;
                 s.stretch = 7.0f;
             }),
         10, 10, 1.0f, 0.0f, 2.0f, 0.3f, 1.0f, 0.0f, 0.0f, 4.0f},
        // No number is no positive value either.
        {with([](BoltSettings& s) { s.duration = std::nanf(""); }), 10, 10, 0.0f, 0.0f, 2.0f, 0.3f, 0.5f, 0.0f, 0.8f,
         4.0f},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(&c - cases);
        ASSERT_TRUE(Configure(c.in));
        EXPECT_EQ(m_lightning.m_uiTesselation, c.tesselation);
        EXPECT_EQ(m_lightning.m_uiCapacity, c.capacity);
        const float got[] = {m_lightning.m_fDuration, m_lightning.m_fStartFading, m_lightning.m_fFuzziness,
                             m_lightning.m_fSwing,    m_lightning.m_fStretch,     m_lightning.m_fSplitChance,
                             m_lightning.m_fAlpha,    m_lightning.m_fRadius};
        const float want[] = {c.duration, c.startFading, c.fuzziness, c.swing, c.stretch, c.splitChance, c.alpha, c.radius};
        // The comparison is exact, since clamping yields the limit itself. A NaN that slipped
        // through would fail here too, because it equals nothing.
        for (std::size_t i = 0; i < std::size(want); ++i)
            EXPECT_EQ(got[i], want[i]) << i;
        // Every segment is a quad of four vertices and two triangles: capacity 22 needs 88
        // vertices and 44 triangles.
        EXPECT_EQ(Mesh().GetVertexCount(), 4 * c.capacity);
        EXPECT_EQ(Mesh().GetTriangleCount(), 2 * c.capacity);
    }
}

TEST_F(Lightning, TheMeshHoldsCapacityQuadsWithTheBoltProperties)
{
    BoltSettings settings;
    settings.maxSplits = 1;
    settings.splitLength = 2;
    ASSERT_TRUE(Configure(settings));
    NiTriShapeData& mesh = Mesh();
    // Ten segments plus one branch of two make 12 quads, and 12 * 4 = 48 vertices.
    ASSERT_EQ(mesh.GetVertexCount(), 48);
    EXPECT_EQ(mesh.GetConsistency(), NiGeometryData::VOLATILE);
    EXPECT_EQ(mesh.GetNormals(), nullptr);
    ASSERT_EQ(mesh.GetTextureSets(), 1);
    // Corners 0 and 3 lie at a segment's end and 1 and 2 at its start, as FillMesh places them. So
    // v runs from 0 at the start to 1 at the end, and u runs across the width.
    const float corners[4][2] = {{1, 1}, {1, 0}, {0, 0}, {0, 1}};
    for (uint32 k = 0; k < 12; ++k)
    {
        for (uint32 v = 0; v < 4; ++v)
        {
            EXPECT_EQ(mesh.GetTextures()[4 * k + v].u, corners[v][0]);
            EXPECT_EQ(mesh.GetTextures()[4 * k + v].v, corners[v][1]);
            // The state before any bolt is filled in: a uniform alpha of 0.95 and all corners at
            // the origin.
            EXPECT_EQ(mesh.GetColors()[4 * k + v].a, 0.95f);
            EXPECT_EQ(mesh.GetVertices()[4 * k + v], NiPoint3(0, 0, 0));
        }
        // The two triangles share the diagonal from corner 0 to corner 2. Quad 1, for example, has
        // 4, 5, 6 and 4, 6, 7.
        const uint16 want[6] = {uint16(4 * k), uint16(4 * k + 1), uint16(4 * k + 2),
                                uint16(4 * k), uint16(4 * k + 2), uint16(4 * k + 3)};
        for (int i = 0; i < 6; ++i)
            EXPECT_EQ(mesh.GetTriList()[6 * k + i], want[i]);
    }

    const NiTriShape& shape = *m_lightning.m_spGeometry;
    auto* texturing = static_cast<NiTexturingProperty*>(shape.GetProperty(NiProperty::TEXTURING));
    ASSERT_NE(texturing, nullptr);
    EXPECT_EQ(texturing->GetApplyMode(), 2u);
    ASSERT_NE(texturing->GetBaseMap(), nullptr);
    EXPECT_EQ(texturing->GetBaseMap()->GetClampMode(), 0u);
    EXPECT_EQ(texturing->GetBaseMap()->GetFilterMode(), 1u);
    auto* colours = static_cast<NiVertexColorProperty*>(shape.GetProperty(NiProperty::VERTEX_COLOR));
    ASSERT_NE(colours, nullptr);
    EXPECT_EQ(colours->GetSourceMode(), 1u);
    EXPECT_EQ(colours->GetLightingMode(), 0u);
    auto* alpha = static_cast<NiAlphaProperty*>(shape.GetProperty(NiProperty::ALPHA));
    ASSERT_NE(alpha, nullptr);
    EXPECT_EQ(alpha->GetFlags(), 237);
    EXPECT_EQ(alpha->GetTestRef(), 0);
    auto* zbuffer = static_cast<NiZBufferProperty*>(shape.GetProperty(NiProperty::ZBUFFER));
    ASSERT_NE(zbuffer, nullptr);
    EXPECT_EQ(zbuffer->GetFlags(), 1);
    EXPECT_EQ(zbuffer->GetTestFunction(), 3u);
}

TEST_F(Lightning, ASystemTooBigForTheMeshIsRefusedAndMakesNoBolts)
{
    BoltSettings settings;
    // The product is 10,000,000,000, more than 32 bits can hold, so the size test must not be
    // fooled by a wrapped capacity. The triangle list has 16-bit indices, which sets the limit far
    // lower.
    settings.maxSplits = 100000;
    settings.splitLength = 100000;
    EXPECT_FALSE(Configure(settings));
    EXPECT_EQ(m_lightning.m_uiCapacity, 0u);
    EXPECT_EQ(m_lightning.m_spGeometry, nullptr);
    m_lightning.AddBolt(kBoltStart, kBoltEnd);
    EXPECT_TRUE(m_lightning.m_Bolts.empty());
    // Nor does a system never configured.
    LightningSystem fresh;
    fresh.AddBolt(kBoltStart, kBoltEnd);
    EXPECT_TRUE(fresh.m_Bolts.empty());
}

TEST_F(Lightning, NoBoltWithoutDurationAlphaOrRadius)
{
    // The passes set duration, alpha and radius to 0 in turn. Configure accepts each of them; it
    // is AddBolt that makes nothing.
    for (int which = 0; which < 3; ++which)
    {
        BoltSettings settings;
        (which == 0 ? settings.duration : which == 1 ? settings.alpha : settings.radius) = 0.0f;
        ASSERT_TRUE(Configure(settings));
        m_lightning.AddBolt(kBoltStart, kBoltEnd);
        EXPECT_TRUE(m_lightning.m_Bolts.empty()) << which;
    }
}

// The main bolt runs unbroken from start to end, its ends tapered.
TEST_F(Lightning, ADefaultBoltIsOneTaperedUnbrokenPath)
{
    ASSERT_TRUE(Configure(BoltSettings{}));
    NiRandom::Seed(7);
    m_lightning.AddBolt(kBoltStart, kBoltEnd);
    ASSERT_EQ(m_lightning.m_Bolts.size(), 1u);
    const LightningBolt& bolt = *m_lightning.m_Bolts[0];
    ASSERT_EQ(bolt.m_uiCount, 10u);
    EXPECT_EQ(bolt.m_Points[0].m_kStart, kBoltStart);
    EXPECT_EQ(bolt.m_Points[9].m_kEnd, kBoltEnd);
    // Widths rise by thirds from either end, min(k + 1, 10 - k, 3) / 3: segment 1 gets 2/3,
    // segment 8 gets 2/3 and segment 9 gets 1/3.
    const float widths[10] = {1 / 3.0f, 2 / 3.0f, 1, 1, 1, 1, 1, 1, 2 / 3.0f, 1 / 3.0f};
    for (uint32 k = 0; k < 10; ++k)
    {
        EXPECT_FLOAT_EQ(bolt.m_Points[k].m_fWidth, widths[k]) << k;
        // A parent of -1 marks a segment of the main path; branch segments name the index they
        // grew from.
        EXPECT_EQ(bolt.m_Points[k].m_iParent, -1) << k;
        if (k > 0)
        {
            EXPECT_EQ(bolt.m_Points[k].m_kStart, bolt.m_Points[k - 1].m_kEnd) << k;
        }
        // Jagged, but no segment strays far from a tenth of the chord.
        EXPECT_LT(BoltDistance(bolt.m_Points[k].m_kStart, bolt.m_Points[k].m_kEnd), 0.6f * BoltDistance(kBoltStart, kBoltEnd)) << k;
    }
    EXPECT_EQ(bolt.m_fRemaining, 1.0f);
    // Kept as life left, not as time passed: duration 1 less startFading 0.5.
    EXPECT_EQ(bolt.m_fFadeStart, 0.5f);
    EXPECT_NEAR(bolt.m_kAxisA.Length(), 1.0f, 1e-5f);
    // The chord isn't normalised, so 0.01 over a length of about 3030 allows a cosine of roughly
    // 0.000003.
    EXPECT_NEAR(bolt.m_kAxisB.Dot(kBoltEnd - kBoltStart), 0.0f, 1e-2f);
}

// Seed 1, with branches: the segment records as kept in the checked-in table.
TEST_F(Lightning, ASeededBoltMatchesItsTable)
{
    BoltSettings settings;
    settings.tesselation = 8;
    settings.maxSplits = 3;
    settings.splitLength = 4;
    settings.splitChance = 0.4f;
    ASSERT_TRUE(Configure(settings));
    NiRandom::Seed(1);
    m_lightning.AddBolt(kBoltStart, kBoltEnd);
    const LightningBolt& bolt = *m_lightning.m_Bolts.at(0);
    // With this seed at least one branch has to grow, or the table would cover the main path
    // alone.
    EXPECT_GT(bolt.m_uiCount, 8u);
    std::vector<std::vector<float>> rows;
    for (uint32 k = 0; k < bolt.m_uiCount; ++k)
    {
        const LightningBolt::Segment& s = bolt.m_Points[k];
        // The column order of the table: index, parent, width, then the start and end points.
        // Changing it means changing the checked-in file as well.
        rows.push_back({float(k), float(s.m_iParent), s.m_fWidth, s.m_kStart.x, s.m_kStart.y, s.m_kStart.z, s.m_kEnd.x,
                        s.m_kEnd.y, s.m_kEnd.z});
    }
    EXPECT_TRUE(testsupport::MatchesGoldenCsv("base/graphics", "lightning_bolt_seed1.csv", rows, 0.01f));
    // The same seed makes the same bolt.
    NiRandom::Seed(1);
    // The vector holds pointers to bolts, so the reference to the first one stays valid while a
    // second is added. Only the reseeding makes the two alike.
    m_lightning.AddBolt(kBoltStart, kBoltEnd);
    const LightningBolt& again = *m_lightning.m_Bolts.at(1);
    ASSERT_EQ(again.m_uiCount, bolt.m_uiCount);
    for (uint32 k = 0; k < bolt.m_uiCount; ++k)
        EXPECT_EQ(again.m_Points[k].m_kEnd, bolt.m_Points[k].m_kEnd) << k;
}

// Without swing a branch keeps to the plane of its parent's jittered direction and the
// main direction; with it, its segments leave that plane.
TEST_F(Lightning, SwingZeroKeepsEachBranchInOnePlane)
{
    // Gives the largest sine of the angle by which a branch segment leaves the plane of the
    // segment before it and the main direction.
    const auto branchOffPlane = [this](float swing)
    {
        BoltSettings settings;
        settings.swing = swing;
        settings.maxSplits = 3;
        settings.splitLength = 5;
        settings.splitChance = 1.0f;
        EXPECT_TRUE(Configure(settings));
        NiRandom::Seed(3);
        m_lightning.AddBolt(kBoltStart, kBoltEnd);
        // The helper runs twice on one system, so Configure has to drop the earlier bolts for
        // index 0 to be the new one.
        const LightningBolt& bolt = *m_lightning.m_Bolts.at(0);
        const NiPoint3 main = (kBoltEnd - kBoltStart) / BoltDistance(kBoltStart, kBoltEnd);
        float largest = 0.0f;
        uint32 branches = 0;
        // The main path takes up the first ten records, so branches begin at index 10.
        for (uint32 k = 10; k < bolt.m_uiCount; ++k)
        {
            const LightningBolt::Segment& s = bolt.m_Points[k];
            // A segment carries on a branch when its parent is the one before and it starts at
            // that one's end. Otherwise it opens a new branch and has no predecessor to compare
            // with.
            if (s.m_iParent != static_cast<int32>(k) - 1 || !(s.m_kStart == bolt.m_Points[k - 1].m_kEnd))
            {
                ++branches;
                continue;
            }
            // Segments k - 1 and k of one branch: both directions and the main one share a plane.
            const NiPoint3 a = bolt.m_Points[k - 1].m_kEnd - bolt.m_Points[k - 1].m_kStart;
            const NiPoint3 b = s.m_kEnd - s.m_kStart;
            const NiPoint3 normal = a.UnitCross(main);
            largest = std::max(largest, std::fabs(normal.Dot(b)) / b.Length());
        }
        // Without branches the largest value would stay 0 and the check for swing 0 would pass
        // with nothing tested.
        EXPECT_GT(branches, 0u);
        return largest;
    };
    // The first bound leaves room for rounding; the second, a sine of 0.05, asks for a turn of
    // nearly 3 degrees out of the plane.
    EXPECT_LT(branchOffPlane(0.0f), 1e-3f);
    EXPECT_GT(branchOffPlane(1.0f), 0.05f);
}

TEST_F(Lightning, BranchesStayWithinTheCapacityAndStartOnTheirParents)
{
    BoltSettings settings;
    settings.maxSplits = 6;
    settings.splitLength = 4;
    settings.splitChance = 1.0f;
    ASSERT_TRUE(Configure(settings));
    for (uint32 seed = 1; seed <= 20; ++seed)
    {
        NiRandom::Seed(seed);
        m_lightning.AddBolt(kBoltStart, kBoltEnd);
        // Bolts of earlier seeds stay in the list, so the newest is at the back. The capacity is
        // 10 + 6 * 4 = 34 segments.
        const LightningBolt& bolt = *m_lightning.m_Bolts.back();
        ASSERT_LE(bolt.m_uiCount, m_lightning.m_uiCapacity) << seed;
        for (uint32 k = 10; k < bolt.m_uiCount; ++k)
        {
            const int32 parent = bolt.m_Points[k].m_iParent;
            ASSERT_GE(parent, 0) << seed << " " << k;
            // A parent comes before its children, so one forward pass over the records meets each
            // parent first.
            ASSERT_LT(parent, static_cast<int32>(k)) << seed << " " << k;
            // A branch's first segment starts where its parent starts, the others where the
            // segment before ends.
            const NiPoint3& start = bolt.m_Points[k].m_kStart;
            const bool joined = start == bolt.m_Points[parent].m_kStart ||
                                (parent == static_cast<int32>(k) - 1 && start == bolt.m_Points[parent].m_kEnd);
            EXPECT_TRUE(joined) << seed << " " << k;
        }
    }
}

// The fade: full alpha until the fade start, then down in step with the life left.
TEST_F(Lightning, BoltsFadeFromTheirFadeStart)
{
    struct Case
    {
        float startFading;
        float fadeStart;
        float remaining;
        float alpha; // at a segment of full width
    };
    // Below the fade start the alpha is 0.8 * remaining / fadeStart: 0.8 * 0.25 / 0.5 = 0.4, and
    // in the last row 0.8 * 0.5 / 1 = 0.4. In the first row the fade start is 0, so the life left
    // never falls below it and no division by 0 is wanted.
    const Case cases[] = {
        {1.0f, 0.0f, 0.01f, 0.8f}, // keeps full alpha until it dies
        {0.5f, 0.5f, 0.75f, 0.8f}, {0.5f, 0.5f, 0.25f, 0.4f},
        {1.5f, 1.0f, 0.5f, 0.4f}, // beyond the duration: fades over the whole life
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.startFading);
        BoltSettings settings;
        settings.startFading = c.startFading;
        ASSERT_TRUE(Configure(settings));
        m_lightning.AddBolt(kBoltStart, kBoltEnd);
        LightningBolt& bolt = *m_lightning.m_Bolts.at(0);
        EXPECT_FLOAT_EQ(bolt.m_fFadeStart, c.fadeStart);
        bolt.m_fRemaining = c.remaining;
        m_lightning.FillMesh(bolt, NiPoint3(0, 0, 0));
        // Corner 0 of segment 4, which has width 1 and so shows the bolt's alpha without the
        // taper.
        EXPECT_FLOAT_EQ(Mesh().GetColors()[4 * 4].a, c.alpha);
    }
}

// Quads face the camera, reach 2 past each end and carry the widths as alpha; a branch
// starts from its parent's start alpha, the first segment from 0.1.
TEST_F(Lightning, FillingTheMeshBuildsCameraFacingQuads)
{
    BoltSettings settings;
    settings.tesselation = 2;
    settings.maxSplits = 1;
    settings.splitLength = 1;
    settings.startFading = 1.0f;
    ASSERT_TRUE(Configure(settings));
    // Built by hand instead of by AddBolt, so that there is no jitter and each corner can be
    // worked out. Two main segments and one branch of one fill the capacity of 3.
    LightningBolt bolt;
    bolt.m_Points.resize(3);
    bolt.m_uiCount = 3;
    bolt.m_fRemaining = 1.0f;
    bolt.m_fAlpha = 0.5f;
    bolt.m_fRadius = 4.0f;
    bolt.m_Points[0] = {NiPoint3(0, 0, 100), NiPoint3(0, 0, 50), -1, 0.4f};
    bolt.m_Points[1] = {NiPoint3(0, 0, 50), NiPoint3(0, 0, 0), -1, 0.8f};
    bolt.m_Points[2] = {NiPoint3(0, 0, 100), NiPoint3(0, 30, 60), 0, 0.6f};
    // The camera is level with the middle of segment 0, (0, 0, 75), so the view direction there is
    // exactly (-1, 0, 0).
    m_lightning.FillMesh(bolt, NiPoint3(100, 0, 75));

    NiTriShapeData& mesh = Mesh();
    EXPECT_EQ(mesh.GetActiveVertexCount(), 12);
    EXPECT_EQ(mesh.GetActiveTriangleCount(), 6);
    // Segment 0 runs down (dir -z), seen along +x... from the camera: side = dir x view.
    const NiPoint3* v = mesh.GetVertices();
    // The cross product is (0, 1, 0), and the radius of 4 makes it (0, 4, 0). Corner 0 is thus (0,
    // 4, 48) and corner 1 (0, 4, 102). The width of 0.4 doesn't narrow the quad; it shows in the
    // alpha.
    const NiPoint3 side = NiPoint3(0, 0, -1).UnitCross(NiPoint3(-1, 0, 0)) * 4.0f;
    EXPECT_EQ(v[0], NiPoint3(0, 0, 50) + side + NiPoint3(0, 0, -2));
    EXPECT_EQ(v[1], NiPoint3(0, 0, 100) + side + NiPoint3(0, 0, 2));
    EXPECT_EQ(v[2], NiPoint3(0, 0, 100) - side + NiPoint3(0, 0, 2));
    EXPECT_EQ(v[3], NiPoint3(0, 0, 50) - side + NiPoint3(0, 0, -2));
    const NiColorA* colours = mesh.GetColors();
    // Four per quad, in the order end, start, start, end. End corners carry width times the bolt's
    // alpha, 0.4 * 0.5 = 0.2, and segment 1 starts from that 0.2. The branch starts at 0.05, half
    // of the 0.1 at its parent's start.
    const float alphas[12] = {0.2f, 0.1f, 0.1f, 0.2f, 0.4f, 0.2f, 0.2f, 0.4f, 0.3f, 0.05f, 0.05f, 0.3f};
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(colours[i].a, alphas[i]) << i;
    // The bound spans the main bolt.
    EXPECT_EQ(mesh.GetBound().m_kCenter, NiPoint3(0, 0, 50));
    // Half the main bolt's length of 100. The branch's tip at (0, 30, 60) is about 31.6 from the
    // centre and so lies within it.
    EXPECT_EQ(mesh.GetBound().m_fRadius, 50.0f);
}

// A bolt whose life reaches exactly 0 is not drawn and goes at the next ageing that
// takes it below.
TEST_F(Lightning, AgeingRemovesBoltsOnlyBelowZero)
{
    ASSERT_TRUE(Configure(BoltSettings{}));
    m_lightning.AddBolt(kBoltStart, kBoltEnd);
    // Update takes a running time, not a step. The first bolt drops to 0.75 here; the call with
    // 1.0 then takes off 0.75, leaving 0 for the first bolt and 1 - 0.75 = 0.25 for the second.
    m_lightning.Update(0.25f);
    m_lightning.AddBolt(kBoltStart, kBoltEnd);
    ASSERT_EQ(m_lightning.m_Bolts.size(), 2u);
    m_lightning.Update(1.0f);
    ASSERT_EQ(m_lightning.m_Bolts.size(), 2u);
    EXPECT_EQ(m_lightning.m_Bolts[0]->m_fRemaining, 0.0f);
    EXPECT_EQ(m_lightning.m_Bolts[1]->m_fRemaining, 0.25f);

    // Only the second is filled in.
    NiRefPtr<NiCamera> camera = new NiCamera;
    m_lightning.Draw(camera);
    // Ten segments of four corners, from the bolt that still has life left.
    EXPECT_EQ(Mesh().GetActiveVertexCount(), 40);
    m_lightning.m_Bolts.erase(m_lightning.m_Bolts.begin() + 1);
    m_lightning.FillMesh(*m_lightning.m_Bolts[0], NiPoint3(0, 0, 0));
    // A mark: had Draw filled in the spent bolt, the count would be back at 40 instead of 4.
    Mesh().SetActiveVertexCount(4);
    m_lightning.Draw(camera);
    EXPECT_EQ(Mesh().GetActiveVertexCount(), 4);

    // Another 0.001 takes the remaining bolt from exactly 0 to below it, and that removes it.
    m_lightning.Update(1.001f);
    EXPECT_TRUE(m_lightning.m_Bolts.empty());
}
