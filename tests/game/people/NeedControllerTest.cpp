// The need controller: the need list made consistent on joining (dropped needs and their
// lists, padding, codes that are no needs), the needs being satisfied, the adjustments of a
// fall and a rise as tables, the reports to the own controller, the quests and the clients,
// the online roles, the three queries and NaN rates.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <string>
#include <tuple>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "game/actors/CellListController.h"
#include "game/airline/AppAI.h"
#include "game/people/NeedController.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/game/people/PeopleTestSupport.h"

namespace needcontrollertest
{
using Codes = std::vector<int32>;
using Needs = std::set<int32>;

NeedCode N(int32 code)
{
    return NeedCode(code);
}

// The controllers are created with new and handed to AISYSTEM(), and the fixture never deletes
// them itself. m_need is called directly in most tests, and m_own records what it reports about
// objects that name "animalai" as their controller.
class NeedControllerTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // The data file has to be written between the base SetUp, which prepares the data tree,
        // and StartData, which starts on it.
        WriteData("datatypes.ini", "interval = long\n");
        StartData();
        AnimCodes::InitializeTables();
        NeedCodes::InitializeTables();
        // Objects are found by id through this global manager, so leftovers of an earlier test
        // must go before new ones are registered.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AISYSTEM()->MarkStarted(false);
        AITIME()->SetCount(0);
        // The age limit for suckling is computed from this: two months of 30 days make 6000 ticks.
        GLOBALDATE()->SetTicksPerDay(100);
        PeopleHost::Install(&m_people);
        m_need = new NeedController;
        AISYSTEM()->AddController("need", m_need);
        m_own = new peopletest::RecordingActorController;
        // This name must match the one Being() writes into an object, or the reports to the own
        // controller go nowhere.
        AISYSTEM()->AddController("animalai", m_own);
    }
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AISYSTEM()->Release();
        // Tests that never touched the weather or AppAI may have no instance, so both are
        // destroyed only if they exist.
        if (CAIWeatherSystemImpl::Exists())
            AIWEATHERSYSTEM()->Destroy();
        if (AppAI::Exists())
            APPAI()->Destroy();
        // m_people is a member of the fixture and dies with it; the global host pointer must not
        // outlive it.
        PeopleHost::Install(nullptr);
        NeedCodes::Release();
        AnimCodes::Release();
        DataTreeTest::TearDown();
    }

    // An object with its level, speed and rate per need, in this NEEDLIST order, and the
    // animation; driven by the recording controller unless own is false.
    GameObjectPtr Being(std::vector<std::tuple<int32, float, float, float>> needs, int32 animation = 110,
                        bool own = true)
    {
        // The id is set before the object is registered. Tests link objects by id only
        // ("interactorid", "parentid"), so a being that is not in the manager could not be found
        // by the controller.
        GameObjectPtr object(GameObject::New(u"pony", u"animals", false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        GameObjectManager::GetInstance()->AddObject(object);
        STDvector<NeedCode> list;
        // Each tuple holds the level, the speed at which it rises while the need is being
        // satisfied, and the rate at which it falls otherwise. A speed or rate of 0 switches that
        // direction off, which lets a test watch the other one alone.
        for (const auto& [need, level, speed, rate] : needs)
        {
            object->AddVariable<float>(NeedCodes::SatisfactionKeyName(N(need)).c_str(), level);
            object->AddVariable<float>(NeedCodes::SpeedKeyName(N(need)).c_str(), speed);
            object->AddVariable<float>(NeedCodes::NeedKeyName(N(need)).c_str(), rate);
            list.push_back(N(need));
        }
        object->AddVariable<STDvector<NeedCode>>("needlist", list);
        object->AddVariable<AnimCode>("animation", AnimCode(animation));
        // Without this name the object has no own controller, which is the case the "stray"
        // objects stand for.
        if (own)
            object->m_sActorControllerName = "animalai";
        return object;
    }
    static float Level(const GameObjectPtr& object, int32 need)
    {
        return object->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeySatisfaction, N(need)));
    }
    static Codes List(const GameObjectPtr& object)
    {
        Codes out;
        for (const NeedCode code : object->GetVariable<STDvector<NeedCode>>(NEEDLIST))
            out.push_back(code);
        return out;
    }
    // PrepareSatisfaction refills m_ServedNeeds on each call, so repeated calls on one object do
    // not add up. The returned flag has to agree with the set being non-empty, which is checked on
    // every use.
    Needs Served(const GameObjectPtr& object)
    {
        const bool any = m_need->PrepareSatisfaction(object);
        Needs out(m_need->m_ServedNeeds.begin(), m_need->m_ServedNeeds.end());
        EXPECT_EQ(any, !out.empty());
        return out;
    }
    // AdjustDecrease changes the amount in place. The by-value parameter works as the scratch
    // copy, and the result is the fall that would really be applied.
    float Decrease(const GameObjectPtr& object, int32 need, float amount)
    {
        m_need->AdjustDecrease(object, N(need), amount);
        return amount;
    }

    peopletest::RolesApplication m_network;
    peopletest::RecordingPeopleHost m_people;
    NeedController* m_need = nullptr;
    peopletest::RecordingActorController* m_own = nullptr;
};

