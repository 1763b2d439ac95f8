// The actor base's decisions on the flat test ground: which needs it takes up and in what
// order, how far it walks its candidate lists, the ratings of objects and places, wandering
// and idling, the indoor spot, the walk animation of a new walk, the player's walks and
// following a leader; and two wanderers replayed from a seed.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/utils/MTRand.h"
#include "game/actors/ActorController.h"
#include "game/actors/CellListController.h"
#include "tests/base/ai/CollisionQueryFixture.h"
#include "tests/game/actors/MotionFixture.h"

namespace actordecisionstest
{
using motiontest::Anim;
// The arctangent of 1 is a quarter of pi, so no constant outside standard C++ is needed.
const float kPi = 4.0f * std::atan(1.0f);

// Lets the tables and lists write plain numbers where the need functions expect the enumeration.
NeedCode Need(int32 code)
{
    return static_cast<NeedCode>(code);
}

// The motion host that also answers the decisions' questions as told.
class DecisionHost : public motiontest::MotionHost
{
public:
    bool IsRestrictedActor(GameObjectPtr) override { return restricted; }
    bool IsClient() override { return client; }
    // "plague" is the one disease rated severe and every other name is mild. The predicates at the
    // end use the pair to tell a severe disease from a mild one.
    String GetDiseaseCategory(const String& disease) override
    {
        return disease == "plague" ? String("severedisease") : String("mild");
    }
    bool restricted = false;
    bool client = false;
};

// Notes what the need choice asks of the ratings; with noting on, the ratings answer
// nothing (or what the test scripts) so that only the order of the questions shows.
class NotingController : public ActorController
{
public:
    // The need is noted before anything is rated, so a refused one appears in the list as well. An
    // answer of code 0 with value 0 counts as no offer and makes the choice go on to the next
    // need, which is how one call reveals the whole order.
    AnimCode EvaluateNeedPosition(GameObjectPtr actor, const cPosition& position, float heading, int32 need,
                                  float& value) override
    {
        placesAsked.push_back(need);
        if (!noting)
            return ActorController::EvaluateNeedPosition(actor, position, heading, need, value);
        value = 0.0f;
        return AnimCode(0);
    }
    // Notes the object's id and can pretend that rating it cost a path search. The collision
    // system's flag is set before the answer, whether that comes from the base class or is the
    // empty one, because the choice looks at it once the rating returns.
    AnimCode EvaluateNeedObject(GameObjectPtr actor, GameObjectPtr object, int32 need, float& value) override
    {
        objectsAsked.push_back(object->GetId());
        // A rating that searched a path, as the derived controllers' reach tests do.
        if (object->GetId() == searchingId)
            COLLISIONSYSTEM()->m_bPathQueryRan = true;
        if (!noting)
            return ActorController::EvaluateNeedObject(actor, object, need, value);
        value = 0.0f;
        return AnimCode(0);
    }
    // On by default, so a test that wants real ratings has to switch it off first. The tests that
    // call ActorController's version by its qualified name get past it without the switch.
    bool noting = true;
    // Zero matches none of the objects made here, so no search is simulated until a test names an
    // id.
    uint32 searchingId = 0;
    // Both lists keep the order of the questions and grow until a test clears them, which matters
    // wherever one controller serves several table rows.
    std::vector<int32> placesAsked;
    std::vector<uint32> objectsAsked;
};

// Sets up the motion world with a host that answers as told, the need tables, a fixed random seed
// and a controller that notes its questions. The helpers build actors and objects with just the
// variables the decisions read, so that a test adds only what its case is about.
class ActorDecisionsTest : public motiontest::MotionTest
{
protected:
    // The base fixture comes first and the decision host is installed after it, so its answers are
    // the ones in force. The fixed seed makes the random picks of wandering and idling the same in
    // each run. The query limit of 15 is the value that the tests of the player's walks expect to
    // find again after a walk has changed it.
    void SetUp() override
    {
        MotionTest::SetUp();
        ActorHost::Install(&m_decisionHost);
        NeedCodes::InitializeTables();
        MTRAND()->Seed(5);
        m_world->SetQueryLimit(15);
        m_controller.SetName("actor");
    }
    // Undoes the set-up from the inside out: paths and actors go while the host and the need
    // tables still stand, and the base fixture is torn down last. Each actor's path is dropped
    // explicitly before the handles are cleared.
    void TearDown() override
    {
        for (const GameObjectPtr& actor : m_actors)
            actor->SetPath(nullptr);
        m_actors.clear();
        ActorHost::Install(nullptr);
        NeedCodes::Release();
        MotionTest::TearDown();
    }

    // An actor in the idle state with an influence radius of 300 and the listed needs.
    GameObjectPtr MakeDecider(uint32 id, const NiPoint3& at, std::vector<int32> needs = {})
    {
        GameObjectPtr actor = MakeMover(id, at);
        GameObject& o = *actor;
        // A heading of -1 means that none is wanted.
        o.AddVariable<float>("targetdir", -1.0f);
        o.AddVariable<uint16>("smoothmode", 0);
        for (const char* flag : {"flymode", "divemode", "watermode", "waymode", "waternavigator"})
            o.AddVariable<bool>(flag, false);
        // The state and its target agree and no change is pending, so the actor counts as settled
        // in its idle state. Later tests see a walk begin by the target state turning from 2 to 5.
        o.AddVariable<int32>("aistate", 2);
        o.AddVariable<int32>("aistatetarget", 2);
        o.AddVariable<bool>("aistatechange", false);
        o.AddVariable<float>("influenceradius", 300.0f);
        o.GetVariable<AnimCode>(TARGETANIM) = Anim(110);
        STDvector<NeedCode> list;
        for (int32 need : needs)
            list.push_back(Need(need));
        // The list keeps the caller's order, which matters in two ways: the choice may take a
        // pressing need ahead of it, while a tie between equal needs falls to the earlier entry.
        o.AddVariable<STDvector<NeedCode>>("needlist", list);
        // Kept so that TearDown can drop the paths, even for actors a test has already taken out
        // of the world.
        m_actors.push_back(actor);
        return actor;
    }
    // A plain object offering the need, active, at the point.
    GameObjectPtr MakeOffer(uint32 id, const NiPoint3& at, int32 need, float offer = 1.0f)
    {
        // Made as a non-actor. The offer's variable name comes from the need tables, so they have
        // to be initialised before this is called.
        GameObjectPtr object = MakeMover(id, at, 0.0f, false);
        object->AddVariable<bool>("active", true);
        object->AddVariable<bool>("interactoranydirection", true);
        object->AddVariable<float>(NeedCodes::OfferKeyName(Need(need)).c_str(), offer);
        // The position holds whole units: a point at 380.5 is recorded as 380, with the cell that
        // At finds there.
        object->GetVariable<cPosition>(POSITION) = At(static_cast<int32>(at.x), static_cast<int32>(at.y));
        return object;
    }
    // Adds two variables, so it can be called once per actor and need. Satisfaction runs from 0 to
    // 1, and a low value makes the need more urgent.
    static void SetNeed(const GameObjectPtr& actor, int32 need, float satisfaction)
    {
        actor->AddVariable<float>(NeedCodes::NeedKeyName(Need(need)).c_str(), 0.01f);
        actor->AddVariable<float>(NeedCodes::SatisfactionKeyName(Need(need)).c_str(), satisfaction);
    }
    // The need's object list with a value per entry and the cursor.
    static void SetList(const GameObjectPtr& actor, const char* list, const std::vector<uint32>& ids,
                        const std::vector<float>& values, uint32 cursor = 0)
    {
        // A candidate list consists of three variables whose names share a stem: "listeat" holds
        // the ids, "listeatvalue" their values and "listeatpos" the cursor. Nothing here forces
        // ids and values to have the same length, and one test makes use of that.
        actor->AddVariable<STDvector<uint32>>(list, STDvector<uint32>(ids.begin(), ids.end()));
        actor->AddVariable<STDvector<float>>((std::string(list) + "value").c_str(),
                                             STDvector<float>(values.begin(), values.end()));
        actor->AddVariable<uint32>((std::string(list) + "pos").c_str(), cursor);
    }
    static uint32 Cursor(const GameObjectPtr& actor, const char* list)
    {
        return actor->GetVariable<uint32>((std::string(list) + "pos").c_str());
    }
    // Out of the collision world and the object manager: the next row stands where it stood.
    void Drop(const GameObjectPtr& actor)
    {
        // The object has to leave both registries, because the collision world would still see it
        // as an obstacle and the manager would still find its id. The handle in m_actors stays
        // until the teardown.
        actor->SetPath(nullptr);
        m_world->RemoveObject(actor->GetId());
        GameObjectManager::GetInstance()->RemoveObject(actor->GetId());
    }
    static cPosition TargetPlace(const GameObjectPtr& actor) { return actor->GetVariable<cPosition>(TARGETPOS); }

