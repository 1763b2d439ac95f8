// The need arithmetic on a test need controller: what it serves and what its hooks
// receive, the re-ordering of the need list, the suspended state and the intervals.
#include <gtest/gtest.h>

#include <functional>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/BaseNeedController.h"
#include "base/ai/NeedCodeSet.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/VariableRemovals.h"
#include "tests/base/ai/AITestSupport.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"

namespace
{
using objecttest::LogCapture;

// The tests spell these codes out in the recorded calls, so "decreased 37" means drink and
// "decreased 36" means eat.
constexpr NeedCode kDrink = static_cast<NeedCode>(37);
constexpr NeedCode kRelax = static_cast<NeedCode>(38);
constexpr NeedCode kEat = static_cast<NeedCode>(36);

// A controller whose hooks are steered by public fields and write down what they receive. The
// defaults change nothing: no served need, no extra satisfaction, and a false result from
// OnNeedSatisfied.
class NeedController : public BaseNeedController
{
public:
    // Copies served at every call, so a test can change the list between two updates. The returned
    // flag is the test's switch for the serving part; the decrease pass still runs when it is
    // false.
    bool PrepareSatisfaction(const GameObjectPtr&) override
    {
        m_ServedNeeds = served;
        return prepare;
    }
    // The amount comes by reference, so what is added here changes the amount the caller goes on
    // with.
    void AdjustSatisfaction(const GameObjectPtr&, NeedCode, float& amount) override { amount += extraSatisfaction; }
    // The result reaches the caller of SatisfyNeed: with satisfiedResult true, the call that fills
    // the need returns true as well.
    bool OnNeedSatisfied(const GameObjectPtr&, NeedCode need) override
    {
        calls.push_back("satisfied " + std::to_string(need));
        return satisfiedResult;
    }
    void OnSatisfactionIncreased(const GameObjectPtr&, NeedCode need, float amount) override
    {
        calls.push_back("increased " + std::to_string(need));
        amounts.push_back(amount);
    }
    // Records first and runs the callback last, so the call is on record even when the callback
    // erases variables of the object in the middle of the pass.
    void OnSatisfactionDecreased(const GameObjectPtr& object, NeedCode need, float amount) override
    {
        calls.push_back("decreased " + std::to_string(need));
        amounts.push_back(amount);
        if (onDecreased)
            onDecreased(*object, need);
    }
    // Passes the object on to UpdateObject, so a pass started by Update() does the same arithmetic
    // as the tests that call UpdateObject directly.
    void OnUpdate(GameObjectPtr object) override { UpdateObject(object); }

    NeedCodeSet served;
    bool prepare = true;
    float extraSatisfaction = 0.0f;
    bool satisfiedResult = false;
    std::vector<std::string> calls;
    std::vector<float> amounts;
    std::function<void(GameObject&, NeedCode)> onDecreased;
};

class BaseNeedControllerTest : public objecttest::DataTreeTest
{
protected:
    // The code tables must exist before a test builds key names from them, and the clock goes back
    // to 0 because the decrease schedule is checked against exact ticks.
    void SetUp() override
    {
        DataTreeTest::SetUp();
        AnimCodes::InitializeTables();
        NeedCodes::InitializeTables();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AISYSTEM()->MarkStarted(false);
        AITIME()->SetCount(0);
    }
    // Goes in the reverse order of SetUp: controllers and objects go first, while the need and
    // animation tables they were built with still exist.
    void TearDown() override
    {
        AISYSTEM()->Release();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        NeedCodes::Release();
        AnimCodes::Release();
        DataTreeTest::TearDown();
    }