TEST_F(NeedControllerTest, JoiningKeepsTheListToTheRatesAndDropsTheRest)
{
    // 38 relax lost its rate: its level and candidate lists go; 39 ride too, with its fixed
    // list; 36 eat keeps its own.
    GameObjectPtr pony = Being({{36, 0.5f, 1.0f, 1.0f}, {37, 0.5f, 1.0f, 1.0f}});
    // Of these only 36 has a rate. 0, -4 and 600 are no needs, 38, 39 and 48 are rateless, and 37
    // has a rate but is missing from the list, so it is appended: {36, 37}.
    pony->GetVariable<STDvector<NeedCode>>(NEEDLIST) = {N(0), N(36), N(38), N(-4), N(39), N(600), N(48)};
    pony->AddVariable<float>("satrelax", 0.3f);
    pony->AddVariable<STDvector<uint32>>("listrelax", {4u});
    pony->AddVariable<STDvector<float>>("listrelaxvalue", {1.0f});
    pony->AddVariable<uint32>("listrelaxpos", 0u);
    pony->AddVariable<float>("satride", 0.3f);
    pony->AddVariable<STDvector<uint32>>("listrideactor", {9u});
    pony->AddVariable<STDvector<float>>("listrideactorvalue", {1.0f});
    pony->AddVariable<uint32>("listrideactorpos", 0u);
    // Has the form of the lists that are dropped, but belongs to need 36, which keeps its rate;
    // removal must go need by need.
    pony->AddVariable<STDvector<uint32>>("listeatactor", {5u});

    EXPECT_TRUE(m_need->OnAddObject(pony));
    EXPECT_EQ(List(pony), (Codes{36, 37})) << "zeros, codes of no need and rateless needs gone; 37 behind";
    EXPECT_FALSE(pony->HasVariable<float>("satrelax"));
    EXPECT_FALSE(pony->HasVariable<STDvector<uint32>>("listrelax"));
    EXPECT_FALSE(pony->HasVariable<STDvector<float>>("listrelaxvalue"));
    EXPECT_FALSE(pony->HasVariable<uint32>("listrelaxpos"));
    EXPECT_FALSE(pony->HasVariable<float>("satride"));
    EXPECT_FALSE(pony->HasVariable<STDvector<uint32>>("listrideactor"));
    EXPECT_FALSE(pony->HasVariable<STDvector<float>>("listrideactorvalue"));
    EXPECT_FALSE(pony->HasVariable<uint32>("listrideactorpos"));
    EXPECT_TRUE(pony->HasVariable<STDvector<uint32>>("listeatactor")) << "eat is still a need";
    EXPECT_EQ(Level(pony, 36), 0.5f);

    // New needs join behind the old ones in ascending order; a place need loses its place.
    GameObjectPtr foal = Being({{38, 0.5f, 1.0f, 1.0f}});
    foal->AddVariable<float>("needrest", 1.0f);
    foal->AddVariable<float>("needwater", 1.0f);
    // Need 11 has no rate, so it is struck off and takes "pospreen" with it. 10 and 16 have rates
    // but are not listed, hence they follow 38, which keeps its place although its code is higher.
    foal->GetVariable<STDvector<NeedCode>>(NEEDLIST).push_back(N(11));
    foal->AddVariable<cPosition>("pospreen", cPosition(1, 2, 3));
    m_need->OnAddObject(foal);
    EXPECT_EQ(List(foal), (Codes{38, 10, 16}));
    EXPECT_FALSE(foal->HasVariable<cPosition>("pospreen"));
}

