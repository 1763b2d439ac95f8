// The emitter controller on templates of a small data tree: the join burst, the permanent
// updates, the load fill, the limits per emitter and per kind, the states that pick a
// template, the online and replay roles, the user's animal limit and damaged emitters.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorHost.h"
#include "game/actors/EmitterController.h"
#include "game/objects/ObjectsHost.h"
#include "support/ObjectHostDouble.h"
#include "support/TestSupport.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/game/actors/EmitterTestSupport.h"

namespace emittertest
{
// A fixed seed makes the sequence repeatable, which Draws needs to work out how far the generator
// has moved.
constexpr uint32 kSeed = 7;
using Names = std::vector<std::string>;
using Shape = std::function<void(GameObject&)>;

// The flags are read at each call, so a test can switch the role or the limit between two emits of
// the same emitter.
class EmitterHost : public ActorHost
{
public:
    bool IsReplaying() override { return replaying; }
    bool IsClient() override { return client; }
    bool IsUserAnimalLimitReached() override { return animalLimit; }
    bool replaying = false;
    bool client = false;
    bool animalLimit = false;
};

class StateObjects : public ObjectsHost
{
public:
    String GetCurrentStateName() override { return state; }
    String state = "airport";
};

// Tests build an emitter with MakeEmitter, let it emit through Join, OnUpdate, Emit or the load
// fill, and then read the result with Made and Draws. m_controller is a bare pointer for direct
// calls; the fixture hands the controller to AISYSTEM() and does not delete it itself.
class EmitterTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // The files must be written before StartData. Two folders hold a template named balloon,
        // so a test can tell from the folder which one was picked.
        WriteData("datatypes.ini", "actor = bool\nanimal = bool\nchanceemission = float\ninterval = long\n");
        WriteData("special/balloon.ini", "actor = 1\n");
        WriteData("special/kite.ini", "actor = 1\n");
        WriteData("toys/balloon.ini", "actor = 1\n");
        WriteData("animals/goat.ini", "actor = 1\nanimal = 1\n");
        // No chanceemission is given here, so emitters without their own chance use the
        // controller's built-in default, with which a single attempt succeeds.
        WriteData("controller/emitter.ini", "interval = 1\n");
        StartData();
        m_hostScope = std::make_unique<ObjectHostScope>();
        // Must be set before the first object is added, because MakeEmitter writes TRANSLATION
        // right after AddObject and relies on the placement being there.
        ObjectHostDouble::Shared().newObject = &DeclarePlacement;
        ActorHost::Install(&m_host);
        ObjectsHost::Install(&m_objects);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        m_controller = new EmitterController;
        AISYSTEM()->AddController("emitter", m_controller);
        // Seeding comes last so that nothing drawn during the set-up counts in Draws.
        MTRAND()->Seed(kSeed);
    }
    void TearDown() override
    {
        // The objects go first, while the controller and both hosts are still installed for
        // whatever their removal calls.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AISYSTEM()->Destroy();
        if (GraphicSystemImpl::Exists())
            GRAPHICSYSTEM()->Destroy();
        ActorHost::Install(nullptr);
        ObjectsHost::Install(nullptr);
        m_hostScope.reset();
        DataTreeTest::TearDown();
    }

    // An emitter "special\emitter" of the template "balloon" at (100, 200), set up further
    // by the test; it has not joined yet.
    static GameObjectPtr MakeEmitter(const Shape& setup = nullptr, const WString& name = u"emitter",
                                     bool target = true)
    {
        // The setup callback runs last, so it can replace the position or the target list set
        // here. With target false the variable emittertarget is not added at all, which is a
        // different case from an empty list.
        GameObjectPtr emitter(new GameObject(name, u"special", false));
        emitter->SetId(GameObjectManager::GetInstance()->NextId());
        EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(emitter)) << "with the placement";
        emitter->GetVariable<NiPoint3>(TRANSLATION) = NiPoint3(100.0f, 200.0f, 0.0f);
        if (target)
            emitter->AddVariable<STDvector<String>>("emittertarget", STDvector<String>{"balloon"});
        if (setup)
            setup(*emitter);
        return emitter;
    }
    // The join burst runs inside this call, so counts, limits, links and the host's role must be
    // set before it.
    void Join(const GameObjectPtr& emitter) { m_controller->AddObject(emitter->GetId()); }

    // The living objects the emitter is linked to, as folder\name, in link order.
    static Names Made(const GameObjectPtr& emitter)
    {
        // Links whose object is gone are skipped, so the size is the number of living objects. It
        // can be smaller than ObjectLinkManager's CountLinks, which still includes the dead
        // entries.
        Names out;
        for (const uint32 id : emitter->GetVariable<STDvector<uint32>>(LINKEDOBJECTS))
        {
            GameObjectPtr object;
            if (GameObjectManager::GetInstance()->GetObject(id, &object) && object)
                out.push_back(std::string(ToNarrow(object->GetFolder() + u"\\" + object->GetName())));
        }
        return out;
    }
    static Names Balloons(size_t n) { return Names(n, "special\\balloon"); }

    // The values drawn from the generator since the test seeded it.
    static int Draws()
    {
        // Takes the next value, restarts the sequence and looks for that value; its index is the
        // number of values drawn before. After three draws the next value is the fourth, found at
        // n = 3. The result is -1 if it does not turn up within 10000 values. The call itself
        // moves the generator, so a test that counts again must seed again first.
        const uint32 next = MTRAND()->RandInt();
        MTRAND()->Seed(kSeed);
        for (int n = 0; n < 10000; ++n)
            if (MTRAND()->RandInt() == next)
                return n;
        return -1;
    }

    EmitterHost m_host;
    StateObjects m_objects;
    EmitterController* m_controller = nullptr;
    std::unique_ptr<ObjectHostScope> m_hostScope;
};

