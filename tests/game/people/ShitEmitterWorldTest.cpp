// The dung emitter's search on the collision tests' flat world: dung standing within 10
// units of the spot behind the animal is found by the world and rots; moved away, it is not.
// Without a mesh the cells' objects count only within the 10 units.
#include <gtest/gtest.h>

#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "game/people/ShitEmitterController.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/game/actors/MotionFixture.h"
#include "tests/game/people/TerrainCellsTest.h"

namespace shitemitterworldtest
{
// Adds nothing to the motion fixture; the separate type gives these tests their own suite name.
class DungWorldTest : public motiontest::MotionTest
{
};

TEST_F(DungWorldTest, TheWorldFindsTheDungBesideTheSpot)
{
    GameObjectPtr cow = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    cow->AddVariable<STDvector<String>>("emittertarget", {"dung"});
    cow->AddVariable<NiPoint3>("emitteroffset", NiPoint3(-40.0f, 0.0f, 0.0f));
    cow->GetVariable<AnimCode>(ANIMATION) = AnimCode(205);
    // Taken from the mover's actual place and heading, so the test holds for whatever heading
    // MakeMover gives it.
    const NiPoint3 spot = AddRotatedOffset(Place(cow), Heading(cow), NiPoint3(-40.0f, 0.0f, 0.0f));

    collisionquerytest::Thing pile;
    // Four units from the spot, well inside the 10, so this pile is found instead of new dung
    // being dropped.
    pile.at = spot + NiPoint3(4.0f, 0.0f, 0.0f);
    pile.obstacle = true;
    pile.radius = 2.0f;
    GameObjectPtr dung = Make(2, pile);
    // The flag is what makes the pile dung; with decay alone it would block the spot without
    // rotting.
    dung->AddVariable<bool>("shit", true);
    dung->AddVariable<float>("decay", 0.5f);

    ShitEmitterController emitter;
    emitter.OnUpdate(cow);
    // One update takes one step: 0.5 - 0.02 = 0.48.
    EXPECT_NEAR(dung->GetVariable<float>(DECAY), 0.48f, 1e-5f);

    // Moved through the world and not by writing TRANSLATION, because the search under test asks
    // the world where things stand.
    ASSERT_TRUE(m_world->MoveObjectTo(dung, spot + NiPoint3(60.0f, 0.0f, 0.0f)));
    emitter.OnUpdate(cow);
    EXPECT_NEAR(dung->GetVariable<float>(DECAY), 0.48f, 1e-5f) << "beyond 10 units: a drop, which fails here";
}
class DungCellsTest : public peopletest::TerrainCellsTest
{
protected:
    // Filed in the partition as a small obstacle, or as an actor.
    static GameObjectPtr Filed(uint32 id, const NiPoint3& at, bool actor = false)
    {
        GameObjectPtr object = aitest::MakeObject(id);
        // The variables are all added before AddObject files the object in the partition, which
        // needs its position and kind by then.
        object->AddVariable<int32, VAR_INT>("cell", -1);
        object->AddVariable<NiPoint3>("translation", at);
        object->AddVariable<NiPoint3>("rotation", NiPoint3::ZERO);
        object->AddVariable<bool>("obstacle", !actor);
        object->AddVariable<bool>("actor", actor);
        object->AddVariable<NiPoint3>("dimension", NiPoint3(2.0f, 2.0f, 1.0f));
        EXPECT_TRUE(CELLPARTITIONSYSTEM()->AddObject(object));
        return object;
    }
};

TEST_F(DungCellsTest, WithoutAMeshOnlyWhatLiesWithinTenUnitsCounts)
{
    GameObjectPtr cow = Filed(1, NiPoint3(400.0f, 400.0f, 10.0f), true);
    cow->AddVariable<STDvector<String>>("emittertarget", {"dung"});
    cow->AddVariable<NiPoint3>("emitteroffset", NiPoint3(-40.0f, 0.0f, 0.0f));
    cow->AddVariable<AnimCode>("animation", AnimCode(205));
    // Both times are 0, which counts as a finished blend, so the emitter goes on to its search.
    cow->AddVariable<float>("movetime", 0.0f);
    cow->AddVariable<float>("blendtime", 0.0f);
    // With heading 0 the offset is not turned, and the spot is (360, 400, 10).
    const NiPoint3 spot = AddRotatedOffset(NiPoint3(400.0f, 400.0f, 10.0f), 0.0f, NiPoint3(-40.0f, 0.0f, 0.0f));
    // About 8.5 units away, so it rots by one step, while the one at 30 units must keep its value.
    GameObjectPtr near = Filed(2, spot + NiPoint3(6.0f, 6.0f, 0.0f));
    GameObjectPtr far = Filed(3, spot + NiPoint3(30.0f, 0.0f, 0.0f));
    for (const GameObjectPtr& dung : {near, far})
    {
        dung->AddVariable<bool>("shit", true);
        dung->AddVariable<float>("decay", 0.5f);
    }
    ShitEmitterController emitter;
    emitter.OnUpdate(cow);
    EXPECT_NEAR(near->GetVariable<float>(DECAY), 0.48f, 1e-5f);
    EXPECT_EQ(far->GetVariable<float>(DECAY), 0.5f) << "in a cell round the spot, but 30 units away";
}
} // namespace shitemitterworldtest
