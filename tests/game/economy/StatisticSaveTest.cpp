// The statistics' block of the location file: written and read back to the same bytes, older
// versions, missing parts and a seeded damage sweep.
#include <gtest/gtest.h>

#include "support/DamageSweep.h"
#include "tests/game/economy/StatisticFixture.h"

namespace
{
using namespace statistictest;
using StatisticSave = StatisticFixture;

// The version that Load passes when a test names none. The tests for older files pass 26, 38 or 39
// instead.
constexpr int32 kVersion = 70;

// Gives the statistic a known state with two month records, replacing the maps and records it had.
// The fractions are exact in binary, so the tests can compare them with EXPECT_EQ after a trip
// through text. The settings are left alone.
void Fill(Statistic& s)
{
    s.m_BirthCounts = {{u"lion", 2}, {u"zebra", 1}};
    s.m_fAnimalSatisfaction = 0.25f;
    s.m_fVisitorSatisfaction = 0.5f;
    s.m_fPlantSatisfaction = 0.8125f;
    s.m_dParkValue = 47.5;
    s.m_iParkLevel = 3;
    s.m_usMaxParkLevel = 4;
    s.m_dParkSellValue = 123456.75;
    s.m_uNumAnimals = 2;
    s.m_uNumVisitors = 10;
    s.m_uNumStaff = 1;
    s.m_uNumPlants = 7;
    s.m_uMaxVisitors = 250;
    MonthData closed;
    closed.visitors = 9;
    closed.parkvalue = 40.25;
    closed.parklevel = 2;
    // This lies below the 32-bit range, so a money account narrowed to int32 on the way would show
    // up in the comparison.
    closed.moneyaccount = -5000000000LL;
    closed.incomeaccounts = {{"building", 40}, {"staff", 0}};
    closed.outgoaccounts = {{"building", 2}, {"staff", 100}};
    closed.totalincome = 40;
    closed.totaloutgo = 102;
    closed.monthcounter = 1;
    closed.year = 2011;
    closed.month = 1;
    // The running record sets no more than its date, so the block also holds a record whose
    // account maps are empty.
    MonthData running;
    running.year = 2011;
    running.month = 2;
    s.m_MonthData = {closed, running};
}

// Moves the statistics' block between the shared statistic and a string, so that a test can save
// it, change the text and load it again. Both directions work on STATISTIC(), so a load overwrites
// the state that the test has filled in.
class StatisticBlock : public StatisticSave
{
protected:
    std::string Save() const
    {
        return Saved([](XMLFile& file) { return STATISTIC()->Save(file); });
    }
    // False means either that the text could not be opened as a file or that the statistic refused
    // it; callers cannot tell the two apart.
    bool Load(const std::string& bytes, int32 version = kVersion) const
    {
        XMLFile file;
        if (!OpenText(file, bytes))
            return false;
        const bool loaded = STATISTIC()->Load(file, version);
        file.Close();
        return loaded;
    }
    // Cuts the first element whose name starts with the tag, from its "<" to the ">" of its end
    // tag. Later elements of that name stay, and a tag that is not found leaves the text as it
    // was. As this matches a prefix, a caller can add the dot before the type suffix to pin the
    // whole name.
    static std::string Without(std::string text, const std::string& tag)
    {
        const std::size_t at = text.find("<" + tag);
        const std::size_t end = text.find("</" + tag, at);
        if (at != std::string::npos && end != std::string::npos)
            text.erase(at, text.find('>', end) + 1 - at);
        return text;
    }
};

TEST_F(StatisticBlock, AFullBlockLoadsAndSavesToTheSameBytes)
{
    Statistic* statistic = STATISTIC();
    Fill(*statistic);
    const std::string first = Save();
    ASSERT_FALSE(first.empty());
    statistic->Reset();
    // Reset does not touch the maximum level, so without this line the 4 from Fill would still be
    // there and the check after the load would prove nothing.
    statistic->m_usMaxParkLevel = 5;
    ASSERT_TRUE(Load(first));
    EXPECT_EQ(statistic->m_fPlantSatisfaction, 0.8125f);
    EXPECT_EQ(statistic->m_BirthCounts.at(u"lion"), 2u);
    EXPECT_EQ(statistic->m_usMaxParkLevel, 4);
    EXPECT_EQ(statistic->m_uMaxVisitors, 250u);
    ASSERT_EQ(statistic->GetMonthDataCount(), 2u);
    EXPECT_EQ(statistic->GetMonthData(0).moneyaccount, -5000000000LL);
    EXPECT_EQ(statistic->GetMonthData(0).outgoaccounts.at("staff"), 100);
    EXPECT_EQ(Save(), first);
}

// The loads run one after another on the same statistic, so each expectation also depends on what
// the load before it left behind.
TEST_F(StatisticBlock, OlderVersionsAndMissingPartsReadWhatTheyHave)
{
    Statistic* statistic = STATISTIC();
    Fill(*statistic);
    const std::string full = Save();

    // Version 26 has no statistics: the records go, the rest stays.
    statistic->m_iParkLevel = 4;
    // The block holds level 3 and the statistic was just set to 4, so the 4 still found afterwards
    // shows that the level was not read.
    EXPECT_TRUE(Load(full, 26));
    EXPECT_EQ(statistic->GetMonthDataCount(), 0u);
    EXPECT_EQ(statistic->m_iParkLevel, 4);
    EXPECT_EQ(statistic->m_BirthCounts.size(), 2u);

    // Version 38 has no birth counts.
    EXPECT_TRUE(Load(Without(full, "birthcounter"), 38));
    EXPECT_TRUE(statistic->m_BirthCounts.empty());
    EXPECT_EQ(statistic->m_iParkLevel, 3);
    EXPECT_EQ(statistic->GetMonthDataCount(), 2u);
    // From version 39 on the birth counts are required. The same text that loads as 38 fails here,
    // and the failed load leaves no month records behind.
    EXPECT_FALSE(Load(Without(full, "birthcounter"), 39));
    EXPECT_EQ(statistic->GetMonthDataCount(), 0u);

    // The missing maximum reads as 5, not as the 4 that Fill had set.
    EXPECT_TRUE(Load(Without(full, "maxparklevel")));
    EXPECT_EQ(statistic->m_usMaxParkLevel, 5);

    // A record without its account maps keeps them empty; one without a value fails the load.
    EXPECT_TRUE(Load(Without(full, "incomeaccounts")));
    EXPECT_TRUE(statistic->GetMonthData(0).incomeaccounts.empty());
    EXPECT_EQ(statistic->GetMonthData(0).outgoaccounts.size(), 2u);
    EXPECT_TRUE(Load(Without(full, "parksellvalue")));
    // The dot ends the name at "visitors", so no longer name that merely starts with it can be cut
    // instead.
    EXPECT_FALSE(Load(Without(full, "visitors.")));
    EXPECT_FALSE(Load(Without(full, "maxvisitors")));
    EXPECT_FALSE(Load("<other></other>"));
}

// A count in the text is changed from 2 to a thousand million while the block still holds its two
// entries. Reading has to end with the data and not follow the count.
TEST_F(StatisticBlock, HugeCountsReadNoFurtherThanTheBlock)
{
    Statistic* statistic = STATISTIC();
    Fill(*statistic);
    std::string text = Save();
    for (const char* tag : {"<monthdatasize.ul>2<", "<size.ul>2<"})
    {
        std::string damaged = text;
        const std::string with = std::string(tag).replace(std::string(tag).find('2'), 1, "1000000000");
        // If the tag were not in the text, find would return npos and replace would throw, so a
        // changed format cannot pass unnoticed.
        damaged.replace(damaged.find(tag), std::string(tag).size(), with);
        // The result is ignored on purpose: the load may fail or stop early, and the bound on the
        // number of records has to hold either way.
        Load(damaged);
        EXPECT_LE(statistic->GetMonthDataCount(), 40u) << tag;
    }
}

// Each damaged copy may be refused. If it loads, saving it must give a block that loads again and
// saves to the same bytes.
TEST_F(StatisticBlock, ADamagedBlockNeverCrashesAndWhatLoadsSavesStably)
{
    Statistic* statistic = STATISTIC();
    Fill(*statistic);
    const std::string saved = Save();
    const std::vector<uint8_t> bytes(saved.begin(), saved.end());
    testsupport::DamagePlanOptions options;
    // The seed is fixed, so a failing case can be repeated.
    options.seed = 103;
    options.text = true;
    options.budget = testsupport::SweepBudget(300);
    testsupport::RunDamageSweep(bytes, options,
                                [&](const testsupport::DamageCase& damage, const std::vector<uint8_t>& copy)
                                {
                                    // Starting from the full state again keeps one damaged copy's
                                    // values from leaking into the next case.
                                    Fill(*statistic);
                                    if (!Load(std::string(copy.begin(), copy.end())))
                                        return;
                                    const std::string again = Save();
                                    ASSERT_TRUE(Load(again)) << damage.Describe();
                                    // The comparison is with the second save, not the original:
                                    // damage may have changed a value that is still valid.
                                    EXPECT_EQ(Save(), again) << damage.Describe();
                                });
}
} // namespace
