// The registry and the controller base: refused registrations, joining and leaving objects,
// the tick rule, the basic update by key, input forwarding, teardown and the statistics text.
#include <gtest/gtest.h>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace
{
using aitest::MakeObject;
using aitest::RecordingController;
using objecttest::LogCapture;

// Drives the controller registry, the object manager and the tick clock through their global
// accessors and compares what controllers log with exact expected lists. A test registers
// controllers, lets objects join by id, sets the tick count by hand and runs an update, so no real
// time decides which objects are due. The recording controllers write into the fixture's log and
// death counter, which therefore have to outlive them. Most tests clear the log after their setup,
// because registration and joining write entries too.
class AISystemImplTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // Objects are looked up by id, so any left over from an earlier test would stand in for
        // the ones made here.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AISYSTEM()->MarkStarted(false);
        AITIME()->SetCount(0);
    }
    void TearDown() override
    {
        // The registry goes first: releasing it shuts down and deletes the controllers, which
        // still write into m_log and m_deaths while that happens.
        AISYSTEM()->Release();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        DataTreeTest::TearDown();
    }

    // The registry owns the accepted controller and deletes it on Release, so the returned pointer
    // is good until then. The name must be unused, since a refused controller would be returned
    // here without being registered or owned.
    RecordingController* Add(const char* name)
    {
        auto* controller = new RecordingController(m_log, &m_deaths);
        AISYSTEM()->AddController(name, controller);
        return controller;
    }
    // The updates of the ticks from..to, one string per tick.
    std::vector<std::string> UpdatesOverTicks(int64 from, int64 to)
    {
        // Both ends are included, and a tick without updates gives an empty string. Ticks 0 to 2
        // thus give three strings. The log is emptied for every tick, and the clock is left
        // standing at the last one.
        std::vector<std::string> ticks;
        for (int64 tick = from; tick <= to; ++tick)
        {
            AITIME()->SetCount(tick);
            m_log.clear();
            AISYSTEM()->Update();
            std::string line;
            for (const std::string& entry : m_log)
                line += (line.empty() ? "" : " ") + entry;
            ticks.push_back(line);
        }
        return ticks;
    }

    std::vector<std::string> m_log;
    int m_deaths = 0;
};

// Covers a name already in use, an empty name and a null controller. After a refusal the earlier
// controller must still be found and the refused one must have no name, no log entries and no
// reference.
TEST_F(AISystemImplTest, RefusedRegistrationsLeaveRegistryAndControllerUntouched)
{
    RecordingController* first = Add("door");
    m_log.clear();
    std::vector<std::string> otherLog;
    // Logs into a vector of its own, so that a wrongly made Initialize call could not hide among
    // the entries of the first controller.
    auto* second = new RecordingController(otherLog);
    for (const char* name : {"door", ""})
    {
        AISYSTEM()->AddController(name, second);
        EXPECT_EQ(AISYSTEM()->FindController("door"), first);
        EXPECT_TRUE(second->GetName().empty());
        EXPECT_TRUE(otherLog.empty()) << "a refused controller is not initialised";
        EXPECT_EQ(second->GetReferenceCount(), 0);
    }
    AISYSTEM()->AddController("lamp", nullptr);
    EXPECT_EQ(AISYSTEM()->FindController("lamp"), nullptr);
    EXPECT_EQ(AISYSTEM()->FindController("Door"), nullptr) << "names are case-sensitive";
    // The registry took no reference, so the refused controller still belongs to the test.
    delete second;
}

TEST_F(AISystemImplTest, AnObjectJoinsOnceMountableOnesFirstAndInvalidIdsAreLogged)
{
    RecordingController* controller = Add("actor");
    MakeObject(3);
    GameObjectPtr horse = MakeObject(4);
    // Set before the object joins, so that the variable is there when the controller places it.
    horse->AddVariable<bool>("mountable", true);
    m_log.clear();
    controller->AddObject(3);
    controller->AddObject(3);
    controller->AddObject(4);
    EXPECT_EQ(m_log, (std::vector<std::string>{"actor:add:3", "actor:add:4"}));
    // Object 3 joined first, yet 4 is updated first because it is mountable. The interval has its
    // default of 1, so both are due on tick 0.
    EXPECT_EQ(UpdatesOverTicks(0, 0), std::vector<std::string>{"actor:update:4 actor:update:3"});

    LogCapture capture;
    // No object has the id 99. The id must not be kept in the list, and one console record tells
    // of it.
    controller->AddObject(99);
    ASSERT_EQ(LogCapture::Console().size(), 1u);
    EXPECT_NE(LogCapture::Narrow(LogCapture::Console()[0]).find("AIController: Failed to add invalid game object id"),
              std::string::npos);
    EXPECT_FALSE(controller->HasObject(99));
}