void Count(GameObject& o, uint32 n)
{
    o.AddVariable<uint32>("emittercount", n);
}
void Chance(GameObject& o, float c)
{
    o.AddVariable<float>("chanceemission", c);
}
void Permanent(GameObject& o)
{
    o.AddVariable<bool>("emitterpermanent", true);
}
void GlobalMin(GameObject& o, uint32 n)
{
    o.AddVariable<uint32>("emitterglobalmin", n);
}
void Holding(GameObject& o, const STDvector<uint32>& links)
{
    // Only the emitter's side of the link is written, and the ids need not belong to existing
    // objects.
    o.GetVariable<STDvector<uint32>>(LINKEDOBJECTS) = links;
}
} // namespace emittertest

using namespace emittertest;

// The join makes EMITTERCOUNT attempts (one without it) less what the emitter holds, each
// one draw, and a chance above 1 counts as 1.
TEST_F(EmitterTest, TheJoinBurstMakesItsAttemptsAgainstTheChance)
{
    // Held links count even when their objects do not exist: count 3 with 29001 and 29002 held
    // leaves 3 - 2 = 1 attempt, and Made lists just the new balloon. The last row sets no count,
    // so the default of 1 less one link gives 0. With chance 0 there are still three draws, since
    // a failed attempt is spent and not repeated.
    const struct
    {
        const char* what;
        Shape setup;
        size_t made;
        int draws;
    } cases[] = {
        {"no count, default chance", nullptr, 1, 1},
        {"count 0: no attempt", [](GameObject& o) { Count(o, 0); }, 0, 0},
        {"count 3", [](GameObject& o) { Count(o, 3); }, 3, 3},
        {"chance 5 counts as 1", [](GameObject& o) { Count(o, 4); Chance(o, 5.0f); }, 4, 4},
        {"chance 0 fails", [](GameObject& o) { Count(o, 3); Chance(o, 0.0f); }, 0, 3},
        // Negative counts in the data arrive wrapped.
        {"count -1 is 0", [](GameObject& o) { Count(o, 0xFFFFFFFFu); }, 0, 0},
        {"count -2^31 is 0", [](GameObject& o) { Count(o, 0x80000000u); }, 0, 0},
        // A loaded emitter brings the links to what it made, which may load after it.
        {"count 3, two held", [](GameObject& o) { Count(o, 3); Holding(o, {29001, 29002}); }, 1, 1},
        {"count 1, one held", [](GameObject& o) { Holding(o, {29001}); }, 0, 0},
    };
    for (const auto& c : cases)
    {
        // Draws leaves the generator somewhere inside the sequence, so each row starts it afresh.
        MTRAND()->Seed(kSeed);
        const GameObjectPtr emitter = MakeEmitter(c.setup);
        Join(emitter);
        EXPECT_EQ(Made(emitter), Balloons(c.made)) << c.what;
        EXPECT_EQ(Draws(), c.draws) << c.what;
    }
}

