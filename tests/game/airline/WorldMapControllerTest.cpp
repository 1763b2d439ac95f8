// The world map's wrap: positions moved back into the map by whole widths, the crossing test
// for lines between airports, and what the controller does without a map.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/WorldMapController.h"

namespace
{
class WorldMapControllerTest : public testing::Test
{
protected:
    WorldMapController m_controller;

    void TearDown() override { WorldMapController::Clear(); }

    // A map centred at (100, 50) with half extents (half, halfY).
    GameObjectPtr AddMap(float half, float halfY, uint32 id = 7)
    {
        GameObjectPtr map(new GameObject(u"worldmap", u"test", false));
        map->AddVariable<NiPoint3>("translation", NiPoint3(100.0f, 50.0f, 3.0f));
        map->AddVariable<NiPoint3>("dimension", NiPoint3(half, halfY, 1.0f));
        map->SetId(id);
        EXPECT_TRUE(m_controller.OnAddObject(map));
        return map;
    }
    static NiPoint3 Wrap(float x, float y, float z = 9.0f)
    {
        NiPoint3 out;
        WorldMapController::WrapToWorld(NiPoint3(x, y, z), out);
        return out;
    }
};

TEST_F(WorldMapControllerTest, PositionsWrapByWholeWidthsAndHeights)
{
    AddMap(40.0f, 20.0f);
    struct Case
    {
        float x, y, wantX, wantY;
    } cases[] = {
        {100.0f, 50.0f, 100.0f, 50.0f},  // the centre
        {180.0f, 50.0f, 100.0f, 50.0f},  // one width right: the centre
        {20.0f, 50.0f, 100.0f, 50.0f},   // one width left
        {140.0f, 70.0f, 140.0f, 70.0f},  // exactly +half in x and y: stays
        {60.0f, 30.0f, 60.0f, 30.0f},    // exactly -half: stays
        {141.0f, 50.0f, 61.0f, 50.0f},   // just past the right edge: in at the left
        {59.0f, 29.0f, 139.0f, 69.0f},   // just past the left and bottom edges
        {420.0f, 50.0f, 100.0f, 50.0f},  // four widths right
        {-220.0f, 50.0f, 100.0f, 50.0f}, // four widths left
        {100.0f, 250.0f, 100.0f, 50.0f}, // five heights up
        {220.0f, 50.0f, 140.0f, 50.0f},  // half past one width: +half, as the steps leave it
        {-20.0f, 50.0f, 60.0f, 50.0f},   // half past one width to the left: -half
    };
    for (const Case& c : cases)
    {
        const NiPoint3 out = Wrap(c.x, c.y);
        EXPECT_FLOAT_EQ(out.x, c.wantX) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(out.y, c.wantY) << c.x << "," << c.y;
        EXPECT_FLOAT_EQ(out.z, 9.0f) << "z is the position's";
    }
}

TEST_F(WorldMapControllerTest, ADegenerateHalfExtentLeavesItsAxisAlone)
{
    // Repeated steps of a zero or NaN width would never end: the axis stays as it is.
    for (float half : {0.0f, -5.0f, std::numeric_limits<float>::quiet_NaN(), std::numeric_limits<float>::infinity()})
    {
        AddMap(half, 20.0f);
        const NiPoint3 out = Wrap(1.0e6f, 90.0f);
        EXPECT_FLOAT_EQ(out.x, 1.0e6f) << half;
        EXPECT_FLOAT_EQ(out.y, 50.0f) << "y still wraps with half " << half;
        WorldMapController::Clear();
    }
    AddMap(40.0f, 20.0f);
    EXPECT_TRUE(std::isinf(Wrap(std::numeric_limits<float>::infinity(), 50.0f).x));
}

TEST_F(WorldMapControllerTest, CrossingLooksAtXOnly)
{
    AddMap(40.0f, 20.0f);
    EXPECT_TRUE(WorldMapController::DoesPathCrossWorldBoundary(NiPoint3(139.0f, 0, 0), NiPoint3(61.0f, 0, 0)));
    EXPECT_FALSE(WorldMapController::DoesPathCrossWorldBoundary(NiPoint3(100.0f, 0, 0), NiPoint3(140.0f, 0, 0)));
    EXPECT_FALSE(WorldMapController::DoesPathCrossWorldBoundary(NiPoint3(100.0f, -500, 0), NiPoint3(100.0f, 500, 0)));
}

TEST_F(WorldMapControllerTest, WithoutAMapNothingWrapsOrCrosses)
{
    EXPECT_FALSE(WorldMapController::DoesPathCrossWorldBoundary(NiPoint3(0, 0, 0), NiPoint3(1.0e6f, 0, 0)));
    const GameObjectPtr map = AddMap(40.0f, 20.0f);
    // A second map is ignored: the first one's extents still hold.
    AddMap(1000.0f, 1000.0f, 8);
    EXPECT_FLOAT_EQ(Wrap(180.0f, 50.0f).x, 100.0f);
    EXPECT_TRUE(m_controller.OnRemoveObject(map));
    const NiPoint3 out = Wrap(180.0f, 250.0f);
    EXPECT_FLOAT_EQ(out.x, 180.0f);
    EXPECT_FLOAT_EQ(out.y, 250.0f);
}
} // namespace
