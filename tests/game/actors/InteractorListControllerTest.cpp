// The interactor lists on the flat test ground: which lists a newly met object is filed
// into, the cursor rules of a new entry, pruning and its spread over the actors, the rating
// steps and their order, the turns and path-search limits per kind of actor, and the range
// test's squares far apart; bad lists never read past their ends.
#include <gtest/gtest.h>

#include <limits>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObjectManager.h"
#include "game/actors/InteractorListController.h"
#include "tests/base/ai/ScanTestSupport.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"
#include "tests/game/actors/MotionFixture.h"

namespace interactorlisttest
{
using ListKeys = InteractorListController::ListKeys;

// Answers the ratings and threats as scripted and notes the path-search limit each rating
// saw. An object in searching marks a path search when it is rated under a rationed limit
// (the entry at the cursor), as the reach test after that rating would; re-checks of the
// rated part run under the world's own limit and search nothing.
constexpr int32 kWorldLimit = 15;

// Actors reach this controller through the name in m_sActorControllerName. A test fills the maps
// before a step and reads asked and limits after it, so it can check which questions were put as
// well as what came out.
class ScriptedRater : public ActorController
{
public:
    // Two kinds of zero matter here. A pair missing from ratings answers code 0, nothing offered,
    // and the entry is dropped or zeroed. A pair scripted as 0.0f answers code 210 with value 0,
    // and the entry is stepped over but stays in its list.
    AnimCode EvaluateNeedObject(GameObjectPtr, GameObjectPtr object, int32 need, float& value) override
    {
        asked.push_back({object->GetId(), need});
        // Noted on every call, re-checks included, so limits runs parallel to asked and its last
        // element belongs to the latest question.
        limits.push_back(COLLISIONSYSTEM()->m_iSettingB);
        if (searching.count(object->GetId()) && COLLISIONSYSTEM()->m_iSettingB != kWorldLimit)
            COLLISIONSYSTEM()->m_bPathQueryRan = true;
        // Looked up with find, because operator[] would insert the missing pair and turn "nothing
        // offered" into "rated 0" from the next question on.
        const auto found = ratings.find({object->GetId(), need});
        if (found == ratings.end())
        {
            value = 0.0f;
            return AnimCode(0);
        }
        value = found->second;
        return AnimCode(210);
    }
    // The answer depends on the other object alone, so an id in threats threatens whichever actor
    // asks.
    bool IsThreatenedBy(GameObjectPtr, GameObjectPtr other) override { return threats.count(other->GetId()) != 0; }

    // Keyed by object id and need; the actor that asks plays no part, so actors sharing an object
    // get the same answer.
    std::map<std::pair<uint32, int32>, float> ratings;
    std::set<uint32> threats;
    // Ids stay here until the fixture ends, so tests that run several cases need fresh ids for
    // each case.
    std::set<uint32> searching;
    std::vector<std::pair<uint32, int32>> asked;
    std::vector<int32> limits;
};

// The keys of the ids, their values and the cursor. They match the three variables AddList creates
// from one list name, with "value" and "pos" appended.
const ListKeys kEat{LISTEATACTOR, LISTEATACTORVALUE, LISTEATACTORPOS};
const ListKeys kDoor{LISTDOOR, LISTDOORVALUE, LISTDOORPOS};
const ListKeys kEscape{LISTESCAPE, LISTESCAPEVALUE, LISTESCAPEPOS};
// The need whose candidates the tests expect in listrelax.
constexpr int32 kRelax = 38;

class InteractorListTest : public motiontest::MotionTest
{
protected:
    // The base set-up runs first, since the world it provides takes the query limit here. That
    // limit must equal kWorldLimit, or ScriptedRater could not tell a re-check from the rating at
    // the cursor.
    void SetUp() override
    {
        MotionTest::SetUp();
        NeedCodes::InitializeTables();
        m_world->SetQueryLimit(kWorldLimit);
        m_rater = new ScriptedRater;
        // The name has to be the one MakeAnimal writes into m_sActorControllerName. The fixture
        // keeps the raw pointer to script the answers and never deletes it.
        AISYSTEM()->AddController("rater", m_rater);
        m_lists = new InteractorListController;
        AISYSTEM()->AddController("interactorlist", m_lists);
        // On tick 1 an actor whose id ends in 1 is due for pruning in OnUpdate, while one with id
        // 2 is not. Tests choose their ids accordingly.
        AITIME()->SetCount(1);
    }
    void TearDown() override
    {
        // The tick count goes back to 0 first; then the controllers are destroyed before the need
        // tables and the world, the reverse of the order in SetUp.
        AITIME()->SetCount(0);
        AISYSTEM()->Destroy();
        NeedCodes::Release();
        MotionTest::TearDown();
    }