    DecisionHost m_decisionHost;
    NotingController m_controller;
    std::vector<GameObjectPtr> m_actors;
};

// --- the need choice ------------------------------------------------------------------------

TEST_F(ActorDecisionsTest, NeedsAreTakenUpPressingFirstAndOnlyWhileAllowed)
{
    struct Case
    {
        const char* what;
        std::vector<int32> needs;
        std::vector<std::pair<int32, float>> satisfactions;
        bool restricted;
        // The needs whose rating is asked for, in that order. An empty list means that the actor's
        // needs were all passed over.
        std::vector<int32> asked;
    };
    // The limit for taking up a need is 0.75 and belongs to it: 0.75 is asked, 0.8 waits. Run (1)
    // is held back by its training need 271 until that reaches 1.0, and swim (6) by 272 even at
    // 0.99. An actor without the training need is not held back at all. In the first row 16 is
    // asked before 41 although the list names 41 first and both stand at 0.1.
    const Case cases[] = {
        {"16 water presses, 41 stroke does not", {41, 16}, {{41, 0.1f}, {16, 0.1f}}, false, {16, 41}},
        {"a restricted actor keeps to the restricted set", {8, 36}, {{8, 0.1f}, {36, 0.1f}}, true, {36}},
        {"a satisfied need waits", {16, 41}, {{16, 0.8f}, {41, 0.1f}}, false, {41}},
        {"at the threshold it is still taken", {16}, {{16, 0.75f}}, false, {16}},
        {"code 0 is no need", {0, 16}, {{16, 0.1f}}, false, {16}},
        {"run before its training", {1}, {{1, 0.1f}, {271, 0.5f}}, false, {}},
        {"run after its training", {1}, {{1, 0.1f}, {271, 1.0f}}, false, {1}},
        {"run without training", {1}, {{1, 0.1f}}, false, {1}},
        {"swim before its training", {6}, {{6, 0.1f}, {272, 0.99f}}, false, {}},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        GameObjectPtr actor = MakeDecider(id++, NiPoint3(400.5f, 400.5f, 10.0f), c.needs);
        for (const auto& [need, satisfaction] : c.satisfactions)
            SetNeed(actor, need, satisfaction);
        m_decisionHost.restricted = c.restricted;
        // The controller is the same for all rows, so the questions of the last row have to be
        // cleared.
        m_controller.placesAsked.clear();
        int32 need = -1;
        // Here only: every need taken up asks for the actor's own place, list needs too.
        EXPECT_FALSE(m_controller.ChooseNeedTarget(actor, need, true)) << c.what;
        EXPECT_EQ(m_controller.placesAsked, c.asked) << c.what;
        Drop(actor);
    }
}

TEST_F(ActorDecisionsTest, WithoutANeedListNothingIsChosen)
{
    GameObjectPtr actor = MakeMover(1, NiPoint3(400.5f, 400.5f, 10.0f));
    // Starts at a value that is no result, to show that the output is set to 0 even when the actor
    // has no need list and the call fails.
    int32 need = 7;
    EXPECT_FALSE(m_controller.ChooseNeedTarget(actor, need, false));
    EXPECT_EQ(need, 0);
}

TEST_F(ActorDecisionsTest, APlaceNeedIsSatisfiedWhereTheActorStands)
{
    // The real rating is wanted here, as the test is about the choice being made and not about the
    // order of questions.
    m_controller.noting = false;
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f), {10});
    SetNeed(actor, 10, 0.2f);
    // Holds a position made by default, so no remembered resting place competes with the spot the
    // actor stands on.
    actor->AddVariable<cPosition>("posrest", cPosition());
    int32 need = 0;
    EXPECT_TRUE(m_controller.ChooseNeedTarget(actor, need, false));
    EXPECT_EQ(need, 10);
    EXPECT_EQ(TargetAnimation(actor), Anim(202)) << "the animation of rest";
}

TEST_F(ActorDecisionsTest, CandidateListsAreCutAtTheLimitAndSkipEmptyEntries)
{
    struct Case
    {
        const char* what;
        // Staff walk the whole list. For the others the walk ends after 20 entries, however many
        // follow.
        bool staff;
        std::size_t asked;
    };
    const Case cases[] = {{"20 of 30", false, 20}, {"all 30 for staff", true, 30}};
    uint32 id = 1;
    for (const Case& c : cases)
    {
        GameObjectPtr actor = MakeDecider(id++, NiPoint3(400.5f, 400.5f, 10.0f), {36});
        SetNeed(actor, 36, 0.1f);
        actor->AddVariable<bool>("staff", c.staff);
        std::vector<uint32> ids;
        // The actor's line has already raised id, so the first row uses 200 to 229 and the second
        // 300 to 329. These stay clear of the actors 1, 2 and 50 and of the offers 60 to 62.
        for (int i = 0; i < 30; ++i)
            ids.push_back(MakeOffer(100 * id + i, NiPoint3(380.5f, 380.5f, 10.0f), 36)->GetId());
        SetList(actor, "listeat", ids, std::vector<float>(30, 1.0f));
        m_controller.objectsAsked.clear();
        int32 need = 0;
        // Each entry has value 1 but the noting controller rates it 0, so no hit ends the walk
        // early and the count shows the limit alone.
        EXPECT_FALSE(m_controller.ChooseNeedTarget(actor, need, false)) << c.what;
        EXPECT_EQ(m_controller.objectsAsked.size(), c.asked) << c.what;
    }

    // Values of 0, ids naming nothing, destroyed objects and values missing at the end are
    // passed over unasked.
    GameObjectPtr actor = MakeDecider(50, NiPoint3(400.5f, 400.5f, 10.0f), {36});
    SetNeed(actor, 36, 0.1f);
    const uint32 kept = MakeOffer(60, NiPoint3(380.5f, 380.5f, 10.0f), 36)->GetId();
    const uint32 destroyed = MakeOffer(61, NiPoint3(380.5f, 380.5f, 10.0f), 36)->GetId();
    const uint32 unvalued = MakeOffer(62, NiPoint3(380.5f, 380.5f, 10.0f), 36)->GetId();
    // Taken out of the manager while its id stays in the list below, as happens when an object
    // vanishes between two passes.
    GameObjectManager::GetInstance()->RemoveObject(destroyed);
    // Traced by entry: the first has value 0, 9999 names nothing, the third was removed, the
    // fourth is asked, and the fifth has no value because only four are given. The object listed
    // twice is thus asked once, for its second entry.
    SetList(actor, "listeat", {kept, 9999, destroyed, kept, unvalued}, {0.0f, 1.0f, 1.0f, 1.0f});
    m_controller.objectsAsked.clear();
    int32 need = 0;
    EXPECT_FALSE(m_controller.ChooseNeedTarget(actor, need, false));
    EXPECT_EQ(m_controller.objectsAsked, std::vector<uint32>({kept}));
}

