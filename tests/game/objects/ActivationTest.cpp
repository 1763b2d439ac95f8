/*
 * Checks what switching a game object on and off does to the systems around it. Each test
 * registers kinds, functions that give a new object its variables, makes objects from them and
 * calls AppGameObject. Results are read from the record of system calls, from the systems
 * themselves or from the object's variables. The record runs on through a whole test, so it is
 * taken once before the step of interest to drop what making the objects wrote. Network messages
 * depend on the mode, which a test must set before it activates anything.
 */
#include "tests/game/objects/LifecycleTestSupport.h"

#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/graphics/LightSystemImpl.h"
#include "engine/main/NiRefObject.h"
#include "engine/main/NiRefPtr.h"

namespace
{
using lifecycletest::Kinds;
using Record = std::vector<std::string>;

class ActivationTest : public lifecycletest::LifecycleTest
{
protected:
    void SetUp() override
    {
        LifecycleTest::SetUp();
        // Adds no variables of its own, for tests that need only the part of activation common to
        // all objects.
        Kinds()[u"plain"] = [](GameObject&) {};
        // Started, an obstacle to fix, a terrain shaper and locker, a heater and a service.
        Kinds()[u"stove"] = [](GameObject& o)
        {
            for (const char* flag : {"started", "particle", "obstacle", "terraformer", "groundlocker",
                                     "heatradiator", "service"})
                o.AddVariable<bool>(flag, true);
            // Starts out false so that the test can see activation set it and deactivation clear
            // it again.
            o.AddVariable<bool>("groundfixed", false);
        };
    }
};

TEST_F(ActivationTest, HooksReachTheSystemsInOrder)
{
    const GameObjectPtr stove = Make(u"stove", 40001);
    // Drops the calls made while the stove was created; the comparison below is exact and would
    // fail on them.
    CallRecord::Take();
    AppGameObject::Activate(stove, false);
    // The whole record is compared, so an extra, missing or moved call fails, not just a wrong
    // one. A new hook has to be added here in its place.
    EXPECT_EQ(CallRecord::Take(), (Record{
                                      "TerraformSystem::AddShaper 40001",
                                      "TerraformSystem::AddGroundLocker 40001",
                                      "ClimateGrid::UpdateInfluence 40001",
                                      "RadarMap::AddIcon 40001",
                                      "QuestSystem::SendObjectiveEvent DayChange 40001",
                                  }));
    EXPECT_TRUE(stove->GetVariable<bool>(GROUNDFIXED));

    AppGameObject::Deactivate(stove, false);
    // Deactivation is not a mirror of activation: it makes three calls against five, and the
    // windows are refreshed only on this side.
    EXPECT_EQ(CallRecord::Take(), (Record{
                                      "TerraformSystem::RemoveGroundLocker 40001",
                                      "RadarMap::RemoveIcon 40001",
                                      "Windows::Refresh 40001",
                                  }));
    EXPECT_FALSE(stove->GetVariable<bool>(GROUNDFIXED));
    EXPECT_FALSE(AppGameObject::IsActive(stove));
}

// Activation hands the object to the systems below, deactivation takes it back from each.
TEST_F(ActivationTest, TheLowerSystemsHoldTheObjectOnlyWhileItIsActive)
{
    // The controller has to be known under "watch" before the lamp is activated, because the lamp
    // refers to it by that name.
    AISYSTEM()->AddController("watch", new AIController);
    // Drawn, a light with a camera on it, driven by the controller.
    Kinds()[u"lamp"] = [](GameObject& o)
    {
        for (const char* flag : {"graphic", "light", "camera"})
            o.AddVariable<bool>(flag, true);
        o.AddVariable<float>("defaultpitch", 0.0f);
        o.AddVariable<float>("defaultdirection", 0.0f);
        o.AddVariable<STDvector<String>>("controller", STDvector<String>{"watch"});
    };
    const GameObjectPtr lamp = Make(u"lamp", 40001);
    // Asks the four systems afresh at each call, in the order graphics, light, camera, controller.
    // The entry is only there because GetAt needs somewhere to put what it finds; the returned
    // bool is what counts.
    const auto held = [&]
    {
        NiRefPtr<NiRefObject> entry;
        return std::vector<bool>{GRAPHICSYSTEM()->IsObjectAdded(lamp), LIGHTSYSTEM()->m_kLights.GetAt(40001, entry),
                                 CAMERASYSTEM()->m_kCameras.GetAt(40001, entry),
                                 AISYSTEM()->FindController("watch")->HasObject(40001)};
    };
    AppGameObject::Activate(lamp, false);
    EXPECT_EQ(held(), (std::vector<bool>{true, true, true, true}));
    AppGameObject::Deactivate(lamp, false);
    EXPECT_EQ(held(), (std::vector<bool>{false, false, false, false}));
}

// Activates twice but expects the message once, since the second call changes nothing.
// Deactivation is then measured separately and must bring the same number.
TEST_F(ActivationTest, ActiveIsReplicatedOncePerChangeAndNeverForLocalIds)
{
    struct Case
    {
        uint32_t mode;
        uint32 id;
        const char* message;
        // The two client ids sit on either side of the limit for local ids: 4294957296 is 2 to the
        // power 32 less 10000 and is not sent, while the id one below it is. The row without a
        // network searches for the broad word "Update", so an update message of either direction
        // would be noticed.
        size_t expected; // per change
    };
    const char* toClients = "ClientUpdateLocationObject active";
    const char* toService = "LocationServiceUpdateObject active";
    for (const Case& c : {Case{BaseApplication::kLocationService, 40001, toClients, 1},
                          Case{BaseApplication::kClient, 4294957295u, toService, 1},
                          Case{BaseApplication::kClient, 4294957296u, toService, 0},
                          Case{BaseApplication::kNoNetwork, 40001, "Update", 0}})
    {
        SCOPED_TRACE(testing::Message() << "mode " << c.mode << " id " << c.id);
        SetMode(c.mode);
        const GameObjectPtr object = Make(u"plain", c.id);
        // Messages from making the object must not count towards the activation.
        CallRecord::Take();
        AppGameObject::Activate(object, false);
        AppGameObject::Activate(object, false);
        EXPECT_EQ(Lines(CallRecord::Take(), c.message).size(), c.expected);
        EXPECT_TRUE(AppGameObject::IsActive(c.id));
        // Deactivates by id what was activated by reference, so both forms have to reach the same
        // object.
        AppGameObject::Deactivate(c.id, false);
        EXPECT_EQ(Lines(CallRecord::Take(), c.message).size(), c.expected);
        EXPECT_FALSE(AppGameObject::IsActive(object));
        // Two of the rows use the id 40001, so the object has to be gone before the next row makes
        // its own.
        AppGameObject::DestroyObject(c.id, false, 0);
    }
}

TEST_F(ActivationTest, RecursionFollowsChildrenThenLayersEachObjectOnce)
{
    const GameObjectPtr airplane = Make(u"plain", 40001);
    const GameObjectPtr wingLeft = Make(u"plain", 40003);
    const GameObjectPtr wingRight = Make(u"plain", 40002);
    const GameObjectPtr livery = Make(u"plain", 40004);
    // The children are listed against the order of their ids, 40003 before 40002. The messages
    // below must follow the list, so a walk sorted by id would fail.
    Ids(airplane, CHILDIDLIST) = {40003, 40002};
    Ids(airplane, LAYERIDLIST) = {40004};
    // A damaged list that leads back to the airplane.
    Ids(livery, CHILDIDLIST) = {40001, 40099};
    // A location service tells its clients of each change, in the order of the walk.
    SetMode(BaseApplication::kLocationService);
    const std::string told = "SendToClients ClientUpdateLocationObject active ";
    CallRecord::Take();
    // The walk visits the airplane itself, then its children, then its layers.
    AppGameObject::Activate(airplane, true);
    EXPECT_EQ(Lines(CallRecord::Take(), told), (Record{"LocationServiceLocationManager::" + told + "40001",
                                                       "LocationServiceLocationManager::" + told + "40003",
                                                       "LocationServiceLocationManager::" + told + "40002",
                                                       "LocationServiceLocationManager::" + told + "40004"}));
    for (const GameObjectPtr& object : {airplane, wingLeft, wingRight, livery})
        EXPECT_TRUE(AppGameObject::IsActive(object));

    AppGameObject::Deactivate(40001, true);
    // Exactly four removals for four objects: going round the loop again would give more, and
    // skipping the layer would give three.
    EXPECT_EQ(Lines(CallRecord::Take(), "RadarMap::RemoveIcon").size(), 4u);
    for (const GameObjectPtr& object : {airplane, wingLeft, wingRight, livery})
        EXPECT_FALSE(AppGameObject::IsActive(object));
}

TEST_F(ActivationTest, EffectsStartOnlyWhenStartedAndWindTheClockBack)
{
    struct Case
    {
        const char* name;
        bool started;
        bool play;
        bool hasMaxTime;
        float time;
        float expectedTime;
    };
    // An effect is wound back to 0 when it is started, not playing and outside its range: 5
    // against a maximum of 5, or below zero, which needs no maximum. At 3 of 5 it keeps its time.
    // One that is playing or not started keeps its time even at the end.
    const Case cases[] = {
        {"at its end", true, false, true, 5.0f, 0.0f},   {"below zero", true, false, false, -1.0f, 0.0f},
        {"running", true, false, true, 3.0f, 3.0f},      {"playing", true, true, true, 5.0f, 5.0f},
        {"not started", false, false, true, 5.0f, 5.0f},
    };
    uint32 id = 40001;
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        // The kind is replaced for every row and holds the row by reference, so the effect must be
        // made while that row is current.
        Kinds()[u"effect"] = [&c](GameObject& o)
        {
            o.AddVariable<bool>("particle", true);
            o.AddVariable<bool>("started", c.started);
            o.AddVariable<bool>("play", c.play);
            o.AddVariable<float>("time", c.time);
            if (c.hasMaxTime)
                o.AddVariable<float>("maxtime", 5.0f);
        };
        // Effects of earlier rows are left in place, so each row takes the next id.
        const GameObjectPtr object = Make(u"effect", id++);
        AppGameObject::Activate(object, false);
        EXPECT_EQ(object->GetVariable<float>(TIME), c.expectedTime);
    }
}