    // An animal in the middle of the ground, influence 300, rated by the scripted controller.
    GameObjectPtr MakeAnimal(uint32 id, std::vector<int32> needs = {})
    {
        GameObjectPtr actor = MakeMover(id, NiPoint3(400.5f, 400.5f, 10.0f));
        actor->AddVariable<float>("influenceradius", 300.0f);
        actor->AddVariable<STDvector<uint32>>("newinteractorlist", STDvector<uint32>());
        // The needs are stored as NeedCode in the given order, 0 included, so a test can check
        // that 0 is skipped. An empty list is still added as a variable.
        STDvector<NeedCode> list;
        for (const int32 need : needs)
            list.push_back(NeedCode(need));
        actor->AddVariable<STDvector<NeedCode>>("needlist", list);
        actor->m_sActorControllerName = "rater";
        return actor;
    }
    // Creates the three parallel variables of one list. The default cursor 0 leaves all entries
    // pending; a cursor equal to the number of ids means the pass is finished.
    static void AddList(const GameObjectPtr& actor, const std::string& list, std::vector<uint32> ids = {},
                        std::vector<float> values = {}, uint32 cursor = 0)
    {
        // Only a wholly missing value list is filled with zeros. A shorter one stays short, as
        // with three ids and {0.5f}, which the padding test relies on.
        if (values.empty())
            values.assign(ids.size(), 0.0f);
        actor->AddVariable<STDvector<uint32>>(list.c_str(), STDvector<uint32>(ids.begin(), ids.end()));
        actor->AddVariable<STDvector<float>>((list + "value").c_str(), STDvector<float>(values.begin(), values.end()));
        actor->AddVariable<uint32>((list + "pos").c_str(), cursor);
    }
    // Returns a copy, so a result taken before a step stays as it was when the step reorders the
    // list.
    static std::vector<uint32> Ids(const GameObjectPtr& actor, const std::string& list)
    {
        const auto& ids = actor->GetVariable<STDvector<uint32>>(list.c_str());
        return {ids.begin(), ids.end()};
    }
    static std::vector<float> Values(const GameObjectPtr& actor, const std::string& list)
    {
        const auto& values = actor->GetVariable<STDvector<float>>((list + "value").c_str());
        return {values.begin(), values.end()};
    }
    static uint32 Cursor(const GameObjectPtr& actor, const std::string& list)
    {
        return actor->GetVariable<uint32>((list + "pos").c_str());
    }
    // A plain object offset from the animal's cell by (dx, dy) units, usable from any side.
    GameObjectPtr Near(uint32 id, int32 dx, int32 dy)
    {
        // Offset (0, 0) is the animal's own place. The fixture's maxrange is 100 and the influence
        // 300 unless a test lowers it, so an offset of 150 is out of range though inside the
        // influence.
        GameObjectPtr object =
            Thing(id, NiPoint3(400.5f + static_cast<float>(dx), 400.5f + static_cast<float>(dy), 10.0f));
        object->AddVariable<bool>("interactoranydirection", true);
        return object;
    }
    // Replaces the list instead of adding to it. The actor must come from MakeAnimal, which
    // declares the variable.
    static void Meet(const GameObjectPtr& actor, std::vector<uint32> ids)
    {
        actor->GetVariable<STDvector<uint32>>(NEWINTERACTORLIST) = STDvector<uint32>(ids.begin(), ids.end());
    }