// A path search is costly, so one rating that ran a search ends the list it came from. The object
// list's search still lets the eat actor list be read, while a search in that one ends the whole
// choice.
TEST_F(ActorDecisionsTest, ASearchedEntryEndsTheListAndAnActorListsSearchEndsTheChoice)
{
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f), {36, 37});
    SetNeed(actor, 36, 0.1f);
    SetNeed(actor, 37, 0.1f);
    std::vector<uint32> ids;
    for (uint32 i = 0; i < 4; ++i)
        ids.push_back(MakeOffer(10 + i, NiPoint3(380.5f, 380.5f, 10.0f), 36)->GetId());
    // The object list stops after its second entry, the eat actor list after its first and
    // with it the whole choice: drink's list is never read.
    SetList(actor, "listeat", {ids[0], ids[1], ids[2]}, {1.0f, 1.0f, 1.0f}, 3);
    // The cursor stands at 1, yet the entry asked below is the first one, ids[1]. The walk reads
    // from the front and uses the cursor only to see whether the pass has reached the end.
    SetList(actor, "listeatactor", {ids[1], ids[3]}, {1.0f, 1.0f}, 1);
    SetList(actor, "listdrink", {ids[3]}, {1.0f});
    m_controller.searchingId = ids[1];
    int32 need = 0;
    EXPECT_FALSE(m_controller.ChooseNeedTarget(actor, need, false));
    // From the object list come ids[0] and ids[1], where the search stops it before ids[2]. The
    // actor list then asks ids[1] again and stops. ids[3] is never asked, neither there nor from
    // drink's list.
    EXPECT_EQ(m_controller.objectsAsked, std::vector<uint32>({ids[0], ids[1], ids[1]}));
    // The output names the need being worked on when the choice ended, although the call returned
    // false.
    EXPECT_EQ(need, 36);
    EXPECT_EQ(Cursor(actor, "listeat"), 0u) << "a cursor at the end starts a new pass";
    EXPECT_EQ(Cursor(actor, "listeatactor"), 1u) << "a cursor inside the list stays";
}

TEST_F(ActorDecisionsTest, TheWalkGoesToTheFirstRatedObjectInReach)
{
    m_controller.noting = false;
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f), {36});
    SetNeed(actor, 36, 0.1f);
    const uint32 first = MakeOffer(10, NiPoint3(300.5f, 400.5f, 10.0f), 36)->GetId();
    const uint32 second = MakeOffer(11, NiPoint3(500.5f, 400.5f, 10.0f), 36)->GetId();
    // The first object's value of 0 rules it out before it is rated, so the walk has to go to the
    // second with 0.7, although both lie 100 units from the actor.
    SetList(actor, "listeat", {first, second}, {0.0f, 0.7f});
    int32 need = 0;
    ASSERT_TRUE(m_controller.ChooseNeedTarget(actor, need, false));
    // Success leaves its result on the actor: the chosen object as interactor and the need's
    // animation as target.
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), second);
    EXPECT_EQ(TargetAnimation(actor), Anim(201)) << "the animation of eat";
}

TEST_F(ActorDecisionsTest, CellListsPassOverCellsWithoutTheirKindAndRelaxUsesWaterOnlyWhenToldSo)
{
    // The flat ground has no lawn or water: listed cells have no object and are passed over
    // unasked, but the list's pass still restarts. The relaxing animal reads the swim water
    // list only with RELAXTYPE "cellwater".
    struct Case
    {
        const char* what;
        int32 need;
        const char* list;
        const char* relaxType;
        bool read;
    };
    const Case cases[] = {
        {"forage on lawn", 17, "listlawn", nullptr, true},
        {"relax in water, cellwater", 38, "listswimwater", "cellwater", true},
        {"relax in water, another kind", 38, "listswimwater", "bench", false},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        GameObjectPtr actor = MakeDecider(id++, NiPoint3(400.5f, 400.5f, 10.0f), {c.need});
        SetNeed(actor, c.need, 0.1f);
        if (c.relaxType)
            actor->AddVariable<String>("relaxtype", String(c.relaxType));
        // The second template argument marks this int32 list as a list of cells. The entries are
        // an ordinary cell number, a negative one and one far too large for the mesh, so a number
        // must be checked before it is used as an index.
        actor->AddVariable<STDvector<int32>, CellListController::kCellsKind>(
            c.list, STDvector<int32>{40, -7, 1 << 30});
        actor->AddVariable<STDvector<float>>((std::string(c.list) + "value").c_str(), STDvector<float>{1.0f, 1.0f, 1.0f});
        // The cursor stands at the list's length. A list that is read starts a new pass and sets
        // it to 0, while one that is not read leaves the 3. This is how the test tells the two
        // apart when no object is ever asked for.
        actor->AddVariable<uint32>((std::string(c.list) + "pos").c_str(), 3u);
        m_controller.objectsAsked.clear();
        int32 need = 0;
        EXPECT_FALSE(m_controller.ChooseNeedTarget(actor, need, false)) << c.what;
        EXPECT_TRUE(m_controller.objectsAsked.empty()) << c.what;
        EXPECT_EQ(Cursor(actor, c.list), c.read ? 0u : 3u) << c.what;
        // Each row's actor stands on the same spot, so it has to be gone before the next is made.
        Drop(actor);
    }
}

// --- ratings ------------------------------------------------------------------------------------