TEST_F(NeedControllerTest, AStaffMembersLostWorkEmptiesTheWorkListsItsKindAlwaysHas)
{
    // Staff always carry the work lists, so a load brings them back empty: a worker whose
    // work rate is gone keeps them, emptied, and its save loads back the same. The ride
    // list, which nothing gives a staff member, goes.
    GameObjectPtr cleaner = Being({{36, 0.5f, 1.0f, 1.0f}});
    cleaner->AddVariable<bool>("staff", true);
    // 53 (work) and 39 (ride) both lack a rate and both leave the list; only what happens to their
    // candidate lists differs.
    cleaner->GetVariable<STDvector<NeedCode>>(NEEDLIST) = {N(36), N(53), N(39)};
    cleaner->AddVariable<STDvector<uint32>>("listworkactor", {4u, 5u});
    cleaner->AddVariable<STDvector<float>>("listworkactorvalue", {1.0f, 0.5f});
    // Starts at 1 so that the reset to 0 can be seen. A position left at 1 would point past the
    // emptied list.
    cleaner->AddVariable<uint32>("listworkactorpos", 1u);
    // The kind is part of the variable's type: a cell list holds int32 values like other vectors,
    // but has to be added and read with kCellsKind.
    cleaner->AddVariable<STDvector<int32>, CellListController::kCellsKind>("listworkcell", {3});
    cleaner->AddVariable<STDvector<float>>("listworkcellvalue", {0.5f});
    cleaner->AddVariable<uint32>("listworkcellpos", 1u);
    cleaner->AddVariable<STDvector<uint32>>("listrideactor", {9u});
    cleaner->AddVariable<STDvector<float>>("listrideactorvalue", {1.0f});
    cleaner->AddVariable<uint32>("listrideactorpos", 0u);

    m_need->OnAddObject(cleaner);
    EXPECT_EQ(List(cleaner), (Codes{36}));
    // These two stop the test if a list was removed, so that the reads below are made only on
    // variables that are there.
    ASSERT_TRUE(cleaner->HasVariable<STDvector<uint32>>("listworkactor"));
    ASSERT_TRUE(cleaner->HasVariable<uint32>("listworkcellpos"));
    EXPECT_TRUE(cleaner->GetVariable<STDvector<uint32>>("listworkactor").empty());
    EXPECT_TRUE(cleaner->GetVariable<STDvector<float>>("listworkactorvalue").empty());
    EXPECT_EQ(cleaner->GetVariable<uint32>("listworkactorpos"), 0u);
    // The extra parentheses keep the macro from splitting its argument at the comma between the
    // template parameters.
    EXPECT_TRUE((cleaner->GetVariable<STDvector<int32>, CellListController::kCellsKind>("listworkcell").empty()));
    EXPECT_TRUE(cleaner->GetVariable<STDvector<float>>("listworkcellvalue").empty());
    EXPECT_EQ(cleaner->GetVariable<uint32>("listworkcellpos"), 0u);
    EXPECT_FALSE(cleaner->HasVariable<STDvector<uint32>>("listrideactor"));
    EXPECT_FALSE(cleaner->HasVariable<STDvector<float>>("listrideactorvalue"));

    // Not staff, the same lists go.
    GameObjectPtr pony = Being({{36, 0.5f, 1.0f, 1.0f}});
    // The same rateless 53 as for the cleaner, only without the staff flag, so here the list is
    // removed and not just emptied.
    pony->GetVariable<STDvector<NeedCode>>(NEEDLIST) = {N(36), N(53)};
    pony->AddVariable<STDvector<uint32>>("listworkactor", {4u});
    m_need->OnAddObject(pony);
    EXPECT_FALSE(pony->HasVariable<STDvector<uint32>>("listworkactor"));
}