    ScriptedRater* m_rater = nullptr;
    InteractorListController* m_lists = nullptr;
};

// --- filing -----------------------------------------------------------------------------------

TEST_F(InteractorListTest, NewlyMetObjectsAreFiledOncePerListByTheirRules)
{
    // Need 0 stands in the need list on purpose; the last loop of the test checks that the rater
    // was never asked about it.
    GameObjectPtr animal = MakeAnimal(1, {kRelax, 0});
    animal->AddVariable<String>("kind", String("goat"));
    animal->AddVariable<STDvector<String>>("watchedspecieslist", STDvector<String>{"cow"});
    // The lists have to exist beforehand, because a list the actor lacks is skipped and not
    // created.
    for (const char* list : {"listeatactor", "listescape", "listherd", "listwatchactor", "listdoor", "listroofing",
                             "listfence", "listrelax"})
        AddList(animal, list);

    // Actors: a goat to eat and watch, a cow to watch (watched already) and a threat.
    GameObjectPtr goat = Near(10, 20, 0);
    // The actor flag is what separates the goat and the cow from the plain objects, which Near
    // creates the same way.
    goat->GetVariable<bool>(ACTOR) = true;
    goat->AddVariable<String>("kind", String("goat"));
    GameObjectPtr cow = Near(11, 0, 20);
    cow->GetVariable<bool>(ACTOR) = true;
    cow->AddVariable<String>("kind", String("cow"));
    // Need 36 goes with listeatactor and 40 with listwatchactor. The cow has no rating for 36, so
    // it stays out of the first list; it is rated for 40, so only the watched species can keep it
    // out of the second.
    m_rater->ratings[{10, 36}] = 0.5f;
    m_rater->ratings[{10, 40}] = 0.3f;
    m_rater->ratings[{11, 40}] = 0.3f;
    m_rater->threats = {11};
    // Objects: a roof, a roofed building that is also a wide fence, a narrow fence, a bench.
    GameObjectPtr roof = Near(20, -20, 0);
    roof->AddVariable<bool>("roofing", true);
    GameObjectPtr shed = Thing(21, NiPoint3(400.5f, 380.5f, 10.0f), NiPoint3(30.0f, 20.0f, 20.0f));
    for (const char* flag : {"roofing", "building", "fence"})
        shed->AddVariable<bool>(flag, true);
    // The shed and the narrow fence have the same stability, so it cannot be what sets them apart.
    // The widths do: 30 is more than the animal's depth of 10, while 10 is not.
    shed->AddVariable<float>("stability", 1.0f);
    // Not wider than the animal is deep (10).
    GameObjectPtr narrow = Thing(22, NiPoint3(430.5f, 430.5f, 10.0f), NiPoint3(10.0f, 20.0f, 20.0f));
    narrow->AddVariable<bool>("fence", true);
    narrow->AddVariable<float>("stability", 1.0f);
    GameObjectPtr bench = Near(23, 30, 30);
    // The rating decides whether the bench is filed, but it is not stored: the entry starts at 0.0
    // although the rater answers 0.8.
    m_rater->ratings[{23, kRelax}] = 0.8f;
    m_rater->ratings[{21, kRelax}] = 0.8f; // a building is never filed for a need

    // Met twice, with the animal itself and an id that names nothing.
    Meet(animal, {10, 11, 20, 21, 22, 23, 1, 999, 10, 23});
    // A static call, without OnUpdate, so neither pruning nor a rating step can change the lists
    // before they are checked.
    InteractorListController::ProcessNewInteractors(animal);

    EXPECT_TRUE(Ids(animal, "newinteractorlist").empty());
    EXPECT_EQ(Ids(animal, "listeatactor"), (std::vector<uint32>{10}));
    EXPECT_EQ(Ids(animal, "listwatchactor"), (std::vector<uint32>{10})) << "cows are watched already";
    EXPECT_EQ(Ids(animal, "listescape"), (std::vector<uint32>{11}));
    EXPECT_EQ(Ids(animal, "listherd"), (std::vector<uint32>{10}));
    EXPECT_EQ(Ids(animal, "listroofing"), (std::vector<uint32>{20}));
    EXPECT_EQ(Ids(animal, "listfence"), (std::vector<uint32>{21})) << "a roofed building takes the fence test";
    EXPECT_EQ(Ids(animal, "listrelax"), (std::vector<uint32>{23}));
    EXPECT_EQ(Values(animal, "listrelax"), (std::vector<float>{0.0f})) << "rated only when evaluated";
    for (const auto& [id, need] : m_rater->asked)
        EXPECT_NE(need, 0) << "need 0 of the need list rates nothing";
}

TEST_F(InteractorListTest, DoorsAreFiledWhenThereIsAPlaceAtThem)
{
    // The animal has no needs, so the doors are filed without one.
    GameObjectPtr animal = MakeAnimal(1);
    AddList(animal, "listdoor");
    // Tall and wide enough for the actor (1 x 1 x 2), and one lower than it.
    GameObjectPtr door = Thing(10, NiPoint3(450.5f, 400.5f, 10.0f), NiPoint3(10.0f, 20.0f, 20.0f));
    door->AddVariable<bool>("door", true);
    // As wide as the door but only 1 high, below the actor's height of 2, so there is no place to
    // stand at it.
    GameObjectPtr hatch = Thing(11, NiPoint3(350.5f, 400.5f, 10.0f), NiPoint3(10.0f, 20.0f, 1.0f));
    hatch->AddVariable<bool>("door", true);
    Meet(animal, {10, 11});
    InteractorListController::ProcessNewInteractors(animal);
    EXPECT_EQ(Ids(animal, "listdoor"), (std::vector<uint32>{10}));
}

TEST_F(InteractorListTest, ANewEntryIsNextOnlyWhenPositiveInsideTheInfluenceOfAFinishedList)
{
    struct Case
    {
        const char* name;
        std::vector<uint32> ids;
        uint32 cursor;
        float rating;
        int32 dx; // 400: outside the influence of 300
        uint32 expected;
    };
    // The new entry goes to the list's end. With two ids and cursor 2 it lands at index 2: left at
    // 2 the cursor makes it next, moved to 3 it waits for the next pass. A cursor of 7 is first
    // brought back to 2, and then the same choice applies. Ids 30 and 31 name no objects and
    // merely fill the list.
    const Case cases[] = {
        {"finished, positive inside: next", {30, 31}, 2, 1.0f, 10, 2},
        {"finished, rated 0: next pass", {30, 31}, 2, 0.0f, 10, 3},
        {"finished, positive outside: next pass", {30, 31}, 2, 1.0f, 400, 3},
        {"pending entries stay first", {30, 31}, 0, 1.0f, 10, 0},
        {"pending, rated 0", {30, 31}, 1, 0.0f, 10, 1},
        {"cursor past the end, positive", {30, 31}, 7, 1.0f, 10, 2},
        {"cursor past the end, rated 0", {30, 31}, 7, 0.0f, 10, 3},
        {"empty, rated 0", {}, 0, 0.0f, 10, 1},
        {"empty, positive", {}, 0, 1.0f, 10, 0},
    };
    // Counts on over the cases, two ids for each, so no case meets an actor or object of an
    // earlier one.
    uint32 id = 100;
    for (const Case& c : cases)
    {
        GameObjectPtr animal = MakeAnimal(id++);
        AddList(animal, "listeatactor", c.ids, {}, c.cursor);
        GameObjectPtr candidate = Near(id++, c.dx, 0);
        InteractorListController::AddListEntry(animal, candidate, kEat, c.rating);
        // The second call must change neither the list nor the cursor. Without the check for a
        // duplicate the list would grow by two, and the size test below would fail.
        InteractorListController::AddListEntry(animal, candidate, kEat, c.rating);
        EXPECT_EQ(Ids(animal, "listeatactor").size(), c.ids.size() + 1) << c.name << ": filed once";
        EXPECT_EQ(Cursor(animal, "listeatactor"), c.expected) << c.name;
    }
}

// --- pruning ------------------------------------------------------------------------------------

TEST_F(InteractorListTest, PruningKeepsTheCursorOnTheSamePendingEntry)
{
    GameObjectPtr animal = MakeAnimal(1);
    for (uint32 id = 10; id < 16; ++id)
        Near(id, 10, 0);
    // 12 is gone; 16 stands beyond maxrange (100).
    GameObjectManager::GetInstance()->RemoveObject(12);
    Near(16, 150, 0);
    // The cursor 5 points at id 15. Dropping 12 at index 2 shifts 15 to index 4, so the cursor
    // must follow. Dropping 16 at index 6, behind the cursor, must not move it.
    AddList(animal, "listeatactor", {10, 11, 12, 13, 14, 15, 16}, {0.9f, 0.8f, 0.7f, 0.6f, 0.5f, 0, 0}, 5);
    m_lists->PruneList(animal, kEat);
    EXPECT_EQ(Ids(animal, "listeatactor"), (std::vector<uint32>{10, 11, 13, 14, 15}));
    EXPECT_EQ(Values(animal, "listeatactor"), (std::vector<float>{0.9f, 0.8f, 0.6f, 0.5f, 0.0f}));
    EXPECT_EQ(Cursor(animal, "listeatactor"), 4u) << "still at 15";
}

TEST_F(InteractorListTest, TheEntryMovingIntoAFreedPlaceWaitsForTheNextPruning)
{
    GameObjectPtr animal = MakeAnimal(1);
    Near(10, 10, 0);
    Near(13, 10, 0);
    // Neither 11 nor 12 has an object. Pruning removes 11 at index 1, 12 slides into that place,
    // and the walk goes on at index 2 with 13. So 12 survives the first call and goes with the
    // second.
    AddList(animal, "listeatactor", {10, 11, 12, 13}, {}, 0);
    m_lists->PruneList(animal, kEat);
    EXPECT_EQ(Ids(animal, "listeatactor"), (std::vector<uint32>{10, 12, 13}));
    m_lists->PruneList(animal, kEat);
    EXPECT_EQ(Ids(animal, "listeatactor"), (std::vector<uint32>{10, 13}));
}

TEST_F(InteractorListTest, FarPositionsAreOutOfRangeWhereIntegerSquaresWouldWrap)
{
    GameObjectPtr animal = MakeAnimal(1);
    const cPosition own = animal->GetVariable<cPosition>(POSITION);
    struct Case
    {
        int32 dx;
        int32 dy;
        bool inRange;
    };
    // 46,341 squared passes 2^31 and 65,536 squared is 2^32: both wrap in 32 bits.
    const Case cases[] = {{100, -100, true}, {101, 0, false}, {0, -101, false},
                          {46341, 0, false}, {65536, 0, false}, {0, 65536, false}};
    for (const Case& c : cases)
    {
        GameObjectPtr far = Near(10, 0, 0);
        // Only the position variable is moved and the translation stays near the animal, so the
        // result shows that the range test goes by position.
        far->GetVariable<cPosition>(POSITION) = cPosition(own.x + c.dx, own.y + c.dy, -1);
        EXPECT_EQ(m_lists->IsInRange(animal, far), c.inRange) << c.dx << ", " << c.dy;
        // Frees id 10, which the next case uses again.
        GameObjectManager::GetInstance()->RemoveObject(10);
    }
    // At opposite ends of the coordinates even 64-bit signed squares would overflow.
    animal->GetVariable<cPosition>(POSITION) =
        cPosition(std::numeric_limits<int32>::min(), std::numeric_limits<int32>::max(), -1);
    GameObjectPtr far = Near(10, 0, 0);
    far->GetVariable<cPosition>(POSITION) =
        cPosition(std::numeric_limits<int32>::max(), std::numeric_limits<int32>::min(), -1);
    // The difference on each axis is 4,294,967,295, already too large for int32. Its square is
    // about 1.8e19, beyond the signed 64-bit maximum of about 9.2e18.
    EXPECT_FALSE(m_lists->IsInRange(animal, far));
}

TEST_F(InteractorListTest, PruningRunsOnOneUpdateInTenSpreadByTheActorsIds)
{
    struct Case
    {
        int64 tick;
        uint32 id;
        bool pruned;
    };
    // The controller's interval is 1 here: the tick's last digit meets the id's.
    const Case cases[] = {{13, 3, true}, {13, 23, true}, {14, 3, false}, {23, 3, true}, {0, 10, true}};
    for (const Case& c : cases)
    {
        AITIME()->SetCount(c.tick);
        GameObjectPtr animal = MakeAnimal(c.id, {kRelax});
        // Id 999 names no object, so pruning removes it. The cursor 1 is past that one entry: were
        // it pending, the rating step would drop it too, and an empty list would no longer prove
        // that pruning ran.
        AddList(animal, "listrelax", {999}, {0.5f}, 1);
        m_lists->OnUpdate(animal);
        EXPECT_EQ(Ids(animal, "listrelax").empty(), c.pruned) << c.tick << " " << c.id;
        // Id 3 occurs in three cases, so it has to be free again before the next one.
        GameObjectManager::GetInstance()->RemoveObject(c.id);
    }
}

// --- rating ---------------------------------------------------------------------------------------

TEST_F(InteractorListTest, ARatedEntryMovesForwardAndTiesMoveInFront)
{
    GameObjectPtr animal = MakeAnimal(1);
    animal->AddVariable<float>("escapedistance", 100.0f);
    // Two entries 30 units away in x and in y rate the same; a nearer one rates higher.
    Near(10, 30, 0);
    Near(11, 0, 30);
    Near(12, 10, 0);
    AddList(animal, "listescape", {10, 11, 12}, {}, 0);
    // Each call rates the entry at the cursor, moves it forward by its value and advances the
    // cursor. 10 gets 0.91, 11 ties and goes in front of it, and 12 with 0.99 goes ahead of both.
    for (int32 i = 0; i < 3; ++i)
        m_lists->EvaluateNextEntryByDistance(animal, kEscape, 0, 100.0f);
    EXPECT_EQ(Ids(animal, "listescape"), (std::vector<uint32>{12, 11, 10}));
    const std::vector<float> values = Values(animal, "listescape");
    // The rating is 1 - d² / distance²: 10 units away give 1 - 100 / 10,000 = 0.99, and 30 units
    // give 1 - 900 / 10,000 = 0.91.
    EXPECT_FLOAT_EQ(values[0], 0.99f);
    EXPECT_FLOAT_EQ(values[1], 0.91f);
    EXPECT_FLOAT_EQ(values[2], 0.91f);
    EXPECT_EQ(Cursor(animal, "listescape"), 3u);
}

TEST_F(InteractorListTest, DistanceZeroRatesEveryEntryZero)
{
    GameObjectPtr animal = MakeAnimal(1);
    Near(10, 0, 0);
    Near(11, 30, 0);
    // One entry is at the animal's own place and one 30 units away, so both 0 / 0 and a division
    // of a positive number by 0 would show. The old values of 0.5 must be overwritten as well.
    AddList(animal, "listescape", {10, 11}, {0.5f, 0.5f}, 0);
    m_lists->EvaluateNextEntryByDistance(animal, kEscape, 0, 0.0f);
    m_lists->EvaluateNextEntryByDistance(animal, kEscape, 0, 0.0f);
    EXPECT_EQ(Values(animal, "listescape"), (std::vector<float>{0.0f, 0.0f}));
    EXPECT_EQ(Cursor(animal, "listescape"), 2u);
}

TEST_F(InteractorListTest, TheEntryAtTheCursorIsRatedByItsPathOrDropped)
{
    GameObjectPtr animal = MakeAnimal(1);
    // Below the maxrange of 100, so an object 60 units away can be in range and still outside the
    // influence.
    animal->GetVariable<float>(INFLUENCERADIUS) = 50.0f;
    Near(10, 40, 0);  // rated and reachable
    Near(11, 20, 0);  // rated 0 for the need: no more a candidate
    Near(12, 0, 60);  // in range but out of the influence
    Near(13, 150, 0); // beyond maxrange
    m_rater->ratings[{10, 36}] = 0.5f;
    m_rater->ratings[{12, 36}] = 0.5f;
    AddList(animal, "listeatactor", {10, 11, 12, 13}, {}, 0);
    // Four steps for four entries: 10 is rated, 11 and 13 are dropped, and 12 stays with 0. A
    // dropped entry leaves the cursor where it is, since the next one slides into its place.
    for (int32 i = 0; i < 4; ++i)
        m_lists->EvaluateNextEntry(animal, kEat, 36, 10);
    const std::vector<uint32> ids = Ids(animal, "listeatactor");
    ASSERT_EQ(ids, (std::vector<uint32>{10, 12}));
    const float rating = Values(animal, "listeatactor")[0];
    // The rating is weighed by 1 - path / 3000, so a path of 60 gives 0.5 * 0.98 = 0.49. The lower
    // bound of about 0.483 allows for paths up to 100.
    EXPECT_GT(rating, 0.5f * (1.0f - 100.0f / 3000.0f)) << "weighed by a path of some 60";
    EXPECT_LT(rating, 0.5f);
    EXPECT_EQ(Values(animal, "listeatactor")[1], 0.0f) << "out of the influence";
    // The step sets its own limit, 10 here, for the search and must restore the old one, as the
    // setting belongs to the shared world.
    EXPECT_EQ(m_world->m_iSettingB, kWorldLimit) << "the search limit comes back";
}

// The door list is stepped for no need, which the actor controllers rate as nothing offered:
// the entry keeps its reach rating, or no door would ever be taken for shelter.
TEST_F(InteractorListTest, ADoorIsRatedByItsPathThoughNoNeedOffersAnything)
{
    GameObjectPtr animal = MakeAnimal(1);
    animal->GetVariable<float>(INFLUENCERADIUS) = 50.0f;
    Near(10, 40, 0);
    Near(11, 0, 60); // in range but out of the influence
    AddList(animal, "listdoor", {10, 11}, {}, 0);
    // No ratings are scripted, so the rater answers code 0, which would drop an entry of a real
    // need. For need 0 the step starts from 1.0 and weighs that by the path: 40 units give about
    // 0.987.
    m_lists->EvaluateNextEntry(animal, kDoor, 0, 1);
    m_lists->EvaluateNextEntry(animal, kDoor, 0, 1);
    EXPECT_EQ(Ids(animal, "listdoor"), (std::vector<uint32>{10, 11}));
    const float rating = Values(animal, "listdoor")[0];
    EXPECT_GT(rating, 1.0f - 100.0f / 3000.0f) << "weighed by a path of some 40";
    EXPECT_LT(rating, 1.0f);
    EXPECT_EQ(Values(animal, "listdoor")[1], 0.0f) << "out of the influence";
    // The re-check of the rated part keeps it too.
    m_lists->EvaluateNextEntry(animal, kDoor, 0, 1);
    // The third call found the cursor at the list's end, so nothing was pending and only the
    // re-check could have changed the value.
    EXPECT_EQ(Values(animal, "listdoor")[0], rating);
}

TEST_F(InteractorListTest, LimitZeroOnlyStepsOverTheEntry)
{
    GameObjectPtr animal = MakeAnimal(1);
    Near(10, 40, 0);
    m_rater->ratings[{10, 36}] = 0.5f;
    AddList(animal, "listeatactor", {10}, {0.25f}, 0);
    m_lists->EvaluateNextEntry(animal, kEat, 36, 0);
    EXPECT_EQ(Values(animal, "listeatactor"), (std::vector<float>{0.25f}));
    EXPECT_EQ(Cursor(animal, "listeatactor"), 1u);
    // With limit 0 the rater is not asked at all, so the old value 0.25 is kept even though a
    // rating of 0.5 is waiting.
    EXPECT_TRUE(m_rater->asked.empty());
}

TEST_F(InteractorListTest, TheRatedPartDropsEntriesNoLongerUsableInPlace)
{
    GameObjectPtr animal = MakeAnimal(1);
    Near(10, 40, 0);
    Near(11, 20, 0);
    Near(12, 30, 0);
    m_rater->ratings[{10, 36}] = 0.5f;
    m_rater->ratings[{12, 36}] = 0.5f;
    // 11 no longer rates; 13 is gone but keeps its place until pruned.
    AddList(animal, "listeatactor", {10, 11, 13, 12}, {0.9f, 0.8f, 0.7f, 0.0f}, 3);
    m_lists->EvaluateNextEntry(animal, kEat, 36, 10);
    EXPECT_EQ(Ids(animal, "listeatactor"), (std::vector<uint32>{10, 12, 11, 13}));
    const std::vector<float> values = Values(animal, "listeatactor");
    // The re-check keeps a value or sets it to 0, it does not rate anew: 10 stays at 0.9 although
    // the rater now answers 0.5.
    EXPECT_FLOAT_EQ(values[0], 0.9f);
    EXPECT_GT(values[1], 0.0f);
    EXPECT_EQ(values[2], 0.0f);
    EXPECT_EQ(values[3], 0.0f);
}

// --- the update ---------------------------------------------------------------------------------

TEST_F(InteractorListTest, TurnsAndSearchLimitsFollowTheKindOfActor)
{
    struct Case
    {
        const char* name;
        const char* flag;
        uint32 searchingIndex; // the entry whose rating searches; 99: none
        uint32 cursor;
        int32 limit;
    };
    // A turn is up to ten steps. A search by the entry at index 2 ends it with the cursor at 3, as
    // that entry counts as done. An actor with two turns then takes ten more steps, hence 13. The
    // 30 entries are more than the 20 steps any case can take.
    const Case cases[] = {
        {"staff: one turn of ten", "staff", 99, 10, 10},
        {"visitor: one turn", "visitor", 99, 10, 2},
        {"passenger: one turn", "passenger", 99, 10, 2},
        {"gravity: one turn", "gravitymode", 99, 10, 4},
        {"an animal without gravity: two turns", nullptr, 99, 20, 10},
        {"a search ends a staff member's turn", "staff", 2, 3, 10},
        {"a search ends the first of two turns", nullptr, 2, 13, 10},
    };
    uint32 id = 100;
    for (const Case& c : cases)
    {
        GameObjectPtr actor = MakeAnimal(id++, {kRelax});
        // Some flags, gravitymode among them, may already be declared on the actor, so an existing
        // variable is set and a missing one is added.
        if (c.flag && !actor->HasVariable<bool>(c.flag))
            actor->AddVariable<bool>(c.flag, true);
        else if (c.flag)
            actor->GetVariable<bool>(c.flag) = true;
        std::vector<uint32> ids;
        for (uint32 i = 0; i < 30; ++i)
        {
            ids.push_back(id);
            // All objects exist and are within maxrange, so an update that also prunes, as for an
            // actor id ending in 1, drops nothing.
            Near(id, 10, 0);
            // Rated 0 by code 210: stepped over without a path search.
            m_rater->ratings[{id, kRelax}] = 0.0f;
            if (i == c.searchingIndex)
                m_rater->searching.insert(id);
            ++id;
        }
        AddList(actor, "listrelax", ids, {}, 0);
        // The rater is shared by the cases, so the limits of the case before must go first.
        m_rater->limits.clear();
        m_lists->OnUpdate(actor);
        EXPECT_EQ(Cursor(actor, "listrelax"), c.cursor) << c.name;
        // The last question must be the one at the cursor, under the actor's own limit. A re-check
        // asked after it would leave the world's limit of 15 here.
        EXPECT_EQ(m_rater->limits.back(), c.limit) << c.name;
        EXPECT_EQ(m_world->m_iSettingB, kWorldLimit) << c.name;
    }
}

// A step that drops an entry whose object is gone is a step of the turn like any other: the
// turn goes on over the rest, and a list with nothing left pending ends it.
TEST_F(InteractorListTest, ATurnGoesOnOverDroppedEntriesToTheListsEnd)
{
    // Id 2: no pruning on this tick, which would drop the gone ones first.
    GameObjectPtr staff = MakeAnimal(2, {kRelax});
    if (staff->HasVariable<bool>("staff"))
        staff->GetVariable<bool>("staff") = true;
    else
        staff->AddVariable<bool>("staff", true);
    for (const uint32 id : {12u, 14u, 15u})
    {
        Near(id, 10, 0);
        m_rater->ratings[{id, kRelax}] = 0.0f;
    }
    // Five steps fit in one turn: 11 is dropped, 12 is rated, 13 is dropped, then 14 and 15 are
    // rated. Each rating of 0 ties with those before it and moves in front, which reverses the
    // order.
    AddList(staff, "listrelax", {11, 12, 13, 14, 15}, {}, 0);
    m_lists->OnUpdate(staff);
    EXPECT_EQ(Ids(staff, "listrelax"), (std::vector<uint32>{15, 14, 12})) << "the gone ones dropped, ties in front";
    EXPECT_EQ(Cursor(staff, "listrelax"), 3u) << "every entry left stepped over in the one turn";
}

// Within one update each step re-checks only what the steps before it left unchecked; the
// next update re-checks the whole rated part again.
TEST_F(InteractorListTest, EachUpdateReChecksTheWholeRatedPart)
{
    GameObjectPtr animal = MakeAnimal(1, {kRelax});
    for (const uint32 id : {10u, 11u, 12u})
    {
        // The objects are 10, 20 and 30 units away. Their positive ratings lead to real path
        // searches, and each search ends a turn, so the animal's two turns rate two entries per
        // update.
        Near(id, 10 * static_cast<int32>(id - 9), 0);
        m_rater->ratings[{id, kRelax}] = 0.5f;
    }
    AddList(animal, "listrelax", {10, 11, 12}, {}, 0);
    m_lists->OnUpdate(animal);
    ASSERT_EQ(Cursor(animal, "listrelax"), 2u) << "one entry per turn, each ended by its search";

    // 10 is in the part already rated, so the second update can notice the change only by
    // re-checking it. Its second turn finds nothing pending once 12 is rated.
    m_rater->ratings[{10, kRelax}] = 0.0f;
    m_lists->OnUpdate(animal);
    EXPECT_EQ(Cursor(animal, "listrelax"), 3u);
    // Collected by id, because the ratings change the order of the list.
    std::map<uint32, float> values;
    const std::vector<uint32> ids = Ids(animal, "listrelax");
    for (std::size_t i = 0; i < ids.size(); ++i)
        values[ids[i]] = Values(animal, "listrelax")[i];
    EXPECT_EQ(values[10], 0.0f) << "rated in the first update, no longer usable in the second";
    EXPECT_GT(values[11], 0.0f);
    EXPECT_GT(values[12], 0.0f);
}

TEST_F(InteractorListTest, ACollidingActorIsLeftAsItIs)
{
    GameObjectPtr animal = MakeAnimal(1, {kRelax});
    animal->GetVariable<bool>(COLLIDING) = true;
    Near(10, 10, 0);
    Meet(animal, {10});
    // Id 999 names no object, and an actor with id 1 is due for pruning on tick 1. If the update
    // went on, pruning or the rating step would drop the entry, and the met object would leave its
    // list.
    AddList(animal, "listrelax", {999}, {}, 0);
    m_lists->OnUpdate(animal);
    EXPECT_EQ(Ids(animal, "newinteractorlist"), (std::vector<uint32>{10}));
    EXPECT_EQ(Ids(animal, "listrelax"), (std::vector<uint32>{999}));
}

TEST_F(InteractorListTest, NeedZeroAndListsTheActorLacksAreSkipped)
{
    GameObjectPtr animal = MakeAnimal(1, {0, kRelax, 36});
    AITIME()->SetCount(1);
    Near(10, 10, 0);
    m_rater->ratings[{10, kRelax}] = 0.0f;
    AddList(animal, "listrelax", {10}, {}, 0);
    m_lists->OnUpdate(animal);
    EXPECT_EQ(Cursor(animal, "listrelax"), 1u);
    // Need 36 is in the need list, but the actor has no list for it. The update must skip it and
    // leave the actor's variables as they were.
    EXPECT_FALSE(animal->HasVariable<STDvector<uint32>>(NeedCodes::GetKey(NeedCodes::kKeyList, NeedCode(36))))
        << "no list is created";
    for (const auto& [id, need] : m_rater->asked)
        EXPECT_NE(need, 0);
}

// --- bad lists ------------------------------------------------------------------------------------

TEST_F(InteractorListTest, AShortValueListIsPaddedWithOneRecord)
{
    GameObjectPtr animal = MakeAnimal(1);
    Near(10, 10, 0);
    Near(11, 10, 0);
    Near(12, 10, 0);
    for (const uint32 id : {10u, 11u, 12u})
        m_rater->ratings[{id, 36}] = 0.5f;
    // Three ids but a single value. The first step pads the values to three and logs it; the
    // second finds equal lengths and logs nothing more.
    AddList(animal, "listeatactor", {10, 11, 12}, {0.5f}, 1);
    objecttest::LogCapture log;
    m_lists->EvaluateNextEntry(animal, kEat, 36, 10);
    m_lists->EvaluateNextEntry(animal, kEat, 36, 10);
    EXPECT_EQ(Values(animal, "listeatactor").size(), 3u);
    int32 records = 0;
    for (const WString& record : objecttest::LogCapture::Debug())
        records += objecttest::LogCapture::Narrow(record).find("listeatactor") != std::string::npos;
    EXPECT_EQ(records, 1);
}

TEST_F(InteractorListTest, CursorsPastTheEndReadNothing)
{
    GameObjectPtr animal = MakeAnimal(1);
    Near(10, 10, 0);
    AddList(animal, "listeatactor", {10}, {0.5f}, 9);
    AddList(animal, "listescape", {10}, {0.5f}, 9);
    m_lists->EvaluateNextEntry(animal, kEat, 36, 10);
    m_lists->EvaluateNextEntryByDistance(animal, kEscape, 0, 100.0f);
    // A rating step leaves a bad cursor as it is. AddListEntry, by contrast, brings it back to the
    // list's end, and ResetListCursor sets it to 0.
    EXPECT_EQ(Cursor(animal, "listeatactor"), 9u);
    EXPECT_EQ(Values(animal, "listescape"), (std::vector<float>{0.5f}));
    // Index 1 is one past the only entry, so the call must remove nothing.
    InteractorListController::RemoveListEntry(animal, LISTEATACTOR, LISTEATACTORVALUE, 1);
    EXPECT_EQ(Ids(animal, "listeatactor").size(), 1u);
    InteractorListController::ResetListCursor(animal, LISTEATACTOR, LISTEATACTORPOS);
    EXPECT_EQ(Cursor(animal, "listeatactor"), 0u);
}
// --- long ways ------------------------------------------------------------------------------------

// The flat 65 x 65 ground, 6,400 units a side, with a maxrange of 5,000 from the controller's
// entry: long enough for paths past the weighing's 3,000.
class InteractorListLongWayTest : public scantest::ScanWorldTest
{
protected:
    // The data files are written before StartData, and the controller is created after it. The
    // type line declares maxrange as a float, which the controller's entry needs to be read as a
    // number.
    void SetUp() override
    {
        ScanWorldTest::SetUp();
        WriteData("datatypes.ini", std::string(terraintest::kTerrainTypes) + "maxrange = float\n");
        WriteData("controller/interactorlist.ini", "maxrange = 5000\n");
        StartData();
        Load(100);
        AnimCodes::InitializeTables();
        NeedCodes::InitializeTables();
        m_rater = new ScriptedRater;
        AISYSTEM()->AddController("rater", m_rater);
        m_lists = new InteractorListController;
        AISYSTEM()->AddController("interactorlist", m_lists);
    }
    // The controllers go before the need tables and the world, in the reverse of the order in
    // SetUp.
    void TearDown() override
    {
        AISYSTEM()->Destroy();
        NeedCodes::Release();
        ScanWorldTest::TearDown();
    }