TEST_F(ActorDecisionsTest, AnObjectIsRatedByItsOfferUnlessItCostsOrIsClosed)
{
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f), {36});
    SetNeed(actor, 36, 0.1f);
    struct Case
    {
        const char* what;
        // The lambdas capture nothing, so they convert to plain function pointers. Each gets an
        // object made for its row, so one row's change cannot reach another.
        void (*change)(GameObject&);
        int32 need;
        AnimCode code;
        float value;
    };
    // The rating is the offer less its decay: 0.8 x (1 - 0.25) = 0.6. Refusals come in two kinds.
    // A fee, even one of 0, or an inactive object gives code 0 and value 0. A closed object or an
    // actor indoors keeps the code 201 with value 0, so a caller has to look at the value and not
    // just at the code.
    const Case cases[] = {
        {"plain", [](GameObject&) {}, 36, Anim(201), 0.8f},
        {"decayed by a quarter", [](GameObject& o) { o.AddVariable<float>("decay", 0.25f); }, 36, Anim(201), 0.6f},
        {"with a fee", [](GameObject& o) { o.AddVariable<int32>("fee", 0); }, 36, Anim(0), 0.0f},
        {"inactive", [](GameObject& o) { o.GetVariable<bool>(ACTIVE) = false; }, 36, Anim(0), 0.0f},
        {"closed", [](GameObject& o) { o.AddVariable<bool>("open", false); }, 36, Anim(201), 0.0f},
        {"open", [](GameObject& o) { o.AddVariable<bool>("open", true); }, 36, Anim(201), 0.8f},
        {"an actor indoors",
         [](GameObject& o)
         {
             o.GetVariable<bool>(ACTOR) = true;
             o.GetVariable<bool>(INDOOR) = true;
         },
         36, Anim(201), 0.0f},
        {"a need the actor lacks", [](GameObject&) {}, 37, Anim(0), 0.0f},
        {"a place need", [](GameObject&) {}, 10, Anim(0), 0.0f},
    };
    uint32 id = 10;
    for (const Case& c : cases)
    {
        GameObjectPtr object = MakeOffer(id++, NiPoint3(380.5f, 380.5f, 10.0f), 36, 0.8f);
        // The object also offers the need under test, so the refusal comes from the actor lacking
        // that need, or from its being a place need, and not from a missing offer.
        if (c.need != 36)
            object->AddVariable<float>(NeedCodes::OfferKeyName(Need(c.need)).c_str(), 0.8f);
        c.change(*object);
        // A value no rating gives, so a path that forgets to write the output fails.
        float value = -5.0f;
        // The qualified call goes straight to the base class and past the noting override, which
        // would answer 0 for everything.
        EXPECT_EQ(m_controller.ActorController::EvaluateNeedObject(actor, object, c.need, value), c.code) << c.what;
        EXPECT_FLOAT_EQ(value, c.value) << c.what;
    }
}

// The urgency is what is missing to full satisfaction: 1 - 0.2 = 0.8. Drink (37) and water (16)
// tie at that, and the need earlier in the actor's list wins. Eat, at 0.6, is less urgent although
// it is listed first.
TEST_F(ActorDecisionsTest, TheActionForAnObjectServesTheLeastSatisfiedNeed)
{
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f), {36, 37, 16});
    SetNeed(actor, 36, 0.6f);
    SetNeed(actor, 37, 0.2f);
    SetNeed(actor, 16, 0.2f);
    m_controller.noting = false;
    GameObjectPtr drinks = MakeOffer(10, NiPoint3(380.5f, 380.5f, 10.0f), 36);
    drinks->AddVariable<float>("offerdrink", 1.0f);
    drinks->AddVariable<float>("offerwater", 1.0f);
    float urgency = 0.0f;
    EXPECT_EQ(m_controller.GetActionForObject(actor, drinks, urgency), Anim(203)) << "drink, first of the tie";
    EXPECT_FLOAT_EQ(urgency, 0.8f);

    // An offer for a need the actor does not have gives code 0. The urgency is then -1, below any
    // real one, and replaces the 0.8 left in the variable by the call before.
    GameObjectPtr nothing = MakeOffer(11, NiPoint3(380.5f, 380.5f, 10.0f), 54);
    EXPECT_EQ(m_controller.GetActionForObject(actor, nothing, urgency), Anim(0));
    EXPECT_FLOAT_EQ(urgency, -1.0f);
}

TEST_F(ActorDecisionsTest, APlaceIsRatedForPlaceNeedsOnTheMesh)
{
    // The list puts 36, an object need, and 0, no need, ahead of 10, so the last check shows that
    // both are skipped on the way to the first place need.
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f), {36, 0, 10});
    const cPosition here = At(400, 400);
    struct Case
    {
        int32 need;
        cPosition place;
        AnimCode code;
        float value;
    };
    // The two last rows keep the same x and y and spoil the cell: -1 means off the mesh, and 999
    // is a cell the test ground does not have. Both must be refused even though the need itself
    // fits.
    const Case cases[] = {
        {10, here, Anim(202), 1.0f},
        {0, here, Anim(0), 0.0f},
        {36, here, Anim(0), 0.0f},
        {10, cPosition(400, 400, -1), Anim(0), 0.0f},
        {10, cPosition(400, 400, 999), Anim(0), 0.0f},
    };
    for (const Case& c : cases)
    {
        float value = -5.0f;
        EXPECT_EQ(m_controller.ActorController::EvaluateNeedPosition(actor, c.place, 0.0f, c.need, value), c.code)
            << c.need << " at cell " << c.place.cell;
        EXPECT_FLOAT_EQ(value, c.value) << c.need;
    }
    m_controller.noting = false;
    float value = 0.0f;
    EXPECT_EQ(m_controller.EvaluatePosition(actor, here, 0.0f, value), Anim(202)) << "the first place need";
    EXPECT_FLOAT_EQ(value, 1.0f);
}

// --- wandering and idling ---------------------------------------------------------------------

TEST_F(ActorDecisionsTest, ChanceIdleDecidesWhetherTheActorWandersOrIdles)
{
    struct Case
    {
        const char* what;
        // A null pointer means that the actor has no such variable, which is not the same as a
        // chance of 0: without the variable it wanders and idles, with 0 it does neither.
        const float* chance;
        bool wanders;
    };
    const float zero = 0.0f;
    const Case cases[] = {{"CHANCEIDLE 0", &zero, false}, {"no CHANCEIDLE", nullptr, true}};
    uint32 id = 1;
    for (const Case& c : cases)
        for (int round = 0; round < 10; ++round)
        {
            // Wandering draws random numbers, so each case runs ten times with a new actor and the
            // sequence running on. One lucky draw is then not enough to pass.
            GameObjectPtr actor = MakeDecider(id++, NiPoint3(400.5f, 400.5f, 10.0f));
            if (c.chance)
                actor->AddVariable<float>("chanceidle", *c.chance);
            EXPECT_EQ(m_controller.ChooseWalkTarget(actor), c.wanders) << c.what;
            EXPECT_EQ(TargetPlace(actor).cell != -1, c.wanders) << c.what;
            actor->AddVariable<STDvector<String>>("idleanimlist", STDvector<String>{"idle1"});
            actor->GetVariable<float>(INFLUENCERADIUS) = 0.0f;
            // The same actor now has to idle, so the path that the walk may have given it is
            // dropped first.
            actor->SetPath(nullptr);
            EXPECT_EQ(m_controller.PlayIdleAnimation(actor), c.wanders) << c.what << ": idling";
            Drop(actor);
        }
}