TEST_F(NeedControllerTest, JoiningPadsValueListsToTheirCandidates)
{
    GameObjectPtr pony = Being({{36, 0.5f, 1.0f, 1.0f}, {16, 0.5f, 1.0f, 1.0f}, {37, 0.5f, 1.0f, 1.0f}});
    pony->AddVariable<STDvector<uint32>>("listeat", {5u, 6u, 7u});
    // Three candidates and one value: the value given stays in front and two zeros are added,
    // {0.5, 0, 0}. Afterwards each candidate index has a value.
    pony->AddVariable<STDvector<float>>("listeatvalue", {0.5f});
    pony->AddVariable<STDvector<uint32>>("listwater", {5u});
    pony->AddVariable<STDvector<float>>("listwatervalue", {0.5f, 0.25f});
    pony->AddVariable<STDvector<uint32>>("listdrink", {5u}); // no value list: none is made
    pony->AddVariable<STDvector<uint32>>("listherd", {1u, 2u});
    pony->AddVariable<STDvector<float>>("listherdvalue", {});
    // Cell lists are padded like object lists, with the work cells below as the exception.
    pony->AddVariable<STDvector<int32>, CellListController::kCellsKind>("listrockside", {3});
    pony->AddVariable<STDvector<float>>("listrocksidevalue", {});
    pony->AddVariable<STDvector<int32>, CellListController::kCellsKind>("listworkcell", {1, 2});
    pony->AddVariable<STDvector<float>>("listworkcellvalue", {});
    m_need->OnAddObject(pony);
    // Reads by name after the join, when padding is done; the missing "listdrinkvalue" is asked
    // about with HasVariable instead.
    const auto values = [&](const char* name) { return pony->GetVariable<STDvector<float>>(name); };
    EXPECT_EQ(values("listeatvalue"), (STDvector<float>{0.5f, 0.0f, 0.0f}));
    EXPECT_EQ(values("listwatervalue"), (STDvector<float>{0.5f, 0.25f})) << "a longer one is not shortened";
    EXPECT_FALSE(pony->HasVariable<STDvector<float>>("listdrinkvalue"));
    EXPECT_EQ(values("listherdvalue"), (STDvector<float>{0.0f, 0.0f}));
    EXPECT_EQ(values("listrocksidevalue"), (STDvector<float>{0.0f}));
    EXPECT_TRUE(values("listworkcellvalue").empty()) << "the work cells are not padded";
}

TEST_F(NeedControllerTest, TheVictimListGoesWithOrWithoutANeedList)
{
    // This wolf is built without Being(), which would give it a need list. The join must still
    // succeed and remove the victim list together with its values and position.
    GameObjectPtr wolf(GameObject::New(u"wolf", u"animals", false));
    wolf->AddVariable<STDvector<int32>, VAR_INT_VECTOR>("listvictim", {4});
    wolf->AddVariable<STDvector<float>>("listvictimvalue", {1.0f});
    wolf->AddVariable<uint32>("listvictimpos", 0u);
    EXPECT_TRUE(m_need->OnAddObject(wolf));
    EXPECT_FALSE((wolf->HasVariable<STDvector<int32>, VAR_INT_VECTOR>("listvictim")));
    EXPECT_FALSE(wolf->HasVariable<STDvector<float>>("listvictimvalue"));
    EXPECT_FALSE(wolf->HasVariable<uint32>("listvictimpos"));
    EXPECT_FALSE(wolf->HasVariable<STDvector<NeedCode>>("needlist")) << "no list is made";
}

// The needs served follow from the animation, from a water level, from the interactor and from
// staff work. The controller collects them before it decides what rises and what is kept from
// falling.
TEST_F(NeedControllerTest, TheNeedsBeingSatisfied)
{
    struct Case
    {
        const char* what;
        int32 animation;
        bool waterLevel;
        Needs expected;
    } cases[] = {
        {"standing", 110, true, {}},
        {"eating", 201, false, {36}},
        {"swimming, with a water level", 134, true, {6, 16}},
        {"swimming, without", 134, false, {6}},
        {"relaxing rests", 215, false, {38, 10}},
        {"cleaning another", 208, false, {33, 400}},
        {"stroked", 412, false, {41, 400}},
        {"parenting", 355, false, {403, 400}},
    };
    for (const Case& c : cases)
    {
        // The being has no needs at all, so the sets come from what it does and not from its need
        // list. Water is the exception: swimming serves 16 only when a level for it exists.
        GameObjectPtr pony = Being({}, c.animation);
        if (c.waterLevel)
            pony->AddVariable<float>("satwater", 0.5f);
        EXPECT_EQ(Served(pony), c.expected) << c.what;
    }

    // The player's avatar praising it; another interactor's praise does not count.
    GameObjectPtr pony = Being({}, 110);
    // The avatar is found through the pony's "interactorid". Its own animation 430 counts as the
    // praise, while the pony merely stands.
    GameObjectPtr avatar = Being({}, 430, false);
    avatar->AddVariable<bool>("avatar", true);
    pony->AddVariable<uint32>("interactorid", avatar->GetId());
    EXPECT_EQ(Served(pony), Needs{400});
    avatar->GetVariable<bool>(AVATAR) = false;
    EXPECT_EQ(Served(pony), Needs{});

    // Staff at work (state target 5 or 6) with a work rate.
    GameObjectPtr pilot = Being({{53, 0.5f, 1.0f, 1.0f}});
    pilot->AddVariable<bool>("staff", true);
    // The animation stays at standing, so the work need is served by the state target alone: 5 and
    // 6 count as work, 4 does not.
    pilot->AddVariable<int32>("aistatetarget", 5);
    EXPECT_EQ(Served(pilot), Needs{53});
    pilot->GetVariable<int32>(AISTATETARGET) = 6;
    EXPECT_EQ(Served(pilot), Needs{53});
    pilot->GetVariable<int32>(AISTATETARGET) = 4;
    EXPECT_EQ(Served(pilot), Needs{});
}