    motiontest::MotionHost m_host;
    ScriptedRater* m_rater = nullptr;
    InteractorListController* m_lists = nullptr;
};

TEST_F(InteractorListLongWayTest, APathOf3000OrMoreStillRatesAHundredth)
{
    // Checked first, because with a smaller range the benches 3,500 and 4,800 units away would be
    // dropped before their paths were weighed.
    ASSERT_FLOAT_EQ(m_lists->GetMaxRange(), 5000.0f);
    GameObjectPtr actor = PlaceActor(1, At(2, 32) + NiPoint3(0.5f, 0.5f, 10.0f), "visitor", {"visitor"});
    motiontest::AddMovementVariables(*actor);
    actor->AddVariable<float>("influenceradius", 6000.0f);
    actor->m_sActorControllerName = "rater";
    struct Case
    {
        int x;
        float low;
        float high;
    };
    // 15 cells: a path of some 1,500 halves the rating; 35 and 48 cells: 0.01.
    const Case cases[] = {{17, 0.24f, 0.26f}, {37, 0.01f, 0.01f}, {50, 0.01f, 0.01f}};
    uint32 id = 10;
    std::vector<uint32> ids;
    for (const Case& c : cases)
    {
        GameObjectPtr bench = aitest::MakeObject(id);
        bench->AddVariable<NiPoint3>("translation", At(c.x, 32) + NiPoint3(0.5f, 0.5f, 10.0f));
        bench->AddVariable<NiPoint3>("rotation", NiPoint3(0, 0, 0));
        bench->AddVariable<NiPoint3>("dimension", NiPoint3(10.0f, 20.0f, 20.0f));
        // A cell is 100 units wide, so column c.x and row 32 are at (c.x * 100, 3200), matching
        // the translation set above.
        bench->AddVariable<cPosition>("position", COLLISIONSYSTEM()->GetPositionAt(c.x * 100, 3200));
        bench->AddVariable<bool>("interactoranydirection", true);
        m_rater->ratings[{id, 36}] = 0.5f;
        ids.push_back(id++);
    }
    actor->AddVariable<STDvector<uint32>>("listeatactor", STDvector<uint32>(ids.begin(), ids.end()));
    actor->AddVariable<STDvector<float>>("listeatactorvalue", STDvector<float>(ids.size(), 0.0f));
    actor->AddVariable<uint32>("listeatactorpos", 0u);
    // One step for each bench, with a limit large enough that the long paths are not cut short.
    for (std::size_t i = 0; i < ids.size(); ++i)
        m_lists->EvaluateNextEntry(actor, kEat, 36, 0x7fff);
    const auto& values = actor->GetVariable<STDvector<float>>(LISTEATACTORVALUE);
    ASSERT_EQ(values.size(), 3u);
    // Values and cases can be compared by index because the benches are listed from near to far.
    // The two far ones tie at 0.01 and may change places, but they share the same bounds.
    for (std::size_t i = 0; i < ids.size(); ++i)
    {
        EXPECT_GE(values[i], cases[i].low) << cases[i].x;
        EXPECT_LE(values[i], cases[i].high) << cases[i].x;
    }
    actor->SetPath(nullptr);
}
} // namespace interactorlisttest
