// The visitors' controller: the share of the visit spent, the satisfaction and its history,
// what counts as a threat, the weather item and one update.
#include <gtest/gtest.h>

#include <string>

#include "base/ai/AnimCodes.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/objects/Inventory.h"
#include "game/people/VisitorAIController.h"
#include "platform/pathengine/cPosition.h"
#include "tests/game/airline/AirlineTestObjects.h"

namespace
{
// The single entry in the needlist of a test visitor; its rating is the satrest variable, which
// the satisfaction cases vary.
constexpr int32 kVisitorRest = 10; // a rated need

// Visitors and beasts here are plain objects given their variables by hand, so a test changes one
// condition by adding, setting or erasing one variable. The object manager, calendar, date and
// weather are shared between tests, which is why SetUp puts them into a known state.
class VisitorAIControllerTest : public testing::Test
{
protected:
    void SetUp() override
    {
        AnimCodes::InitializeTables();
        NeedCodes::InitializeTables();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // At 10 ticks a minute an hour of visit is 60 * 10 = 600 ticks, which the progress test
        // counts on.
        CALENDARLOGIC()->SetTicksPerMinute(10);
        GLOBALDATE()->SetTicksPerDay(100);
        AIWEATHERSYSTEM()->m_fCurrentWeather = 0.0f;
    }
    void TearDown() override
    {
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        AIWEATHERSYSTEM()->Destroy();
        // The calendar outlives the test, so the rate is put back to 1 for whatever runs next.
        CALENDARLOGIC()->SetTicksPerMinute(1);
        NeedCodes::Release();
        AnimCodes::Release();
    }

    // A content visitor at (100, 100) who flees within 50: needs and surroundings at one half.
    static GameObjectPtr AddVisitor()
    {
        return Placed(100, AddAirlineTestObject(
            [](GameObject& o)
            {
                // No expected result below equals 0.3, so a satisfaction left unwritten cannot
                // pass for a computed one.
                o.AddVariable<float>("satisfaction", 0.3f);
                o.AddVariable<STDvector<float>>("listsatisfaction", {});
                o.AddVariable<STDvector<NeedCode>>("needlist", {NeedCode(kVisitorRest)});
                o.AddVariable<float>("satrest", 0.5f);
                for (const char* key : {"animalworld", "satdecoration", "satplants", "satcleanness"})
                    o.AddVariable<float>(key, 0.5f);
                o.AddVariable<float>("escapedistance", 50.0f);
                o.AddVariable<float>("strength", 2.0f);
                // Two parallel lists: the weight at an index belongs to the object id at the same
                // index. Sees appends to both to keep them in step.
                o.AddVariable<STDvector<uint32>>("listescape", {});
                o.AddVariable<STDvector<float>>("listescapevalue", {});
                o.AddVariable<int64>("visittime", 0);
            },
            u"visitor"));
    }
    // A hatched, living meat eater of the strength, at (x, 100).
    static GameObjectPtr AddBeast(int32 x, float strength)
    {
        // It carries no aistatetarget, lifecount or durationhatch, and so counts as living and
        // hatched; needflesh is what marks it as a meat eater.
        return Placed(x, AddAirlineTestObject(
            [&](GameObject& o)
            {
                o.AddVariable<bool>("animal", true);
                o.AddVariable<float>("strength", strength);
                o.AddVariable<float>("needflesh", 1.0f);
            },
            u"lion"));
    }
    static GameObjectPtr Placed(int32 x, const GameObjectPtr& object)
    {
        // With y fixed at 100 for everything, the distance between two objects is simply the
        // difference of their x: a beast at 130 is 30 from the visitor.
        object->GetVariable<cPosition>(POSITION) = cPosition(x, 100, 0);
        return object;
    }
    static void Sees(const GameObjectPtr& visitor, const GameObjectPtr& other, float weight)
    {
        visitor->GetVariable<STDvector<uint32>>(LISTESCAPE).push_back(other->GetId());
        visitor->GetVariable<STDvector<float>>(LISTESCAPEVALUE).push_back(weight);
    }

