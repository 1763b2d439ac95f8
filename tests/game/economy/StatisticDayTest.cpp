// The statistics' daily step: what counts, the averages, the park value and the level campaign.
#include <gtest/gtest.h>

#include "game/economy/MarketingSystem.h"
#include "tests/game/economy/StatisticFixture.h"

namespace
{
using namespace statistictest;
using StatisticDay = StatisticFixture;

// Keeps the order in which GetCampaigns lists them, so the vector comparisons in the tests check
// the order of campaigns as well as their presence.
STDvector<WString> CampaignNames()
{
    STDvector<WString> names;
    for (const GameObjectPtr& campaign : MARKETING()->GetCampaigns())
        names.push_back(campaign->GetName());
    return names;
}

// The two lists pair up by position: entry i of satisfactions is weighted by entry i of levels.
// The check inside is EXPECT_TRUE because gtest's ASSERT macros return without a value and so
// cannot be used in a function that returns the book.
GameObjectPtr AddGuestbook(const STDvector<float>& satisfactions, const STDvector<uint32>& levels)
{
    GameObjectPtr book(new GameObject(u"guestbook", u"special", false));
    Set(*book, "blogsatisfactionlist", satisfactions);
    Set(*book, "bloglevellist", levels);
    book->SetId(GameObjectManager::GetInstance()->NextId());
    EXPECT_TRUE(GameObjectManager::GetInstance()->AddObject(book));
    return book;
}

TEST_F(StatisticDay, TheDayCountsTheActiveSceneAndWeighsTheVisitorsBySum)
{
    for (int i = 0; i < 10; ++i)
        Add("visitor", u"visitor", [](GameObject& o) { Set(o, "satisfaction", 0.5f); });
    Add("visitor", u"away", [](GameObject& o) { Set(o, "active", false); });
    // Builds a setup step for Add. The satisfaction is captured by value because the inner lambda
    // outlives this call's parameter.
    const auto animal = [](float satisfaction) {
        return [satisfaction](GameObject& o)
        {
            Set(o, "satisfaction", satisfaction);
            Set(o, "attractiveness", 1.0f);
        };
    };
    Add("animal", u"lion", animal(1.0f));
    Add("animal", u"stayer", [&](GameObject& o) {
        animal(0.5f)(o);
        // The state matches that of the leaving animal below; only the target differs, so the
        // target decides whether an animal in this state is counted.
        Set<int32>(o, "aistate", 1);
        Set<int32>(o, "aistatetarget", 5);
    });
    Add("animal", u"bird", [&](GameObject& o) {
        animal(1.0f)(o);
        Set(o, "environmentanimal", true);
    });
    Add("animal", u"leaving", [&](GameObject& o) {
        animal(1.0f)(o);
        Set<int32>(o, "aistate", 1);
        Set<int32>(o, "aistatetarget", 18);
    });
    Add("staff", u"clerk", [](GameObject& o) { Set<int32>(o, "salary", 100); });
    Add("staff", u"volunteer");
    // Unlike an animal's, the plant's attractiveness is not scaled by its mood: the palm adds its
    // full 2 to the park value, not 2 x 0.8.
    Add("plant", u"palm", [](GameObject& o) {
        Set(o, "satisfaction", 0.8f);
        Set(o, "attractiveness", 2.0f);
    });
    Add("decoration", u"fountain", [](GameObject& o) { Set(o, "attractiveness", 0.5f); });
    // The third satisfaction has no level to pair with and must add nothing to the guest book's 4.
    AddGuestbook({0.5f, 1.0f, 0.25f}, {2, 3});
    m_host.pregnant = {u"lion"};

    Statistic* statistic = STATISTIC();
    statistic->OnDayChange();
    EXPECT_EQ(statistic->m_uNumVisitors, 10u);
    EXPECT_EQ(statistic->m_uNumAnimals, 2u) << "neither the environment's animal nor the leaving one";
    EXPECT_EQ(statistic->m_uNumStaff, 1u) << "staff without pay do not count";
    EXPECT_EQ(statistic->m_uNumPlants, 1u);
    EXPECT_FLOAT_EQ(statistic->m_fVisitorSatisfaction, 0.5f);
    // (1 + 0.5) / 2 over the two counted animals; including the bird or the leaving one would
    // raise it.
    EXPECT_FLOAT_EQ(statistic->m_fAnimalSatisfaction, 0.75f);
    EXPECT_FLOAT_EQ(statistic->m_fPlantSatisfaction, 0.8f);
    EXPECT_EQ(statistic->m_fStaffSatisfaction, 0.0f);
    // Guest book 0.5 x 2 + 1 x 3 = 4; visitors 2 x 5 = 10; attractiveness 1 + 0.5 (the
    // stayer's half mood) + 2 + 0.5 = 4.
    EXPECT_DOUBLE_EQ(statistic->m_dParkValue, 18.0);
    // The inner key is the object's name, so the ten visitors sharing one name add up in a single
    // entry, while the inactive one is left out.
    EXPECT_EQ(statistic->m_DailyCounts[u"test"][u"visitor"], 10u);
    // Uses count because operator[] would insert the missing entry and hide the difference between
    // absent and zero.
    EXPECT_EQ(statistic->m_DailyCounts[u"test"].count(u"bird"), 0u);
    EXPECT_EQ(statistic->m_PregnantCounts[u"lion"], 1u);
    EXPECT_EQ(CampaignNames(), STDvector<WString>{u"default_level1"});
    // Fatal on failure, since record 0 is read right after.
    ASSERT_EQ(statistic->GetMonthDataCount(), 1u) << "the day refreshes the running record";
    const MonthData& running = statistic->GetMonthData(0);
    EXPECT_EQ(running.visitors, 10u);
    EXPECT_EQ(running.staffs, 1u);
    EXPECT_DOUBLE_EQ(running.parkvalue, 18.0);
    EXPECT_EQ(running.year, 2011);
    EXPECT_EQ(running.month, 1);

    // The next day starts its counts from zero, entries kept.
    m_host.pregnant.clear();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    statistic->OnDayChange();
    EXPECT_EQ(statistic->m_uNumVisitors, 0u);
    EXPECT_EQ(statistic->m_fVisitorSatisfaction, 0.0f) << "no visitors: no division";
    EXPECT_EQ(statistic->m_DailyCounts[u"test"][u"visitor"], 0u);
    EXPECT_EQ(statistic->m_PregnantCounts[u"lion"], 0u);
    EXPECT_EQ(statistic->m_dParkValue, 0.0);
    // A second day in the same month updates the existing record instead of appending another.
    EXPECT_EQ(statistic->GetMonthDataCount(), 1u);
}

// With one visitor and a visitor weighting of 2, satisfaction 5 gives a base value of 10. Level n
// takes factor n - 1 of the list: level 1 gives 10 x 0.5 = 5, level 2 gives 10 x 2 = 20. Levels 3
// and 0 have no factor and leave the 10 as it is. Satisfaction -3 at level 2 would give -12 and is
// held at 0.
TEST_F(StatisticDay, TheLevelsFactorScalesTheParkValueWhichNeverFallsBelowZero)
{
    const GameObjectPtr visitor = Add("visitor", u"visitor", [](GameObject& o) { Set(o, "satisfaction", 5.0f); });
    Statistic* statistic = STATISTIC();
    // Set after the fixture's Init, so it replaces whatever list was loaded there.
    statistic->m_Settings.parkValueWeightingList = {0.5f, 2.0f};
    const struct
    {
        int32 level;
        float satisfaction;
        double value;
    } cases[] = {{1, 5.0f, 5.0}, {2, 5.0f, 20.0}, {3, 5.0f, 10.0}, {0, 5.0f, 10.0}, {2, -3.0f, 0.0}};
    for (const auto& c : cases)
    {
        statistic->m_iParkLevel = c.level;
        visitor->GetVariable<float>(SATISFACTION) = c.satisfaction;
        statistic->OnDayChange();
        EXPECT_DOUBLE_EQ(statistic->m_dParkValue, c.value) << "level " << c.level;
    }
}

// When the level's own campaign is missing, the other level campaigns are removed and it is
// appended, while spring stays. When it already runs, nothing is touched, not even a second level
// campaign. Level 7 is capped to the fifth campaign, and levels of zero or below change nothing.
TEST_F(StatisticDay, TheLevelCampaignRunsAloneAmongTheFive)
{
    const struct
    {
        int32 level;
        STDvector<WString> before;
        STDvector<WString> after;
    } cases[] = {
        {2, {u"default_level1", u"spring", u"default_level4"}, {u"spring", u"default_level2"}},
        {2, {u"default_level2", u"default_level1"}, {u"default_level2", u"default_level1"}},
        {7, {u"default_level4"}, {u"default_level5"}},
        {0, {u"default_level3"}, {u"default_level3"}},
        {-4, {}, {}},
    };
    Statistic* statistic = STATISTIC();
    for (const auto& c : cases)
    {
        // Campaigns outlast a round, so each case has to start from an empty list.
        MARKETING()->ClearCampaigns();
        for (const WString& name : c.before)
            MARKETING()->AddCampaign(name);
        statistic->m_iParkLevel = c.level;
        statistic->OnDayChange();
        EXPECT_EQ(CampaignNames(), c.after) << "level " << c.level;
    }
}

TEST_F(StatisticDay, OpenActiveFacilitiesWithUpkeepAccrueItDaily)
{
    // Without upkeep the maintenance variable is not set at all, rather than set to 0. These
    // settings run after Add has made the object active, so the active flag here wins.
    const auto facility = [](bool open, bool active, bool upkeep) {
        return [=](GameObject& o)
        {
            if (upkeep)
                Set<int32>(o, "maintenance", 3);
            Set<int32>(o, "maintenancemonth", 10);
            Set(o, "open", open);
            Set(o, "active", active);
        };
    };
    // The shop meets all three conditions; each of the other facilities fails exactly one, so a
    // wrongly accrued sum points to the condition that was ignored.
    const GameObjectPtr shop = Add("service", u"shop", facility(true, true, true));
    const GameObjectPtr closed = Add("service", u"closed", facility(false, true, true));
    const GameObjectPtr idle = Add("service", u"idle", facility(true, false, true));
    const GameObjectPtr free = Add("service", u"free", facility(true, true, false));
    STATISTIC()->OnDayChange();
    STATISTIC()->OnDayChange();
    // Two days of upkeep 3 on top of the initial 10: the daily step adds to the month's sum and
    // does not overwrite it.
    EXPECT_EQ(shop->GetVariable<int32>(MAINTENANCEMONTH), 16);
    for (const GameObjectPtr& other : {closed, idle, free})
        EXPECT_EQ(other->GetVariable<int32>(MAINTENANCEMONTH), 10) << ToNarrow(other->GetName());
}
} // namespace
