// The date, deposit, park, account and facility objectives, on a calendar, an economy and
// statistics the tests set.
#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/Statistic.h"
#include "game/objectives/DateReached.h"
#include "game/objectives/DepositReached.h"
#include "game/objectives/FacilityIncome.h"
#include "game/objectives/FacilityProfit.h"
#include "game/objectives/IncomeReached.h"
#include "game/objectives/OutgoReached.h"
#include "game/objectives/ParkEvaluationReached.h"
#include "game/objectives/ParkLevelReached.h"
#include "game/objectives/ParkValueReached.h"
#include "game/objectives/ProfitReached.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
// A day event with the check flag set, the kind the clock sends. With the flag clear, a day
// listener would not be asked to check, and the tests below would poll an old result.
struct CtoDayEvent : DayChange
{
    CtoDayEvent() { m_bCheck = true; }
};

// Fixture that drives each objective through the same cycle: put the calendar, economy or
// statistics in a known state, load the objective from tags, send it the event it listens for,
// then compare the fulfilled state and the progress text. The statistics and the deposit are
// reached through global accessors and outlive a single test, so both are reset before and after
// each one.
class CalendarTargetObjectives : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        ObjectivesFixture::SetUp();
        // The tests name objectives by their saved type, such as "datereached", so the classes
        // have to be registered under their codes before the first load.
        Register<DateReached>(kObjDateReached);
        Register<DepositReached>(kObjDepositReached);
        Register<ParkValueReached>(kObjParkValueReached);
        Register<ParkEvaluationReached>(kObjParkEvaluationReached);
        Register<ParkLevelReached>(kObjParkLevelReached);
        Register<IncomeReached>(kObjIncomeReached);
        Register<OutgoReached>(kObjOutgoReached);
        Register<ProfitReached>(kObjProfitReached);
        Register<FacilityIncome>(kObjFacilityIncome);
        Register<FacilityProfit>(kObjFacilityProfit);
        // Label "two" has two placeholders, so a test sees which values an objective fills in and
        // in what order. "kiosk" stands under both service and shop with different texts, so the
        // resolved name also shows which folder was used.
        testsupport::WriteFile(m_root + "/text/en.txt",
                               textfiles::Utf16File(u"folder\tlabel\ttextual\taudio\n"
                                                    u"quest\tone\tReach <value>\t\n"
                                                    u"quest\ttwo\t<value> and <value>\t\n"
                                                    u"statistic\tsum\tall accounts\t\n"
                                                    u"statistic\tentrance\tentrance\t\n"
                                                    u"service\tkiosk\tKiosk\t\n"
                                                    u"shop\tkiosk\tShop kiosk\t\n"));
        ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {textfiles::Sys(m_root + "/text")}, false));
        STATISTIC()->Reset();
        ECOSIM()->SetDeposit(0);
    }
    void TearDown() override
    {
        STATISTIC()->Reset();
        ECOSIM()->SetDeposit(0);
        ObjectivesFixture::TearDown();
    }

    // With the text label "two".
    template <class T> static std::unique_ptr<T> Load(const std::string& type, const std::string& inner)
    {
        // Puts the label in front of the objective's own tags, so callers pass only the keys they
        // are testing.
        return MakeAs<T>(type, "<text.st>two</text.st>\n" + inner);
    }
    // The objective's check after a day or a month event.
    static bool AfterEvent(Objective& objective)
    {
        // GetType gives the event an objective listens for, not its own saved code, so it can
        // choose the event here. Whatever does not listen for days gets the month event.
        if (objective.GetType() == kObjDayChange)
            objective.Check(CtoDayEvent());
        else
            objective.Check(MonthChange());
        // Check's own result is dropped on purpose: a day listener only has its flag set by the
        // event and does the work in this poll, while FacilityProfit has already judged itself and
        // returns the stored result.
        return objective.IsFulfilled();
    }
    static std::string Text(const Objective& objective) { return ToNarrow(objective.GetText()).c_str(); }

    // A month record of the statistics with its totals and one account each way.
    static void Month(int64 income, int64 outgo, const char* account = "entrance", int32 in = 0, int32 out = 0)
    {
        // Records are appended, so the order of calls matters: the last call makes the running
        // month and the one before it the month just closed. The account amounts are separate from
        // the totals and are not added to them.
        MonthData record;
        record.totalincome = income;
        record.totaloutgo = outgo;
        record.incomeaccounts[account] = in;
        record.outgoaccounts[account] = out;
        STATISTIC()->m_MonthData.push_back(record);
    }
    // Adds a facility carrying the four money variables the facility objectives sum up. The object
    // is returned so that a test can give it more variables, such as a marker.
    static GameObjectPtr Facility(const char16_t* folder, const char16_t* name, int32 income, int32 incomeTotal,
                                  int32 maintenance, int32 maintenanceTotal)
    {
        GameObject* made = GameObject::New(name, folder, false);
        made->AddVariable<int32>("income", income);
        made->AddVariable<int32>("incometotal", incomeTotal);
        made->AddVariable<int32>("maintenancemonth", maintenance);
        made->AddVariable<int32>("maintenancetotal", maintenanceTotal);
        return AddObject(made);
    }
};