TEST_F(EmitterTest, ANegativeCountIsReportedOncePerJoin)
{
    objecttest::LogCapture log;
    // 0xFFFFFFFE is -2 when read as a signed 32-bit number.
    const GameObjectPtr emitter = MakeEmitter([](GameObject& o) { Count(o, 0xFFFFFFFEu); });
    Join(emitter);
    // The update meets the same negative count, yet the total below must stay at one record.
    m_controller->OnUpdate(emitter);
    const auto& debug = objecttest::LogCapture::Debug();
    EXPECT_EQ(1, std::count_if(debug.begin(), debug.end(), [](const WString& record) {
                  return objecttest::LogCapture::Narrow(record).find("EMITTERCOUNT of emitter is negative, 0 used") !=
                         std::string::npos;
              }));
}

TEST_F(EmitterTest, TheControllersChanceStandsForEmittersWithoutTheirOwn)
{
    // The controller from SetUp was registered when the file held no chance. The system is torn
    // down, the file rewritten and the data started again before a new controller is registered,
    // and m_controller must point to the new one before Join uses it.
    AISYSTEM()->Destroy();
    WriteData("controller/emitter.ini", "interval = 1\nchanceemission = 0\n");
    StartData();
    m_controller = new EmitterController;
    AISYSTEM()->AddController("emitter", m_controller);
    EXPECT_EQ(m_controller->m_fDefaultChance, 0.0f);

    const GameObjectPtr plain = MakeEmitter([](GameObject& o) { Count(o, 3); });
    const GameObjectPtr own = MakeEmitter([](GameObject& o) { Count(o, 2); Chance(o, 1.0f); });
    Join(plain);
    Join(own);
    EXPECT_EQ(Made(plain), Names{});
    EXPECT_EQ(Made(own), Balloons(2)) << "its own chance wins";
}

// The new object stands at the emitter's offset turned with its heading, faces that way, is
// linked both ways and falls under gravity.
TEST_F(EmitterTest, TheObjectIsPlacedLinkedAndFalls)
{
    // The offset (10, 0, 5) turned by a quarter becomes 10 units along -y, so from (100, 200) the
    // object lands at x = 100 and y = 200 - 10 = 190.
    const GameObjectPtr emitter = MakeEmitter([](GameObject& o) {
        o.GetVariable<NiPoint3>(ROTATION).z = 1.5707964f;
        o.AddVariable<NiPoint3>("emitteroffset", NiPoint3(10.0f, 0.0f, 5.0f));
    });
    Join(emitter);
    // An assertion, not an expectation, because the next step reads entry 0 of the link list.
    ASSERT_EQ(Made(emitter).size(), 1u);
    GameObjectPtr made;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(emitter->GetVariable<STDvector<uint32>>(LINKEDOBJECTS)[0],
                                                            &made));
    const NiPoint3 at = made->GetVariable<NiPoint3>(TRANSLATION);
    EXPECT_NEAR(at.x, 100.0f, 1e-3f);
    EXPECT_NEAR(at.y, 190.0f, 1e-3f) << "a heading of a quarter turn points along -y";
    EXPECT_NEAR(made->GetVariable<NiPoint3>(ROTATION).z, 1.5707964f, 1e-5f);
    // The list holds exactly the emitter's id, which is the way back from the object to its maker.
    EXPECT_EQ(made->GetVariable<STDvector<uint32>>(LINKEDOBJECTS), STDvector<uint32>{emitter->GetId()});
    EXPECT_TRUE(made->GetVariable<bool>(GRAVITYMODE));
    EXPECT_TRUE(made->GetVariable<bool>(ACTIVE));
}