// The expected ticks fit the rule that an object is due when id * multiplicator and the tick leave
// the same remainder by the interval. For id 10 and interval 4 the remainder is 2, which gives the
// ticks 2, 6 and 10. With multiplicator 3 and interval 3 the products 9 and 12 both leave 0, so
// both objects share tick 0.
TEST_F(AISystemImplTest, ObjectsAreSpreadOverTheIntervalByIdAndMultiplicator)
{
    const struct
    {
        int32 interval;
        int32 multiplicator;
        std::vector<uint32> ids;
        int64 from, to;
        std::vector<std::string> ticks;
    } cases[] = {
        {3, 1, {3, 4, 5}, 0, 2, {"c:update:3", "c:update:4", "c:update:5"}},
        {4, 1, {10}, 0, 10, {"", "", "c:update:10", "", "", "", "c:update:10", "", "", "", "c:update:10"}},
        {1, 1, {3, 4}, 7, 8, {"c:update:3 c:update:4", "c:update:3 c:update:4"}},
        // A multiplicator equal to the interval gathers every object on its multiples.
        {3, 3, {3, 4}, 0, 2, {"c:update:3 c:update:4", "", ""}},
        // An interval of 0 put in by hand counts as 1 instead of dividing by zero.
        {0, 1, {3}, 0, 1, {"c:update:3", "c:update:3"}},
    };
    for (const auto& c : cases)
    {
        // Without a new registry the second case would be refused, as the name "c" would still be
        // taken.
        AISYSTEM()->Release();
        AISYSTEM()->MarkStarted(false);
        RecordingController* controller = Add("c");
        // Set after Add, because registration reads the parameters itself and raises an interval
        // below 1. Writing the field directly is how the case with 0 gets past that correction.
        controller->m_iInterval = c.interval;
        controller->m_iMultiplicator = c.multiplicator;
        for (uint32 id : c.ids)
        {
            MakeObject(id);
            controller->AddObject(id);
        }
        EXPECT_EQ(UpdatesOverTicks(c.from, c.to), c.ticks) << "interval " << c.interval;
        AISYSTEM()->DeactivateController("c");
        EXPECT_EQ(UpdatesOverTicks(c.from, c.from), std::vector<std::string>{""}) << "disabled";
        AISYSTEM()->ActivateController("c");
        // A name without a controller has to be tolerated.
        AISYSTEM()->ActivateController("unknown");
    }
}

// The basic update takes its objects from the manager's index for the key, so the port never joins
// the controller. With an interval of 5 it runs on the multiples 0, 5, 10 and 15, and deactivating
// the controller does not stop it.
TEST_F(AISystemImplTest, TheBasicUpdateRunsOverTheKindEveryBasicIntervalEvenWhenDisabled)
{
    RecordingController* controller = Add("port");
    controller->m_iBasicUpdateInterval = 5;
    GameObjectPtr port = MakeObject(8);
    port->AddVariable<bool>("port", true);
    GameObjectManager::GetInstance()->AddIndexKey(PORT);
    // MakeObject registered the object before it had its "port" variable, so it is entered into
    // the index by hand once the variable is set.
    GameObjectManager::GetInstance()->AddToHashKeyIndex(port);
    AISYSTEM()->DeactivateController("port");
    std::vector<int64> ran;
    for (int64 tick = 0; tick <= 15; ++tick)
    {
        AITIME()->SetCount(tick);
        m_log.clear();
        AISYSTEM()->UpdateControllerForKey("port", PORT);
        // No controller has this name. The call must add nothing, or the comparison with a single
        // entry below would fail.
        AISYSTEM()->UpdateControllerForKey("nobody", PORT);
        if (m_log == std::vector<std::string>{"port:basic:8"})
            ran.push_back(tick);
    }
    EXPECT_EQ(ran, (std::vector<int64>{0, 5, 10, 15}));

    // The clock still stands at 15, where the interval of 5 was due, so the silence comes from the
    // 0 alone.
    controller->m_iBasicUpdateInterval = 0;
    m_log.clear();
    AISYSTEM()->UpdateControllerForKey("port", PORT);
    EXPECT_TRUE(m_log.empty()) << "a basic interval below 1 switches the basic update off";
}

