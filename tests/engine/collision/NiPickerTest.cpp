/*
 * Tests NiPicker by casting rays at small squares whose hits can be worked out by hand. A picker
 * is set up through its public fields, then PickAlongRay walks the target and leaves its results
 * in m_kHits, which the tests read by slot. The last argument of PickAlongRay chooses between
 * starting a new list and adding to the old one. The scenes are updated before the first pick, so
 * that world transforms and bounds are in place. Later picks in a test often reuse one picker, so
 * the settings carry over from step to step.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/collision/NiPicker.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiSwitchNode.h"
#include "engine/main/NiTriShape.h"
#include "engine/main/NiTriShapeData.h"

namespace nipickertest
{
namespace
{
// A 2 x 2 square in the plane y = height facing +y, uv and colour (r, g) running with x
// and z from 0 to 1, vertex normals (x, 1, z).
NiTriShape* Square(float height, const char* name)
{
    // The corners run so that both triangles face +y: for 0, 1, 2 the edges from corner 0 are (0,
    // 0, 2) and (2, 0, 2), whose cross product is (0, 4, 0).
    const float xs[] = {-1.0f, -1.0f, 1.0f, 1.0f};
    const float zs[] = {-1.0f, 1.0f, 1.0f, -1.0f};
    auto* positions = new NiPoint3[4];
    auto* normals = new NiPoint3[4];
    auto* colors = new NiColorA[4];
    auto* uvs = new NiFloatPair[4];
    for (int i = 0; i < 4; ++i)
    {
        positions[i] = NiPoint3(xs[i], height, zs[i]);
        normals[i] = NiPoint3(xs[i], 1.0f, zs[i]);
        const float u = (xs[i] + 1.0f) * 0.5f;
        const float v = (zs[i] + 1.0f) * 0.5f;
        colors[i] = NiColorA(u, v, 0.0f, 1.0f);
        uvs[i] = NiFloatPair(u, v);
    }
    // The two triangles share the diagonal from corner 0 to corner 2, where x equals z. Points
    // with x greater than z fall in triangle 1.
    auto* indices = new std::uint16_t[6]{0, 1, 2, 0, 2, 3};
    auto* shape = new NiTriShape(new NiTriShapeData(4, positions, normals, colors, uvs, 1, 0, 2, indices));
    shape->SetName(name);
    // The shape is returned without a reference held on it, so the caller must attach it to a node
    // or store it in a NiRefPtr.
    return shape;
}

const NiPoint3 kDown(0.0f, -1.0f, 0.0f);

std::vector<float> Distances(const NiPicker& picker)
{
    std::vector<float> out;
    // The loop runs to the end index and not the used count, since slots may be empty. An empty
    // slot is reported as -1, which no real distance can be.
    for (std::uint32_t i = 0; i < picker.m_kHits.GetEndIndex(); ++i)
        out.push_back(picker.m_kHits.GetAt(i) ? picker.m_kHits.GetAt(i)->m_fDistance : -1.0f);
    return out;
}
} // namespace

TEST(NiPickerTest, TriangleHitsCarryInterpolatedValues)
{
    NiRefPtr<NiNode> root = new NiNode;
    NiTriShape* square = Square(0.0f, "square");
    square->SetTranslate(NiPoint3(10.0f, 0.0f, 0.0f));
    square->SetScale(2.0f);
    root->AttachChild(square);
    // Update carries the square's translation and scale into its world transform, which the picks
    // below depend on.
    root->Update(0.0f);

    // Model point (0.5, 0, -0.25): uv (0.75, 0.375).
    for (const auto space : {NiPicker::WORLD_SPACE, NiPicker::MODEL_SPACE})
    {
        NiPicker picker;
        picker.m_spTarget = root;
        picker.m_eResultSpace = space;
        picker.m_bWantTexCoords = true;
        picker.m_bWantNormal = true;
        picker.m_bWantVertexNormals = true;
        picker.m_bWantColor = true;
        // The world point (11, 0, -0.5) maps back to the model by (11 - 10) / 2 = 0.5 and -0.5 / 2
        // = -0.25. From there u = (0.5 + 1) / 2 = 0.75 and v = (-0.25 + 1) / 2 = 0.375.
        ASSERT_TRUE(picker.PickAlongRay(NiPoint3(11.0f, 5.0f, -0.5f), kDown, false));
        ASSERT_EQ(1u, picker.m_kHits.GetUsedCount());
        const NiPickHit& hit = *picker.m_kHits.GetAt(0);
        EXPECT_EQ(square, hit.m_spObject);
        EXPECT_EQ(picker.m_pkLastHit, &hit);
        // The distance is in world units for both result spaces: it stays 5, where model units
        // would give 2.5.
        EXPECT_NEAR(5.0f, hit.m_fDistance, 1e-5f);
        const NiPoint3 expected = space == NiPicker::WORLD_SPACE ? NiPoint3(11.0f, 0.0f, -0.5f)
                                                                  : NiPoint3(0.5f, 0.0f, -0.25f);
        EXPECT_NEAR(0.0f, (hit.m_kPoint - expected).Length(), 1e-5f);
        // x = 0.5 is greater than z = -0.25, so the hit is in triangle 1, made of vertices 0, 2
        // and 3. Their weights are 0.25, 0.375 and 0.375, and the uv, colour and normal are
        // blended with these.
        EXPECT_EQ(1, hit.m_usTriangle);
        EXPECT_EQ(0, hit.m_ausVertex[0]);
        EXPECT_EQ(2, hit.m_ausVertex[1]);
        EXPECT_EQ(3, hit.m_ausVertex[2]);
        EXPECT_NEAR(0.75f, hit.m_kTexCoord.u, 1e-5f);
        EXPECT_NEAR(0.375f, hit.m_kTexCoord.v, 1e-5f);
        EXPECT_NEAR(0.75f, hit.m_kColor.r, 1e-5f);
        EXPECT_NEAR(0.375f, hit.m_kColor.g, 1e-5f);
        EXPECT_NEAR(1.0f, hit.m_kColor.a, 1e-5f);
        // Blending the vertex normals (x, 1, z) gives the hit's own x and z around 1. The node has
        // no rotation and a uniform scale, so the unit normal is the same in both spaces.
        NiPoint3 normal(0.5f, 1.0f, -0.25f);
        normal.Normalize();
        EXPECT_NEAR(0.0f, (hit.m_kNormal - normal).Length(), 1e-5f);
    }

    // Without the extras: zero uv and normal, white; the face normal when asked plainly.
    NiPicker plain;
    plain.m_spTarget = root;
    ASSERT_TRUE(plain.PickAlongRay(NiPoint3(11.0f, 5.0f, -0.5f), kDown, false));
    const NiPickHit& hit = *plain.m_kHits.GetAt(0);
    EXPECT_EQ(0.0f, hit.m_kTexCoord.u);
    EXPECT_EQ(NiPoint3::ZERO, hit.m_kNormal);
    EXPECT_EQ(1.0f, hit.m_kColor.r);
    // The next pick refills the list, so the checks through hit have to come before it.
    plain.m_bWantNormal = true;
    ASSERT_TRUE(plain.PickAlongRay(NiPoint3(11.0f, 5.0f, -0.5f), kDown, false));
    EXPECT_NEAR(1.0f, plain.m_kHits.GetAt(0)->m_kNormal.y, 1e-6f);
}

TEST(NiPickerTest, RaysAgainstOneSquare)
{
    NiRefPtr<NiNode> root = new NiNode;
    root->AttachChild(Square(0.0f, "square"));
    root->Update(0.0f);
    struct Case
    {
        const char* what;
        NiPoint3 origin;
        NiPoint3 direction;
        bool frontFacesOnly;
        bool hit;
    };
    // The square faces +y, so a downward ray meets its front and an upward ray its back. A ray
    // starting in the plane still hits, at distance 0, while one running within the plane does
    // not.
    const Case cases[] = {
        {"from above", NiPoint3(0.5f, 2.0f, -0.25f), kDown, true, true},
        {"behind the origin", NiPoint3(0.5f, 2.0f, -0.25f), -kDown, true, false},
        {"through the origin", NiPoint3(0.5f, 0.0f, -0.25f), kDown, true, true},
        {"back face", NiPoint3(0.5f, -2.0f, -0.25f), -kDown, true, false},
        {"back face allowed", NiPoint3(0.5f, -2.0f, -0.25f), -kDown, false, true},
        {"edge-on", NiPoint3(-5.0f, 0.0f, -0.25f), NiPoint3::UNIT_X, false, false},
        {"zero direction", NiPoint3(0.5f, 0.0f, -0.25f), NiPoint3::ZERO, false, false},
        {"beside", NiPoint3(1.5f, 2.0f, 0.0f), kDown, true, false},
    };
    for (const Case& c : cases)
    {
        // A new picker for each case keeps hits and settings from leaking into the next one.
        NiPicker picker;
        picker.m_spTarget = root;
        picker.m_bFrontFacesOnly = c.frontFacesOnly;
        EXPECT_EQ(c.hit, picker.PickAlongRay(c.origin, c.direction, false)) << c.what;
        EXPECT_EQ(c.hit ? 1u : 0u, picker.m_kHits.GetUsedCount()) << c.what;
    }

    // No target; triangles that name vertices past the array are skipped.
    NiPicker none;
    EXPECT_FALSE(none.PickAlongRay(NiPoint3::ZERO, kDown, false));
    auto* positions = new NiPoint3[3]{NiPoint3(-1.0f, 0.0f, -1.0f), NiPoint3(-1.0f, 0.0f, 1.0f),
                                      NiPoint3(1.0f, 0.0f, 1.0f)};
    // Triangle 0 names vertex 7 of an array of 3, and triangle 1 is valid. The hit below must
    // report index 1, so a skipped triangle still counts in the numbering.
    auto* indices = new std::uint16_t[6]{0, 1, 7, 0, 1, 2};
    NiRefPtr<NiTriShape> broken = new NiTriShape(new NiTriShapeData(3, positions, nullptr, nullptr, nullptr, 0,
                                                                    0, 2, indices));
    broken->Update(0.0f);
    none.m_spTarget = broken;
    ASSERT_TRUE(none.PickAlongRay(NiPoint3(-0.5f, 2.0f, 0.5f), kDown, false));
    EXPECT_EQ(1u, none.m_kHits.GetUsedCount());
    EXPECT_EQ(1, none.m_kHits.GetAt(0)->m_usTriangle);
}

TEST(NiPickerTest, ModesOrderAndReduceTheHits)
{
    // Squares at heights 1, 0 and 2 under one node, a switch showing only its second
    // child (height 3), and a culled square at height 4.
    NiRefPtr<NiNode> root = new NiNode;
    NiTriShape* middle = Square(1.0f, "middle");
    root->AttachChild(middle);
    root->AttachChild(Square(0.0f, "low"));
    NiTriShape* high = Square(2.0f, "high");
    root->AttachChild(high);
    auto* pick = new NiSwitchNode;
    pick->AttachChild(Square(5.0f, "hidden"));
    pick->AttachChild(Square(3.0f, "shown"));
    pick->SetIndex(1);
    root->AttachChild(pick);
    NiTriShape* culled = Square(4.0f, "culled");
    culled->SetAppCulled(true);
    root->AttachChild(culled);
    root->Update(0.0f);
    // The ray starts at height 10 and points down, so each distance is 10 minus the square's
    // height: 7 is the shown square and 6 the culled one. A 5 would mean that the hidden child was
    // picked.
    const NiPoint3 origin(0.5f, 10.0f, -0.25f);

    NiPicker picker;
    picker.m_spTarget = root;
    picker.m_bSkipAppCulled = true;
    ASSERT_TRUE(picker.PickAlongRay(origin, kDown, false));
    EXPECT_EQ((std::vector<float>{7.0f, 8.0f, 9.0f, 10.0f}), Distances(picker));
    picker.m_bSkipAppCulled = false;
    ASSERT_TRUE(picker.PickAlongRay(origin, kDown, false));
    EXPECT_EQ((std::vector<float>{6.0f, 7.0f, 8.0f, 9.0f, 10.0f}), Distances(picker));

    // Unordered keeps traversal order; a switch with no active child passes nothing.
    picker.m_eOrder = NiPicker::UNORDERED;
    pick->SetIndex(-1);
    ASSERT_TRUE(picker.PickAlongRay(origin, kDown, false));
    // Children are met in the order they were attached: heights 1, 0, 2 and 4 give 9, 10, 8 and 6.
    EXPECT_EQ((std::vector<float>{9.0f, 10.0f, 8.0f, 6.0f}), Distances(picker));
    // The first hit ends an unordered walk.
    picker.m_eHitMode = NiPicker::FIRST_HIT;
    ASSERT_TRUE(picker.PickAlongRay(origin, kDown, false));
    EXPECT_EQ((std::vector<float>{9.0f}), Distances(picker));

    // Ordered first hit: the nearest in slot 0; appending then fills the freed slot 1.
    picker.m_eOrder = NiPicker::ORDERED;
    pick->SetIndex(1);
    ASSERT_TRUE(picker.PickAlongRay(origin, kDown, false));
    ASSERT_EQ(1u, picker.m_kHits.GetUsedCount());
    // The nearest is the culled square at height 4, because skipping culled objects was switched
    // off above and stays off.
    EXPECT_EQ(6.0f, picker.m_kHits.GetAt(0)->m_fDistance);
    EXPECT_EQ(picker.m_kHits.GetAt(0), picker.m_pkLastHit);
    picker.m_eHitMode = NiPicker::ALL_HITS;
    picker.m_eOrder = NiPicker::UNORDERED;
    // Aiming at one square alone makes the appended hit easy to tell apart: 10 - 2 = 8. Slot 0
    // keeps the earlier hit because the last argument is true.
    picker.m_spTarget = high;
    ASSERT_TRUE(picker.PickAlongRay(origin, kDown, true));
    EXPECT_EQ(8.0f, picker.m_kHits.GetAt(1)->m_fDistance);

    // Equal distances: the first recorded stays.
    NiRefPtr<NiNode> twins = new NiNode;
    NiTriShape* first = Square(0.0f, "first");
    twins->AttachChild(first);
    twins->AttachChild(Square(0.0f, "second"));
    twins->Update(0.0f);
    NiPicker nearest;
    nearest.m_eHitMode = NiPicker::FIRST_HIT;
    nearest.m_spTarget = twins;
    ASSERT_TRUE(nearest.PickAlongRay(origin, kDown, false));
    // Both squares are 10 away, so a later hit replaces the kept one only when it is strictly
    // nearer.
    EXPECT_EQ(first, nearest.m_kHits.GetAt(0)->m_spObject);

    // Bounds only: the target node itself for a first hit, else every geometry met.
    NiPicker bounds;
    bounds.m_eTestDepth = NiPicker::BOUNDS_ONLY;
    bounds.m_eHitMode = NiPicker::FIRST_HIT;
    bounds.m_spTarget = root;
    ASSERT_TRUE(bounds.PickAlongRay(origin, kDown, false));
    ASSERT_EQ(1u, bounds.m_kHits.GetUsedCount());
    EXPECT_EQ(root, bounds.m_kHits.GetAt(0)->m_spObject);
    bounds.m_eHitMode = NiPicker::ALL_HITS;
    ASSERT_TRUE(bounds.PickAlongRay(origin, kDown, false));
    // The five are the three plain squares, the switch's active child and the culled square; the
    // hidden child is not reached.
    EXPECT_EQ(5u, bounds.m_kHits.GetUsedCount());
    for (std::uint32_t i = 0; i < bounds.m_kHits.GetEndIndex(); ++i)
        EXPECT_TRUE(NiIsOfClass(NiTriShape::ms_kClassInfo, bounds.m_kHits.GetAt(i)->m_spObject));
    // An origin inside a bound passes it whatever the direction.
    bounds.m_spTarget = middle;
    EXPECT_TRUE(bounds.PickAlongRay(NiPoint3(0.0f, 1.0f, 0.0f), NiPoint3::UNIT_Y, false));
    // The origin is 4 above the square's centre, while its corners are only sqrt(2) away, and the
    // ray points further up, so the bound is missed.
    EXPECT_FALSE(bounds.PickAlongRay(NiPoint3(0.0f, 5.0f, 0.0f), NiPoint3::UNIT_Y, false));
}
} // namespace nipickertest