// A permanent emitter keeps EMITTERCOUNT of its objects alive, one per update; a plain one
// never emits on updates.
TEST_F(EmitterTest, UpdatesKeepAPermanentEmittersCount)
{
    // Count 0 keeps the join from making anything, so whatever appears later comes from the
    // updates alone.
    const GameObjectPtr permanent = MakeEmitter([](GameObject& o) { Count(o, 0); Permanent(o); });
    const GameObjectPtr plain = MakeEmitter([](GameObject& o) { Count(o, 0); });
    Join(permanent);
    Join(plain);
    for (int n = 0; n < 3; ++n)
    {
        m_controller->OnUpdate(permanent);
        m_controller->OnUpdate(plain);
    }
    EXPECT_EQ(Made(permanent), Names{}) << "0 living objects is not below a count of 0";
    EXPECT_EQ(Draws(), 0);

    // Raised after the join, so the burst has no part in the result; GetVariable gives access to
    // the stored value, and the next update sees it.
    permanent->GetVariable<uint32>(EMITTERCOUNT) = 2;
    plain->GetVariable<uint32>(EMITTERCOUNT) = 2;
    // Needed because the Draws call above has moved the generator.
    MTRAND()->Seed(kSeed);
    std::vector<size_t> living;
    for (int n = 0; n < 4; ++n)
    {
        m_controller->OnUpdate(permanent);
        m_controller->OnUpdate(plain);
        living.push_back(Made(permanent).size());
    }
    // The first update finds 0 living and makes one, the second finds 1 and makes another, and the
    // last two find 2, which is not below the count, and do not even draw.
    EXPECT_EQ(living, (std::vector<size_t>{1, 2, 2, 2}));
    EXPECT_EQ(Made(plain), Names{});
    EXPECT_EQ(Draws(), 2) << "a draw only for an update that may emit";
}

// A destroyed object no longer lives, so the count lets the emitter replace it; its link
// entry stays and still counts for EMITTERMAX.
TEST_F(EmitterTest, ADestroyedObjectFreesTheCountButNotTheMaximum)
{
    const GameObjectPtr emitter = MakeEmitter([](GameObject& o) {
        Count(o, 1);
        Permanent(o);
        o.AddVariable<uint32>("emittermax", 2);
    });
    Join(emitter);
    const auto destroyFirst = [&] {
        // Takes the newest link entry. After the first replacement the front entry points to a
        // dead object, so only the back one leads to the living one.
        const uint32 id = emitter->GetVariable<STDvector<uint32>>(LINKEDOBJECTS).back();
        GameObjectManager::GetInstance()->RemoveObject(id);
    };
    m_controller->OnUpdate(emitter);
    EXPECT_EQ(ObjectLinkManager::GetInstance()->CountLinks(emitter), 1u) << "one lives: nothing more";

    destroyFirst();
    EXPECT_EQ(m_controller->CountLivingEmitted(emitter), 0u);
    // None lives, which is below the count of 1, and one link is below the maximum of 2, so this
    // update emits and the list grows to two entries.
    m_controller->OnUpdate(emitter);
    EXPECT_EQ(Made(emitter).size(), 1u) << "replaced";
    EXPECT_EQ(ObjectLinkManager::GetInstance()->CountLinks(emitter), 2u);

    destroyFirst();
    m_controller->OnUpdate(emitter);
    EXPECT_EQ(Made(emitter).size(), 0u) << "two links, one to nothing, reach EMITTERMAX 2";
    EXPECT_TRUE(m_controller->IsLocalMaximumReached(emitter));
}