// Each row sends one amount through AdjustDecrease and states what is left of it: the amount
// unchanged, a multiple of it for rest, or 0 where the need must not fall at present.
TEST_F(NeedControllerTest, WhatAFallBecomes)
{
    // A running animal loses rest three times as fast, and flu doubles that again: 0.1 * 3 * 2 =
    // 0.6. The factor 0.5 for "cold" is not applied, so an illness can speed the fall but not slow
    // it.
    m_need->m_Exertion[121] = 3.0f; // running
    AppAI::Instance()->m_DiseaseFactors["flu"] = 2.0f;
    AppAI::Instance()->m_DiseaseFactors["cold"] = 0.5f;
    AIWEATHERSYSTEM()->m_fRain = 0.0f;
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case
    {
        const char* what;
        int32 need;
        int32 animation;
        std::vector<std::string> flags;
        float amount, expected;
    } cases[] = {
        {"rest, standing", 10, 110, {}, 0.1f, 0.1f},
        {"rest, running", 10, 121, {}, 0.1f, 0.3f},
        {"rest, running with flu", 10, 121, {"flu"}, 0.1f, 0.6f},
        {"rest, a factor below 1 counts not", 10, 110, {"cold"}, 0.1f, 0.1f},
        {"dry outdoors, no rain", 15, 110, {}, 0.1f, 0.0f},
        {"dry standing in water", 15, 103, {}, 0.1f, 0.1f},
        {"dry swimming", 15, 134, {}, 0.1f, 0.1f},
        {"dry in the rain", 15, 110, {"rain"}, 0.1f, 0.1f},
        {"dry in the rain indoors", 15, 110, {"rain", "indoor"}, 0.1f, 0.0f},
        {"forage, a suckling animal", 17, 110, {"animal", "suckling"}, 0.1f, 0.0f},
        {"forage, a grown animal", 17, 110, {"animal"}, 0.1f, 0.1f},
        {"forage, a suckling visitor", 17, 110, {"suckling"}, 0.1f, 0.1f},
        {"milk, a grown animal", 54, 110, {"animal"}, 0.1f, 0.0f},
        {"milk, a suckling animal", 54, 110, {"animal", "suckling"}, 0.1f, 0.1f},
        {"watch, all species seen, would end at 0.5", 40, 110, {"diversity"}, 0.1f, 0.0f},
        {"watch, all species seen, stays above", 40, 110, {"diversity", "watchhigh"}, 0.1f, 0.1f},
        {"watch, not all seen", 40, 110, {}, 0.1f, 0.1f},
        {"garbage, empty hands", 51, 110, {}, 0.1f, 0.0f},
        {"clean fur in the stable", 201, 110, {"stabling"}, 0.1f, 0.0f},
        {"clean hooves in the stable", 200, 110, {"stabling"}, 0.1f, 0.0f},
        {"clean fur outside", 201, 110, {}, 0.1f, 0.1f},
        {"a rate that is no number", 36, 110, {}, nan, 0.0f},
    };
    // Forage and milk are opposites for an animal: while it suckles only milk falls, afterwards
    // only forage. A suckling being without the animal flag still loses forage.
    for (const Case& c : cases)
    {
        GameObjectPtr being = Being({{c.need, 0.6f, 1.0f, 1.0f}}, c.animation);
        const auto has = [&](const char* flag) { return std::count(c.flags.begin(), c.flags.end(), flag) != 0; };
        being->AddVariable<bool>("indoor", has("indoor"));
        being->AddVariable<bool>("animal", has("animal"));
        being->AddVariable<String>("disease", has("flu") ? "flu" : has("cold") ? "cold" : "");
        // No "lifecount" is added, and the rows expect such an animal to count as suckling, so a
        // missing age is treated as young.
        if (has("suckling"))
            being->AddVariable<int32>("durationlactation", 2);
        if (has("diversity"))
            being->AddVariable<float>("satanimaldiversity", 1.0f);
        // With all species seen the watch level must end above 0.5 for the fall to count: 0.6 -
        // 0.1 reaches 0.5 and is refused, 0.7 - 0.1 leaves 0.6 and passes.
        if (c.need == 40)
            being->GetVariable<float>("satwatch") = has("watchhigh") ? 0.7f : 0.6f;
        // Weather and host state are shared by all rows, so both are set afresh each time,
        // including back to dry and "airport".
        AIWEATHERSYSTEM()->m_fRain = has("rain") ? 0.9f : 0.0f;
        m_people.state = has("stabling") ? "stabling" : "airport";
        // A need in this set would not fall, whatever the row says.
        m_need->m_ServedNeeds.clear();
        EXPECT_FLOAT_EQ(Decrease(being, c.need, c.amount), c.expected) << c.what;
    }
}