// On its first basic update, removes every object of the kind (the updated one too) and
// adds a new one.
class ClearingController : public RecordingController
{
public:
    using RecordingController::RecordingController;
    // The entry is logged by the base class before anything is removed, so the first pass leaves
    // exactly one. Later updates stop at the flag; otherwise the next pass would make object 50 a
    // second time.
    void OnBasicUpdate(GameObjectPtr object) override
    {
        RecordingController::OnBasicUpdate(object);
        if (m_bCleared)
            return;
        m_bCleared = true;
        for (uint32 id = 1; id <= 6; ++id)
            GameObjectManager::GetInstance()->RemoveObject(id);
        GameObjectPtr added = MakeObject(50);
        added->AddVariable<bool>("port", true);
        GameObjectManager::GetInstance()->AddToHashKeyIndex(added);
        EXPECT_LE(object->GetId(), 6u) << "the updated object outlives its removal";
    }
    bool m_bCleared = false;
};

TEST_F(AISystemImplTest, ObjectsRemovedDuringTheBasicUpdateAreSkippedAndNewOnesWaitForTheNext)
{
    auto* controller = new ClearingController(m_log, &m_deaths);
    AISYSTEM()->AddController("port", controller);
    // With an interval of 1 both passes can run on the same tick, without moving the clock.
    controller->m_iBasicUpdateInterval = 1;
    GameObjectManager::GetInstance()->AddIndexKey(PORT);
    for (uint32 id = 1; id <= 6; ++id)
    {
        GameObjectPtr port = MakeObject(id);
        port->AddVariable<bool>("port", true);
        GameObjectManager::GetInstance()->AddToHashKeyIndex(port);
    }
    m_log.clear();
    AISYSTEM()->UpdateControllerForKey("port", PORT);
    // Whichever of the six comes first removes all of them, and object 50 enters the index during
    // the same pass. A single entry therefore shows that neither the removed objects nor the new
    // one was updated.
    ASSERT_EQ(m_log.size(), 1u) << "the five removed on the way are not updated";
    // The order within the index is not assumed, so the id is left open and just the start of the
    // entry is compared.
    EXPECT_EQ(m_log[0].rfind("port:basic:", 0), 0u);
    m_log.clear();
    AISYSTEM()->UpdateControllerForKey("port", PORT);
    EXPECT_EQ(m_log, (std::vector<std::string>{"port:basic:50"}));
}

TEST_F(AISystemImplTest, ObjectsLeaveEveryControllerThatHoldsThem)
{
    RecordingController* a = Add("a");
    RecordingController* b = Add("b");
    GameObjectPtr crate = MakeObject(5);
    // The variable lists controllers by name. "missing" is not registered and must not keep "a",
    // which follows it, from getting the object.
    crate->AddVariable<STDvector<String>>("controller", STDvector<String>{"b", "missing", "a"});
    AISYSTEM()->AttachControllers(crate);
    EXPECT_TRUE(a->HasObject(5));
    EXPECT_TRUE(b->HasObject(5));
    m_log.clear();
    EXPECT_TRUE(AISYSTEM()->DetachControllers(5));
    // The entries come as a, then b, although the object's own list has b before a.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a:remove:5", "b:remove:5"}));
    // The result tells whether some controller held the object, so a second call gives false.
    EXPECT_FALSE(AISYSTEM()->DetachControllers(5));

    // A destroyed object leaves the list without OnRemoveObject.
    MakeObject(6);
    a->AddObject(6);
    GameObjectManager::GetInstance()->RemoveObject(6);
    m_log.clear();
    // The id was still listed, hence true. The callback takes the object itself, which the manager
    // no longer has, so nothing is logged.
    EXPECT_TRUE(a->RemoveObject(6));
    EXPECT_TRUE(m_log.empty());
    EXPECT_FALSE(a->HasObject(6));
}