// A day and month of any year, or one date; only "month" given means its first day. Once
// reached the date objective stays fulfilled; the text takes day and month, or month and year.
TEST_F(CalendarTargetObjectives, ADateIsReachedOnItsDayAndStays)
{
    struct Row
    {
        const char* tags;
        uint32 year, month, day;
        bool fulfilled;
    };
    // Rows 0 and 3 are used again below for their texts, so keep their places when adding rows.
    // The pairs differ in one part of the date: 2030 and 2031 both pass without a year key, while
    // 2013 fails against 2012.
    const Row rows[] = {
        {"<day.s>24</day.s>\n<month.s>12</month.s>\n", 2030, 12, 24, true},
        {"<day.s>24</day.s>\n<month.s>12</month.s>\n", 2031, 12, 24, true},
        {"<day.s>24</day.s>\n<month.s>12</month.s>\n", 2030, 12, 25, false},
        {"<day.s>1</day.s>\n<month.s>1</month.s>\n<year.s>2012</year.s>\n", 2012, 1, 1, true},
        {"<day.s>1</day.s>\n<month.s>1</month.s>\n<year.s>2012</year.s>\n", 2013, 1, 1, false},
        {"<month.s>3</month.s>\n", 2020, 3, 1, true},
        {"<month.s>3</month.s>\n", 2020, 3, 2, false},
    };
    for (const Row& row : rows)
    {
        // Each row needs a new objective, because a date once reached stays fulfilled and would
        // carry its result into the next row.
        auto date = Load<DateReached>("datereached", row.tags);
        ASSERT_TRUE(date) << row.tags;
        CALENDARLOGIC()->SetDate(row.year, row.month, row.day);
        EXPECT_EQ(AfterEvent(*date), row.fulfilled) << row.tags << row.year << "-" << row.month << "-" << row.day;
        EXPECT_TRUE(date->GetProgressText().empty());
    }

    auto christmas = Load<DateReached>("datereached", rows[0].tags);
    CALENDARLOGIC()->SetDate(2030, 12, 24);
    EXPECT_TRUE(AfterEvent(*christmas));
    CALENDARLOGIC()->SetDate(2030, 12, 25);
    EXPECT_TRUE(AfterEvent(*christmas)) << "it stays fulfilled";
    EXPECT_EQ(Text(*christmas), "24 and 12");
    EXPECT_EQ(Text(*Load<DateReached>("datereached", rows[3].tags)), "1 and 2012");
}