// Three reasons not to walk, with two different results. For a client or an actor already idling
// the call returns false. While an animation runs it returns true but starts an idle animation, so
// true does not mean that a target place was set.
TEST_F(ActorDecisionsTest, NobodyWandersForTheClientOrWhileIdlingOrAnimated)
{
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f));
    actor->AddVariable<STDvector<String>>("idleanimlist", STDvector<String>{"idle1"});
    m_decisionHost.client = true;
    EXPECT_FALSE(m_controller.ChooseWalkTarget(actor)) << "client";
    m_decisionHost.client = false;
    actor->GetVariable<AnimCode>(TARGETANIM) = Anim(440);
    EXPECT_FALSE(m_controller.ChooseWalkTarget(actor)) << "already idling";
    actor->GetVariable<AnimCode>(TARGETANIM) = Anim(110);
    // MOVETIME has not reached this length, so an animation counts as running.
    actor->GetVariable<float>(ANIMTIME) = 5.0f;
    EXPECT_TRUE(m_controller.ChooseWalkTarget(actor)) << "an animation runs: it idles instead";
    EXPECT_EQ(TargetPlace(actor).cell, -1);
    EXPECT_EQ(TargetAnimation(actor), Anim(440));
}

TEST_F(ActorDecisionsTest, AnActorCollidingWhereItStandsWalksAway)
{
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f));
    collisionquerytest::Thing crate;
    // Two units to the side, close enough to touch the actor. The ASSERT below makes sure of that,
    // because without a collision the actor would simply wander and the test would check something
    // else.
    crate.at = NiPoint3(402.5f, 400.5f, 10.0f);
    crate.obstacle = true;
    crate.groundFixed = true;
    GameObjectPtr obstacle = Make(2, crate);
    m_world->SetGroundFixed(obstacle);
    ASSERT_TRUE(m_world->TestCollisionAtCurrentPosition("visitor", actor, false));
    EXPECT_TRUE(m_controller.ChooseWalkTarget(actor));
    EXPECT_EQ(TargetAnimation(actor), Anim(114));
    EXPECT_EQ(TargetPlace(actor).cell, -1) << "a heading, no place";
    // The way out is a direction, so it must lie within one full turn. The lower bound also rules
    // out -1, which stands for no heading.
    const float heading = actor->GetVariable<float>(TARGETDIR);
    EXPECT_GE(heading, 0.0f);
    EXPECT_LT(heading, 2.0f * kPi);
}

TEST_F(ActorDecisionsTest, IdleCandidatesAreKnownHeldAndFitTheStance)
{
    struct Case
    {
        const char* what;
        STDvector<String> names;
        AnimCode target;
        const char* trigger;
        const char16_t* itemFolder;
        // Code 0 means that nothing starts. The target animation must then stay what it was, which
        // the last check in the loop tests.
        AnimCode started;
    };
    // The name idle1 stands for code 440. The triggered rows show that holding the item "flute" is
    // not enough: its folder has to be the location folder as well. The other refusals depend on
    // what the actor is doing, from riding (349) and stalking (239) to talking (434) and the codes
    // 500 to 539, of which 517 is a sample.
    const Case cases[] = {
        {"an unknown name is dropped", {"idle1", "nosuchanimation"}, Anim(110), nullptr, nullptr, Anim(440)},
        {"only unknown names", {"nosuchanimation"}, Anim(110), nullptr, nullptr, Anim(0)},
        {"mounted: idle1 is not attached", {"idle1"}, Anim(349), nullptr, nullptr, Anim(0)},
        {"a trigger without its item", {"idle1"}, Anim(110), "flute", nullptr, Anim(0)},
        {"a trigger item in the location folder", {"idle1"}, Anim(110), "flute", u"item\\location", Anim(440)},
        {"a trigger item elsewhere", {"idle1"}, Anim(110), "flute", u"food", Anim(0)},
        {"stalking", {"idle1"}, Anim(239), nullptr, nullptr, Anim(0)},
        {"talking", {"idle1"}, Anim(434), nullptr, nullptr, Anim(0)},
        {"a code of 500 to 539", {"idle1"}, Anim(517), nullptr, nullptr, Anim(0)},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        // The id is raised at the end of the loop and not here, because the item made further down
        // takes its own from it.
        GameObjectPtr actor = MakeDecider(id, NiPoint3(400.5f, 400.5f, 10.0f));
        actor->AddVariable<STDvector<String>>("idleanimlist", c.names);
        actor->GetVariable<AnimCode>(TARGETANIM) = c.target;
        actor->AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
        if (c.trigger)
            actor->AddVariable<String>("triggeridle1", String(c.trigger));
        if (c.itemFolder)
        {
            GameObjectPtr item(new GameObject(u"flute", c.itemFolder, false));
            item->SetId(id + 500);
            // The inventory holds ids and not objects, so the item must be known to the manager to
            // be found.
            ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(item));
            actor->GetVariable<STDvector<uint32>>(INVENTORYLIST).push_back(item->GetId());
        }
        EXPECT_EQ(m_controller.PlayIdleAnimation(actor), c.started != 0) << c.what;
        EXPECT_EQ(TargetAnimation(actor), c.started != 0 ? c.started : c.target) << c.what;
        ++id;
    }
}

// --- indoors, the walk animation, following -----------------------------------------------------

TEST_F(ActorDecisionsTest, TheIndoorSpotsHeadingFollowsTheInteractorsFlags)
{
    struct Case
    {
        const char* what;
        std::vector<const char*> flags;
        // The heading depends on the room's own heading h, except for a reversed room, where -1
        // leaves the actor without one.
        float heading;
    };
    const float h = 1.0f;
    // With h = 1, left gives 1 + 1.5 pi, about 5.71, and right gives 1 + 0.5 pi, about 2.57. The
    // rows with two flags fix the order of the tests: reverse before left, left before right.
    const Case cases[] = {
        {"none", {}, h},
        {"reverse wins over left", {"interactindoorreverse", "interactindoorleft"}, -1.0f},
        {"left", {"interactindoorleft"}, h + 1.5f * kPi},
        {"left wins over right", {"interactindoorleft", "interactindoorright"}, h + 1.5f * kPi},
        {"right", {"interactindoorright"}, h + 0.5f * kPi},
        {"centre", {"interactindoorcenter"}, h},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        // The actors of earlier rows are not removed, so each new one starts 60 units further
        // along y to keep clear of them.
        GameObjectPtr actor = MakeDecider(id, NiPoint3(400.5f, 100.5f + 60.0f * static_cast<float>(id), 10.0f));
        // The animation to play at the spot is read from this variable and ends up as the target
        // animation. Without it the walk is refused, as the check after the loop shows.
        actor->AddVariable<uint32>("interactoranim", 202u);
        GameObjectPtr room = MakeMover(id + 100, NiPoint3(200.5f, 400.5f, 10.0f), h, false);
        room->GetVariable<cPosition>(POSITION) = At(200, 400);
        bool centre = false;
        for (const char* flag : c.flags)
        {
            room->AddVariable<bool>(flag, true);
            centre = centre || std::string(flag) == "interactindoorcenter";
        }
        ASSERT_TRUE(m_controller.WalkToIndoorSpot(actor, room)) << c.what;
        EXPECT_NEAR(actor->GetVariable<float>(TARGETDIR), c.heading, 1e-5f) << c.what;
        EXPECT_EQ(TargetAnimation(actor), Anim(202)) << c.what;
        EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), room->GetId()) << c.what;
        // A centred spot has to lie at the room's own x. The other rows leave the exact place
        // open.
        if (centre)
        {
            EXPECT_EQ(TargetPlace(actor).x, 200) << c.what;
        }
        ++id;
    }

    GameObjectPtr rested = MakeDecider(50, NiPoint3(400.5f, 700.5f, 10.0f));
    GameObjectPtr room = MakeMover(51, NiPoint3(200.5f, 700.5f, 10.0f), h, false);
    EXPECT_FALSE(m_controller.WalkToIndoorSpot(rested, room)) << "no INTERACTORANIM";
    rested->AddVariable<uint32>("interactoranim", 202u);
    // Added after the refusal for the missing variable, so the second refusal comes from the
    // satisfaction of 0.6 alone.
    SetNeed(rested, 10, 0.6f);
    EXPECT_FALSE(m_controller.WalkToIndoorSpot(rested, room)) << "rest is satisfied above 0.5";
}

