#pragma once
// What the movement step's tests stand on: a flat 9 x 9-vertex terrain 800 units a side at
// height 10 with its collision world (the collision query tests' ground), the animation
// tables, actors carrying every variable the step reads, made and registered by id, and
// plain objects and buildings beside them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "game/actors/NavigationController.h"
#include "tests/base/ai/CollisionQueryFixture.h"

namespace motiontest
{
inline AnimCode Anim(int32 code)
{
    return static_cast<AnimCode>(code);
}

// The variables the movement step reads of an actor standing at rest with animation 110,
// no target and no interactor.
inline void AddMovementVariables(GameObject& o)
{
    o.AddVariable<cPosition>("targetpos", cPosition());
    o.AddVariable<AnimCode>("animation", Anim(110));
    o.AddVariable<AnimCode>("targetanim", Anim(0));
    o.AddVariable<AnimCode>("onactionanim", Anim(0));
    o.AddVariable<float>("animtime", 0.0f);
    o.AddVariable<float>("movetime", 0.0f);
    o.AddVariable<float>("blendtime", 0.0f);
    o.AddVariable<int16>("moveinterpolation", 0);
    for (const char* name : {"movetranslation", "moverotation", "lastmovetranslation", "lastmoverotation",
                             "basetranslation", "baserotation", "targettranslation", "targetrotation",
                             "pivotrotation", "targetmovetranslation", "targetmoverotation"})
        o.AddVariable<NiPoint3>(name, NiPoint3::ZERO);
    o.AddVariable<uint32>("interactorid", 0u);
    o.AddVariable<cPosition>("interactorpos", cPosition());
    o.AddVariable<float>("interactordir", 0.0f);
    o.AddVariable<int32>("interactordiff", 0);
    o.AddVariable<String>("interactornodename", String());
    o.AddVariable<float>("curveradius", 0.0f);
    o.AddVariable<uint32>("walkanimation", 114u);
    o.AddVariable<bool>("gravitymode", false);
    o.AddVariable<bool>("slidemode", false);
    o.AddVariable<bool>("indoor", false);
    o.AddVariable<bool>("forceanimupdate", false);
    o.AddVariable<bool>("setanimdirect", false);
    o.AddVariable<bool>("camera", false);
}

// A host that answers the replay and recording questions as told and keeps the record
// messages.
class MotionHost : public ActorHost
{
public:
    MotionHost() { ActorHost::Install(this); }
    ~MotionHost() override { ActorHost::Install(nullptr); }
    bool IsReplaying() override { return replaying; }
    bool IsRecording() override { return recording; }
    void RecordChanges(uint32 objectId, const STDvector<NetVariable>& variables) override
    {
        records.push_back({objectId, std::vector<NetVariable>(variables.begin(), variables.end())});
    }
    float GetWaterDepthAt(TerrainImpl* terrain, float x, float y, bool flag) override
    {
        return waterDepth < 0.0f ? ActorHost::GetWaterDepthAt(terrain, x, y, flag) : waterDepth;
    }

    struct Record
    {
        uint32 id;
        std::vector<NetVariable> entries;
    };
    bool replaying = false;
    bool recording = false;
    // Negative: the terrain's own answer.
    float waterDepth = -1.0f;
    std::vector<Record> records;
};

class MotionTest : public collisionquerytest::CollisionQueryTest
{
protected:
    void SetUp() override
    {
        CollisionQueryTest::SetUp();
        AnimCodes::InitializeTables();
        NavigationController::ResetSettings();
    }
    void TearDown() override
    {
        NavigationController::ResetSettings();
        CollisionQueryTest::TearDown();
    }

    // An actor (or, with actor false, a plain object) with the movement variables, standing
    // at rest with animation 110 and no target; in the collision world when it is an actor.
    GameObjectPtr MakeMover(uint32 id, const NiPoint3& at, float heading = 0.0f, bool actor = true)
    {
        collisionquerytest::Thing thing;
        thing.at = at;
        thing.actor = actor;
        thing.rotation = heading;
        GameObjectPtr object = Make(id, thing);
        GameObject& o = *object;
        AddMovementVariables(o);
        o.AddVariable<bool>("colliding", false);
        o.AddVariable<String>("collisiontype", String("visitor"));
        return object;
    }

    // The move the actor makes per update from now on, with no blend.
    static void SetMove(const GameObjectPtr& actor, const NiPoint3& translation, const NiPoint3& rotation = NiPoint3::ZERO)
    {
        actor->GetVariable<NiPoint3>(MOVETRANSLATION) = translation;
        actor->GetVariable<NiPoint3>(MOVEROTATION) = rotation;
        actor->GetVariable<float>(BLENDTIME) = 0.0f;
    }

    // A plain object the world does not hold, at a mesh position.
    GameObjectPtr Thing(uint32 id, NiPoint3 at, NiPoint3 dimension = NiPoint3(10.0f, 20.0f, 20.0f))
    {
        GameObjectPtr object = Make(id, {.at = at, .dimension = dimension});
        object->GetVariable<cPosition>(POSITION) =
            At(static_cast<int32>(std::floor(at.x)), static_cast<int32>(std::floor(at.y)));
        return object;
    }
    // A building east of the door, linked to it, counting interactors up to most.
    GameObjectPtr Building(uint32 id, const GameObjectPtr& door, int32 count, int32 most)
    {
        GameObjectPtr building = Thing(id, NiPoint3(420.5f, 400.5f, 10.0f));
        building->AddVariable<bool>("building", true);
        building->AddVariable<int32>("interactorcount", count);
        building->AddVariable<int32>("maxinteractorcount", most);
        ObjectLinkManager::GetInstance()->Link(building, door);
        return building;
    }

    // Empties the world between the cases of a table: the objects of ids 1 to last go.
    void ClearWorld(uint32 last)
    {
        for (uint32 id = 1; id <= last; ++id)
        {
            GameObjectPtr object;
            if (GameObjectManager::GetInstance()->GetObject(id, &object) && object)
                object->SetPath(nullptr);
            m_world->RemoveObject(id);
        }
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
    }

    static NiPoint3 Place(const GameObjectPtr& object) { return object->GetVariable<NiPoint3>(TRANSLATION); }
    static float Heading(const GameObjectPtr& object) { return object->GetVariable<NiPoint3>(ROTATION).z; }
    static AnimCode Animation(const GameObjectPtr& object) { return object->GetVariable<AnimCode>(ANIMATION); }
    static AnimCode TargetAnimation(const GameObjectPtr& object)
    {
        return object->GetVariable<AnimCode>(TARGETANIM);
    }

    MotionHost m_host;
};
} // namespace motiontest