// The deposit, the park values and the park level against their targets: negation, the
// truncated sale value, the level seen only at a month change, and the texts shown at load.
TEST_F(CalendarTargetObjectives, DepositAndParkValuesMeetTheirTargets)
{
    // The deposit is set before the load because the progress text is already filled in at load,
    // here as "-5/0".
    ECOSIM()->SetDeposit(-5);
    // Negation turns the test into "below the value": -5 is below 0 and fulfils it, while a
    // deposit of exactly 0 does not.
    auto below = Load<DepositReached>("depositreached", "<value.ll>0</value.ll>\n<negation.b>1</negation.b>\n");
    ASSERT_TRUE(below);
    EXPECT_EQ(Progress(*below), "-5/0") << "shown before the first day";
    EXPECT_TRUE(AfterEvent(*below));
    ECOSIM()->SetDeposit(0);
    // The deposit is already 0 here, yet the old result stands: without a day event the check flag
    // is clear and the poll does not read the deposit again.
    EXPECT_TRUE(below->IsFulfilled()) << "no check between two days";
    EXPECT_FALSE(AfterEvent(*below)) << "0 is no longer below 0";
    auto reach = Load<DepositReached>("depositreached", "<value.ll>9000000000</value.ll>\n");
    // 9000000000 does not fit in 32 bits, so a narrowed deposit or target would show in the
    // progress text. Without negation, equality is enough.
    ECOSIM()->SetDeposit(9000000000);
    EXPECT_TRUE(AfterEvent(*reach));
    EXPECT_EQ(Progress(*reach), "9000000000/9000000000");

    STATISTIC()->m_dParkSellValue = 1000.95;
    // Both numbers are shown cut to 1000. Cutting only the park's side before comparing would set
    // 1000 against 1000.9 and fail, so this pair guards the comparison as well as the text.
    auto sale = Load<ParkValueReached>("parksalevaluereached", "<value.d>1000.9</value.d>\n");
    ASSERT_TRUE(sale);
    EXPECT_TRUE(AfterEvent(*sale));
    EXPECT_EQ(Progress(*sale), "1000/1000");
    // Every ordered comparison with NaN is false. The objective was fulfilled a moment ago, so
    // this also shows that its result is worked out anew at each check and can fall back, unlike a
    // date's.
    STATISTIC()->m_dParkSellValue = std::numeric_limits<double>::quiet_NaN();
    EXPECT_FALSE(AfterEvent(*sale)) << "NaN reaches nothing";

    STATISTIC()->m_dParkValue = 12.3456;
    auto value = Load<ParkEvaluationReached>("parkevaluationreached", "<value.d>12.5</value.d>\n");
    ASSERT_TRUE(value);
    EXPECT_FALSE(AfterEvent(*value));
    // Four significant digits turn 12.3456 into 12.35, but 12.5 needs only three and gets no
    // padding.
    EXPECT_EQ(Progress(*value), "12.35/12.5");

    STATISTIC()->SetParkLevel(1);
    auto level = Load<ParkLevelReached>("parklevelreached", "<value.l>2</value.l>\n");
    ASSERT_TRUE(level);
    EXPECT_EQ(Progress(*level), "1/2");
    // The level now meets the target, but the poll that follows still answers from the last check.
    // Only the month event sent by AfterEvent makes the objective read level 2.
    STATISTIC()->SetParkLevel(2);
    EXPECT_FALSE(level->IsFulfilled()) << "mid-month the level is not looked at";
    EXPECT_TRUE(AfterEvent(*level));
    EXPECT_EQ(Progress(*level), "2/2");
}

// Income and profit read the month just closed, outgo the running one; "sum" the totals,
// another account its own booking, an account a record lacks 0; a history too short for
// the check skips it and keeps the last result.
TEST_F(CalendarTargetObjectives, AccountsAreReadFromTheirMonthRecord)
{
    struct Row
    {
        const char* what;
        const char* type;
        const char* tags;
        bool fulfilled;
        const char* progress;
    };
    // Closed month: income 500, outgo 700, entrance 40 in and 10 out; running: outgo 30.
    Month(500, 700, "entrance", 40, 10);
    // Appended last, so this is the running month: outgo reads its 30, while income and profit
    // read the record before it.
    Month(0, 30, "entrance", 0, 30);
    // A value equal to the target counts as reached, as in 500/500. Profit is income less outgo of
    // the same account: 500 - 700 = -200 for "sum", 40 - 10 = 30 for "entrance". Rows 0 and 6 are
    // used again below, so their places matter.
    const Row rows[] = {
        {"income sum 0", "incomereached", "<value.ll>0</value.ll>\n<accounttype.st>sum</accounttype.st>\n", true,
         "500/0"},
        {"income sum 500", "incomereached", "<value.ll>500</value.ll>\n<accounttype.st>sum</accounttype.st>\n", true,
         "500/500"},
        {"income entrance", "incomereached", "<value.ll>41</value.ll>\n<accounttype.st>entrance</accounttype.st>\n",
         false, "40/41"},
        {"income unknown", "incomereached", "<value.ll>0</value.ll>\n<accounttype.st>lottery</accounttype.st>\n",
         true, "0/0"},
        {"profit negative", "profitreached", "<value.ll>0</value.ll>\n<accounttype.st>sum</accounttype.st>\n", false,
         "-200/0"},
        {"profit entrance", "profitreached", "<value.ll>30</value.ll>\n<accounttype.st>entrance</accounttype.st>\n",
         true, "30/30"},
        {"outgo running", "outgoreached", "<value.ll>30</value.ll>\n<accounttype.st>sum</accounttype.st>\n", true,
         "30/30"},
        {"outgo entrance", "outgoreached", "<value.ll>31</value.ll>\n<accounttype.st>entrance</accounttype.st>\n",
         false, "30/31"},
    };
    for (const Row& row : rows)
    {
        std::unique_ptr<Objective> objective = Make(row.type, row.tags);
        ASSERT_TRUE(objective) << row.what;
        // Unlike the deposit and the park level, these objectives show no progress until their
        // first check.
        EXPECT_TRUE(objective->GetProgressText().empty()) << row.what;
        EXPECT_EQ(AfterEvent(*objective), row.fulfilled) << row.what;
        EXPECT_EQ(Progress(*objective), row.progress) << row.what;
    }

    // Outgo mid-month, then a new month starting below the target: it falls back.
    auto outgo = Make("outgoreached", rows[6].tags);
    EXPECT_TRUE(AfterEvent(*outgo));
    // The new record becomes the running month, and its outgo of 5 is below the target of 30. The
    // earlier success is not kept.
    Month(0, 5);
    EXPECT_FALSE(AfterEvent(*outgo));

    // One record only: income and profit keep their result, outgo reads it.
    STATISTIC()->m_MonthData.resize(1);
    // Only the oldest record is left, so there is no closed month before a running one. Both types
    // can use the tags of row 0, as they read the same keys.
    for (const char* type : {"incomereached", "profitreached"})
    {
        auto objective = Make(type, rows[0].tags);
        // Set by hand so that a skipped check can be told from one that ran and failed. The empty
        // progress text confirms the skip for income, whose total of 500 would have reached the
        // target of 0 anyway.
        objective->m_bFullfilled = true;
        EXPECT_TRUE(AfterEvent(*objective)) << type;
        EXPECT_TRUE(objective->GetProgressText().empty()) << type;
    }
    STATISTIC()->m_MonthData.clear();
    EXPECT_FALSE(AfterEvent(*Make("outgoreached", rows[6].tags))) << "no record at all";

    // The order of the placeholders depends on the class: income gives the value first, outgo the
    // account. "sum" is shown through its statistic label, "all accounts".
    EXPECT_EQ(Text(*Load<IncomeReached>("incomereached", rows[0].tags)), "0 and all accounts");
    EXPECT_EQ(Text(*Load<OutgoReached>("outgoreached", rows[6].tags)), "all accounts and 30");
}

