/*
 * Gives the actor tests a world of objects whose outgoing messages can be counted. ActorTest
 * installs its two recording doubles as the global hosts, so what ActorController replicates lands
 * in their lists, and Messages joins those lists for comparison. The role flags of the actor host
 * start out false, and a test turns on the role it needs before it acts. AddActor builds the
 * objects, and TearDown takes the hosts out again before the fixture that owns them goes away.
 */
#pragma once
// Shared by the actor tests: a few actor objects with the movement variables, recording
// doubles of the actor host and of the online updates, and a path of given points.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"
#include "platform/pathengine/PathEnginePath.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace actortest
{
// One entry of a message as "type key".
inline std::string Entry(int32 type, HashKey key)
{
    // Plain text lets a failed comparison print the name of the key instead of its hash.
    return std::to_string(type) + " " + std::string(HashKeyCache::GetName(key));
}
using Entries = std::vector<std::string>;

// Keeps the order of the variables but drops their values, so tests compare which variables were
// sent, not what they held.
inline Entries EntriesOf(const STDvector<ActorHost::NetVariable>& variables)
{
    Entries out;
    for (const ActorHost::NetVariable& variable : variables)
        out.push_back(Entry(variable.type, variable.key));
    return out;
}

// The update messages the online roles send, by message id (19 to the clients, 39 to the
// location service).
struct SentMessage
{
    // The actor host below files its records under 52, so they can still be told from the two sent
    // kinds once Messages has joined the lists.
    int32 id;
    uint32 objectId;
    Entries entries;
};

class RecordingObjects : public ObjectsHost
{
public:
    void SendToClients(uint32 objectId, const STDvector<NetVariable>& variables) override
    {
        sent.push_back({19, objectId, EntriesOf(variables)});
    }
    void SendToLocationService(uint32 objectId, const STDvector<NetVariable>& variables) override
    {
        sent.push_back({39, objectId, EntriesOf(variables)});
    }
    std::vector<SentMessage> sent;
};

// Answers the role questions from plain flags that a test may flip in the middle of its run, for
// example to let one single call happen during a replay.
class RecordingActorHost : public ActorHost
{
public:
    bool IsReplaying() override { return replaying; }
    bool IsRecording() override { return recording; }
    bool IsLocationService() override { return locationService; }
    bool IsClient() override { return client; }
    void RecordChanges(uint32 objectId, const STDvector<NetVariable>& variables) override
    {
        records.push_back({52, objectId, EntriesOf(variables)});
    }
    // Keeps the state and drops the object, so a test with several actors cannot tell from this
    // list whose state it was.
    void OnStateTargetChanged(GameObjectPtr, int32 state) override { stateTargets.push_back(state); }
    bool replaying = false;
    bool recording = false;
    bool locationService = false;
    bool client = false;
    std::vector<SentMessage> records;
    std::vector<int32> stateTargets;
};

// A path of the given points; counts the paths given back.
class TestPath : public PathEnginePath
{
public:
    explicit TestPath(std::vector<cPosition> points) : m_points(std::move(points)) {}
    // The path deletes itself, so it must be created with new and must not be touched after this
    // call.
    void destroy() override
    {
        ++Destroyed();
        delete this;
    }
    std::int32_t size() override { return static_cast<std::int32_t>(m_points.size()); }
    // An index outside the points gives a default position instead of reading past the vector.
    cPosition position(std::int32_t index) override
    {
        return index >= 0 && index < size() ? m_points[static_cast<std::size_t>(index)] : cPosition();
    }
    std::uint32_t length() override { return 0; }
    // One count for the whole test program, which this class does not reset. A test should compare
    // with the count it read beforehand.
    static int& Destroyed()
    {
        static int count = 0;
        return count;
    }

private:
    std::vector<cPosition> m_points;
};

class ActorTest : public objecttest::ObjectTest
{
protected:
    // The base fixture comes first, then the animation tables, then the hosts, so a test body
    // starts with all of them in place.
    void SetUp() override
    {
        ObjectTest::SetUp();
        AnimCodes::InitializeTables();
        ActorHost::Install(&m_host);
        ObjectsHost::Install(&m_objects);
    }
    // The hosts are members of this fixture, so their pointers must not stay installed after it.
    // The object manager is shared by the tests and is emptied so that no actor reaches the next
    // one.
    void TearDown() override
    {
        ActorHost::Install(nullptr);
        ObjectsHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ObjectTest::TearDown();
    }

    // An object with every movement variable of an actor; actor says whether ACTOR is true.
    static GameObjectPtr AddActor(const char16_t* name, bool actor = true)
    {
        GameObjectPtr object(new GameObject(name, u"test", false));
        // The id is set before AddObject at the end, which registers the finished object.
        object->SetId(GameObjectManager::GetInstance()->NextId());
        GameObject& o = *object;
        o.AddVariable<bool>("actor", actor);
        for (const char* flag : {"gravitymode", "flymode", "slidemode", "waymode", "watermode", "divemode",
                                 "colliding", "indoor", "forceanimupdate", "setanimdirect"})
            o.AddVariable<bool>(flag, false);
        // The type is part of the variable: each type has a table of its own, so this must match
        // the type the code reads with.
        o.AddVariable<uint16>("smoothmode", 0);
        o.AddVariable<int16>("moveinterpolation", 0);
        for (const char* code : {"animation", "targetanim", "onactionanim"})
            o.AddVariable<AnimCode>(code, AnimCode(110));
        o.AddVariable<uint32>("walkanimation", 114);
        o.AddVariable<uint32>("interactorid", 0);
        o.AddVariable<int32>("interactordiff", 0);
        o.AddVariable<String>("interactornodename", String());
        o.AddVariable<String>("collisiontype", String("standard"));
        // Hands and a head for what it carries.
        o.AddVariable<STDvector<String>>("slotlist", STDvector<String>{"lefthand", "righthand", "hat"});
        for (const char* number : {"targetdir", "curveradius", "interactordir", "fineposx", "fineposy", "movetime",
                                   "blendtime", "timescale", "animtime"})
            o.AddVariable<float>(number, 0.0f);
        // Overrides the 0 of the loop, because 0 is a real direction while a negative one means
        // none.
        o.GetVariable<float>(TARGETDIR) = -1.0f;
        o.GetVariable<float>(TIMESCALE) = 1.0f;
        // Cell -1 marks a position that is not set, so a new actor has no target to walk to.
        for (const char* position : {"targetpos", "position", "interactorpos"})
            o.AddVariable<cPosition>(position, cPosition(0, 0, -1));
        for (const char* point : {"translation", "rotation", "targetmovetranslation", "targetmoverotation",
                                  "movetranslation", "moverotation", "targettranslation", "targetrotation",
                                  "lastmovetranslation", "lastmoverotation", "basetranslation", "baserotation",
                                  "pivotrotation"})
            o.AddVariable<NiPoint3>(point, NiPoint3(0.0f, 0.0f, 0.0f));
        o.AddVariable<NiPoint3>("dimension", NiPoint3(1.0f, 1.0f, 2.0f));
        // An EXPECT and not an ASSERT, since the fatal kind returns without a value and does not
        // compile in a function that returns one.
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
        return object;
    }
    // An actor in the state with nothing pending.
    static GameObjectPtr AddInState(const char16_t* name, int32 state)
    {
        // State and target state are equal and the change flag is off, so no change is under way
        // when the test begins.
        GameObjectPtr actor = AddActor(name);
        actor->AddVariable<int32>("aistate", state);
        actor->AddVariable<int32>("aistatetarget", state);
        actor->AddVariable<bool>("aistatechange", false);
        return actor;
    }
    // Every message sent or recorded, in order.
    std::vector<SentMessage> Messages() const
    {
        // Sent messages come first and records after them; within each of the two lists the order
        // of the calls is kept.
        std::vector<SentMessage> all = m_objects.sent;
        all.insert(all.end(), m_host.records.begin(), m_host.records.end());
        return all;
    }
    // Empties both message lists but leaves the recorded state targets alone.
    void ClearMessages()
    {
        m_objects.sent.clear();
        m_host.records.clear();
    }
    // Records replicate nothing unless the test turns on a role; recording shows every call.
    void Record() { m_host.recording = true; }

    RecordingActorHost m_host;
    RecordingObjects m_objects;
};
} // namespace actortest