TEST_F(AISystemImplTest, AnObjectThatLeftCanJoinAgainOnce)
{
    RecordingController* controller = Add("c");
    MakeObject(3);
    MakeObject(4);
    controller->AddObject(3);
    controller->AddObject(4);
    EXPECT_TRUE(controller->RemoveObject(3));
    EXPECT_FALSE(controller->RemoveObject(3)) << "twice";
    EXPECT_FALSE(controller->HasObject(3));
    m_log.clear();
    controller->AddObject(3);
    controller->AddObject(3);
    EXPECT_EQ(m_log, std::vector<std::string>{"c:add:3"});
    // Object 3 joined first but comes last now: joining again puts it at the end instead of giving
    // back its old place.
    EXPECT_EQ(UpdatesOverTicks(0, 0), std::vector<std::string>{"c:update:4 c:update:3"});
}

TEST_F(AISystemImplTest, EveryObjectGetsTheEventAndOneTakerMakesItTaken)
{
    // Must exist before the handler is registered, because its constructor installs it as the host
    // that receives the registration.
    aitest::RecordingEventHost host;
    RecordingController* controller = Add("direct");
    controller->m_uEventLevel = 2;
    for (uint32 id : {1u, 2u, 3u})
    {
        MakeObject(id);
        controller->AddObject(id);
    }
    controller->m_uTakesEvents = 1;
    controller->RegisterEventHandler(evtKeyPress, kInputShift);
    // The fields are name, type, key, modifier, interval and level. The last one is the event
    // level set above.
    EXPECT_EQ(host.registrations, std::vector<std::string>{"direct 5 0 16 0 2"});
    m_log.clear();
    // Object 1 takes the event, yet 2 and 3 still get it: the results are combined without
    // stopping at the first taker.
    EXPECT_TRUE((*host.callbacks[0])(EventData{}));
    EXPECT_EQ(m_log, (std::vector<std::string>{"direct:event:1", "direct:event:2", "direct:event:3"}));
    controller->SetEnabled(false);
    EXPECT_FALSE((*host.callbacks[0])(EventData{}));
    // The host's destructor does not free the callback it kept, so this has to be called.
    host.FreeAll();
}

TEST_F(AISystemImplTest, ReleaseShutsDownOnceAndDropsTheControllers)
{
    Add("a");
    Add("b");
    m_log.clear();
    AISYSTEM()->Release();
    AISYSTEM()->Release();
    // One shutdown entry for each controller, despite two Release calls. The death count of 2
    // shows that both were deleted as well.
    EXPECT_EQ(m_log, (std::vector<std::string>{"a:shutdown", "b:shutdown"}));
    EXPECT_EQ(m_deaths, 2);
    EXPECT_EQ(AISYSTEM()->FindController("a"), nullptr);
    EXPECT_FALSE(AISYSTEM()->m_bInitialized);
}

TEST_F(AISystemImplTest, AControllerFoundAsATypeIsTheCastOfTheOneRegisteredNow)
{
    // More controllers than casts are kept, of two types, asked in turn.
    const std::vector<std::string> names{"r0", "p0", "r1", "r2", "p1", "r3", "r4", "r5"};
    for (const std::string& name : names)
        if (name[0] == 'r')
            Add(name.c_str());
        else
            AISYSTEM()->AddController(name.c_str(), new AIController());
    // Repeated rounds ask for names whose casts may have been kept or pushed out meanwhile. Every
    // answer must equal a fresh dynamic_cast of the registered controller, which is null for the
    // plain ones.
    for (int round = 0; round < 3; ++round)
        for (const std::string& name : names)
        {
            AIController* found = AISYSTEM()->FindController(name.c_str());
            EXPECT_EQ(AISYSTEM()->FindControllerAs<RecordingController>(name.c_str()),
                      dynamic_cast<RecordingController*>(found))
                << name;
            EXPECT_EQ(AISYSTEM()->FindControllerAs<AIController>(name.c_str()), found) << name;
        }
    EXPECT_EQ(AISYSTEM()->FindControllerAs<RecordingController>("none"), nullptr);

    // A new registry: the name now holds a controller of the other type, maybe at the old
    // one's address.
    AISYSTEM()->Release();
    AISYSTEM()->MarkStarted(false);
    AISYSTEM()->AddController("r0", new AIController());
    EXPECT_EQ(AISYSTEM()->FindControllerAs<RecordingController>("r0"), nullptr);
    // This name is not registered in the new registry, so a cast kept from the old one must not be
    // given out.
    EXPECT_EQ(AISYSTEM()->FindControllerAs<RecordingController>("r1"), nullptr);
}