// The load fill gives each emitter with a global minimum one forced update: it emits while
// its kind is below the minimum even when its chance fails, never on its own updates.
TEST_F(EmitterTest, TheLoadFillMeetsTheGlobalMinimumDespiteAFailedChance)
{
    // Chance 0 makes the five attempts of the join fail, so any object seen later can only come
    // from the forced update of the fill.
    const auto fillable = [](GameObject& o) { Count(o, 5); Chance(o, 0.0f); GlobalMin(o, 2); };
    const GameObjectPtr first = MakeEmitter(fillable);
    const GameObjectPtr second = MakeEmitter(fillable);
    const GameObjectPtr third = MakeEmitter(fillable);
    // A kind is the emitter's name together with its folder, so this one is counted apart from the
    // three above.
    const GameObjectPtr other = MakeEmitter(fillable, u"otheremitter");
    const GameObjectPtr without = MakeEmitter([](GameObject& o) { Count(o, 5); Chance(o, 0.0f); });
    for (const GameObjectPtr& emitter : {first, second, third, other, without})
        Join(emitter);
    ASSERT_EQ(m_controller->CountKindEmitted(u"emitter", u"special"), 0u);

    // The first two emitters raise their kind from 0 to 2, and the third then finds the minimum
    // met. The other kind has one emitter and hence one forced update, so it stops at 1 although
    // its minimum is 2.
    EmitterController::FillGlobalMinimums();
    EXPECT_EQ(m_controller->CountKindEmitted(u"emitter", u"special"), 2u) << "two of the three, one each";
    EXPECT_EQ(m_controller->CountKindEmitted(u"otheremitter", u"special"), 1u) << "a kind of its own, at most one";
    EXPECT_EQ(Made(without), Names{});
    EXPECT_TRUE(m_controller->IsGlobalMinimumReached(first));

    // The kind otheremitter is still below its minimum here, which shows that an ordinary update
    // does not make up for the shortfall.
    for (const GameObjectPtr& emitter : {first, second, third, other})
        m_controller->OnUpdate(emitter);
    EXPECT_EQ(m_controller->CountKindEmitted(u"otheremitter", u"special"), 1u) << "not permanent";
}

TEST_F(EmitterTest, TheGlobalMaximumHoldsOverAllEmittersOfAKind)
{
    // The first emitter uses up its count of 3; the second may add only one before the kind
    // reaches 4, and its other two attempts make nothing.
    const auto limited = [](GameObject& o) {
        Count(o, 3);
        o.AddVariable<uint32>("emitterglobalmax", 4);
    };
    const GameObjectPtr first = MakeEmitter(limited);
    const GameObjectPtr second = MakeEmitter(limited);
    Join(first);
    Join(second);
    EXPECT_EQ(Made(first).size(), 3u);
    EXPECT_EQ(Made(second).size(), 1u);
}

TEST_F(EmitterTest, AMinimumAboveTheMaximumIsReportedWhenTheEmitterJoins)
{
    // The capture has to exist before the join, since that is when the record is written.
    objecttest::LogCapture log;
    const GameObjectPtr emitter = MakeEmitter([](GameObject& o) {
        GlobalMin(o, 3);
        o.AddVariable<uint32>("emitterglobalmax", 2);
    });
    Join(emitter);
    const auto& debug = objecttest::LogCapture::Debug();
    EXPECT_EQ(std::count_if(debug.begin(), debug.end(),
                            [](const WString& record) {
                                return objecttest::LogCapture::Narrow(record).find(
                                           "Inconsistency: Min (3) > Max (2) @ special\\emitter") != std::string::npos;
                            }),
              1);
    // Without EMITTERCOUNT the burst is a single attempt, and 0 existing objects are below the
    // maximum of 2.
    EXPECT_EQ(Made(emitter), Balloons(1)) << "and the join goes on";
}