// Facilities: income strictly above the target, the day's or the totals; profit less a
// thirtieth of the costs, rounded toward zero, summed in 64 bits; a marker picks the objects.
TEST_F(CalendarTargetObjectives, FacilitiesAddUpTheirMoney)
{
    // With no matching facility the sum is 0, and the objective still loads and shows its
    // progress. It stays open because 0 is not above the target of 0.
    auto none = Load<FacilityIncome>("facilityincome",
                                     "<value.ll>0</value.ll>\n<objectname.st>kiosk</objectname.st>\n<total.b>0</total.b>\n");
    ASSERT_TRUE(none);
    EXPECT_FALSE(AfterEvent(*none));
    EXPECT_EQ(Progress(*none), "0/0");
    // The total of 100 must not count here, since "total" is 0 and only the current income of 0 is
    // read.
    Facility(u"service", u"kiosk", 0, 100, 0, 0);
    EXPECT_FALSE(AfterEvent(*none)) << "0 against 0 is not above it";
    Facility(u"service", u"kiosk", 5, 200, 0, 0);
    EXPECT_TRUE(AfterEvent(*none));
    EXPECT_EQ(Progress(*none), "5/0");
    // The same two kiosks now count with their totals, 100 + 200 = 300. That equals the target
    // without passing it, so the objective stays open.
    auto total = Load<FacilityIncome>("facilityincome",
                                      "<value.ll>300</value.ll>\n<objectname.st>kiosk</objectname.st>\n<total.b>1</total.b>\n");
    EXPECT_FALSE(AfterEvent(*total));
    EXPECT_EQ(Progress(*total), "300/300");
    EXPECT_EQ(Text(*total), "Kiosk and 300");

    struct Row
    {
        const char* what;
        int32 income, incomeTotal, costs, costsTotal;
        bool total;
        const char* progress;
    };
    // Costs of 59 give 59 / 30 = 1, so 10 - 1 = 9; costs of -59 give -1 and so 11, where rounding
    // down would give 12. With totals, current and total amounts both count: 10 + 1000 - (30 + 60)
    // / 30 = 1007. In the last row the costs add up to 4294967294, past 32 bits, and a thirtieth
    // of that is 143165576.
    const Row rows[] = {
        {"costs 59", 10, 0, 59, 0, false, "9/0"},
        {"costs -59", 10, 0, -59, 0, false, "11/0"},
        {"totals and month", 10, 1000, 30, 60, true, "1007/0"},
        {"32-bit costs overflow", 0, 0, std::numeric_limits<int32>::max(), std::numeric_limits<int32>::max(), true,
         "-143165576/0"},
    };
    for (const Row& row : rows)
    {
        // The objectives sum every matching facility, so one left from the row before would be
        // added to this row's result.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        Facility(u"shop", u"kiosk", row.income, row.incomeTotal, row.costs, row.costsTotal)
            ->AddVariable<WString>("objectmarker", WString(u"mine"));
        const std::string total = row.total ? "<total.b>1</total.b>\n" : "<total.b>0</total.b>\n";
        // Each row runs twice, found by name and then by marker. In the marker run the object name
        // is "other", which fits no facility, so the same progress can only come from the marker.
        for (const char* address : {"", "<objectmarker.st>mine</objectmarker.st>\n"})
        {
            auto profit = Load<FacilityProfit>("facilityprofit", "<value.ll>0</value.ll>\n<objectname.st>" +
                                                                      std::string(*address ? "other" : "kiosk") +
                                                                      "</objectname.st>\n<objectfolder.st>shop</objectfolder.st>\n" +
                                                                      address + total);
            ASSERT_TRUE(profit) << row.what;
            // Check is called directly, with no poll after it: the progress must already be there
            // when the event has been handled.
            profit->Check(MonthChange());
            EXPECT_EQ(Progress(*profit), row.progress) << row.what << " " << address;
        }
    }
    // Judged as the month event arrives, and only then.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    Facility(u"shop", u"kiosk", 10, 0, 0, 0);
    auto profit = Load<FacilityProfit>(
        "facilityprofit",
        "<value.ll>0</value.ll>\n<objectname.st>kiosk</objectname.st>\n<objectfolder.st>shop</objectfolder.st>\n"
        "<total.b>0</total.b>\n");
    // Check returns true at once, as the profit of 10 is above 0. The day and month listeners only
    // note the event and leave the answer to the next poll.
    EXPECT_TRUE(profit->Check(MonthChange())) << "the quest hears of it at once";
    // With the facility gone its 10 cannot be summed again, so the poll has to answer from the
    // result Check stored.
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    EXPECT_TRUE(profit->IsFulfilled()) << "the last result holds between months";
    // Profit puts the value before the name, income the other way round, and the folder "shop"
    // selects "Shop kiosk" over the service's "Kiosk".
    EXPECT_EQ(Text(*profit), "0 and Shop kiosk");
}

