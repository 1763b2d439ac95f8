#include <gtest/gtest.h>

#include <cmath>

#include "tests/game/actors/MotionFixture.h"

namespace actorterraintest
{
using motiontest::Anim;

class ActorTerrainTest : public motiontest::MotionTest
{
};

TEST_F(ActorTerrainTest, TheVerticalModeFollowsTheRiseAndTheElement)
{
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
        float endZ;
    };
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
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        GameObjectPtr actor = MakeMover(id, NiPoint3(100.5f * static_cast<float>(id), 400.5f, c.Z));
        ++id;
        actor->AddVariable<bool>("flymode", c.fly);
        actor->AddVariable<float>("flyheight", 20.0f);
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
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 9.0f));
    AnimCode code = Anim(110);
    ActorController::AdaptToTerrain(actor, code);
    EXPECT_FLOAT_EQ(Place(actor).z, 10.0f);
    actor->GetVariable<NiPoint3>(TRANSLATION).z = 12.0f;
    ActorController::AdaptToTerrain(actor, code);
    EXPECT_FLOAT_EQ(Place(actor).z, 12.0f);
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
        actor->GetVariable<uint32>(INTERACTORID) = 2;
        return actor;
    }
    GameObjectPtr m_building;
};

TEST_F(IndoorTest, TheActorStandsOnTheNearestFloorOfItsBuilding)
{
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
    actor->GetVariable<uint32>(INTERACTORID) = 99;
    actor->GetVariable<NiPoint3>(ROTATION) = NiPoint3(0.1f, 0.2f, 1.0f);
    AnimCode code = Anim(114);
    ActorController::AdaptIndoor(actor, code);
    EXPECT_EQ(code, 110);
    EXPECT_FALSE(actor->GetVariable<bool>(INDOOR));
    EXPECT_EQ(actor->GetVariable<NiPoint3>(ROTATION), NiPoint3(0.0f, 0.0f, 1.0f));
}

TEST_F(IndoorTest, ARampLiftsThePointAndGivesItsNormalOnlyWithin)
{
    MakeInside(0.0f);
    m_building->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(50.0f, 0.0f, 25.0f);
    m_building->AddVariable<NiPoint3>("fronttranslation", NiPoint3(100.0f, 0.0f, 50.0f));
    m_building->AddVariable<NiPoint3>("backtranslation", NiPoint3(0.0f, 0.0f, 0.0f));
    NiPoint3 normal;
    const NiPoint3 on = ActorController::ProjectOntoRamp(m_building, NiPoint3(75.0f, 3.0f, 0.0f), normal);
    EXPECT_NEAR(on.z, 37.5f, 1e-3f);
    EXPECT_NEAR(normal.x, -std::sqrt(0.2f), 1e-4f);
    EXPECT_NEAR(normal.z, std::sqrt(0.8f), 1e-4f);
    const NiPoint3 beyond = ActorController::ProjectOntoRamp(m_building, NiPoint3(150.0f, 0.0f, 0.0f), normal);
    EXPECT_FLOAT_EQ(beyond.z, 50.0f);
    EXPECT_EQ(normal, NiPoint3(0.0f, 0.0f, 1.0f));

    // Ends that coincide make a flat floor at the building's height, not 0/0.
    m_building->GetVariable<NiPoint3>(BACKTRANSLATION) = NiPoint3(100.0f, 0.0f, 50.0f);
    const NiPoint3 flat = ActorController::ProjectOntoRamp(m_building, NiPoint3(75.0f, 3.0f, 0.0f), normal);
    EXPECT_FLOAT_EQ(flat.z, 25.0f);
    EXPECT_EQ(normal, NiPoint3(0.0f, 0.0f, 1.0f));
}
} // namespace actorterraintest
