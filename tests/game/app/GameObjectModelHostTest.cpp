// The object model's questions as the game answers them on flat ground with its collision
// world: an object's influence is the one its actor controller gives, and a child hung at its
// parent is placed through the collision world, where the partition and the obstacles see it.
#include <gtest/gtest.h>

#include <numbers>

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/GameObjectHost.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/app/GameObjectModelHost.h"
#include "game/people/StaffAIController.h"
#include "tests/game/actors/MotionFixture.h"

namespace gameobjectmodelhost
{
class GameObjectModelHostTest : public motiontest::MotionTest
{
protected:
    static int32 Cell(const GameObjectPtr& object) { return object->GetVariable<int32, VAR_INT>(CELL); }
    // The game's host, once the objects are made: its standard variables would stand in for
    // the fixture's own.
    static void Answer() { GameObjectHost::Install(GetGameObjectModelHost()); }
    void TearDown() override
    {
        GameObjectHost::Install(nullptr);
        if (AISystemImpl::Exists())
            AISYSTEM()->Destroy();
        MotionTest::TearDown();
    }
};

// A member standing at (400, 400) with its own radius of 100 works the square of 150 round
// its home at (300, 400): the object model must answer with the home's area, as the staff's
// controller does, not with the square round where the member stands.
TEST_F(GameObjectModelHostTest, AStaffMembersInfluenceIsItsHomesAreaNotTheSquareRoundIt)
{
    AISYSTEM()->AddController("staffai", new StaffAIController);
    GameObjectPtr staff = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    staff->AddVariable<float>("influenceradius", 100.0f);
    staff->AddVariable<float>("maxinfluenceradius", 100.0f);
    staff->AddVariable<STDvector<uint32>>("linkedobjects", {2});
    staff->m_sActorControllerName = "staffai";
    GameObjectPtr home = Thing(2, NiPoint3(300.5f, 400.5f, 10.0f));
    home->AddVariable<float>("influenceradius", 150.0f);
    home->AddVariable<float>("maxinfluenceradius", 300.0f);
    Answer();

    EXPECT_TRUE(staff->HasInfluence());
    EXPECT_FLOAT_EQ(staff->GetInfluenceRadius(), 150.0f);
    EXPECT_FLOAT_EQ(staff->GetMaxInfluenceRadius(), 300.0f);
    EXPECT_EQ(staff->GetPosition().x, 300);
    const struct
    {
        int32 x, y;
        bool inside;
    } places[] = {
        {160, 400, true},  // 240 from the member, inside the home's square
        {450, 400, true},  // the square's edge
        {460, 400, false}, // near the member, outside the home's square
        {300, 551, false},
    };
    for (const auto& p : places)
        EXPECT_EQ(staff->IsInInfluence(At(p.x, p.y)), p.inside) << p.x << ", " << p.y;
    staff->SetInfluenceRadius(50.0f);
    EXPECT_FLOAT_EQ(home->GetVariable<float>(INFLUENCERADIUS), 50.0f) << "the home's radius is set";
    EXPECT_FLOAT_EQ(staff->GetVariable<float>(INFLUENCERADIUS), 100.0f);

    // Without a home the member has no area at all, whatever its own radius.
    staff->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).clear();
    EXPECT_FALSE(staff->HasInfluence());
    EXPECT_FALSE(staff->IsInInfluence(staff->GetVariable<cPosition>(POSITION)));
    // A name the AI system does not hold leaves the object its own square.
    staff->m_sActorControllerName = "gone";
    EXPECT_TRUE(staff->IsInInfluence(At(460, 400)));
    EXPECT_FLOAT_EQ(staff->GetInfluenceRadius(), 100.0f);
}

// A rail 80 long and 10 wide hung at a parent turned a quarter east of north: it stands at
// the parent in the collision world's terms (mesh position, fine offsets, partition cell),
// and its obstacle lies along the parent's heading where a walker meets it.
TEST_F(GameObjectModelHostTest, AChildHungAtItsParentIsPlacedThroughTheCollisionWorld)
{
    const NiPoint3 at(600.25f, 500.75f, 10.0f);
    GameObjectPtr parent = Thing(1, at);
    parent->GetVariable<NiPoint3>(ROTATION).z = std::numbers::pi_v<float> / 2.0f;
    parent->AddVariable<STDvector<uint32>>("childidlist", STDvector<uint32>());
    GameObjectPtr rail = Make(2, {.at = NiPoint3(100.5f, 100.5f, 10.0f),
                                  .obstacle = true,
                                  .dimension = NiPoint3(40.0f, 5.0f, 5.0f),
                                  .radius = 0.0f});
    rail->AddVariable<String>("parentnodename", String("hook"));
    rail->AddVariable<uint32>("parentid", 0u);
    GameObjectPtr north = MakeMover(3, NiPoint3(at.x, at.y + 30.0f, 10.0f));
    GameObjectPtr east = MakeMover(4, NiPoint3(at.x + 30.0f, at.y, 10.0f));
    Answer();
    ASSERT_TRUE(ObjectSubordinator::GetInstance()->Attach(1, 2));

    const cPosition position = rail->GetVariable<cPosition>(POSITION);
    EXPECT_EQ(position.x, 600);
    EXPECT_EQ(position.y, 500);
    EXPECT_TRUE(m_world->IsValidPosition(position));
    EXPECT_FLOAT_EQ(rail->GetVariable<float>(FINEPOSX), 0.25f);
    EXPECT_FLOAT_EQ(rail->GetVariable<float>(FINEPOSY), 0.75f);
    EXPECT_EQ(Cell(rail), CELLPARTITIONSYSTEM()->GetCellIndex(at.x, at.y));
    EXPECT_EQ(rail->m_pAgent->getPosition(), position);
    // Turned, the rail runs north and south of the parent: a walker 30 north meets it, one 30
    // east does not.
    EXPECT_TRUE(m_world->TestObjectsOverlap(north, rail));
    EXPECT_FALSE(m_world->TestObjectsOverlap(east, rail));

    // The parent moves on; the child follows into its new cell.
    const NiPoint3 moved(150.5f, 650.5f, 10.0f);
    parent->GetVariable<NiPoint3>(TRANSLATION) = moved;
    ObjectSubordinator::GetInstance()->UpdateChildTransforms(parent);
    EXPECT_EQ(rail->GetVariable<cPosition>(POSITION).x, 150);
    EXPECT_EQ(Cell(rail), CELLPARTITIONSYSTEM()->GetCellIndex(moved.x, moved.y));
    EXPECT_EQ(rail->m_pAgent->getPosition(), rail->GetVariable<cPosition>(POSITION));
    ClearWorld(4);
}
} // namespace gameobjectmodelhost