TEST_F(AISystemImplTest, TheStatisticsTextOfUntouchedCountersShowsZeros)
{
    RecordingController* controller = Add("need");
    // An interval of 10 puts object 1 on tick 1 and object 2 on tick 12, as 12 leaves a remainder
    // of 2. Tick 5 has nothing due.
    controller->m_iInterval = 10;
    for (uint32 id : {1u, 2u})
    {
        MakeObject(id);
        controller->AddObject(id);
    }
    EXPECT_EQ(AISYSTEM()->GetStatisticsReport(),
              "needcontroller:\n\t\t\t (interval = 10 ticks)\t 0 / 0 ms \tfor 0 of 2\t gameobjects\n");

    // A measured pass fills the counters; a reset keeps the objects-updated figure.
    AITIME()->SetCount(1);
    AISYSTEM()->Update();
    EXPECT_EQ(controller->m_uUpdateCount, 1u);
    EXPECT_EQ(controller->m_iObjectsUpdated, 1);
    AISYSTEM()->ResetStatistics();
    EXPECT_EQ(controller->m_uUpdateCount, 0u);
    EXPECT_EQ(controller->m_fTotalUpdateTime, 0.0f);
    EXPECT_EQ(controller->m_iObjectsUpdated, 1);

    // A pass with nothing due counts without time; one with an object due takes some.
    AITIME()->SetCount(5);
    AISYSTEM()->Update();
    EXPECT_EQ(controller->m_uUpdateCount, 1u);
    EXPECT_EQ(controller->m_fTotalUpdateTime, 0.0f);
    EXPECT_EQ(controller->m_iObjectsUpdated, 0);
    AITIME()->SetCount(12);
    AISYSTEM()->Update();
    EXPECT_EQ(controller->m_uUpdateCount, 2u);
    EXPECT_EQ(controller->m_iObjectsUpdated, 1);
    EXPECT_GT(controller->m_fTotalUpdateTime, 0.0f);
    // The reset cleared the total and the pass on tick 5 added no time, so the total consists of
    // this one pass and equals the longest.
    EXPECT_EQ(controller->m_fLongestUpdate, controller->m_fTotalUpdateTime);
}

TEST_F(AISystemImplTest, ParametersComeFromTheControllerEntryAndABadIntervalCountsAsOne)
{
    // The data types and controller entries must be written before StartData, and the controllers
    // added after it, since they read their entry while being registered.
    WriteData("datatypes.ini", "basicupdateinterval = long\ninterval = long\nmultiplicator = long\n");
    WriteData("controller/scan.ini", "basicupdateinterval = 7\ninterval = 4\nmultiplicator = 3\n");
    WriteData("controller/broken.ini", "interval = 0\n");
    WriteData("controller/partial.ini", "multiplicator = 2\n");
    WriteData("controller/damaged.ini", "interval = seven\nmultiplicator\nbasicupdateinterval = 2.5, 3\n");
    StartData();
    // Starts before the controllers are added, because the record about the bad interval is made
    // during registration.
    LogCapture capture;
    RecordingController* scan = Add("scan");
    RecordingController* broken = Add("broken");
    RecordingController* partial = Add("partial");
    RecordingController* none = Add("none");
    RecordingController* damaged = Add("damaged");
    EXPECT_EQ((std::vector<int32>{scan->m_iBasicUpdateInterval, scan->m_iInterval, scan->m_iMultiplicator}),
              (std::vector<int32>{7, 4, 3}));
    EXPECT_EQ(broken->m_iInterval, 1);
    // Keys missing from the entry keep their default of 1; the multiplicator given is still taken
    // over.
    EXPECT_EQ((std::vector<int32>{partial->m_iBasicUpdateInterval, partial->m_iInterval, partial->m_iMultiplicator}),
              (std::vector<int32>{1, 1, 2}));
    EXPECT_EQ(none->m_iInterval, 1);
    EXPECT_GE(damaged->m_iInterval, 1) << "a damaged value never leaves a divisor below 1";
    std::vector<std::string> intervalRecords;
    for (const WString& record : LogCapture::Debug())
        if (LogCapture::Narrow(record).find("controller broken") != std::string::npos)
            intervalRecords.push_back(LogCapture::Narrow(record));
    ASSERT_EQ(intervalRecords.size(), 1u);
    EXPECT_NE(intervalRecords[0].find("INTERVAL (0) of controller broken below 1"), std::string::npos);
}
} // namespace