TEST_F(NeedControllerTest, ANeedBeingSatisfiedDoesNotFallButRestDoes)
{
    GameObjectPtr pony = Being({{36, 0.5f, 1.0f, 1.0f}, {10, 0.5f, 1.0f, 1.0f}});
    // Set by hand to test the rule without an animation. Eating stops the fall of eat, but rest
    // goes on falling even while it is listed as being satisfied.
    m_need->m_ServedNeeds = {N(36), N(10)};
    EXPECT_EQ(Decrease(pony, 36, 0.1f), 0.0f);
    EXPECT_FLOAT_EQ(Decrease(pony, 10, 0.1f), 0.1f);

    // Over a whole update the eating pony's eat rises and nothing of it falls.
    pony->GetVariable<AnimCode>(ANIMATION) = AnimCode(201);
    // OnUpdate works out the served needs itself from animation 201, which serves eat and not
    // rest, so the set filled by hand above plays no part here.
    m_need->OnUpdate(pony);
    EXPECT_GT(Level(pony, 36), 0.5f);
    EXPECT_LT(Level(pony, 10), 0.5f);
}

TEST_F(NeedControllerTest, WhatARiseBecomes)
{
    GameObjectPtr rider = Being({{39, 0.5f, 1.0f, 1.0f}, {10, 0.5f, 1.0f, 1.0f}});
    GameObjectPtr car = Being({}, 110, false);
    rider->AddVariable<uint32>("interactorid", car->GetId());
    // AdjustSatisfaction also changes its amount in place; the lambda returns what would really be
    // added.
    const auto rise = [&](int32 need, float amount) {
        m_need->AdjustSatisfaction(rider, N(need), amount);
        return amount;
    };
    // An interactor without the vehicle flag does not hold back the rise, even when it stands
    // still.
    EXPECT_FLOAT_EQ(rise(39, 0.1f), 0.1f) << "no vehicle";
    car->AddVariable<bool>("vehicle", true);
    EXPECT_EQ(rise(39, 0.1f), 0.0f) << "a standing vehicle";
    car->GetVariable<AnimCode>(ANIMATION) = AnimCode(114);
    EXPECT_FLOAT_EQ(rise(39, 0.1f), 0.1f) << "a moving one";

    // A seat on a vehicle: its parent is asked.
    GameObjectPtr seat = Being({}, 129, false);
    // The car is put back to standing first. The seat carries no vehicle flag of its own, so the 0
    // below can only come from following its "parentid" to the car.
    car->GetVariable<AnimCode>(ANIMATION) = AnimCode(110);
    seat->AddVariable<uint32>("parentid", car->GetId());
    rider->GetVariable<uint32>(INTERACTORID) = seat->GetId();
    EXPECT_EQ(rise(39, 0.1f), 0.0f) << "the seat's standing vehicle";

    EXPECT_FLOAT_EQ(rise(10, 0.1f), 0.1f);
    rider->AddVariable<String>("disease", "flu");
    // The same rise of rest passed one step earlier, so the disease alone turns it to 0.
    EXPECT_EQ(rise(10, 0.1f), 0.0f) << "no rest while ill";
    EXPECT_EQ(rise(36, std::numeric_limits<float>::quiet_NaN()), 0.0f);
}

