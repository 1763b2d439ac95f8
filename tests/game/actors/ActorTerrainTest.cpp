/*
 * Drives ActorController's height handling with one actor at a time and checks the animation code,
 * the place and the tilt that come out. The code is an in-out argument: a test sets a starting
 * code, makes one call and compares the same variable afterwards. UpdateVerticalMode is handed the
 * ground and surface heights, AdaptToTerrain finds the ground itself, and AdaptIndoor and
 * ProjectOntoRamp work from a building object. The slope and indoor fixtures prepare a ground or a
 * building before they make the actor, and loops that reuse ids empty the object manager after
 * each row.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "tests/game/actors/MotionFixture.h"

namespace actorterraintest
{
using motiontest::Anim;
constexpr float kPi = 3.14159274f;

class ActorTerrainTest : public motiontest::MotionTest
{
};

TEST_F(ActorTerrainTest, TheVerticalModeFollowsTheRiseAndTheElement)
{
    // V is the vertical speed handed to SetMove, Z the starting height, and G and S the ground and
    // surface heights passed to the call. On land G and S are equal; the water rows put the ground
    // below the surface, for example -40 under 10.
    struct Case
    {
        const char* what;
        float V;
        float Z;
        float G;
        float S;
        bool fly;
        int32 code;
        int32 expected;
        // The height after the call shows whether the actor was snapped. Sinking from 9 over
        // ground at 10 ends at 10, while falling from 30 stays at 30: the call picks the mode and
        // does not itself add V to the height.
        float endZ;
        bool dive = false;
    };
    // The dive depth in these rows is 10 - 50 = -40. Sinking at -45 is past it and gives 141,
    // sinking at -20 is above it and gives 144. In the last row the ground at -30 lies above -40,
    // so the dive flag has no effect and the actor settles on the bottom with 143.
    const Case cases[] = {
        {"land, rising", 5.0f, 10.0f, 10.0f, 10.0f, false, 114, 146, 10.0f},
        {"land, rising, flying high", 5.0f, 40.0f, 10.0f, 10.0f, true, 114, 152, 40.0f},
        {"land, sinking to the ground", -5.0f, 9.0f, 10.0f, 10.0f, false, 114, 110, 10.0f},
        {"land, falling", -5.0f, 30.0f, 10.0f, 10.0f, false, 114, 147, 30.0f},
        {"land, level, out of the water", 0.0f, 12.0f, 10.0f, 10.0f, false, 130, 110, 10.0f},
        {"land, level, flying", 0.0f, 12.0f, 10.0f, 10.0f, true, 114, 154, 10.0f},
        {"water, level at the surface", 0.0f, 11.0f, -40.0f, 10.0f, false, 114, 134, 10.0f},
        {"water, level, dead", 0.0f, 11.0f, -40.0f, 10.0f, false, 200, 226, 10.0f},
        {"water, level far above", 0.0f, 30.0f, -40.0f, 10.0f, false, 134, 147, 30.0f},
        {"water, sinking to the bottom", -5.0f, -45.0f, -40.0f, 10.0f, false, 114, 130, -40.0f},
        {"water, sinking above the surface, flying", -5.0f, 30.0f, -100.0f, 10.0f, true, 114, 152, 30.0f},
        {"water, rising at the surface, flying low", 5.0f, 15.0f, -100.0f, 10.0f, true, 114, 154, 15.0f},
        {"water, rising below the surface", 5.0f, -20.0f, -100.0f, 10.0f, false, 134, 143, -20.0f},
        // Diving water: the dive depth 50 below the surface still lies above the ground.
        {"dive, sinking below the dive depth", -5.0f, -45.0f, -100.0f, 10.0f, false, 114, 141, -45.0f, true},
        {"dive, sinking above the dive depth", -5.0f, -20.0f, -100.0f, 10.0f, false, 114, 144, -20.0f, true},
        {"dive, sinking onto the bottom", -5.0f, -105.0f, -100.0f, 10.0f, false, 112, 132, -100.0f, true},
        {"dive, level at the surface", 0.0f, 11.0f, -100.0f, 10.0f, false, 114, 144, 10.0f, true},
        {"dive, level near the bottom", 0.0f, -95.0f, -100.0f, 10.0f, false, 134, 143, -100.0f, true},
        {"dive, level between", 0.0f, -50.0f, -100.0f, 10.0f, false, 114, 141, -50.0f, true},
        {"shallow water, no diving", 0.0f, -25.0f, -30.0f, 10.0f, false, 114, 143, -30.0f, true},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        // A new id per row also moves the actor 100.5 further along x, so the rows do not share a
        // place.
        GameObjectPtr actor = MakeMover(id, NiPoint3(100.5f * static_cast<float>(id), 400.5f, c.Z));
        ++id;
        actor->AddVariable<bool>("flymode", c.fly);
        actor->AddVariable<bool>("divemode", c.dive);
        // The flying rows lie on both sides of this height: 40 is 30 above the ground and gives
        // 152, 15 is 5 above the surface and gives 154.
        actor->AddVariable<float>("flyheight", 20.0f);
        // Written once more after the setup, so that the call starts from exactly the height of
        // the row.
        actor->GetVariable<NiPoint3>(TRANSLATION).z = c.Z;
        SetMove(actor, NiPoint3(0.0f, 0.0f, c.V));
        AnimCode code = Anim(c.code);
        ActorController::UpdateVerticalMode(actor, code, c.G, c.S);
        EXPECT_EQ(code, c.expected) << c.what;
        EXPECT_FLOAT_EQ(Place(actor).z, c.endZ) << c.what;
    }
}

TEST_F(ActorTerrainTest, WithoutGravityTheActorIsLiftedOntoTheGround)
{
    // One unit below the ground, which lies at 10 here.
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 9.0f));
    AnimCode code = Anim(110);
    ActorController::AdaptToTerrain(actor, code);
    EXPECT_FLOAT_EQ(Place(actor).z, 10.0f);
    // Two units above the ground the actor stays where it is: without gravity the step lifts but
    // does not pull down.
    actor->GetVariable<NiPoint3>(TRANSLATION).z = 12.0f;
    ActorController::AdaptToTerrain(actor, code);
    EXPECT_FLOAT_EQ(Place(actor).z, 12.0f);
}

// Rising on land without flying is a jump up, and the path is given up with it.
TEST_F(ActorTerrainTest, AJumpUpOnLandDropsThePath)
{
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    actor->GetVariable<bool>(GRAVITYMODE) = true;
    // The path has to exist before the step, which the assertion below makes sure of; otherwise
    // its absence afterwards would prove nothing.
    actor->SetPath(m_world->FindPathTo("visitor", At(700, 500), actor, false));
    ASSERT_TRUE(ActorController::HasPath(actor));
    // The upward part makes this the same case as the first land row of the table, 114 becoming
    // 146, but reached through AdaptToTerrain with some forward movement as well.
    SetMove(actor, NiPoint3(1.0f, 0.0f, 5.0f));
    AnimCode code = Anim(114);
    ActorController::AdaptToTerrain(actor, code);
    EXPECT_EQ(code, 146);
    EXPECT_FALSE(ActorController::HasPath(actor));
}

// Ground rising toward +x, where heading 0 looks, by rise per 100 units.
class SlopeTest : public ActorTerrainTest
{
protected:
    // Columns 0 to 3 lie at 10 - rise, column 4 at 10 and columns 5 to 8 at 10 + rise. The actor
    // stands at x 400.5, by column 4, in the middle of the slope. Without the clamp a rise of 103
    // would reach 10 + 4 * 103 = 422 at the edge.
    GameObjectPtr MakeWalkerOnSlope(float rise, uint32 walk, float standX, float bodyPitch)
    {
        // Only round the actor, so that the heights stay within the terrain's range.
        for (int y = 0; y < 9; ++y)
            for (int x = 0; x < 9; ++x)
                SetHeight(x, y, 10.0f + rise * static_cast<float>(std::clamp(x, 3, 5) - 4));
        // The smoothed heights are cached from the ground before.
        CellSet all;
        // The 9 by 9 heights written above make 81 cells, numbered from 0.
        for (int32 cell = 0; cell < 81; ++cell)
            all.insert(cell);
        m_terrain->InvalidateHeightCache(all);
        // Started at height 0, below the ground at about 10, so that ending on the ground is the
        // work of the step.
        GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 0.0f));
        actor->GetVariable<uint32>(WALKANIMATION) = walk;
        actor->AddVariable<NiPoint3>("standspace", NiPoint3(standX, 0.0f, 0.0f));
        actor->GetVariable<NiPoint3>(ROTATION).y = bodyPitch;
        return actor;
    }
    // The pitch of the ground under the actor along its heading.
    float GroundPitch(const GameObjectPtr& actor) const
    {
        // GetGroundHeight fills both angles through references and returns the height, which is
        // not needed here.
        float pitch = 0.0f;
        float roll = 0.0f;
        m_world->GetGroundHeight(actor, pitch, roll);
        return pitch;
    }
};

TEST_F(SlopeTest, TheSlopeChoosesTheWalkAndTheBodyTiltsWithIt)
{
    // About 0.031 radians, the most the body tilts in one call when it does not jump to the
    // ground's pitch.
    const float step = kPi / 100.0f;
    struct Case
    {
        const char* what;
        float angle;
        uint32 walk;
        float standX;
        float bodyPitch;
        int32 expected;
        // The body pitch after the step: the ground's (reached or jumped to), or one step of
        // pi/100 toward it.
        enum { kOnGround, kStepped } tilt;
    };
    // At 0.3 a runner keeps 121 while 114 becomes 125; at 0.8 both become 124. When climbing, a
    // level body jumps straight to the ground's pitch, but one already tilted by 0.3, 0.6 or 1.0
    // moves a single step up or down toward it.
    const Case cases[] = {
        {"walk up, a runner", 0.3f, 121, 1.0f, 0.3f, 121, Case::kOnGround},
        {"walk up", 0.3f, 114, 1.0f, 0.0f, 125, Case::kStepped},
        {"climb, a runner climbs", 0.8f, 121, 1.0f, 0.0f, 124, Case::kOnGround},
        {"climb, tilting from level", 0.8f, 114, 1.0f, 0.0f, 124, Case::kOnGround},
        {"climb, tilting 0.5 short", 0.8f, 114, 1.0f, 0.3f, 124, Case::kStepped},
        {"climb, tilting 0.2 short", 0.8f, 114, 1.0f, 0.6f, 124, Case::kStepped},
        {"climb, tilting from above", 0.8f, 114, 1.0f, 1.0f, 124, Case::kStepped},
    };
    for (const Case& c : cases)
    {
        // The angle becomes a rise per 100 units: 0.3 gives about 30.9 and 0.8 about 103.
        GameObjectPtr actor = MakeWalkerOnSlope(100.0f * std::tan(c.angle), c.walk, c.standX, c.bodyPitch);
        // The body is compared with the measured pitch, not with the angle of the row, because the
        // smoothed ground may differ from it by up to the 0.02 allowed below.
        const float pitch = GroundPitch(actor);
        ASSERT_NEAR(pitch, c.angle, 0.02f) << c.what;
        AnimCode code = Anim(114);
        ActorController::AdaptToTerrain(actor, code);
        EXPECT_EQ(code, c.expected) << c.what;
        // Exact equality holds for a body on the ground because the pitch is taken over as it is.
        // The first row starts at 0.3, less than one step from the measured pitch, and so reaches
        // it in this call.
        const float body = actor->GetVariable<NiPoint3>(ROTATION).y;
        if (c.tilt == Case::kOnGround)
            EXPECT_EQ(body, pitch) << c.what;
        else
            EXPECT_NEAR(body, c.bodyPitch + (pitch > c.bodyPitch ? step : -step), 1e-6f) << c.what;
        float pitchAgain = 0.0f;
        float roll = 0.0f;
        EXPECT_NEAR(Place(actor).z, m_world->GetGroundHeight(actor, pitchAgain, roll), 1e-3f) << "on the ground";
        // The next row makes its actor with id 1 again, so this one has to leave both the world
        // and the object manager.
        m_world->RemoveObject(1);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

class IndoorTest : public ActorTerrainTest
{
protected:
    GameObjectPtr MakeInside(float z)
    {
        m_building = MakeMover(2, NiPoint3(300.5f, 300.5f, 0.0f), 0.0f, false);
        m_building->GetVariable<NiPoint3>(DIMENSION) = NiPoint3(50.0f, 50.0f, 20.0f);
        m_building->AddVariable<float>("stairheight", 10.0f);
        GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, z));
        actor->GetVariable<bool>(GRAVITYMODE) = true;
        actor->GetVariable<bool>(INDOOR) = true;
        // Ties the actor to the building made above; the id must name an existing object for the
        // actor to stay indoors.
        actor->GetVariable<uint32>(INTERACTORID) = 2;
        return actor;
    }
    // Kept by the fixture so that a test can turn the building into a ramp after MakeInside has
    // returned the actor.
    GameObjectPtr m_building;
};

TEST_F(IndoorTest, TheActorStandsOnTheNearestFloorOfItsBuilding)
{
    // Pairs of starting height and expected floor. The actor moves up as well as down to the
    // nearest one, and from -20 it comes back to 0, the building's own height, not to a floor
    // below it.
    const std::pair<float, float> cases[] = {{9.5f, 10.0f}, {0.5f, 0.0f}, {35.0f, 40.0f}, {-20.0f, 0.0f}};
    for (const auto& [z, floor] : cases)
    {
        GameObjectPtr actor = MakeInside(z);
        AnimCode code = Anim(110);
        ActorController::AdaptIndoor(actor, code);
        EXPECT_FLOAT_EQ(Place(actor).z, floor) << z;
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }
}

TEST_F(IndoorTest, AnActorWhoseBuildingWentIsOutdoorsAgain)
{
    GameObjectPtr actor = MakeInside(0.0f);
    // No object has this id, which stands for a building that has gone.
    actor->GetVariable<uint32>(INTERACTORID) = 99;
    // The tilt in x and y must be cleared outdoors while the heading in z is kept.
    actor->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.1f, 0.2f, 1.0f);
    AnimCode code = Anim(114);
    ActorController::AdaptIndoor(actor, code);
    EXPECT_EQ(code, 110);
    EXPECT_FALSE(actor->GetVariable<bool>(INDOOR));
    EXPECT_EQ(actor->GetVariable<NiPoint3>(ROTATION), NiPoint3(0.0f, 0.0f, 1.0f));
}

TEST_F(IndoorTest, ARampLiftsThePointAndGivesItsNormalOnlyWithin)
{
    // Called for the building alone; the actor it returns plays no part here.
    MakeInside(0.0f);
    m_building->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(50.0f, 0.0f, 25.0f);
    m_building->AddVariable<NiPoint3>("fronttranslation", NiPoint3(100.0f, 0.0f, 50.0f));
    m_building->AddVariable<NiPoint3>("backtranslation", NiPoint3(0.0f, 0.0f, 0.0f));
    NiPoint3 normal;
    // The ramp climbs 50 over 100 along x, so x 75 gives 75 * 0.5 = 37.5. Its normal is (-0.5, 0,
    // 1) divided by the square root of 1.25, which is about (-0.447, 0, 0.894).
    const NiPoint3 on = ActorController::ProjectOntoRamp(m_building, NiPoint3(75.0f, 3.0f, 0.0f), normal);
    EXPECT_NEAR(on.z, 37.5f, 1e-3f);
    EXPECT_NEAR(normal.x, -std::sqrt(0.2f), 1e-4f);
    EXPECT_NEAR(normal.z, std::sqrt(0.8f), 1e-4f);
    // Past the front end at x 100 the height stays at that end's 50 and the normal points straight
    // up.
    const NiPoint3 beyond = ActorController::ProjectOntoRamp(m_building, NiPoint3(150.0f, 0.0f, 0.0f), normal);
    EXPECT_FLOAT_EQ(beyond.z, 50.0f);
    EXPECT_EQ(normal, NiPoint3(0.0f, 0.0f, 1.0f));

    // Ends that coincide make a flat floor at the building's height, not 0/0.
    m_building->GetVariable<NiPoint3>(BACKTRANSLATION) = NiPoint3(100.0f, 0.0f, 50.0f);
    // The expected 25 is the z of the building's translation, not the 50 that both ends now share.
    const NiPoint3 flat = ActorController::ProjectOntoRamp(m_building, NiPoint3(75.0f, 3.0f, 0.0f), normal);
    EXPECT_FLOAT_EQ(flat.z, 25.0f);
    EXPECT_EQ(normal, NiPoint3(0.0f, 0.0f, 1.0f));
}
} // namespace actorterraintest