TEST_F(ActorDecisionsTest, ANewWalkChoosesItsAnimationAndModes)
{
    struct Case
    {
        const char* what;
        bool forced;
        // The distance the actor needs to come from running to a stand. It is set against the 100
        // units of path left: with 20 the target counts as far and running is worth it, with 60 it
        // counts as near and the actor walks.
        float toStand;
        const char* disease;
        std::vector<std::pair<int32, float>> satisfactions;
        uint32 walk;
        bool fly;
        bool dive;
    };
    // A sick actor gets 374 in place of the run 121 and 360 in place of the walk 114. Need 1 makes
    // an unforced actor run up to and including 0.8, but not at 0.81. Flying and diving are set
    // beside the walk code and not in its place: at 0.5 both modes go on while the code stays 114.
    // A forced far walk flies even at 0.9, whereas a forced near one does not fly at 0.1.
    const Case cases[] = {
        {"sick, forced, far", true, 20.0f, "plague", {{3, 0.1f}}, 374, false, false},
        {"sick, forced, near", true, 60.0f, "plague", {}, 360, false, false},
        {"sick, not forced", false, 20.0f, "plague", {}, 360, false, false},
        {"healthy, forced", true, 20.0f, nullptr, {}, 121, false, false},
        {"healthy, near", true, 60.0f, nullptr, {{3, 0.1f}, {7, 0.1f}}, 114, false, false},
        {"wanting to run", false, 20.0f, nullptr, {{1, 0.8f}}, 121, false, false},
        {"run satisfied", false, 20.0f, nullptr, {{1, 0.81f}}, 114, false, false},
        {"wanting to fly and dive", false, 20.0f, nullptr, {{3, 0.5f}, {7, 0.5f}}, 114, true, true},
        {"flying when forced, diving not", true, 20.0f, nullptr, {{3, 0.9f}, {7, 0.9f}}, 121, true, false},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        GameObjectPtr actor = MakeDecider(id++, NiPoint3(400.5f, 400.5f, 10.0f));
        actor->AddVariable<float>("distancerun2stand", c.toStand);
        if (c.disease)
            actor->AddVariable<String>("disease", String(c.disease));
        for (const auto& [need, satisfaction] : c.satisfactions)
            SetNeed(actor, need, satisfaction);
        // 100 units of path left.
        actor->SetPath(new collisionquerytest::ListedPath({At(400, 400), At(500, 400)}, 100));
        m_controller.OnPathStart(actor, c.forced);
        EXPECT_EQ(ActorController::GetWalkAnimation(actor), c.walk) << c.what;
        EXPECT_EQ(actor->GetVariable<bool>(FLYMODE), c.fly) << c.what;
        EXPECT_EQ(actor->GetVariable<bool>(DIVEMODE), c.dive) << c.what;
    }
}

TEST_F(ActorDecisionsTest, AFighterSneaksWhenSneakingIsFasterThanItsOpponent)
{
    for (const float opponentSpeed : {1.0f, 5.0f})
    {
        GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f));
        GameObjectPtr opponent = MakeDecider(2, NiPoint3(450.5f, 400.5f, 10.0f));
        // The sneaking speed is read from the actor's own vector and compared with the opponent's
        // present move: 3 against 1 sneaks (123), 3 against 5 runs (121).
        actor->AddVariable<NiPoint3>("movesneak", NiPoint3(3.0f, 0.0f, 0.0f));
        SetMove(opponent, NiPoint3(opponentSpeed, 0.0f, 0.0f));
        actor->GetVariable<AnimCode>(TARGETANIM) = Anim(117);
        actor->GetVariable<uint32>(INTERACTORID) = opponent->GetId();
        m_controller.OnPathStart(actor, false);
        EXPECT_EQ(ActorController::GetWalkAnimation(actor), opponentSpeed < 3.0f ? 123u : 121u) << opponentSpeed;
        // Both passes use the ids 1 and 2, so the manager and the collision world have to be
        // emptied in between.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        m_world->RemoveObject(1);
        m_world->RemoveObject(2);
    }
}

// The leader is the object whose id stands in LINKEDOBJECTS. Far away, the follower gets a target
// place and keeps standing as its target animation. Near by, it gets a heading and the leader as
// interactor. No leader, an id that names nothing and a leader out of range all return false.
TEST_F(ActorDecisionsTest, AFollowerWalksToItsLeaderOrTurnsTowardIt)
{
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f));
    EXPECT_FALSE(m_controller.FollowLeader(actor, Anim(114))) << "no leader";
    actor->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{999});
    EXPECT_FALSE(m_controller.FollowLeader(actor, Anim(114))) << "a leader id naming nothing";

    GameObjectPtr leader = MakeDecider(2, NiPoint3(600.5f, 400.5f, 10.0f));
    actor->GetVariable<STDvector<uint32>>(LINKEDOBJECTS) = {leader->GetId()};
    ASSERT_TRUE(m_controller.FollowLeader(actor, Anim(114))) << "far: walks to a side of it";
    EXPECT_NE(TargetPlace(actor).cell, -1);
    EXPECT_EQ(TargetAnimation(actor), Anim(110));

    // Beside the leader, standing: it turns to face it.
    actor->SetPath(nullptr);
    ActorController::Stop(actor);
    // Fifteen units short of the leader along y and level with it in x, so the direction to face
    // is known exactly.
    ActorController::SetTranslation(NiPoint3(600.5f, 385.5f, 10.0f), actor);
    // Cleared so that the heading checked below can only come from this call.
    actor->GetVariable<float>(TARGETDIR) = -1.0f;
    ASSERT_TRUE(m_controller.FollowLeader(actor, Anim(114)));
    EXPECT_NEAR(actor->GetVariable<float>(TARGETDIR), 1.5f * kPi, 1e-3f) << "toward +y, the leader";
    EXPECT_EQ(actor->GetVariable<uint32>(INTERACTORID), leader->GetId());
    EXPECT_EQ(actor->GetVariable<int32>(INTERACTORDIFF), 20);

    // Only the recorded POSITION is moved and the translation stays, so the range test has to work
    // from the recorded one. The distance is far beyond the influence radius of 300.
    leader->GetVariable<cPosition>(POSITION) = cPosition(50000, 400, 0);
    EXPECT_FALSE(m_controller.FollowLeader(actor, Anim(114))) << "out of the influence square";
}

