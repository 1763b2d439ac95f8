// The dung emitter's search on the collision tests' flat world: dung standing within 10
// units of the spot behind the animal is found by the world and rots; moved away, it is not.
#include <gtest/gtest.h>

#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MathFunctions.h"
#include "game/people/ShitEmitterController.h"
#include "tests/game/actors/MotionFixture.h"

namespace shitemitterworldtest
{
class DungWorldTest : public motiontest::MotionTest
{
};

TEST_F(DungWorldTest, TheWorldFindsTheDungBesideTheSpot)
{
    GameObjectPtr cow = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    cow->AddVariable<STDvector<String>>("emittertarget", {"dung"});
    cow->AddVariable<NiPoint3>("emitteroffset", NiPoint3(-40.0f, 0.0f, 0.0f));
    cow->GetVariable<AnimCode>(ANIMATION) = AnimCode(205);
    const NiPoint3 spot = AddRotatedOffset(Place(cow), Heading(cow), NiPoint3(-40.0f, 0.0f, 0.0f));

    collisionquerytest::Thing pile;
    pile.at = spot + NiPoint3(4.0f, 0.0f, 0.0f);
    pile.obstacle = true;
    pile.radius = 2.0f;
    GameObjectPtr dung = Make(2, pile);
    dung->AddVariable<bool>("shit", true);
    dung->AddVariable<float>("decay", 0.5f);

    ShitEmitterController emitter;
    emitter.OnUpdate(cow);
    EXPECT_NEAR(dung->GetVariable<float>(DECAY), 0.48f, 1e-5f);

    ASSERT_TRUE(m_world->MoveObjectTo(dung, spot + NiPoint3(60.0f, 0.0f, 0.0f)));
    emitter.OnUpdate(cow);
    EXPECT_NEAR(dung->GetVariable<float>(DECAY), 0.48f, 1e-5f) << "beyond 10 units: a drop, which fails here";
}
} // namespace shitemitterworldtest
