/*
 * Checks how the collision system places objects when no mesh is loaded: moving, turning, and
 * fixing them in the ground. Each test builds a bare crate with Placed, calls COLLISIONSYSTEM() on
 * it, and reads the result back from the crate's variables, which are the only state the tests
 * look at.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/cPosition.h"

namespace collisionplacementtest
{
namespace
{
const float kPi = 4.0f * std::atan(1.0f);

// Leaves out the obstacle and groundfixed variables on purpose; the last test adds them one at a
// time.
GameObjectPtr Placed(uint32 id)
{
    GameObjectPtr object(GameObject::New(u"crate", u"test", false));
    object->SetId(id);
    object->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    object->AddVariable<NiPoint3>("dimension", NiPoint3(2.0f, 1.0f, 1.0f));
    object->AddVariable<cPosition>("position", cPosition());
    object->AddVariable<float>("fineposx", 0.0f);
    object->AddVariable<float>("fineposy", 0.0f);
    return object;
}
} // namespace

TEST(CollisionPlacement, WithoutAMeshAMoveKeepsThePointOffTheMesh)
{
    const GameObjectPtr crate = Placed(12);
    // The move succeeds even though the resulting position has no cell. Whole units are rounded
    // down, not towards zero: -3.25 becomes -4 plus 0.75, so the fine offset is never negative.
    EXPECT_TRUE(COLLISIONSYSTEM()->MoveObjectTo(crate, NiPoint3(10.75f, -3.25f, 4.0f)));
    EXPECT_EQ(crate->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(10.75f, -3.25f, 4.0f));
    EXPECT_EQ(crate->GetVariable<cPosition>(POSITION), cPosition(10, -4, -1));
    EXPECT_FLOAT_EQ(crate->GetVariable<float>(FINEPOSX), 0.75f);
    EXPECT_FLOAT_EQ(crate->GetVariable<float>(FINEPOSY), 0.75f);
    EXPECT_FALSE(COLLISIONSYSTEM()->IsValidPosition(crate->GetVariable<cPosition>(POSITION)));
    EXPECT_FALSE(COLLISIONSYSTEM()->MoveObjectTo(GameObjectPtr(), NiPoint3(0.0f, 0.0f, 0.0f)));
}

TEST(CollisionPlacement, RotationsWrapIntoOneTurn)
{
    const GameObjectPtr crate = Placed(12);
    struct Case
    {
        float angle;
        float expected;
    };
    // -pi/2 gains one turn and 5 pi loses two. For -1e-9, adding a turn rounds to exactly 2 pi in
    // float, which is outside the half-open range and has to become 0.
    for (const Case& c : {Case{-kPi / 2.0f, 3.0f * kPi / 2.0f}, Case{5.0f * kPi, kPi}, Case{0.5f, 0.5f},
                          Case{-1e-9f, 0.0f}, Case{2.0f * kPi, 0.0f}})
    {
        SCOPED_TRACE(c.angle);
        COLLISIONSYSTEM()->SetObjectRotation(crate, c.angle);
        const float z = crate->GetVariable<NiPoint3>(ROTATION).z;
        EXPECT_NEAR(z, c.expected, 1e-5f);
        // EXPECT_NEAR alone would accept a value just below 0, so both ends of the range are
        // checked as well.
        EXPECT_GE(z, 0.0f);
        EXPECT_LT(z, 2.0f * kPi);
    }
}

TEST(CollisionPlacement, OnlyAnObstacleIsFixedInTheGroundAndReleased)
{
    const GameObjectPtr crate = Placed(12);
    crate->AddVariable<bool>("obstacle", true);
    // The order matters: first the groundfixed variable is missing, then it exists on a
    // non-obstacle, and only with both conditions met may the flag turn true.
    COLLISIONSYSTEM()->SetGroundFixed(crate);
    EXPECT_FALSE(crate->HasVariable<bool>(GROUNDFIXED)) << "no variable is made";
    crate->AddVariable<bool>("groundfixed", false);
    crate->GetVariable<bool>(OBSTACLE) = false;
    COLLISIONSYSTEM()->SetGroundFixed(crate);
    EXPECT_FALSE(crate->GetVariable<bool>(GROUNDFIXED)) << "not an obstacle";
    crate->GetVariable<bool>(OBSTACLE) = true;
    COLLISIONSYSTEM()->SetGroundFixed(crate);
    EXPECT_TRUE(crate->GetVariable<bool>(GROUNDFIXED));
    COLLISIONSYSTEM()->ClearGroundFixed(crate);
    EXPECT_FALSE(crate->GetVariable<bool>(GROUNDFIXED));
}

} // namespace collisionplacementtest
