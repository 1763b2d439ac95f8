/*
 * Checks bounding volumes first as values (saving, loading, copying, comparing, moving into world
 * space) and then as operands of the pair dispatch. The dispatch tests swap the shared function
 * table for one that holds recording routines beside the real union ones, so file-level lists show
 * which operands arrived and decide which volumes touch. The last test empties the global table
 * and fills it again. Because table and lists are global state, each fixture run resets them, and
 * tests that share a process depend on the table being restored.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "engine/collision/NiBVFunctionTable.h"
#include "engine/collision/NiBoxBV.h"
#include "engine/collision/NiCapsuleBV.h"
#include "engine/collision/NiCollision.h"
#include "engine/collision/NiCollisionData.h"
#include "engine/collision/NiHalfSpaceBV.h"
#include "engine/collision/NiSphereBV.h"
#include "engine/collision/NiUnionBV.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiPlacement.h"
#include "engine/main/NiSceneStream.h"
#include "engine/main/NiViewerStringArray.h"
#include "engine/main/NifTestSupport.h"

namespace niboundingvolumetest
{
namespace
{
// The comma expression runs RegisterLibrary while this file's globals are initialised, ahead of
// the tests, and then yields true. The variable exists only to trigger that call.
[[maybe_unused]] const bool g_registered = (NiCollision::RegisterLibrary(), true);

// Flattens the viewer output into a vector, so a test can compare text, order and line count in
// one assertion.
std::vector<std::string> Lines(const NiBoundingVolume& volume, const char* name)
{
    NiViewerStringArray strings;
    volume.AddViewerStrings(name, strings);
    std::vector<std::string> lines;
    for (std::uint32_t i = 0; i < strings.GetEndIndex(); ++i)
        lines.emplace_back(strings.GetAt(i));
    return lines;
}

// Saves a node carrying the volume, loads it back and saves again.
const NiBoundingVolume* RoundTrip(NiBoundingVolume* volume, NiSceneStream& stream, bool& sameBytes)
{
    // The caller supplies the stream because the returned pointer refers to an object loaded
    // through it, and because the error text is read from it after a failure. On a failed load the
    // result is null and sameBytes keeps the caller's value.
    NiRefPtr<NiNode> node = new NiNode;
    auto* collision = new NiCollisionData(node);
    collision->SetModelABV(volume);
    const std::vector<std::uint8_t> first = niftest::SaveToBytes(node);
    if (!stream.Load(first.data(), first.size()))
        return nullptr;
    NiObject* loaded = stream.GetTopLevelObject(0);
    // Comparing the second save with the first also catches differences that IsEqual ignores, such
    // as the centre of a half-space.
    sameBytes = first == niftest::SaveToBytes(loaded);
    auto* data = static_cast<NiCollisionData*>(static_cast<NiNode*>(loaded)->GetCollisionObject());
    return data->GetModelSpaceABV();
}
} // namespace

TEST(NiBoundingVolumeTest, KindsRoundTripThroughTheirRecords)
{
    // A union inside a union makes saving and loading recurse, and placing it between two other
    // children also checks that reading resumes correctly after the nested record.
    auto* nested = new NiUnionBV;
    nested->AddBoundingVolume(new NiCapsuleBV(0.5f, 3.0f, NiPoint3::UNIT_X, NiPoint3::UNIT_Z));
    auto* outer = new NiUnionBV;
    outer->AddBoundingVolume(new NiSphereBV(2.0f, NiPoint3(1.0f, 2.0f, 3.0f)));
    outer->AddBoundingVolume(nested);
    outer->AddBoundingVolume(new NiHalfSpaceBV(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3::UNIT_Y));
    NiBoundingVolume* volumes[] = {
        new NiSphereBV(2.0f, NiPoint3(1.0f, 2.0f, 3.0f)),
        new NiBoxBV(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3::UNIT_Y, NiPoint3::UNIT_Y, NiPoint3::UNIT_Z,
                    NiPoint3::UNIT_X),
        new NiCapsuleBV(0.5f, 3.0f, NiPoint3::UNIT_X, NiPoint3::UNIT_Z),
        outer,
        new NiHalfSpaceBV(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(0.0f, 0.0f, 2.0f)),
    };
    for (NiBoundingVolume* volume : volumes)
    {
        // The clone is taken before the volume is handed to the collision data, so neither the
        // comparison nor the failure messages rely on the original once RoundTrip has released its
        // node.
        std::unique_ptr<NiBoundingVolume> expected(volume->Clone());
        NiSceneStream stream;
        bool sameBytes = false;
        const NiBoundingVolume* loaded = RoundTrip(volume, stream, sameBytes);
        ASSERT_NE(nullptr, loaded) << expected->Type() << " " << stream.GetErrorText();
        EXPECT_TRUE(loaded->IsEqual(*expected)) << expected->Type();
        EXPECT_TRUE(sameBytes) << expected->Type();
    }
}

TEST(NiBoundingVolumeTest, ValuesAndWorldUpdates)
{
    // The normal is scaled to unit length and the constant is its dot product with the point:
    // (0,2,0) becomes (0,1,0), and (1,2,3) gives 2.
    const NiHalfSpaceBV half(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3(0.0f, 2.0f, 0.0f));
    EXPECT_EQ(NiPoint3::UNIT_Y, half.GetPlane().m_kNormal);
    EXPECT_EQ(2.0f, half.GetPlane().m_fConstant);

    // The constant moves with scale and translation; the drawing centre stays.
    NiHalfSpaceBV model(NiPoint3(0.0f, 1.0f, 0.0f), NiPoint3::UNIT_Y);
    NiHalfSpaceBV world;
    // The model plane has constant 1, so scale 2 and a shift of 5 along the normal give 1 * 2 + 5
    // = 7. The world centre keeps its default zero.
    world.UpdateWorldData(model, NiPlacement(NiRotMatrix::IDENTITY, NiPoint3(0.0f, 5.0f, 0.0f), 2.0f));
    EXPECT_EQ(NiPoint3::UNIT_Y, world.GetPlane().m_kNormal);
    EXPECT_EQ(7.0f, world.GetPlane().m_fConstant);
    EXPECT_EQ(NiPoint3::ZERO, world.GetCenter());

    // A quarter turn taking x to y, translation (1, 0, 0), scale 2.
    NiRotMatrix turn;
    // The angle is a float approximation of a quarter turn, which is why most values that depend
    // on the rotation are compared with a tolerance below.
    turn.FromAnglesXYZ(0.0f, 0.0f, -1.5707963f);
    const NiPlacement placement(turn, NiPoint3::UNIT_X, 2.0f);
    const NiCapsuleBV capsule(0.5f, 1.5f, NiPoint3::UNIT_X, NiPoint3::UNIT_X);
    NiCapsuleBV movedCapsule;
    // The centre (1,0,0) turns to (0,1,0), doubles to (0,2,0) and shifts to (1,2,0). Radius 0.5
    // and extent 1.5 simply double.
    movedCapsule.UpdateWorldData(capsule, placement);
    EXPECT_NEAR(1.0f, movedCapsule.GetRadius(), 1e-6f);
    EXPECT_NEAR(3.0f, movedCapsule.GetExtent(), 1e-6f);
    EXPECT_NEAR(1.0f, movedCapsule.GetCenter().x, 1e-5f);
    EXPECT_NEAR(2.0f, movedCapsule.GetCenter().y, 1e-5f);
    // The segment follows: 2 long along y, starting 2 below the centre.
    EXPECT_NEAR(4.0f, movedCapsule.GetCapsule().m_kAxis.m_kDirection.y, 1e-5f);
    // The extent includes the rounded end, so the segment reaches 3 - 1 = 2 either side of the
    // centre at y = 2. It therefore starts at y = 0, and its unnormalised direction is 4 long.
    EXPECT_NEAR(0.0f, movedCapsule.GetCapsule().m_kAxis.m_kOrigin.y, 1e-5f);

    const NiBoxBV box(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3::UNIT_Y, NiPoint3::UNIT_X, NiPoint3::UNIT_Y,
                      NiPoint3::UNIT_Z);
    NiBoxBV movedBox;
    movedBox.UpdateWorldData(box, placement);
    // The centre (0,1,0) turns to (-1,0,0), doubles to -2 and shifts by 1 to -1. Axes only rotate
    // and keep unit length, while the extents take the scale: 3 * 2 = 6.
    EXPECT_NEAR(-1.0f, movedBox.GetCenter().x, 1e-5f);
    EXPECT_NEAR(1.0f, movedBox.GetAxis(0).y, 1e-6f);
    EXPECT_EQ(6.0f, movedBox.GetExtent(2));

    // A union moves child by child.
    NiUnionBV join;
    join.AddBoundingVolume(new NiSphereBV(1.0f, NiPoint3::UNIT_X));
    join.AddBoundingVolume(new NiHalfSpaceBV(NiPoint3::UNIT_Y, NiPoint3::UNIT_Y));
    std::unique_ptr<NiBoundingVolume> worldJoin(join.CreateEmpty());
    worldJoin->UpdateWorldData(join, placement);
    // The cast relies on the world union holding children of the same kinds in the same order as
    // the model union. The sphere's centre follows the capsule's path above to (1,2,0).
    const auto* sphere = static_cast<const NiSphereBV*>(static_cast<NiUnionBV*>(worldJoin.get())->GetBoundingVolume(0));
    EXPECT_NEAR(2.0f, sphere->GetSphere().m_kCenter.y, 1e-5f);
    EXPECT_EQ(2.0f, sphere->GetSphere().m_fRadius);
}

TEST(NiBoundingVolumeTest, EqualityCopiesAndClones)
{
    // Zero-length capsules compare by segment, so their axes do not matter; the default
    // capsule is such a sphere.
    const NiCapsuleBV alongX(1.0f, 1.0f, NiPoint3::ZERO, NiPoint3::UNIT_X);
    const NiCapsuleBV alongY(1.0f, 1.0f, NiPoint3::ZERO, NiPoint3::UNIT_Y);
    // Extent equals radius in both, so each segment has length 1 - 1 = 0 and the differing axes
    // vanish from the comparison.
    EXPECT_TRUE(alongX.IsEqual(alongY));
    EXPECT_TRUE(alongX.IsEqual(NiCapsuleBV()));
    EXPECT_EQ(NiPoint3::ZERO, NiCapsuleBV().GetCapsule().m_kAxis.m_kDirection);
    EXPECT_FALSE(alongX.IsEqual(NiSphereBV()));

    // Half-spaces compare, and copy, by plane only; a clone keeps the centre.
    const NiHalfSpaceBV a(NiPoint3(5.0f, 0.0f, 0.0f), NiPoint3::UNIT_Y);
    NiHalfSpaceBV b(NiPoint3(0.0f, 0.0f, 5.0f), NiPoint3::UNIT_Y);
    // Both centres lie in the plane y = 0, so both constants are 0 although the centres differ.
    EXPECT_TRUE(a.IsEqual(b));
    // The source plane has unit normal y and constant 3. Only these reach b, whose own centre
    // stays at (0,0,5).
    b.Copy(NiHalfSpaceBV(NiPoint3(1.0f, 3.0f, 1.0f), NiPoint3(0.0f, 4.0f, 0.0f)));
    EXPECT_EQ(3.0f, b.GetPlane().m_fConstant);
    EXPECT_EQ(NiPoint3(0.0f, 0.0f, 5.0f), b.GetCenter());
    std::unique_ptr<NiBoundingVolume> clone(a.Clone());
    EXPECT_EQ(a.GetCenter(), static_cast<NiHalfSpaceBV*>(clone.get())->GetCenter());

    // A box's empty volume has the defaults, not its values; copies from another kind
    // leave a volume as it is.
    const NiBoxBV box(NiPoint3(1.0f, 2.0f, 3.0f), NiPoint3::UNIT_Y, NiPoint3::UNIT_X, NiPoint3::UNIT_Y,
                      NiPoint3::UNIT_Z);
    std::unique_ptr<NiBoundingVolume> empty(box.CreateEmpty());
    EXPECT_TRUE(empty->IsEqual(NiBoxBV()));
    empty->Copy(NiSphereBV());
    EXPECT_TRUE(empty->IsEqual(NiBoxBV()));
    empty->Copy(box);
    EXPECT_TRUE(empty->IsEqual(box));

    // Unions copy child by child and compare slot by slot.
    NiUnionBV source;
    source.AddBoundingVolume(new NiSphereBV(3.0f, NiPoint3::UNIT_Z));
    source.AddBoundingVolume(new NiBoxBV);
    source.AddBoundingVolume(new NiCapsuleBV);
    NiUnionBV target;
    target.AddBoundingVolume(new NiHalfSpaceBV);
    EXPECT_FALSE(target.IsEqual(source));
    // Copy replaces the single half-space with three children of the source's kinds. The pointer
    // check below proves that they are separate objects rather than shared ones.
    target.Copy(source);
    EXPECT_TRUE(target.IsEqual(source));
    EXPECT_NE(source.GetBoundingVolume(0), target.GetBoundingVolume(0));
    // A source of another kind is ignored, so the three children remain instead of being cleared.
    target.Copy(NiSphereBV());
    EXPECT_EQ(3u, target.GetSize());

    // Debug lines: the radius is cut to hundredths; a union names its children.
    EXPECT_EQ((std::vector<std::string>{"bv = SPHERE_BV", "     center = (1,0,0)", "     radius = 0.12"}),
              Lines(NiSphereBV(0.129f, NiPoint3::UNIT_X), "bv"));
    NiUnionBV lines;
    lines.AddBoundingVolume(new NiBoxBV);
    lines.AddBoundingVolume(new NiHalfSpaceBV);
    EXPECT_EQ((std::vector<std::string>{"u = UNION_BV", "   child 0 = BOX_BV", "   child 1 = HALFSPACE_BV"}),
              Lines(lines, "u"));
}

namespace
{
// Records the calls that reach the pair table.
struct Call
{
    // Volumes are kept by address, so tests can tell apart operands with equal values. The
    // addresses are in the order the routine received them, after any swap by the dispatcher; b is
    // null for a triangle call.
    const NiBoundingVolume* a;
    const NiBoundingVolume* b;
    NiPoint3 velocityA;
};
std::vector<Call> g_calls;
// Only volumes in this list overlap anything.
std::vector<const NiBoundingVolume*> g_touching;

// Matches by address rather than IsEqual, so one of several default spheres can be singled out.
bool Touching(const NiBoundingVolume& v)
{
    for (const NiBoundingVolume* t : g_touching)
        if (t == &v)
            return true;
    return false;
}

bool RecordTest(float, const NiBoundingVolume& a, const NiPoint3& velocityA, const NiBoundingVolume& b,
                const NiPoint3&)
{
    // The call is logged before the answer is known, so misses count too and tests can see how
    // many children were tried.
    g_calls.push_back({&a, &b, velocityA});
    return Touching(a) || Touching(b);
}

bool RecordFind(float, const NiBoundingVolume& a, const NiPoint3& velocityA, const NiBoundingVolume& b,
                const NiPoint3&, float* time, NiPoint3* point, bool wantNormals, NiPoint3* normalA, NiPoint3* normalB)
{
    // Time and point are written even on a miss, so only the return value signals a hit. The
    // normals are touched only on request, since callers may pass null for them.
    g_calls.push_back({&a, &b, velocityA});
    *time = 0.25f;
    *point = NiPoint3(1.0f, 2.0f, 3.0f);
    if (wantNormals)
    {
        // The routine's first operand gets +x.
        *normalA = NiPoint3::UNIT_X;
        *normalB = -NiPoint3::UNIT_X;
    }
    return Touching(a) || Touching(b);
}

bool RecordTriangle(float, const NiBoundingVolume& volume, const NiPoint3& velocity, const NiPoint3&,
                    const NiPoint3&, const NiPoint3&, const NiPoint3&)
{
    g_calls.push_back({&volume, nullptr, velocity});
    return Touching(volume);
}

// Puts recording routines in a saved table and restores it afterwards.
class NiBVDispatchTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // The save comes before the assertion because TearDown still runs when SetUp fails, and it
        // must then have a valid table to put back.
        m_kSaved = NiBVFunctionTable::ms_kTable;
        NiBVFunctionTable& t = NiBVFunctionTable::ms_kTable;
        ASSERT_NE(nullptr, t.m_pfnTest);
        std::copy(t.m_pfnTest, t.m_pfnTest + 36, m_akTest);
        std::copy(t.m_pfnFind, t.m_pfnFind + 36, m_akFind);
        std::copy(t.m_pfnTestTriangle, t.m_pfnTestTriangle + 6, m_akTestTriangle);
        // Redirecting the pointers to the fixture's own arrays leaves the original arrays
        // unmodified. The pointers must not outlive the fixture, which TearDown ensures by
        // restoring the whole table.
        t.m_pfnTest = m_akTest;
        t.m_pfnFind = m_akFind;
        t.m_pfnTestTriangle = m_akTestTriangle;
        // Only the union routines stay real; box against sphere records, in the box-first
        // slot only.
        for (int slot = 0; slot < 36; ++slot)
        {
            // A slot is first kind * 6 + second kind, so this keeps the union's row and column and
            // clears the other 25 slots.
            if (slot / 6 != NiBoundingVolume::UNION_BV && slot % 6 != NiBoundingVolume::UNION_BV)
            {
                m_akTest[slot] = nullptr;
                m_akFind[slot] = nullptr;
            }
        }
        for (int kind = 0; kind < 6; ++kind)
        {
            if (kind != NiBoundingVolume::UNION_BV)
                m_akTestTriangle[kind] = nullptr;
        }
        // Row 1, column 0 is box against sphere, slot 6. Its mirror, slot 1, stays null, so a
        // sphere-first query has to be turned round to reach a routine.
        m_akTest[1 * 6 + 0] = &RecordTest;
        m_akFind[1 * 6 + 0] = &RecordFind;
        m_akTestTriangle[0] = &RecordTriangle;
        // These lists are globals and would otherwise carry entries, with addresses of destroyed
        // volumes, from one test into the next.
        g_calls.clear();
        g_touching.clear();
    }
    void TearDown() override { NiBVFunctionTable::ms_kTable = m_kSaved; }

    NiBVFunctionTable m_kSaved;
    NiBVFunctionTable::TestFunction m_akTest[36];
    NiBVFunctionTable::FindFunction m_akFind[36];
    NiBVFunctionTable::TestTriangleFunction m_akTestTriangle[6];
};
} // namespace

TEST_F(NiBVDispatchTest, MirroredPairsSwapOperandsAndNormals)
{
    const NiSphereBV sphere;
    const NiBoxBV box;
    g_touching = {&box};
    // The sphere-first slot is null, so the dispatcher calls the box-first routine with volumes
    // and velocities both exchanged. The recorded first velocity is therefore the box's z, not the
    // sphere's y.
    EXPECT_TRUE(NiBoundingVolume::Test(1.0f, sphere, NiPoint3::UNIT_Y, box, NiPoint3::UNIT_Z));
    ASSERT_EQ(1u, g_calls.size());
    EXPECT_EQ(&box, g_calls[0].a);
    EXPECT_EQ(&sphere, g_calls[0].b);
    EXPECT_EQ(NiPoint3::UNIT_Z, g_calls[0].velocityA);

    float time = 0.0f;
    NiPoint3 point, normalSphere, normalBox;
    EXPECT_TRUE(NiBoundingVolume::Find(1.0f, sphere, NiPoint3::ZERO, box, NiPoint3::ZERO, &time, &point, true,
                                       &normalSphere, &normalBox));
    EXPECT_EQ(0.25f, time);
    EXPECT_EQ(NiPoint3(1.0f, 2.0f, 3.0f), point);
    // The routine gives +x to its first operand, here the box. The dispatcher must hand the
    // normals back in the caller's order, so the sphere, passed first, receives -x.
    EXPECT_EQ(NiPoint3::UNIT_X, normalBox);
    EXPECT_EQ(-NiPoint3::UNIT_X, normalSphere);
    // With the box first the slot is filled and nothing is swapped, yet each volume gets the same
    // normal as before.
    EXPECT_TRUE(NiBoundingVolume::Find(1.0f, box, NiPoint3::ZERO, sphere, NiPoint3::ZERO, &time, &point, true,
                                       &normalBox, &normalSphere));
    EXPECT_EQ(NiPoint3::UNIT_X, normalBox);

    // No routine either way: a miss rather than a call through null.
    g_calls.clear();
    const NiCapsuleBV capsule;
    EXPECT_FALSE(NiBoundingVolume::Test(1.0f, capsule, NiPoint3::ZERO, box, NiPoint3::ZERO));
    EXPECT_FALSE(NiBoundingVolume::Find(1.0f, capsule, NiPoint3::ZERO, box, NiPoint3::ZERO, &time, &point, false,
                                        nullptr, nullptr));
    EXPECT_FALSE(NiBoundingVolume::TestTriangle(1.0f, box, NiPoint3::ZERO, NiPoint3::ZERO, NiPoint3::UNIT_X,
                                                NiPoint3::UNIT_Y, NiPoint3::ZERO));
    EXPECT_TRUE(g_calls.empty());
}

TEST_F(NiBVDispatchTest, UnionsAnswerWithTheirFirstTouchingChild)
{
    const NiBoxBV box;
    NiUnionBV join;
    auto* first = new NiSphereBV;
    auto* second = new NiSphereBV;
    auto* third = new NiSphereBV;
    join.AddBoundingVolume(first);
    join.AddBoundingVolume(second);
    join.AddBoundingVolume(third);
    // The first sphere misses and the second hits, which ends the search: two calls, index 1. The
    // third would also touch but is never tried.
    g_touching = {second, third};
    EXPECT_TRUE(NiBoundingVolume::Test(1.0f, box, NiPoint3::ZERO, join, NiPoint3::UNIT_Y));
    EXPECT_EQ(1, join.GetHitChildIndex());
    ASSERT_EQ(2u, g_calls.size());
    EXPECT_EQ(second, g_calls[1].b);
    EXPECT_EQ(NiPoint3::ZERO, g_calls[1].velocityA);

    g_touching = {third};
    float time = 0.0f;
    NiPoint3 point, normalBox, normalUnion;
    EXPECT_TRUE(NiBoundingVolume::Find(1.0f, box, NiPoint3::ZERO, join, NiPoint3::ZERO, &time, &point, true,
                                       &normalBox, &normalUnion));
    EXPECT_EQ(2, join.GetHitChildIndex());
    EXPECT_EQ(NiPoint3::UNIT_X, normalBox);
    EXPECT_EQ(-NiPoint3::UNIT_X, normalUnion);
    // The triangle path also walks the children, and only the third sphere touches, so the index
    // is 2 again.
    EXPECT_TRUE(NiBoundingVolume::TestTriangle(1.0f, join, NiPoint3::ZERO, NiPoint3::ZERO, NiPoint3::UNIT_X,
                                               NiPoint3::UNIT_Y, NiPoint3::ZERO));
    EXPECT_EQ(2, join.GetHitChildIndex());

    // Union against union: each side remembers its own child.
    NiUnionBV boxes;
    boxes.AddBoundingVolume(new NiCapsuleBV);
    auto* touchingBox = new NiBoxBV;
    boxes.AddBoundingVolume(touchingBox);
    g_touching = {touchingBox};
    // Sphere against capsule has no routine in either order and misses. The first sphere against
    // touchingBox hits through the mirrored slot, giving index 0 on one side and 1 on the other.
    EXPECT_TRUE(NiBoundingVolume::Test(1.0f, join, NiPoint3::ZERO, boxes, NiPoint3::ZERO));
    EXPECT_EQ(0, join.GetHitChildIndex());
    EXPECT_EQ(1, boxes.GetHitChildIndex());

    // An empty union touches nothing and keeps its index.
    NiUnionBV none;
    // The box would touch any volume it was paired with, so a false result here shows that no
    // child pair was tested.
    g_touching = {&box};
    EXPECT_FALSE(NiBoundingVolume::Test(1.0f, none, NiPoint3::ZERO, box, NiPoint3::ZERO));
    EXPECT_FALSE(NiBoundingVolume::Test(1.0f, join, NiPoint3::ZERO, none, NiPoint3::ZERO));
    EXPECT_EQ(0, none.GetHitChildIndex());
}

TEST(NiBVFunctionTableTest, StartUpFillsAndShutdownEmpties)
{
    NiBVFunctionTable& t = NiBVFunctionTable::ms_kTable;
    ASSERT_NE(nullptr, t.m_pfnBoundToStaticSphere);
    NiBoundingVolume* shared = t.m_pfnBoundToStaticSphere(2.0f, NiPoint3::UNIT_X);
    // This function reuses one object: the second call returns the same pointer and overwrites its
    // values, so a caller must finish with the result before calling again and must not delete it.
    // The sphere from m_pfnBoundToSphere is owned by the caller instead.
    EXPECT_EQ(shared, t.m_pfnBoundToStaticSphere(3.0f, NiPoint3::ZERO));
    EXPECT_EQ(3.0f, static_cast<NiSphereBV*>(shared)->GetSphere().m_fRadius);
    std::unique_ptr<NiBoundingVolume> sphere(t.m_pfnBoundToSphere(2.0f, NiPoint3::UNIT_X));
    EXPECT_TRUE(sphere->IsEqual(NiSphereBV(2.0f, NiPoint3::UNIT_X)));
    // With no points there is nothing to enclose, and the result is null rather than an empty box.
    EXPECT_EQ(nullptr, t.m_pfnPointsToBox(0, nullptr));
    const NiPoint3 points[] = {NiPoint3::ZERO, NiPoint3(2.0f, 4.0f, 6.0f), NiPoint3(2.0f, 0.0f, 0.0f),
                               NiPoint3(0.0f, 4.0f, 1.0f)};
    std::unique_ptr<NiBoundingVolume> box(t.m_pfnPointsToBox(4, points));
    ASSERT_EQ(NiBoundingVolume::BOX_BV, box->Type());

    // The reference t names the global table itself, so it shows the cleared pointers directly.
    // Shutdown also removes the stream's creator for collision data, hence the null object.
    NiCollision::Shutdown();
    EXPECT_EQ(nullptr, t.m_pfnTest);
    EXPECT_EQ(nullptr, t.m_apfnCreate[0]);
    EXPECT_EQ(nullptr, NiSceneStream::CreateObjectByName("NiCollisionData"));
    // The table has to be filled again before the test ends, because later tests in the same
    // process use it and the dispatch fixture asserts that it is present.
    NiCollision::Init();
    EXPECT_NE(nullptr, t.m_pfnFind);
}
} // namespace niboundingvolumetest