TEST_F(ActivationTest, EffectsWalkChildrenOnceThroughACycle)
{
    // Both at their end: each one the walk reaches winds its clock back.
    Kinds()[u"fountain"] = [](GameObject& o)
    {
        o.AddVariable<bool>("particle", true);
        o.AddVariable<float>("time", 5.0f);
        o.AddVariable<float>("maxtime", 5.0f);
    };
    const GameObjectPtr a = Make(u"fountain", 40001);
    const GameObjectPtr b = Make(u"fountain", 40002);
    // The two objects are each other's child, so a walk that did not remember where it had been
    // would never return.
    Ids(a, CHILDIDLIST) = {40002};
    Ids(b, CHILDIDLIST) = {40001};
    // Called directly rather than through Activate. It starts at the first object and reaches the
    // second as its child, so both clocks go from 5 to 0.
    AppGameObject::StartEffects(a);
    EXPECT_EQ(a->GetVariable<float>(TIME), 0.0f);
    EXPECT_EQ(b->GetVariable<float>(TIME), 0.0f);
    // The walk ends where the cycle comes round.
    AppGameObject::StopEffects(b);
    EXPECT_EQ(b->GetVariable<float>(TIME), 0.0f);
}

TEST_F(ActivationTest, LoadedObjectsAndRemovalRunTheHooksWithoutTouchingActive)
{
    // In this mode a change of the active flag would be sent to the clients, so the missing
    // messages below show that these paths do not go through Activate or Deactivate.
    SetMode(BaseApplication::kLocationService);
    const GameObjectPtr object = Make(u"plain", 40001);
    CallRecord::Take();
    // Runs the hook alone: the radar icon appears, but the flag stays false and nothing is sent.
    AppGameObject::OnObjectActivated(object);
    Record record = CallRecord::Take();
    EXPECT_EQ(Lines(record, "RadarMap::AddIcon").size(), 1u);
    EXPECT_TRUE(Lines(record, "SendToClients").empty());
    EXPECT_FALSE(object->GetVariable<bool>(ACTIVE));

    // Set by hand, because the hook above left it false and the removal should meet an active
    // object.
    object->GetVariable<bool>(ACTIVE) = true;
    GameObjectManager::GetInstance()->RemoveObject(40001);
    record = CallRecord::Take();
    EXPECT_EQ(Lines(record, "RadarMap::RemoveIcon").size(), 1u);
    EXPECT_TRUE(Lines(record, "SendToClients").empty());
    // The reference held by the test keeps the object alive after its removal, so its flag can
    // still be read.
    EXPECT_TRUE(object->GetVariable<bool>(ACTIVE));
}

TEST_F(ActivationTest, EmptyReferencesAndUnknownIdsDoNothing)
{
    // Emptied first, so that the check at the end covers only the calls in between.
    CallRecord::Take();
    // An empty reference and an id without an object are both accepted, even with recursion asked
    // for. IsActive answers false for either, and no system is called.
    AppGameObject::Activate(GameObjectPtr(), true);
    AppGameObject::Activate(40077, true);
    AppGameObject::Deactivate(40077, true);
    EXPECT_FALSE(AppGameObject::IsActive(GameObjectPtr()));
    EXPECT_FALSE(AppGameObject::IsActive(40077));
    EXPECT_TRUE(CallRecord::Take().empty());
}
} // namespace