    // The system takes the raw pointer and the tests never delete it; it must not be used after
    // AISYSTEM()->Release(). The name also selects the data entry, so "a" reads controller/a.ini.
    NeedController* Register(const char* name)
    {
        auto* controller = new NeedController();
        AISYSTEM()->AddController(name, controller);
        return controller;
    }
    // An object with satisfaction, speed and rate per need, in this NEEDLIST order.
    static GameObjectPtr Person(uint32 id, const std::vector<std::tuple<NeedCode, float, float, float>>& needs)
    {
        GameObjectPtr object = aitest::MakeObject(id);
        STDvector<NeedCode> list;
        // The list keeps the order of the argument, which is the order the first pass starts from.
        // A rate of 1 takes 0.02 off the satisfaction per update at the default interval.
        for (const auto& [need, satisfaction, speed, rate] : needs)
        {
            object->AddVariable<float>(NeedCodes::SatisfactionKeyName(need).c_str(), satisfaction);
            object->AddVariable<float>(NeedCodes::SpeedKeyName(need).c_str(), speed);
            object->AddVariable<float>(NeedCodes::NeedKeyName(need).c_str(), rate);
            list.push_back(need);
        }
        object->AddVariable<STDvector<NeedCode>>("needlist", list);
        return object;
    }
    static float Sat(const GameObjectPtr& object, NeedCode need)
    {
        return object->GetVariable<float>(NeedCodes::GetKey(NeedCodes::kKeySatisfaction, need));
    }
};

TEST_F(BaseNeedControllerTest, ASatisfactionStopsAtOneAndReportsThePartUsed)
{
    NeedController* controller = Register("need");
    GameObjectPtr person = Person(1, {{kDrink, 0.9f, 0.0f, 0.0f}});
    controller->satisfiedResult = true;
    // 0.9 + 0.3 would be 1.2; the value stops at 1.0 and the hook is told 0.1, the part that was
    // used. The increase is reported before the need counts as satisfied.
    EXPECT_TRUE(controller->SatisfyNeed(person, kDrink, 0.3f));
    EXPECT_EQ(Sat(person, kDrink), 1.0f);
    EXPECT_EQ(controller->calls, (std::vector<std::string>{"increased 37", "satisfied 37"}));
    EXPECT_NEAR(controller->amounts[0], 0.1f, 1e-6f);
    EXPECT_FALSE(controller->SatisfyNeed(person, kDrink, 0.3f)) << "already satisfied";
    // An empty object pointer is a valid argument and gives false.
    EXPECT_FALSE(controller->SatisfyNeed(GameObjectPtr(), kDrink, 0.3f));
}

TEST_F(BaseNeedControllerTest, ADecreaseStopsAtZeroAndAnEmptyNeedCallsNothing)
{
    NeedController* controller = Register("need");
    GameObjectPtr person = Person(1, {{kDrink, 0.2f, 0.0f, 0.0f}});
    // Only 0.2 is left to take, so the hook receives 0.2 and not the 0.5 asked for.
    controller->DecreaseNeed(person, kDrink, 0.5f);
    EXPECT_EQ(Sat(person, kDrink), 0.0f);
    EXPECT_EQ(controller->calls, std::vector<std::string>{"decreased 37"});
    EXPECT_NEAR(controller->amounts[0], 0.2f, 1e-6f);
    // At zero there is nothing to take, so the hook stays silent and the call count remains 1.
    controller->DecreaseNeed(person, kDrink, 0.5f);
    EXPECT_EQ(controller->calls.size(), 1u);
}

TEST_F(BaseNeedControllerTest, OneDecreasePassMovesTheMoreUrgentNeedForward)
{
    NeedController* controller = Register("need");
    controller->prepare = false;
    // Rates and speeds are 0, so the pass can change nothing but the order. Drink at 0.5 is less
    // satisfied than relax at 0.7 and must move to the front.
    GameObjectPtr person = Person(1, {{kRelax, 0.7f, 0.0f, 0.0f}, {kDrink, 0.5f, 0.0f, 0.0f}});
    controller->UpdateObject(person);
    EXPECT_EQ(person->GetVariable<STDvector<NeedCode>>(NEEDLIST), (STDvector<NeedCode>{kDrink, kRelax}));
    // The comparison is true when the first pair is the more urgent one, that is, when its
    // satisfaction is the lower here.
    EXPECT_TRUE(BaseNeedController::ComparePriority(kDrink, 0.5f, kRelax, 0.7f));
    EXPECT_FALSE(BaseNeedController::ComparePriority(kRelax, 0.7f, kDrink, 0.5f));
}

TEST_F(BaseNeedControllerTest, ASuspendedObjectChangesNoSatisfaction)
{
    NeedController* controller = Register("need");
    controller->served = {kDrink};
    // Speed 10 and rate 10 would add and take 0.2 each and could cancel out at 0.5. The empty call
    // list is therefore what shows that neither step ran.
    GameObjectPtr person = Person(1, {{kDrink, 0.5f, 10.0f, 10.0f}});
    person->AddVariable<int32>("aistate", 18);
    controller->UpdateObject(person);
    EXPECT_EQ(Sat(person, kDrink), 0.5f);
    EXPECT_TRUE(controller->calls.empty());
}

TEST_F(BaseNeedControllerTest, ASatisfiedFirstNeedLeavesTheOthersWithoutGain)
{
    NeedController* controller = Register("need");
    controller->served = {kEat, kDrink};
    controller->satisfiedResult = true;
    // Eat needs just 0.01 to be full while its speed offers 50 x 0.02 = 1. Filling it with
    // satisfiedResult true ends the serving, so drink gets nothing in this update.
    GameObjectPtr person = Person(1, {{kEat, 0.99f, 50.0f, 0.0f}, {kDrink, 0.5f, 50.0f, 0.0f}});
    controller->UpdateObject(person);
    EXPECT_EQ(Sat(person, kEat), 1.0f);
    EXPECT_EQ(Sat(person, kDrink), 0.5f);
    // Speed x seconds per interval: 50 x 0.02 reaches 1 from 0.5 once eat is full.
    controller->satisfiedResult = false;
    controller->UpdateObject(person);
    EXPECT_EQ(Sat(person, kDrink), 1.0f);
}

TEST_F(BaseNeedControllerTest, DecreaseIntervalsThatCannotDivideFallBackToTheInterval)
{
    WriteData("datatypes.ini", "interval = long\ndecreaseinterval = long\nneedscale = float\n");
    WriteData("controller/a.ini", "interval = 5\ndecreaseinterval = 12\n");
    WriteData("controller/b.ini", "interval = 5\ndecreaseinterval = 0\n");
    WriteData("controller/c.ini", "interval = 2\ndecreaseinterval = 6\nneedscale = 2.5\n");
    WriteData("controller/d.ini", "interval = -3\n");
    // The files must be on disk before the data starts, as the controllers look up their entries
    // when they are registered.
    StartData();
    // 12 is no multiple of 5 and 0 is below 1, so both fall back to the interval 5. 6 is three
    // times 2 and stays. An interval of -3 becomes 1, and the decrease interval, not given there,
    // becomes 1 too.
    const struct
    {
        const char* name;
        int32 interval, decrease;
        const char* record;
    } cases[] = {
        {"a", 5, 5, "DECREASEINTERVAL (12) not a multiple of INTERVAL (5)"},
        {"b", 5, 5, "DECREASEINTERVAL (0) of controller b below 1"},
        {"c", 2, 6, nullptr},
        {"d", 1, 1, "INTERVAL (-3) of controller d below 1"},
    };
    for (const auto& c : cases)
    {
        // The capture opens before Register because the complaint is written while the controller
        // reads its entry. A new one per case keeps the records apart.
        LogCapture capture;
        NeedController* controller = Register(c.name);
        EXPECT_EQ(controller->m_iInterval, c.interval) << c.name;
        EXPECT_EQ(controller->m_iDecreaseInterval, c.decrease) << c.name;
        EXPECT_FLOAT_EQ(controller->m_fSecondsPerDecrease, c.decrease * 0.02f) << c.name;
        std::vector<std::string> intervalRecords;
        // Other debug records may be written too, so those that mention INTERVAL are picked out
        // before they are counted.
        for (const WString& record : LogCapture::Debug())
            if (LogCapture::Narrow(record).find("INTERVAL") != std::string::npos)
                intervalRecords.push_back(LogCapture::Narrow(record));
        // A null record marks the valid entry, the one that also sets needscale.
        if (!c.record)
        {
            EXPECT_TRUE(intervalRecords.empty()) << c.name;
            EXPECT_EQ(controller->m_fNeedScale, 2.5f);
            continue;
        }
        ASSERT_EQ(intervalRecords.size(), 1u) << c.name;
        EXPECT_NE(intervalRecords[0].find(c.record), std::string::npos) << intervalRecords[0];
    }
}

TEST_F(BaseNeedControllerTest, TheDecreaseFallsOnEveryRatioThUpdateOfTheObject)
{
    NeedController* controller = Register("need");
    // A ratio of 6 / 2 = 3: two updates of the object pass without a decrease and the third brings
    // one, so the decreases lie 6 ticks apart.
    controller->m_iInterval = 2;
    controller->m_iDecreaseInterval = 6;
    controller->prepare = false;
    // The need starts full so that it cannot run empty in 18 ticks; at zero the hook would fall
    // silent and the tick would be missed.
    GameObjectPtr person = Person(4, {{kDrink, 1.0f, 0.0f, 1.0f}});
    controller->AddObject(4);
    std::vector<int64> decreases;
    for (int64 tick = 0; tick < 18; ++tick)
    {
        AITIME()->SetCount(tick);
        // Cleared per tick, so a call found after Update belongs to this tick.
        controller->calls.clear();
        controller->Update();
        if (!controller->calls.empty())
            decreases.push_back(tick);
    }
    EXPECT_EQ(decreases, (std::vector<int64>{4, 10, 16}));
}
// Removes the entry itself and not just its value, so a pointer kept to it must not be read
// afterwards.
void EraseFloat(GameObject& object, const String& name)
{
    object.GetTable<VariableTypeOf<float>()>().erase(HashKey(name));
}

// The controller keeps pointers to each object's need variables between its updates: what
// it reads must stay what a fresh lookup would find.
TEST_F(BaseNeedControllerTest, KeptVariablesGiveWhatFreshLookupsGive)
{
    NeedController* controller = Register("need");
    controller->served = {kDrink};
    // Rates that reorder the list on many updates; the second object's pointers are dropped
    // before each of its updates.
    const std::vector<std::tuple<NeedCode, float, float, float>> needs = {
        {kRelax, 0.9f, 0.0f, 1.0f}, {kEat, 0.8f, 0.0f, 0.5f}, {kDrink, 0.7f, 0.3f, 2.0f}, {NeedCode(10), 0.95f, 0.0f, 3.0f}};
    // Both objects start from the same needs, so any later difference comes from how their
    // variables were found.
    GameObjectPtr kept = Person(1, needs);
    GameObjectPtr fresh = Person(2, needs);
    for (int32 update = 0; update < 30; ++update)
    {
        controller->UpdateObject(kept);
        VariableRemovals::Note();
        controller->UpdateObject(fresh);
        // The order is compared before the values, and exactly: both objects go through the same
        // float operations in the same order, so no tolerance is needed.
        ASSERT_EQ(kept->GetVariable<STDvector<NeedCode>>(NEEDLIST), fresh->GetVariable<STDvector<NeedCode>>(NEEDLIST))
            << "update " << update;
        for (const auto& need : needs)
            ASSERT_EQ(Sat(kept, std::get<0>(need)), Sat(fresh, std::get<0>(need))) << "update " << update;
    }
}

// Ids a table size apart share a slot of the kept variables: each object must still read
// its own, as its twin of a lone id does under another controller.
TEST_F(BaseNeedControllerTest, ObjectsWhoseIdsShareAKeptSlotReadTheirOwnVariables)
{
    // Each controller keeps its own variables, so the twins under the second one are not disturbed
    // by the crowded ids.
    NeedController* shared = Register("need");
    NeedController* lone = Register("lone");
    shared->served = lone->served = {kDrink};
    std::vector<GameObjectPtr> crowded, twins;
    for (uint32 i = 0; i < 6; ++i)
    {
        // Every object gets its own start value, speed and rate. For i = 5 drink starts at 0.4
        // with speed 1 and rate 6, so reading another object's variables would show in the result.
        const float f = static_cast<float>(i);
        const std::vector<std::tuple<NeedCode, float, float, float>> needs = {
            {kDrink, 0.9f - 0.1f * f, 0.2f * f, 1.0f + f}, {kEat, 0.8f, 0.0f, 0.5f + f}};
        // The ids are 1, 65, 129, 193, 257 and 321, while the twins take 1000 to 1005, which lie
        // side by side.
        crowded.push_back(Person(1 + 64 * i, needs));
        twins.push_back(Person(1000 + i, needs));
    }
    // Objects take turns within an update, so each crowded object finds that another one used the
    // slot since its last turn.
    for (int32 update = 0; update < 20; ++update)
        for (std::size_t i = 0; i < crowded.size(); ++i)
        {
            shared->UpdateObject(crowded[i]);
            lone->UpdateObject(twins[i]);
            for (const NeedCode need : {kDrink, kEat})
                ASSERT_EQ(Sat(crowded[i], need), Sat(twins[i], need)) << "update " << update << ", object " << i;
        }
}

TEST_F(BaseNeedControllerTest, KeptVariablesFollowVariablesErasedOrAddedBetweenAndDuringUpdates)
{
    const String drink = NeedCodes::SatisfactionKeyName(kDrink);
    // The first update moves eat, the lower, before drink.
    const struct
    {
        const char* name;
        std::function<void(GameObject&)> between;
        bool eraseDrinkDuringEat;
        float drinkAfter, eatAfter; // below 0: gone
        std::vector<std::string> secondCalls;
    } cases[] = {
        // Erased and made again with another value: the new variable falls.
        {"remade", [&](GameObject& o) { EraseFloat(o, drink); o.AddVariable<float>(drink.c_str(), 0.5f); },
         false, 0.48f, 0.76f, {"decreased 36", "decreased 37"}},
        // Missing at the first update, added before the second: it falls then.
        {"added", [&](GameObject& o) { o.AddVariable<float>(drink.c_str(), 0.5f); }, false, 0.48f, 0.76f,
         {"decreased 36", "decreased 37"}},
        // Erased by a hook in the middle of the pass: the next need is gone, not read.
        {"erased in the pass", nullptr, true, -1.0f, 0.76f, {"decreased 36"}},
    };
    for (const auto& c : cases)
    {
        // The cases reuse the same object id and controller name, so the system and the objects
        // are emptied before each one.
        AISYSTEM()->Release();
        AISYSTEM()->MarkStarted(false);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        NeedController* controller = Register("need");
        controller->prepare = false;
        GameObjectPtr person = Person(1, {{kDrink, 0.9f, 0.0f, 1.0f}, {kEat, 0.8f, 0.0f, 1.0f}});
        // Only the variable goes; drink stays in the need list, and the first update has to pass
        // over it.
        if (std::string(c.name) == "added")
            EraseFloat(*person, drink);
        controller->UpdateObject(person);
        if (c.between)
            c.between(*person);
        // Installed after the first update, so the erasure happens in the second pass: eat comes
        // first there, and its hook takes drink away before its turn.
        if (c.eraseDrinkDuringEat)
            controller->onDecreased = [&](GameObject& o, NeedCode need) {
                if (need == kEat)
                    EraseFloat(o, drink);
            };
        // Drops the calls of the first update, as the expected list holds those of the second
        // alone.
        controller->calls.clear();
        controller->UpdateObject(person);
        EXPECT_EQ(controller->calls, c.secondCalls) << c.name;
        EXPECT_NEAR(Sat(person, kEat), c.eatAfter, 1e-6f) << c.name;
        if (c.drinkAfter >= 0.0f)
            EXPECT_NEAR(Sat(person, kDrink), c.drinkAfter, 1e-6f) << c.name;
        else
            EXPECT_FALSE(person->HasVariable<float>(drink.c_str())) << c.name;
    }
}
} // namespace