// The current state's place in EMITTERSTATE picks the template and its folder.
TEST_F(EmitterTest, TheStatePicksTheTemplate)
{
    // The position in the state list is used for the target and folder lists alike: outdoor is at
    // place 1, which gives balloon from toys. A state that is not in the list, such as mainmenu,
    // selects nothing; there is no fallback to the first entry.
    const struct
    {
        const char* state;
        Names made;
    } cases[] = {
        {"airport", {"special\\balloon"}},
        {"outdoor", {"toys\\balloon"}},
        {"mainmenu", {}},
    };
    for (const auto& c : cases)
    {
        m_objects.state = c.state;
        const GameObjectPtr emitter = MakeEmitter([](GameObject& o) {
            o.GetVariable<STDvector<String>>(EMITTERTARGET) = {"balloon", "balloon"};
            o.AddVariable<STDvector<String>>("emitterfolder", STDvector<String>{"special", "toys"});
            o.AddVariable<STDvector<String>>("emitterstate", STDvector<String>{"airport", "outdoor"});
        });
        Join(emitter);
        EXPECT_EQ(Made(emitter), c.made) << c.state;
        EXPECT_EQ(m_controller->CountLivingEmitted(emitter), c.made.size()) << c.state;
    }
}

// A network client and a replay make nothing: not on joins, updates nor the load fill (the
// loaded record already holds what its game emitted).
TEST_F(EmitterTest, ClientsAndReplaysEmitNothing)
{
    for (const bool client : {true, false})
    {
        // Exactly one of the two roles is on in each pass, so neither can hide a failure of the
        // other, and it is set before the join, which would already emit.
        m_host.client = client;
        m_host.replaying = !client;
        MTRAND()->Seed(kSeed);
        // Count, permanence and a global minimum together open all three ways to emit, so an empty
        // result is due to the role and not to the set-up.
        const GameObjectPtr emitter = MakeEmitter([](GameObject& o) {
            Count(o, 2);
            Permanent(o);
            GlobalMin(o, 1);
        });
        Join(emitter);
        m_controller->OnUpdate(emitter);
        EmitterController::FillGlobalMinimums();
        EXPECT_EQ(Made(emitter), Names{}) << (client ? "client" : "replay");
        // No draw at all means that the attempt is refused before the chance is tried.
        EXPECT_EQ(Draws(), 0);
    }
    m_host.client = true;
    m_host.replaying = false;
    // This emitter never joins; calling Emit directly checks that the refusal does not depend on
    // the callers.
    const GameObjectPtr emitter = MakeEmitter();
    m_controller->Emit(emitter);
    EXPECT_EQ(Made(emitter), Names{}) << "a client's Emit itself";
}

TEST_F(EmitterTest, TheUsersAnimalLimitStopsAnimalsOnly)
{
    objecttest::LogCapture log;
    m_host.animalLimit = true;
    // The goat template lies in another folder than the emitter, so emitterfolder is needed here;
    // the balloon emitter does without it because its own folder, special, is used.
    const GameObjectPtr goats = MakeEmitter([](GameObject& o) {
        o.GetVariable<STDvector<String>>(EMITTERTARGET) = {"goat"};
        o.AddVariable<STDvector<String>>("emitterfolder", STDvector<String>{"animals"});
    });
    const GameObjectPtr balloons = MakeEmitter();
    Join(goats);
    Join(balloons);
    EXPECT_EQ(Made(goats), Names{});
    EXPECT_EQ(Made(balloons), Balloons(1));
    // Each emit at the limit is a developer's trace, never a console record.
    m_controller->Emit(goats);
    const std::string refused = "Emitter emitter can't emit any more objects, maximum of user animals is reached";
    for (const WString& record : objecttest::LogCapture::Console())
        EXPECT_EQ(objecttest::LogCapture::Narrow(record).find(refused), std::string::npos);
    // The trace is looked for in the log file on disk, as the capture of console records must not
    // contain it.
    const std::string debug = testsupport::ReadFile(m_folder + "/debug.log");
    EXPECT_NE(debug.find(refused), std::string::npos);
    // The first and the last match lie at different places, so there are at least two traces: one
    // from the join's attempt and one from the direct Emit.
    EXPECT_NE(debug.find(refused), debug.rfind(refused)) << "one trace per emit";

    // The same emitter works again as soon as the limit is lifted, so a refusal leaves nothing
    // behind that would block it.
    m_host.animalLimit = false;
    m_controller->Emit(goats);
    EXPECT_EQ(Made(goats), Names{"animals\\goat"}) << "below the limit";
}