TEST_F(NeedControllerTest, AFullNeedTellsTheQuestsAndTheOwnController)
{
    // Starts 0.05 below full with a high speed and no fall, so one update fills it. The level must
    // be held at exactly 1.0, and the pony reports the increase before the satisfaction.
    GameObjectPtr pony = Being({{36, 0.95f, 10.0f, 0.0f}}, 201);
    pony->AddVariable<WString>("objectmarker", u"star");
    m_need->OnUpdate(pony);
    EXPECT_EQ(Level(pony, 36), 1.0f);
    EXPECT_EQ(m_people.calls, std::vector<std::string>{"414 pony animals star 36"});
    EXPECT_EQ(m_own->calls, (std::vector<std::string>{"increased 36", "satisfied 36"}));

    // Without an own controller the event still goes, and nothing else.
    m_people.calls.clear();
    GameObjectPtr stray = Being({{36, 0.95f, 10.0f, 0.0f}}, 201, false);
    EXPECT_FALSE(m_need->OnNeedSatisfied(stray, N(36)));
    // The two spaces in a row are the empty marker: the stray has no "objectmarker", and the event
    // is sent with that field blank. The false returned above says that no own controller took the
    // report.
    EXPECT_EQ(m_people.calls, std::vector<std::string>{"414 pony animals  36"});
    EXPECT_EQ(m_own->calls.size(), 2u);
}

TEST_F(NeedControllerTest, TheLocationServiceSendsEveryChangeOnce)
{
    // Eat can only rise and drink can only fall, so one update yields exactly one change in each
    // direction.
    GameObjectPtr pony = Being({{36, 0.5f, 1.0f, 0.0f}, {37, 0.5f, 0.0f, 1.0f}}, 201);
    m_need->OnUpdate(pony);
    EXPECT_TRUE(m_people.calls.empty()) << "not the location service";
    EXPECT_EQ(m_own->calls, (std::vector<std::string>{"increased 36", "decreased 37"}));

    // The first argument makes this machine a client, the second the location service; only the
    // latter sends the changes out.
    m_network.Set(false, true);
    m_need->OnUpdate(pony);
    const std::string id = std::to_string(pony->GetId());
    // The last number gives the direction, 1 for a rise and 2 for a fall. The amounts are
    // therefore both positive, and they are kept apart from the text to be compared as floats.
    EXPECT_EQ(m_people.calls, (std::vector<std::string>{"20 " + id + " sateat 1", "20 " + id + " satdrink 2"}));
    ASSERT_EQ(m_people.amounts.size(), 2u);
    EXPECT_FLOAT_EQ(m_people.amounts[0], 0.02f);
    EXPECT_FLOAT_EQ(m_people.amounts[1], 0.02f);

    m_people.calls.clear();
    GameObjectPtr stray = Being({{36, 0.5f, 1.0f, 0.0f}}, 201, false);
    m_need->OnUpdate(stray);
    // The level did change, so the absence of messages comes from the missing own controller and
    // not from an update that did nothing.
    EXPECT_LT(Level(stray, 36), 1.0f);
    EXPECT_GT(Level(stray, 36), 0.5f);
    EXPECT_TRUE(m_people.calls.empty()) << "no own controller, no message";
}

TEST_F(NeedControllerTest, ClientsAndReplaysChangeNoLevel)
{
    // The first round is a client without a replay, the second a replay without a client, so each
    // condition has to stop the update by itself.
    for (const bool client : {true, false})
    {
        m_network.Set(client, false);
        m_people.replaying = !client;
        GameObjectPtr pony = Being({{36, 0.5f, 1.0f, 1.0f}, {37, 0.5f, 1.0f, 1.0f}}, 201);
        // Eat would rise and drink would fall under animation 201, so both directions are shown to
        // be held back, along with the reports to the own controller.
        m_need->OnUpdate(pony);
        EXPECT_EQ(Level(pony, 36), 0.5f);
        EXPECT_EQ(Level(pony, 37), 0.5f);
    }
    EXPECT_TRUE(m_own->calls.empty());
}