TEST_F(ActorDecisionsTest, AFollowerFarBeyondThirtyTwoBitSquaresStillWalks)
{
    // The actor's recorded place lies 50,000 units from the leader: 2.5e9 squared, beyond
    // what 32 bits hold. It must count as far and walk, not as near and merely turn.
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f));
    // Raised above the 50,000 units so that the leader still counts as in range. With the usual
    // 300 the call would be refused before the squared distance mattered.
    actor->GetVariable<float>(INFLUENCERADIUS) = 60000.0f;
    GameObjectPtr leader = MakeDecider(2, NiPoint3(600.5f, 400.5f, 10.0f));
    actor->AddVariable<STDvector<uint32>>("linkedobjects", STDvector<uint32>{leader->GetId()});
    const cPosition at = leader->GetVariable<cPosition>(POSITION);
    // Only the recorded place is moved. The actor's translation stays 200 units from the leader.
    // The largest signed 32-bit number is about 2.147e9, so 2.5e9 would wrap to a negative value
    // and look nearer than any limit.
    actor->GetVariable<cPosition>(POSITION) = cPosition(at.x - 50000, at.y, at.cell);
    ASSERT_TRUE(m_controller.FollowLeader(actor, Anim(114)));
    EXPECT_NE(TargetPlace(actor).cell, -1) << "walked to a side of the leader";
}

// --- the player's walks ---------------------------------------------------------------------------

TEST_F(ActorDecisionsTest, ThePlayersWalkToAPointRestoresTheBoundsOnEveryPath)
{
    struct Case
    {
        const char* what;
        NiPoint3 point;
        bool starts;
    };
    // A NaN compares false with everything, so a bounds test that asks whether the point is
    // outside would let it through. The row makes sure that it is refused like a point beyond the
    // ground.
    const Case cases[] = {
        {"on the ground", NiPoint3(600.7f, 300.2f, 0.0f), true},
        {"off the ground", NiPoint3(5000.0f, 300.0f, 0.0f), false},
        {"no number", NiPoint3(std::nanf(""), 300.0f, 0.0f), false},
    };
    uint32 id = 1;
    for (const Case& c : cases)
    {
        GameObjectPtr actor = MakeDecider(id, NiPoint3(400.5f, 100.5f + 200.0f * static_cast<float>(id), 10.0f));
        ++id;
        // Both modes start as the opposite of what the walk should leave, so the checks for false
        // below show that the call reset them.
        actor->GetVariable<bool>(WATERMODE) = true;
        actor->GetVariable<bool>(WAYMODE) = true;
        // A stray value that the call has to reset to 0. It is checked together with the query
        // limit in the refused rows too, since later queries would otherwise run with the bounds
        // of this walk.
        m_world->m_iQueryRadius = 77;
        EXPECT_EQ(m_controller.WalkToPoint(actor, c.point, Anim(110), -1.0f), c.starts) << c.what;
        EXPECT_EQ(m_world->m_iSettingB, 15) << c.what;
        EXPECT_EQ(m_world->m_iQueryRadius, 0) << c.what;
        // A walk that starts moves the target state from 2 to 5. A refused one must leave the
        // actor idle.
        EXPECT_EQ(ActorController::GetAIStateTarget(actor), c.starts ? 5 : 2) << c.what;
        if (!c.starts)
            continue;
        // 600.7 and 300.2 are rounded down to 600 and 300, not to the nearest unit.
        EXPECT_EQ(TargetPlace(actor).x, 600) << c.what << ": the floored point";
        EXPECT_EQ(TargetPlace(actor).y, 300) << c.what;
        EXPECT_FALSE(actor->GetVariable<bool>(WATERMODE)) << c.what << ": WATERNAVIGATOR again";
        EXPECT_FALSE(actor->GetVariable<bool>(WAYMODE)) << c.what;
        EXPECT_EQ(ActorController::GetWalkAnimation(actor), 121u) << c.what << ": a forced walk runs";
    }
}

TEST_F(ActorDecisionsTest, ThePlayersWalkToAnAnimalMakesItWait)
{
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f));
    actor->GetVariable<bool>(WATERMODE) = true;
    // A null object is refused and not dereferenced.
    EXPECT_FALSE(m_controller.GoToObject(actor, GameObjectPtr(), Anim(412)));

    // A grazing animal (a plain object here, so it plays the wait at once).
    GameObjectPtr cow = MakeOffer(2, NiPoint3(600.5f, 400.5f, 10.0f), 54);
    cow->AddVariable<bool>("animal", true);
    // The animal needs the state variables as well, because the walk changes its state too: it
    // goes to 5 along with the actor and plays the wait, 113, so that it does not wander off
    // meanwhile.
    cow->AddVariable<int32>("aistate", 2);
    cow->AddVariable<int32>("aistatetarget", 2);
    cow->AddVariable<bool>("aistatechange", false);
    ASSERT_TRUE(m_controller.GoToObject(actor, cow, Anim(201)));
    EXPECT_EQ(m_world->m_iSettingB, 15);
    EXPECT_EQ(m_world->m_iQueryRadius, 0);
    EXPECT_FALSE(actor->GetVariable<bool>(WATERMODE)) << "stays off for the walk";
    EXPECT_EQ(ActorController::GetAIStateTarget(actor), 5);
    EXPECT_EQ(Animation(cow), Anim(113));
    EXPECT_EQ(ActorController::GetAIStateTarget(cow), 5);

    // An object with nowhere to stand: refused, water mode back as WATERNAVIGATOR says.
    actor->GetVariable<bool>(WATERNAVIGATOR) = true;
    GameObjectPtr far = MakeOffer(3, NiPoint3(7000.5f, 400.5f, 10.0f), 36);
    // A cell of -1 lies off the mesh, so no spot beside the object can be found.
    far->GetVariable<cPosition>(POSITION) = cPosition(7000, 400, -1);
    EXPECT_FALSE(m_controller.GoToObject(actor, far, Anim(412)));
    EXPECT_TRUE(actor->GetVariable<bool>(WATERMODE));
    EXPECT_EQ(m_world->m_iSettingB, 15);
}

// --- weather, shelter and disease ---------------------------------------------------------------

