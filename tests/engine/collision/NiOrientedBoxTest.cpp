/*
 * Tests the fitting, the equality and the stored record of NiOrientedBox. The fitting tests feed
 * FitPoints point sets whose box is known, or random clouds where only enclosure can be checked.
 * BoxHolder exists because a box is not a streamable object itself: it passes the box's record
 * through NiSceneStream as the last part of its own block. The record test relies on that position
 * to find the bytes in the saved buffer.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstring>
#include <limits>
#include <random>

#include "engine/collision/NiOrientedBox.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiObject.h"
#include "engine/main/NiPoint3.h"
#include "engine/main/NiRotMatrix.h"
#include "engine/main/NiSceneStream.h"

namespace
{
// A streamable holder of one box, to carry its record through a NIF file.
class BoxHolder : public NiObject
{
    NI_DECLARE_CLASS_INFO

public:
    NiOrientedBox m_kBox;

    NiObject* MakeClone(NiCloneContext& context) override
    {
        auto* clone = new BoxHolder;
        CopyMembers(clone, context);
        // The box is copied by assignment here, since CopyMembers is the inherited step and knows
        // nothing of this member.
        clone->m_kBox = m_kBox;
        return clone;
    }
    void LoadBinary(NiSceneStream& stream) override
    {
        NiObject::LoadBinary(stream);
        // Loading must read in the order SaveBinary writes: the base class part first, then the
        // box.
        m_kBox.LoadBinary(stream);
    }
    void SaveBinary(NiSceneStream& stream) override
    {
        NiObject::SaveBinary(stream);
        m_kBox.SaveBinary(stream);
    }
};
NI_IMPLEMENT_CLASS_INFO(BoxHolder, NiObject)

NiObject* CreateBoxHolder()
{
    return new BoxHolder;
}

// Every point lies in the box (within slack along each axis).
bool Encloses(const NiOrientedBox& box, const NiPoint3* points, int count, float slack)
{
    // The offset from the centre is projected on each axis and compared with the half extent
    // there. This needs unit axes and finite numbers, because a comparison with NaN is false and
    // would not reject a point.
    for (int i = 0; i < count; ++i)
        for (int a = 0; a < 3; ++a)
            if (std::fabs(box.m_akAxis[a].Dot(points[i] - box.m_kCenter)) > box.m_afExtent[a] + slack)
                return false;
    return true;
}
} // namespace

TEST(NiOrientedBoxTest, PointsOnOneCoordinatePlaneGiveTheAxisAlignedBox)
{
    const NiPoint3 points[] = {{0.0f, 0.0f, 5.0f}, {4.0f, 1.0f, 5.0f}, {2.0f, -3.0f, 5.0f}};
    NiOrientedBox box;
    box.FitPoints(3, points);
    // x runs from 0 to 4 and y from -3 to 1, so the middle is (2, -1) and both half extents are 2.
    // All z are 5, and the zero thickness is replaced by a half extent of 0.1.
    EXPECT_EQ(NiPoint3(2.0f, -1.0f, 5.0f), box.m_kCenter);
    EXPECT_EQ(NiPoint3::UNIT_X, box.m_akAxis[0]);
    EXPECT_EQ(NiPoint3::UNIT_Y, box.m_akAxis[1]);
    EXPECT_EQ(NiPoint3::UNIT_Z, box.m_akAxis[2]);
    EXPECT_FLOAT_EQ(2.0f, box.m_afExtent[0]);
    EXPECT_FLOAT_EQ(2.0f, box.m_afExtent[1]);
    EXPECT_FLOAT_EQ(0.1f, box.m_afExtent[2]);

    const NiPoint3 one(1.0f, 2.0f, 3.0f);
    // The box from the first fit is reused, so the fit must overwrite all of its fields. A single
    // point has no size along any axis, which gives 0.1 three times.
    box.FitPoints(1, &one);
    EXPECT_EQ(one, box.m_kCenter);
    for (float extent : box.m_afExtent)
        EXPECT_FLOAT_EQ(0.1f, extent);

    // No points: the box is left as it was.
    const NiOrientedBox before = box;
    box.FitPoints(0, points);
    EXPECT_EQ(before, box);
}

TEST(NiOrientedBoxTest, FitRecoversARotatedBoxAndEnclosesPointClouds)
{
    NiRotMatrix rotation;
    rotation.FromAnglesXYZ(0.3f, -0.5f, 0.9f);
    const NiPoint3 center(1.0f, -2.0f, 0.5f);
    const float extents[3] = {3.0f, 2.0f, 1.0f};
    NiPoint3 corners[8];
    for (int i = 0; i < 8; ++i)
    {
        corners[i] = center;
        // Bit a of i picks the sign along axis a: corner 5 is binary 101, so it lies at +3, -2 and
        // +1 along rows 0, 1 and 2.
        for (int a = 0; a < 3; ++a)
            corners[i] += rotation.GetRow(a) * (((i >> a) & 1) ? extents[a] : -extents[a]);
    }
    NiOrientedBox box;
    box.FitPoints(8, corners);
    EXPECT_NEAR(0.0f, (box.m_kCenter - center).Length(), 1e-4f);
    // The axes form a right-handed rotation, each one along one of the box's own axes.
    EXPECT_NEAR(1.0f, box.m_akAxis[0].Cross(box.m_akAxis[1]).Dot(box.m_akAxis[2]), 1e-4f);
    // The fit may return the axes in another order or with flipped signs. So each fitted axis is
    // compared with all three rows by the absolute dot product, and the extent is checked against
    // the row that matched. The extents 3, 2 and 1 differ, so a mix-up would show.
    for (int a = 0; a < 3; ++a)
    {
        int matched = 0;
        for (int b = 0; b < 3; ++b)
        {
            if (std::fabs(std::fabs(box.m_akAxis[a].Dot(rotation.GetRow(b))) - 1.0f) < 1e-4f)
            {
                ++matched;
                EXPECT_NEAR(extents[b], box.m_afExtent[a], 1e-4f);
            }
        }
        EXPECT_EQ(1, matched) << "axis " << a;
    }

    // The fixed seed gives the generator the same sequence on each run, so a failing round can be
    // repeated.
    std::mt19937 random(7);
    std::uniform_real_distribution<float> coordinate(-3.0f, 3.0f);
    for (int round = 0; round < 200; ++round)
    {
        NiPoint3 cloud[20];
        for (NiPoint3& p : cloud)
            p = NiPoint3(coordinate(random), coordinate(random) * 0.3f, coordinate(random) + p.x);
        box.FitPoints(20, cloud);
        // ASSERT stops at the first bad round instead of reporting up to 200 failures.
        ASSERT_TRUE(Encloses(box, cloud, 20, 1e-4f)) << "round " << round;
    }
}

TEST(NiOrientedBoxTest, NonFinitePointsEndTheFit)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const NiPoint3 points[] = {{0.0f, 0.0f, 0.0f}, {1.0f, nan, 2.0f}, {3.0f, 1.0f, -1.0f}, {nan, nan, nan}};
    NiOrientedBox box;
    box.FitPoints(4, points);
    // The second call starts at the point that holds a NaN, so the fit meets one in its very first
    // point. The test passes once both calls return; the resulting box is not examined.
    box.FitPoints(3, points + 1);
    SUCCEED();
}

TEST(NiOrientedBoxTest, EqualityIsExactAndFieldByField)
{
    const NiOrientedBox box;
    NiOrientedBox other = box;
    EXPECT_EQ(box, other);
    // This value is only about eight float steps above 1, a gap that a comparison with a tolerance
    // could swallow.
    other.m_afExtent[2] = 1.0f + 1e-6f;
    EXPECT_NE(box, other);
    other = box;
    other.m_akAxis[1].x = -0.0f; // 0 == -0
    // Equality works on float values, not bytes: 0 and -0 differ in their sign bit yet compare
    // equal, and below a NaN makes a box unequal to itself.
    EXPECT_EQ(box, other);
    other.m_kCenter.y = std::numeric_limits<float>::quiet_NaN();
    EXPECT_NE(other, other);
}

TEST(NiOrientedBoxTest, RecordIsSixtyBytesAndRoundTrips)
{
    NiSceneStream::CreateRegistries();
    // Load creates objects by class name, so the factory must be registered before the file is
    // read back. The test removes it again at its end.
    NiSceneStream::RegisterCreateFunction("BoxHolder", &CreateBoxHolder);

    NiRefPtr<BoxHolder> holder(new BoxHolder);
    NiOrientedBox& box = holder->m_kBox;
    // The axes are a quarter turn about z, and the extents all differ, so fields written in the
    // wrong order would show up in the bytes.
    box.m_kCenter = NiPoint3(1.0f, 2.0f, 3.0f);
    box.m_akAxis[0] = NiPoint3(0.0f, 1.0f, 0.0f);
    box.m_akAxis[1] = NiPoint3(-1.0f, 0.0f, 0.0f);
    box.m_akAxis[2] = NiPoint3(0.0f, 0.0f, 1.0f);
    box.m_afExtent[0] = 0.5f;
    box.m_afExtent[1] = 1.5f;
    box.m_afExtent[2] = 2.5f;

    NiSceneStream out;
    out.AddTopLevelObject(holder);
    char* bytes = nullptr;
    std::size_t size = 0;
    ASSERT_TRUE(out.Save(bytes, size));
    // The record ends the block, just before the top-level list (count and one link).
    const float expected[15] = {1, 2, 3, 0, 1, 0, -1, 0, 0, 0, 0, 1, 0.5f, 1.5f, 2.5f};
    // 68 is the 60 byte record plus the 8 bytes after it, so the subtraction below cannot run past
    // the start of the buffer.
    ASSERT_GE(size, 68u);
    // Fifteen floats of 4 bytes make 60. The raw comparison needs the host to store floats in the
    // byte order of the file.
    EXPECT_EQ(0, std::memcmp(expected, bytes + size - 8 - 60, 60));

    NiSceneStream in;
    ASSERT_TRUE(in.Load(bytes, size)) << in.GetErrorText();
    ASSERT_EQ(1u, in.GetTopLevelObjectCount());
    auto* loaded = static_cast<BoxHolder*>(in.GetTopLevelObject(0));
    EXPECT_EQ(box, loaded->m_kBox);

    NiSceneStream again;
    again.AddTopLevelObject(loaded);
    char* bytes2 = nullptr;
    std::size_t size2 = 0;
    ASSERT_TRUE(again.Save(bytes2, size2));
    EXPECT_EQ(size, size2);
    EXPECT_EQ(0, std::memcmp(bytes, bytes2, size));
    // Save hands its buffers to the caller, so they are freed here, after the last comparison that
    // reads them.
    delete[] bytes;
    delete[] bytes2;

    NiSceneStream::UnregisterCreateFunction("BoxHolder");
}