TEST_F(NeedControllerTest, NaNRatesAndSpeedsLeaveTheLevels)
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // The served eat tries a NaN speed on the rise, and the drink, which is not served, a NaN rate
    // on the fall. A single NaN added to a level would stay in it through all later updates.
    GameObjectPtr pony = Being({{36, 0.5f, nan, nan}, {37, 0.5f, 1.0f, nan}}, 201);
    m_need->OnAddObject(pony);
    for (int tick = 0; tick < 3; ++tick)
        m_need->OnUpdate(pony);
    EXPECT_EQ(Level(pony, 36), 0.5f);
    EXPECT_EQ(Level(pony, 37), 0.5f);
}

TEST_F(NeedControllerTest, ThirstStarvingAndSuckling)
{
    GameObjectPtr foal = Being({{16, 0.2f, 0.0f, 1.0f}, {54, 0.1f, 0.0f, 1.0f}, {17, 0.9f, 0.0f, 1.0f}});
    // The limit itself counts as thirsty: a level of 0.2 is thirsty at 0.2 but not at 0.1. A
    // missing level or a null object is simply not thirsty.
    EXPECT_TRUE(NeedController::IsThirsty(foal, 0.2f));
    EXPECT_FALSE(NeedController::IsThirsty(foal, 0.1f));
    EXPECT_FALSE(NeedController::IsThirsty(Being({}), 1.0f)) << "no water level";
    EXPECT_FALSE(NeedController::IsThirsty(GameObjectPtr(), 1.0f));

    // Two months of 30 days of 100 ticks: suckling below 6000 ticks of age.
    foal->AddVariable<int32>("durationlactation", 2);
    foal->AddVariable<int64>("lifecount", 5999);
    EXPECT_TRUE(NeedController::IsSuckling(foal));
    // Starts as a code that is not expected in any result, so the checks on it prove that the call
    // wrote the variable.
    NeedCode need = N(7);
    EXPECT_TRUE(NeedController::FindStarvingFood(foal, need, 0.3f)) << "judged by milk alone";
    EXPECT_EQ(need, 54);

    // One tick later the limit is reached and milk no longer counts. Its level is still 0.1, yet
    // the search at 0.3 finds nothing, because forage at 0.9 is now the one judged.
    foal->GetVariable<int64>(LIFECOUNT) = 6000;
    EXPECT_FALSE(NeedController::IsSuckling(foal));
    EXPECT_FALSE(NeedController::FindStarvingFood(foal, need, 0.3f)) << "forage is still 0.9";
    EXPECT_TRUE(NeedController::FindStarvingFood(foal, need, 0.9f));
    EXPECT_EQ(need, 17) << "the last food need";

    GameObjectPtr camel = Being({{16, 0.0f, 0.0f, 1.0f}, {24, 0.0f, 0.0f, 1.0f}});
    EXPECT_FALSE(NeedController::FindStarvingFood(camel, need, 0.5f)) << "water and mineral are no food";
    // A search without a result sets the code to 0, so the 17 from the previous call does not
    // survive.
    EXPECT_EQ(need, 0);
    EXPECT_FALSE(NeedController::IsSuckling(camel)) << "no lactation";
}
} // namespace needcontrollertest

namespace needcontrollertest
{
// A separate fixture, because these values must come from the sample data and not from the small
// data tree and recording controllers set up above.
class SampleNeedTest : public objecttest::DataTreeTest
{
};

TEST_F(SampleNeedTest, TheSampleDataDecreasesEveryTenTicksAndRunningTiresTwice)
{
    StartSampleData();
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    // Created only after the data and both code tables are ready, since the interval and the
    // exertion per animation are expected to be filled from them once the controller is added.
    auto* need = new NeedController;
    AISYSTEM()->AddController("need", need);
    EXPECT_EQ(need->m_iDecreaseInterval, 10);
    // Twice the value for standing, so a running being loses rest at double speed.
    EXPECT_EQ(need->m_Exertion[121], 2.0f) << "run";
    EXPECT_EQ(need->m_Exertion[110], 1.0f) << "stand";
    // This fixture has no TearDown of its own, so the test cleans up here. The checks above are
    // EXPECT and not ASSERT, which means a failed one still lets these lines run. The controller
    // pointer is not used after the release.
    AISYSTEM()->Release();
    NeedCodes::Release();
    AnimCodes::Release();
}
} // namespace needcontrollertest