namespace
{
// Names the object each update sees, and takes the victim out of the manager on the way.
class NamingController : public AIController
{
public:
    // The name is noted before the removal, so the list shows what the controller was handed even
    // when that update takes another object away.
    void OnUpdate(GameObjectPtr object) override
    {
        seen.push_back(std::to_string(object->GetId()) + ":" + Short(object->GetName()));
        if (object->GetId() == removesOnUpdate)
            GameObjectManager::GetInstance()->RemoveObject(victim);
    }
    // The test's names are plain ASCII.
    static std::string Short(const WString& name) { return std::string(name.begin(), name.end()); }
    std::vector<std::string> seen;
    uint32 removesOnUpdate = 0;
    uint32 victim = 0;
};

// Using an id that is already registered makes the new object take the place of the earlier one,
// which the test below relies on.
GameObjectPtr MakeNamed(uint32 id, const char16_t* name)
{
    GameObjectPtr object(GameObject::New(name, u"props", false));
    object->SetId(id);
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}
} // namespace

// The controller remembers where it found each object: an object gone, replaced under its
// id (perhaps at the old one's address) or removed by an earlier update is never handed on.
TEST_F(AISystemImplTest, AnUpdateSeesTheObjectNowUnderEachIdNeverAStaleOne)
{
    auto* controller = new NamingController;
    AISYSTEM()->AddController("c", controller);
    // Appears as 4294901760 in the expected lists.
    constexpr uint32 kFar = 0xFFFF0000u;
    MakeNamed(5, u"first");
    MakeNamed(kFar, u"far");
    controller->AddObject(5);
    controller->AddObject(kFar);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // The clock stays at 0. With the default interval of 1 every listed object is due on each
    // call.
    const auto tick = [&] {
        controller->seen.clear();
        AISYSTEM()->Update();
        return controller->seen;
    };
    using Seen = std::vector<std::string>;
    EXPECT_EQ(tick(), (Seen{"5:first", "4294901760:far"}));
    // The same pass again, now with the places remembered from the first one.
    EXPECT_EQ(tick(), (Seen{"5:first", "4294901760:far"}));

    manager->RemoveObject(5);
    EXPECT_EQ(tick(), (Seen{"4294901760:far"})) << "gone from the manager, still listed";
    // Freed and made again: the new object may well sit at the old address.
    MakeNamed(5, u"second");
    // Object 5 was not added to the controller again: its id stayed listed while the object was
    // gone, and it keeps its place at the front.
    EXPECT_EQ(tick(), (Seen{"5:second", "4294901760:far"}));
    // Taken over while the earlier one is still live.
    MakeNamed(kFar, u"other");
    EXPECT_EQ(tick(), (Seen{"5:second", "4294901760:other"}));

    // Object 5 is updated first and removes the far one before its turn in the same pass.
    controller->removesOnUpdate = 5;
    controller->victim = kFar;
    EXPECT_EQ(tick(), (Seen{"5:second"})) << "removed by the update before it";
    // Switched off again, or the next update of object 5 would remove the object made below.
    controller->removesOnUpdate = 0;
    MakeNamed(kFar, u"back");
    EXPECT_EQ(tick(), (Seen{"5:second", "4294901760:back"}));
}
