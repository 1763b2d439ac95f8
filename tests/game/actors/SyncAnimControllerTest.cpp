/*
 * Runs the synchronised animation controller against small hand-built objects and checks their
 * time, started state, existence and outgoing messages. Objects go into the global manager under a
 * known id, the controller acts on them directly or by id, and the result is read back from the
 * object's variables or by looking the id up again. The fixture's host flags decide whether the
 * code runs as a replay, a network client or the location service, so a test sets them before it
 * calls the controller. Most cases are table rows whose name is printed on failure.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <optional>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/SyncAnimController.h"
#include "tests/game/actors/ActorTestSupport.h"

namespace
{
using actortest::ActorTest;

// NaN compares unequal even to itself, so a row expecting it needs std::isnan rather than a
// tolerance check.
constexpr float kSyncNaN = std::numeric_limits<float>::quiet_NaN();

// The defaults describe a plain running animation, so a row names only what differs. Designated
// initialisers must follow declaration order, so reordering these fields breaks rows such as
// {.autodestroyer = true, .particle = true}.
struct SyncFlags
{
    bool started = true;
    bool loop = false;
    bool autodestroyer = false;
    bool particle = false;
    bool play = false;
};

// An object with the synchronised animation's variables; MAXTIME only when given.
GameObjectPtr AddAnimated(uint32 id, float time, std::optional<float> maxTime, SyncFlags flags = {})
{
    GameObjectPtr object(new GameObject(u"windsock", u"test", false));
    object->SetId(id);
    GameObject& o = *object;
    // These lower-case names reach the same variables that the tests later read through TIME and
    // STARTED.
    o.AddVariable<float>("time", time);
    // Leaving the variable out is not the same as giving it 0: without it time runs on freely,
    // while with 0 time never moves.
    if (maxTime)
        o.AddVariable<float>("maxtime", *maxTime);
    o.AddVariable<bool>("started", flags.started);
    o.AddVariable<bool>("loop", flags.loop);
    o.AddVariable<bool>("autodestroyer", flags.autodestroyer);
    o.AddVariable<bool>("particle", flags.particle);
    o.AddVariable<bool>("play", flags.play);
    // EXPECT rather than ASSERT, because a fatal assertion can't be used in a function that
    // returns a value.
    EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(object));
    return object;
}

// Asks the manager, not the caller's pointer: a removed object can still be held by a test, so a
// non-null pointer proves nothing about existence.
bool Exists(uint32 id)
{
    GameObjectPtr object;
    return GameObjectManager::GetInstance()->GetObject(id, &object) && object;
}

float Time(const GameObjectPtr& object)
{
    return object->GetVariable<float>(TIME);
}

class SyncAnimTest : public ActorTest
{
protected:
    SyncAnimController m_sync;
};

// One update of one object: where its time goes, whether it is still started and still there.
TEST_F(SyncAnimTest, OneUpdateRunsStopsLoopsOrRemovesTheAnimation)
{
    // One interval unit is worth 0.02 s, so interval 3 adds 0.06. The loop row carries the
    // overshoot: 0.99 + 0.06 = 1.05, less MAXTIME 1 leaves 0.05. Without looping the time is
    // clamped to MAXTIME. STARTED is cleared only by the update that reaches the end; a time
    // already there leaves it set.
    const struct
    {
        const char* name;
        float time;
        std::optional<float> maxTime;
        SyncFlags flags;
        int32 interval;
        float expected; // NaN: stays not a number
        bool started;
        bool exists;
    } cases[] = {
        {"no MAXTIME runs forever", 5.0f, std::nullopt, {}, 1, 5.02f, true, true},
        {"interval 3 advances 0.06", 0.5f, 1.0f, {}, 3, 0.56f, true, true},
        {"MAXTIME 0 never advances nor stops", 0.0f, 0.0f, {}, 1, 0.0f, true, true},
        {"a negative TIME freezes", -1.0f, 1.0f, {}, 1, -1.0f, true, true},
        {"a negative TIME freezes without MAXTIME", -0.5f, std::nullopt, {}, 1, -0.5f, true, true},
        {"a TIME not a number freezes", kSyncNaN, std::nullopt, {}, 1, kSyncNaN, true, true},
        {"a MAXTIME not a number ends at once", 0.5f, kSyncNaN, {}, 1, 0.5f, true, true},
        {"a negative MAXTIME ends at once", 0.0f, -1.0f, {}, 1, 0.0f, true, true},
        {"reaching the end stops at MAXTIME", 0.99f, 1.0f, {}, 1, 1.0f, false, true},
        {"a finished animation stays at its end", 1.0f, 1.0f, {}, 1, 1.0f, true, true},
        {"a loop starts over", 0.99f, 1.0f, {.loop = true}, 3, 0.05f, true, true},
        {"the end removes an auto-destroyer", 0.99f, 1.0f, {.autodestroyer = true}, 1, 1.0f, false, false},
        {"the end keeps an auto-destroying particle", 0.99f, 1.0f, {.autodestroyer = true, .particle = true}, 1,
         1.0f, false, true},
        {"a graphic that plays by itself is left alone", 0.5f, 1.0f, {.play = true}, 1, 0.5f, true, true},
        {"a stopped object stands still", 0.5f, 1.0f, {.started = false}, 1, 0.5f, false, true},
    };
    // Earlier rows may leave their objects in the manager, so each row takes a fresh id.
    uint32 id = 100;
    for (const auto& c : cases)
    {
        // Holding the pointer keeps time and STARTED readable after the auto-destroyer row has
        // lost its object from the manager.
        const GameObjectPtr object = AddAnimated(++id, c.time, c.maxTime, c.flags);
        m_sync.m_iInterval = c.interval;
        m_sync.OnUpdate(object);
        if (std::isnan(c.expected))
            EXPECT_TRUE(std::isnan(Time(object))) << c.name;
        else
            EXPECT_NEAR(Time(object), c.expected, 1e-6f) << c.name;
        EXPECT_EQ(object->GetVariable<bool>(STARTED), c.started) << c.name;
        EXPECT_EQ(Exists(id), c.exists) << c.name;
    }
}

// A started particle effect runs to its end, stops, and removes itself once it has lived twice
// its length; without MAXTIME a stopped one goes at once, without AUTODESTROYER never.
TEST_F(SyncAnimTest, AParticleEffectLivesTwiceItsLength)
{
    m_sync.m_iInterval = 25; // 0.5 s per update
    // Lifetime is 2 * MAXTIME at 0.5 s per update: MAXTIME 1 gives 2.0 / 0.5 = 4 updates, MAXTIME
    // 2 gives 8. The stopped rows show that the lifetime counts on even when the animation isn't
    // started.
    const struct
    {
        const char* name;
        std::optional<float> maxTime;
        bool started;
        bool autodestroyer;
        int updatesLived; // -1: never goes
    } cases[] = {
        {"started, MAXTIME 1", 1.0f, true, true, 4},
        {"stopped, MAXTIME 1", 1.0f, false, true, 4},
        {"stopped, MAXTIME 2", 2.0f, false, true, 8},
        {"stopped without MAXTIME", std::nullopt, false, true, 1},
        {"not auto-destroying", 1.0f, false, false, -1},
    };
    uint32 id = 200;
    for (const auto& c : cases)
    {
        const GameObjectPtr object =
            AddAnimated(++id, 0.0f, c.maxTime, {.started = c.started, .autodestroyer = c.autodestroyer, .particle = true});
        int updates = 0;
        // The cap ends the loop for the row that never goes; it must stay above the longest
        // expected life, 8 updates.
        while (Exists(id) && updates < 20)
        {
            m_sync.OnUpdate(object);
            ++updates;
        }
        EXPECT_EQ(Exists(id) ? -1 : updates, c.updatesLived) << c.name;
    }
}

// A finished object goes except while a recording is replayed; a network client removes only
// its own local objects, those from 2^32 - 10000 up.
TEST_F(SyncAnimTest, AutoDestroyKeepsReplaysAndTheServicesObjectsOnAClient)
{
    // The client range starts at 4294967296 - 10000 = 4294957296, so 4294957295 is the last id a
    // client must leave alone. The final row is inside that range, yet the replay still protects
    // it.
    const struct
    {
        const char* name;
        bool replaying;
        bool client;
        uint32 id;
        bool destroyed;
    } cases[] = {
        {"an ordinary game", false, false, 300, true},
        {"a replay", true, false, 301, false},
        {"a client's ordinary id", false, true, 302, false},
        {"a client's id just below its own range", false, true, 4294957295u, false},
        {"a client's own first local id", false, true, SyncAnimController::kFirstClientLocalId, true},
        {"a client's own object in a replay", true, true, 4294967000u, false},
    };
    for (const auto& c : cases)
    {
        m_host.replaying = c.replaying;
        m_host.client = c.client;
        // AUTODESTROYER is false here by default, so AutoDestroy removes the object without
        // consulting that flag; checking it is up to the caller.
        SyncAnimController::AutoDestroy(AddAnimated(c.id, 0.0f, 1.0f));
        EXPECT_EQ(!Exists(c.id), c.destroyed) << c.name;
        GameObjectManager::GetInstance()->RemoveObject(c.id);
    }
}

// Start rewinds a time outside [0, MAXTIME) and starts; the location service tells its clients
// of every real start and stop (message 19 with STARTED, type 0), and of nothing else.
TEST_F(SyncAnimTest, TheLocationServiceSendsOneMessagePerRealStartAndStop)
{
    m_host.locationService = true;
    // Time 1.5 lies beyond MAXTIME 1, so the first start has to rewind it to 0.
    const GameObjectPtr object = AddAnimated(400, 1.5f, 1.0f, {.started = false});

    SyncAnimController::StartById(400);
    EXPECT_TRUE(object->GetVariable<bool>(STARTED));
    EXPECT_EQ(Time(object), 0.0f);
    // Already started, so this sends nothing; the second stop below is likewise silent.
    SyncAnimController::Start(object);
    SyncAnimController::StartById(999); // no such object
    SyncAnimController::StopById(400);
    SyncAnimController::Stop(object);
    EXPECT_FALSE(object->GetVariable<bool>(STARTED));
    SyncAnimController::StopById(999);

    // The update's own stop at the end is a real stop too.
    SyncAnimController::Start(object);
    // GetVariable yields a reference, so this moves the object's own time to just before its end.
    object->GetVariable<float>(TIME) = 0.99f;
    m_sync.OnUpdate(object);
    // The object has already stopped, so a further update must not announce the stop again.
    m_sync.OnUpdate(object);

    // Four messages: start and stop by id, the later start, and the update's stop. The repeated
    // calls and the unknown id 999 add none.
    ASSERT_EQ(m_objects.sent.size(), 4u);
    for (const actortest::SentMessage& message : m_objects.sent)
    {
        EXPECT_EQ(message.id, 19);
        EXPECT_EQ(message.objectId, 400u);
        EXPECT_EQ(message.entries, actortest::Entries{"0 started"});
    }

    // Earlier messages must be dropped first, or the emptiness check would see them.
    m_objects.sent.clear();
    m_host.locationService = false;
    SyncAnimController::Start(object);
    SyncAnimController::Stop(object);
    EXPECT_TRUE(m_objects.sent.empty()) << "only the location service tells";
}
} // namespace
