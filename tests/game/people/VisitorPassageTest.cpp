// On the collision ground: the walk onto a passage, whose linked segment of the passage's
// kind is walked to (a bridge lifts the walker to its entrance height at once), and a rider
// getting off at the stop by the door of the ride's building.
#include <gtest/gtest.h>

#include "base/ai/NeedCodes.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/people/VisitorAIController.h"
#include "tests/game/actors/MotionFixture.h"

namespace visitorpassagetest
{
// Checks two moves of a visitor on the collision ground of the motion fixture: EnterPassage, a
// static call that turns a walker toward a passage's linked segment, and ChooseSeatedActivity,
// which lets a rider off or keeps it riding. Objects are joined first through the link manager or
// the subordinator, as the controller follows those ties to find where to send the visitor. Places
// are offsets from kStart, and ids are given by hand.
const NiPoint3 kStart(400.5f, 400.5f, 10.0f);

class VisitorPassageTest : public motiontest::MotionTest
{
protected:
    void SetUp() override
    {
        MotionTest::SetUp();
        // The need tables are shared state: filled after the base fixture is up and released
        // before it goes down.
        NeedCodes::InitializeTables();
    }
    void TearDown() override
    {
        NeedCodes::Release();
        MotionTest::TearDown();
    }
    // A passage of the kind 30 east of the start, its segment 60 east and 5 up.
    GameObjectPtr Passage(uint32 id, const NiPoint3& start, const char* kind, bool segmentOfKind)
    {
        const GameObjectPtr passage = Thing(id, start + NiPoint3(30.0f, 0.0f, 0.0f));
        passage->AddVariable<bool>(kind, true);
        const GameObjectPtr segment = Thing(id + 1, start + NiPoint3(60.0f, 0.0f, 5.0f));
        segment->AddVariable<bool>(kind, segmentOfKind);
        segment->AddVariable<float>("entranceheight", 7.0f);
        ObjectLinkManager::GetInstance()->Link(passage, segment);
        return passage;
    }
};

TEST_F(VisitorPassageTest, AWalkerHeadsForTheSegmentAndABridgeLiftsItAtOnce)
{
    const struct
    {
        const char* kind;
        bool segmentOfKind;
        bool enters;
        float height; // afterwards
    } cases[] = {
        {"bridge", true, true, 22.0f},   {"tunnel", true, true, 10.0f}, {"catwalk", true, true, 10.0f},
        {"bridge", false, false, 10.0f}, {"fence", true, false, 10.0f},
    };
    uint32 id = 1;
    for (const auto& c : cases)
    {
        const NiPoint3 start = kStart + NiPoint3(0.0f, 10.0f * static_cast<float>(id), 0.0f);
        const GameObjectPtr walker = MakeMover(id, start);
        const GameObjectPtr passage = Passage(id + 1, start, c.kind, c.segmentOfKind);
        EXPECT_EQ(VisitorAIController::EnterPassage(walker, passage), c.enters) << c.kind;
        // The segment lies at 10 + 5 = 15, and the entrance height of 7 puts the bridge walker at
        // 22. Tunnel and catwalk leave it at 10.
        EXPECT_FLOAT_EQ(Place(walker).z, c.height) << c.kind;
        // The walker heads for the segment, id + 2, not for the passage, id + 1; a refused one
        // keeps 0.
        EXPECT_EQ(walker->GetVariable<uint32>(INTERACTORID), c.enters ? id + 2 : 0u) << c.kind;
        // Walker, passage and segment take three ids, and the next case starts 30 further along y.
        id += 3;
    }
}
TEST_F(VisitorPassageTest, ARiderGetsOffAtTheStopIntoTheRidesBuildingByItsDoor)
{
    const GameObjectPtr rider = MakeMover(1, kStart);
    rider->AddVariable<float>("satride", 1.0f);
    rider->AddVariable<bool>("indoor", false);
    const GameObjectPtr vehicle = Thing(2, kStart + NiPoint3(0.0f, 40.0f, 0.0f));
    vehicle->AddVariable<bool>("vehicle", true);
    vehicle->AddVariable<AnimCode>("animation", AnimCode(198));
    vehicle->AddVariable<STDvector<uint32>>("childidlist", {});
    const GameObjectPtr seat = Thing(3, kStart + NiPoint3(0.0f, 40.0f, 0.0f));
    seat->AddVariable<int32>("interactorcount", 1);
    seat->AddVariable<uint32>("animmounted", 411);
    seat->AddVariable<String>("parentnodename", "seat");
    ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(2, 3));
    const GameObjectPtr door = Thing(4, NiPoint3(400.5f, 400.5f, 10.0f) + NiPoint3(-60.0f, 0.0f, 0.0f));
    door->AddVariable<bool>("door", true);
    const GameObjectPtr building = Building(5, door, 0, 10);
    // The rider sits on a seat attached to the vehicle, and the vehicle's link leads on to the
    // building.
    ObjectLinkManager::GetInstance()->Link(vehicle, building);

    VisitorAIController visitors;
    ASSERT_TRUE(visitors.ChooseSeatedActivity(rider, seat));
    // The rider's place moves with it: the seat goes from 1 to 0 and the building ends at 1.
    EXPECT_EQ(seat->GetVariable<int32>(INTERACTORCOUNT), 0);
    EXPECT_EQ(building->GetVariable<int32>(INTERACTORCOUNT), 1);
    EXPECT_TRUE(rider->GetVariable<bool>(INDOOR));
    EXPECT_EQ(rider->GetVariable<uint32>(INTERACTORID), 5u);

    // Short of the stop the ride goes on.
    const GameObjectPtr other = MakeMover(6, kStart + NiPoint3(0.0f, -40.0f, 0.0f));
    other->AddVariable<float>("satride", 0.5f);
    vehicle->GetVariable<AnimCode>(ANIMATION) = AnimCode(110);
    ASSERT_TRUE(visitors.ChooseSeatedActivity(other, seat));
    EXPECT_EQ(TargetAnimation(other), AnimCode(413));
    // The second rider was never counted on the seat, and staying on must not lower the count
    // below 0.
    EXPECT_EQ(seat->GetVariable<int32>(INTERACTORCOUNT), 0);
}
} // namespace visitorpassagetest