TEST_F(ActorDecisionsTest, WeatherShelterAndDiseasePredicates)
{
    GameObjectPtr actor = MakeDecider(1, NiPoint3(400.5f, 400.5f, 10.0f));
    AIWEATHERSYSTEM()->m_fCurrentWeather = 0.45f;
    EXPECT_FALSE(ActorController::IsWeatherTooBad(actor)) << "no MAXWEATHER";
    struct Case
    {
        float tolerated;
        bool indoor;
        bool tooBad;
    };
    // The weather stands at 0.45. Outdoors a tolerance of 0.4 is exceeded and one of 0.5 is not.
    // With INDOOR set the expected answers run the other way, true for 0.5 and false for 0.25, so
    // the flag is more than an exemption from the weather.
    const Case cases[] = {{0.4f, false, true}, {0.5f, false, false}, {0.5f, true, true}, {0.25f, true, false}};
    for (const Case& c : cases)
    {
        // Added inside the loop because the check above it needs an actor without the variable.
        // The later rows only write to it.
        if (!actor->HasVariable<float>(MAXWEATHER))
            actor->AddVariable<float>("maxweather", 0.0f);
        actor->GetVariable<float>(MAXWEATHER) = c.tolerated;
        actor->GetVariable<bool>(INDOOR) = c.indoor;
        EXPECT_EQ(ActorController::IsWeatherTooBad(actor), c.tooBad) << c.tolerated << " indoor " << c.indoor;
    }
    // The weather belongs to a shared system, so it is given up as soon as the weather cases are
    // done.
    AIWEATHERSYSTEM()->Destroy();

    EXPECT_FALSE(ActorController::HasRoofedShelter(actor));
    GameObjectPtr door = MakeMover(2, NiPoint3(300.5f, 400.5f, 10.0f), 0.0f, false);
    GameObjectPtr barn = MakeMover(3, NiPoint3(300.5f, 300.5f, 10.0f), 0.0f, false);
    barn->AddVariable<bool>("building", true);
    barn->AddVariable<bool>("roofing", true);
    // The actor's list holds doors, not buildings. The barn, which carries the roof, is reached
    // through this link.
    ObjectLinkManager::GetInstance()->Link(door, barn);
    SetList(actor, "listdoor", {door->GetId()}, {0.0f});
    EXPECT_FALSE(ActorController::HasRoofedShelter(actor)) << "a door rated 0";
    // The value alone changes, from 0 to 0.5, and the same door now gives shelter.
    actor->GetVariable<STDvector<float>>(LISTDOORVALUE) = {0.5f};
    EXPECT_TRUE(ActorController::HasRoofedShelter(actor));
    barn->AddVariable<bool>("vendor", true);
    EXPECT_TRUE(ActorController::HasRoofedShelter(actor)) << "a vendor shelters people";
    actor->AddVariable<bool>("animal", true);
    // The barn has been a vendor since the check before, so being an animal is what changes the
    // answer.
    EXPECT_FALSE(ActorController::HasRoofedShelter(actor)) << "but not animals";

    EXPECT_FALSE(ActorController::HasDisease(actor));
    // A variable that is present but empty counts as healthy, the same as no variable at all.
    actor->AddVariable<String>("disease", String());
    EXPECT_FALSE(ActorController::HasDisease(actor)) << "empty";
    actor->GetVariable<String>(DISEASE) = String("cold");
    EXPECT_TRUE(ActorController::HasDisease(actor));
    EXPECT_FALSE(ActorController::HasSevereDisease(actor));
    actor->GetVariable<String>(DISEASE) = String("plague");
    EXPECT_TRUE(ActorController::HasSevereDisease(actor));
}
} // namespace actordecisionstest

namespace actordecisionstest
{
// Two wanderers on the ground, driven by their idle and walking states and the movement
// step for 2,000 steps, every 50th step traced: the same seed replays the same walks.
class WanderersTest : public ActorDecisionsTest
{
protected:
    // Runs both walkers from a given seed and returns one line of text per sample. Everything a
    // run changes has to be set or removed here, because the test calls it several times within
    // one set-up and expects equal seeds to give equal text.
    std::vector<std::string> Trace(uint32 seed)
    {
        MTRAND()->Seed(seed);
        std::vector<GameObjectPtr> walkers;
        for (uint32 i = 0; i < 2; ++i)
        {
            // The ids follow from the seed, 70 and 71 for seed 7, so two runs with the same seed
            // use the same ids. The walkers start 200 units apart, each with a radius of 150, so
            // their areas overlap and they can meet.
            GameObjectPtr walker = MakeDecider(10 * seed + i, NiPoint3(300.5f + 200.0f * static_cast<float>(i), 400.5f, 10.0f));
            walker->AddVariable<NiPoint3>("movewalk", NiPoint3(5.0f, 0.0f, 0.0f));
            walker->AddVariable<NiPoint3>("moveturnleft", NiPoint3(0.0f, 0.0f, -0.08f));
            walker->AddVariable<NiPoint3>("moveturnright", NiPoint3(0.0f, 0.0f, 0.08f));
            walker->GetVariable<float>(INFLUENCERADIUS) = 150.0f;
            walkers.push_back(walker);
        }
        std::vector<std::string> trace;
        for (int step = 0; step < 2000; ++step)
        {
            for (const GameObjectPtr& walker : walkers)
            {
                // The order is part of what is replayed: the state decides, then the time
                // advances, then the actor moves, so a target chosen in a step is in place when
                // that step's movement runs. The first walker finishes its turn before the second
                // begins, and both draw from one random sequence.
                m_controller.HandleMessage(walker, 1, nullptr);
                ActorController::AdvanceMoveTime(walker);
                ActorController::UpdateMovement(walker);
            }
            if (step % 50 != 0)
                continue;
            std::string line = std::to_string(step);
            for (const GameObjectPtr& walker : walkers)
            {
                // std::to_string writes six decimals, so two runs count as equal when they agree
                // to that precision at the sampled steps. The state and the target place are
                // traced as well, which shows a differing decision even before the places drift
                // apart.
                const NiPoint3 at = Place(walker);
                const cPosition target = TargetPlace(walker);
                line += " " + std::to_string(at.x) + " " + std::to_string(at.y) + " " +
                        std::to_string(walker->GetVariable<int32>(AISTATE)) + " " + std::to_string(target.x) + " " +
                        std::to_string(target.y);
            }
            trace.push_back(line);
        }
        // The next run makes its walkers on the same spots, and with an equal seed under the same
        // ids, so these have to leave the world first.
        for (const GameObjectPtr& walker : walkers)
            Drop(walker);
        return trace;
    }
};

TEST_F(WanderersTest, EqualSeedsGiveEqualTracesAndAnotherSeedAnother)
{
    // The walkers need real ratings, as the noting answers would turn down every place and object.
    m_controller.noting = false;
    const std::vector<std::string> first = Trace(7);
    const std::vector<std::string> again = Trace(7);
    const std::vector<std::string> other = Trace(8);
    // 2,000 steps with a sample at 0, 50 and so on up to 1,950 make 40 lines.
    ASSERT_EQ(first.size(), 40u);
    // Each walker got somewhere and walked more than once.
    int walking = 0;
    for (std::size_t i = 1; i < first.size(); ++i)
        walking += first[i] != first[i - 1];
    EXPECT_GT(walking, 5);
    // The second run follows the first in the same world, so equal traces also show that nothing
    // left over from the first run influences the second.
    EXPECT_EQ(first, again);
    EXPECT_NE(first, other);
}
} // namespace actordecisionstest