// Damaged emitters make nothing and never read past a list; only a missing target is told.
TEST_F(EmitterTest, DamagedEmittersMakeNothing)
{
    // The state is airport, at place 1 in the lists that name it. With one folder, or with one
    // target, place 1 is past the end and nothing is made. The kite at place 0 would show up in
    // Made if the first entry were used instead. An empty state list also selects nothing, unlike
    // a missing one, which lets the emitter work.
    const struct
    {
        const char* what;
        Shape setup;
    } cases[] = {
        {"no target", [](GameObject&) {}},
        {"empty target list", [](GameObject& o) { o.GetVariable<STDvector<String>>(EMITTERTARGET).clear(); }},
        {"unknown template", [](GameObject& o) { o.GetVariable<STDvector<String>>(EMITTERTARGET) = {"zeppelin"}; }},
        {"unknown folder",
         [](GameObject& o) { o.AddVariable<STDvector<String>>("emitterfolder", STDvector<String>{"nowhere"}); }},
        {"folder list shorter than the state's place",
         [](GameObject& o) {
             o.GetVariable<STDvector<String>>(EMITTERTARGET) = {"kite", "balloon"};
             o.AddVariable<STDvector<String>>("emitterfolder", STDvector<String>{"special"});
             o.AddVariable<STDvector<String>>("emitterstate", STDvector<String>{"outdoor", "airport"});
         }},
        {"state list longer than the targets",
         [](GameObject& o) {
             o.AddVariable<STDvector<String>>("emitterstate", STDvector<String>{"outdoor", "airport"});
         }},
        {"empty state list", [](GameObject& o) { o.AddVariable<STDvector<String>>("emitterstate", STDvector<String>()); }},
    };
    for (const auto& c : cases)
    {
        // A capture per row keeps the records of one row out of the count of the next.
        objecttest::LogCapture log;
        // The row is recognised by its label, so the text here and in the table must stay the
        // same.
        const bool noTarget = std::string(c.what) == "no target";
        const GameObjectPtr emitter = MakeEmitter(
            [&](GameObject& o) {
                Count(o, 2);
                Permanent(o);
                GlobalMin(o, 1);
                c.setup(o);
            },
            u"emitter", !noTarget);
        Join(emitter);
        m_controller->OnUpdate(emitter);
        EmitterController::FillGlobalMinimums();
        EXPECT_EQ(Made(emitter), Names{}) << c.what;
        EXPECT_EQ(m_controller->CountLivingEmitted(emitter), 0u) << c.what;
        // Two attempts of the join, the update and the fill each tell it.
        const auto& console = objecttest::LogCapture::Console();
        const auto told = std::count_if(console.begin(), console.end(), [](const WString& record) {
            return objecttest::LogCapture::Narrow(record).find("Emitter emitter has no target defined") !=
                   std::string::npos;
        });
        // Only a missing variable is reported: 2 join attempts + 1 update + 1 fill = 4 records.
        // The empty list and the other rows stay silent.
        EXPECT_EQ(told, noTarget ? 4 : 0) << c.what;
        // The rows share one kind, and a leftover emitter would be visited again by the next row's
        // fill, adding its records to that row's count.
        GameObjectManager::GetInstance()->RemoveObject(emitter->GetId());
    }
}