    StandardObjectsScope m_standard;
    VisitorAIController m_controller;
};

TEST_F(VisitorAIControllerTest, TheVisitEndsAfterItsHoursAndNeverWithoutThem)
{
    const GameObjectPtr visitor = AddVisitor();
    visitor->GetVariable<int64>(VISITTIME) = 300;
    EXPECT_EQ(VisitorAIController::GetVisitProgress(visitor), 0.0f) << "no DURATIONVISIT";
    // One hour is 600 ticks, so the 300 already spent give 300 / 600 = 0.5.
    visitor->AddVariable<int32>("durationvisit", 1); // 600 ticks
    EXPECT_FLOAT_EQ(VisitorAIController::GetVisitProgress(visitor), 0.5f);
    // Too large for 32 bits, so the time has to be handled as int64 throughout; the progress stops
    // at 1 however long the visit has run.
    visitor->GetVariable<int64>(VISITTIME) = 6000000000LL;
    EXPECT_EQ(VisitorAIController::GetVisitProgress(visitor), 1.0f);
    // A negative duration gives 0 like a missing one, even with the huge visit time still set.
    visitor->GetVariable<int32>(DURATIONVISIT) = -2;
    EXPECT_EQ(VisitorAIController::GetVisitProgress(visitor), 0.0f);
    EXPECT_EQ(VisitorAIController::GetVisitProgress(GameObjectPtr()), 0.0f);
}

// Every case starts from a visitor with all ratings at 0.5, which already gives the full 1.0. A
// need below one half costs half its shortfall: at 0.2 that is (0.5 - 0.2) / 2 = 0.15, leaving
// 0.85. One of the surroundings at 0 costs 0.25, and a threat costs 0.5. A rioter loses nothing
// for surroundings or threats but still pays for needs, while a disease brings the result to 0
// even with the need at 1.0.
TEST_F(VisitorAIControllerTest, SatisfactionCountsNeedsSurroundingsThreatsAndDisease)
{
    const struct
    {
        const char* what;
        const char* key;
        float value;
        bool rioter;
        bool threat;
        bool disease;
        float expected;
    } cases[] = {
        {"all at one half", "satrest", 0.5f, false, false, false, 1.0f},
        {"a need at 0", "satrest", 0.0f, false, false, false, 0.75f},
        {"a need at 0.2", "satrest", 0.2f, false, false, false, 0.85f},
        {"dirty surroundings", "satcleanness", 0.0f, false, false, false, 0.75f},
        {"a threat", "satrest", 0.5f, false, true, false, 0.5f},
        {"a rioter minds no surroundings", "animalworld", 0.0f, true, true, false, 1.0f},
        {"a rioter minds its needs", "satrest", 0.0f, true, false, false, 0.75f},
        {"a disease", "satrest", 1.0f, false, false, true, 0.0f},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor();
        // Overwrites one of the ratings AddVisitor set; the others stay at 0.5.
        visitor->GetVariable<float>(HashKey(c.key)) = c.value;
        if (c.rioter)
            visitor->AddVariable<bool>("rioter", true);
        // 20 units away, within the escape distance of 50, and stronger than the visitor's 2.
        if (c.threat)
            Sees(visitor, AddBeast(120, 5.0f), 1.0f);
        if (c.disease)
            visitor->AddVariable<String>("disease", "flu");
        m_controller.UpdateSatisfaction(visitor);
        EXPECT_FLOAT_EQ(visitor->GetVariable<float>(SATISFACTION), c.expected) << c.what;
        // Each case has a new visitor with an empty history, so one update must leave exactly one
        // entry.
        EXPECT_EQ(visitor->GetVariable<STDvector<float>>(LISTSATISFACTION).size(), 1u) << c.what;
    }
}

// The visitor stands at x 100 with strength 2 and flees within 50. The reach is inclusive, so x
// 150 threatens and 151 does not, while strength has to be strictly greater. From "weight 0" down,
// the beast is 10 away with strength 9 and would threaten but for the one thing that row changes.
TEST_F(VisitorAIControllerTest, OnlyAStrongerLivingHatchedMeatEaterInReachThreatens)
{
    const struct
    {
        const char* what;
        int32 x;
        float strength;
        float weight;
        const char* change;
        bool threatens;
    } cases[] = {
        {"stronger, near", 130, 3.0f, 1.0f, "", true},
        {"exactly at the escape distance", 150, 3.0f, 1.0f, "", true},
        {"just beyond it", 151, 3.0f, 1.0f, "", false},
        {"equal strength", 110, 2.0f, 1.0f, "", false},
        {"weight 0", 110, 9.0f, 0.0f, "", false},
        {"dead", 110, 9.0f, 1.0f, "dead", false},
        {"an egg", 110, 9.0f, 1.0f, "egg", false},
        {"no meat eater", 110, 9.0f, 1.0f, "herbivore", false},
        {"gone", 110, 9.0f, 1.0f, "gone", false},
        {"the visitor indoors", 110, 9.0f, 1.0f, "indoor", false},
        {"the visitor never flees", 110, 9.0f, 1.0f, "fearless", false},
    };
    for (const auto& c : cases)
    {
        const GameObjectPtr visitor = AddVisitor();
        const GameObjectPtr beast = AddBeast(c.x, c.strength);
        Sees(visitor, beast, c.weight);
        const std::string change = c.change;
        if (change == "dead")
            beast->AddVariable<int32>("aistatetarget", 18);
        if (change == "egg")
        {
            // Both variables are needed to describe an unhatched beast; one without them passes as
            // hatched.
            beast->AddVariable<int64>("lifecount", 100);
            beast->AddVariable<int32>("durationhatch", 1);
        }
        // Erased rather than set to 0, since here it is the missing variable that is tested.
        if (change == "herbivore")
            beast->GetTable<VAR_FLOAT>().erase(HashKey("needflesh"));
        // Its id stays in the visitor's LISTESCAPE, so the controller meets an id the manager no
        // longer knows and has to pass over it.
        if (change == "gone")
            GameObjectManager::GetInstance()->RemoveObject(beast->GetId());
        if (change == "indoor")
            visitor->AddVariable<bool>("indoor", true);
        // Without an escape distance no beast threatens, however near or strong.
        if (change == "fearless")
            visitor->GetTable<VAR_FLOAT>().erase(ESCAPEDISTANCE);
        EXPECT_EQ(m_controller.IsThreatened(visitor), c.threatens) << c.what;
    }
}

TEST_F(VisitorAIControllerTest, TheHistoryKeepsTheNewestValuesAndAnUpdateCountsTheInterval)
{
    const GameObjectPtr visitor = AddVisitor();
    // A reference to the visitor's own list, so the later checks see what each update does to it.
    auto& history = visitor->GetVariable<STDvector<float>>(LISTSATISFACTION);
    // Filled to the limit, so the next value has to push out the oldest. The need at 0 makes that
    // value 1 - 0.25 = 0.75, told apart from the old 0.25 entries: it must appear at the back
    // while the front still holds an old one.
    history.assign(VisitorAIController::kSatisfactionHistory, 0.25f);
    visitor->GetVariable<float>(HashKey("satrest")) = 0.0f;
    m_controller.UpdateSatisfaction(visitor);
    ASSERT_EQ(history.size(), VisitorAIController::kSatisfactionHistory);
    EXPECT_FLOAT_EQ(history.back(), 0.75f);
    EXPECT_FLOAT_EQ(history.front(), 0.25f);

    // Each OnUpdate adds the interval to the visit time, not 1: two updates at 3 give 6. The
    // direct UpdateSatisfaction call above added none.
    m_controller.m_iInterval = 3;
    m_controller.OnUpdate(visitor);
    m_controller.OnUpdate(visitor);
    EXPECT_EQ(visitor->GetVariable<int64>(VISITTIME), 6);
    EXPECT_EQ(history.size(), VisitorAIController::kSatisfactionHistory);
}

TEST_F(VisitorAIControllerTest, BadWeatherPutsOnTheRoofingItemElseTheDecoration)
{
    const GameObjectPtr visitor = AddVisitor();
    visitor->AddVariable<bool>("inventory", true);
    visitor->AddVariable<STDvector<uint32>>("inventorylist", {});
    visitor->AddVariable<STDvector<uint32>>("childidlist", {});
    // Makes an item carrying the given flag and puts it in the visitor's inventory. It returns a
    // value, so it checks with EXPECT, as ASSERT works only in functions returning void.
    const auto item = [&](const char* flag)
    {
        const GameObjectPtr made = AddAirlineTestObject(
            [&](GameObject& o)
            {
                o.AddVariable<bool>(flag, false); // its presence counts
                o.AddVariable<String>("parentnodename", "hand");
            });
        EXPECT_TRUE(Inventory::AddItemToInventory(visitor->GetId(), made->GetId(), false));
        return made;
    };
    const GameObjectPtr hat = item("decoration");
    const GameObjectPtr umbrella = item("roofing");
    const uint32 id = visitor->GetId();
    // The weather is still the 0 from SetUp, so the decoration is worn although a roofing item is
    // also at hand.
    VisitorAIController::UpdateWeatherItem(visitor);
    EXPECT_TRUE(Inventory::IsItemEquipped(id, hat->GetId(), id));
    EXPECT_FALSE(Inventory::IsItemEquipped(id, umbrella->GetId(), id));
    // Only the weather changes between the two calls, so the umbrella being equipped now is due to
    // it alone.
    AIWEATHERSYSTEM()->m_fCurrentWeather = 0.9f;
    VisitorAIController::UpdateWeatherItem(visitor);
    EXPECT_TRUE(Inventory::IsItemEquipped(id, umbrella->GetId(), id));
}
} // namespace