// Each row lacks one key its class requires, and the load must then give null and leave a log
// record. The type suffix is part of the key: parklevelreached reads "value.l", so a "value.d"
// counts as missing. The facilityprofit row has a name but no folder, which that class needs as
// well.
TEST_F(CalendarTargetObjectives, AMissingRequiredKeyMakesNoObjective)
{
    struct Row
    {
        const char* type;
        const char* tags;
        const char* record;
    };
    const Row rows[] = {
        {"datereached", "<day.s>1</day.s>\n", "Could not load month parameter"},
        {"depositreached", "<negation.b>1</negation.b>\n", "Could not load c_sValue parameter"},
        {"parksalevaluereached", "", "Could not load  value parameter"},
        {"parkevaluationreached", "", "Could not load value parameter"},
        {"parklevelreached", "<value.d>2</value.d>\n", "Could not load value parameter"},
        {"incomereached", "<accounttype.st>sum</accounttype.st>\n", "Could not load value parameter"},
        {"profitreached", "<value.ll>1</value.ll>\n", "Could not load accounttype parameter"},
        {"facilityincome", "<value.ll>1</value.ll>\n<total.b>1</total.b>\n", "Could not load objectname parameter"},
        {"facilityincome", "<value.ll>1</value.ll>\n<objectname.st>kiosk</objectname.st>\n",
         "Could not load total parameter"},
        {"facilityprofit", "<value.ll>1</value.ll>\n<objectname.st>kiosk</objectname.st>\n<total.b>1</total.b>\n",
         "Could not load objectname parameter"},
    };
    for (const Row& row : rows)
    {
        // A new capture for each row, made before the load. Several rows expect the same text, so
        // a shared one could let an earlier row's record pass for a later one.
        questtest::LogRecords records;
        EXPECT_EQ(Make(row.type, row.tags), nullptr) << row.type << " " << row.tags;
        EXPECT_TRUE(records.Contains(row.record)) << row.type << " " << row.tags;
    }
}
} // namespace
