// The objectives that judge an airline as a whole: rivals bankrupt, value, image, passengers
// and deposit, each check's progress text, fraction and fulfilment, and their texts.
#include <gtest/gtest.h>

#include <functional>
#include <vector>

#include "base/QuestSystem/QuestCodes.h"
#include "game/objectives/AirlineImageCheck.h"
#include "game/objectives/AirlineValueCheck.h"
#include "game/objectives/AirlinesBankrupt.h"
#include "game/objectives/BalanceDepositCheck.h"
#include "game/objectives/BalanceDepositDisplay.h"
#include "game/objectives/GlobalPassengers.h"
#include "tests/game/objectives/ObjectivesFixture.h"

using namespace objectivestest;

namespace
{
class AirlineObjectivesTest : public ObjectivesFixture
{
protected:
    void SetUp() override
    {
        // The base's set-up comes first; the types are then registered so that Give and Make can
        // build them from the names in the rows.
        ObjectivesFixture::SetUp();
        Register<AirlinesBankrupt>(kObjAirlinesBankrupt);
        Register<AirlineValueCheck>(kObjAirlineValueCheck);
        Register<AirlineImageCheck>(kObjAirlineImageCheck);
        Register<BalanceDepositCheck>(kObjBalanceDepositCheck);
        Register<BalanceDepositDisplay>(kObjBalanceDepositDisplay);
        Register<GlobalPassengers>(kObjGlobalPassengers);
    }
};

// One case of the table below. The inner tags configure the objective, world prepares the
// airlines, and the last three fields are what one check must leave behind.
struct CheckRow
{
    const char* what;
    const char* type;
    std::string inner;
    // Kept as a function because it must run after the reset at the start of its row, not while
    // the table is built. It may be empty.
    std::function<void()> world;
    const char* progress;
    float fraction;
    bool fulfilled;
};

// Player 0's tags followed by one value tag. The suffix states the value's type and must be the
// one the objective reads: "ll" for money, "l" for passengers, "f" for the image.
std::string Value(const char* suffix, const std::string& value)
{
    return Player(0) + "<value." + suffix + ">" + value + "</value." + suffix + ">\n";
}

TEST_F(AirlineObjectivesTest, EachCheckWritesItsProgressAndReportsItsTarget)
{
    // Returns a function that holds the amount by value, so the deposit changes only when the row
    // is run.
    const auto deposit = [](int64 amount) { return [amount] { BALANCE()->SetDeposit(amount, 0); }; };
    // Only rivals count: with players 0, 1 and 2 bankrupt the progress is 2 of 3, since player 0
    // is the one being judged.
    const auto bankrupt = [this](std::vector<int32> players) {
        return [this, players] {
            for (int32 player : players)
                m_economy.bankrupt[player] = true;
        };
    };
    const auto image = [this](float value) { return [this, value] { m_economy.images[0] = value; }; };
    // Negated, the deposit has to stay below the target: 500000 against 1000000 is fulfilled,
    // exactly 1000000 is not. The fraction stays 0, and the text puts the target first, without
    // grouping dots.
    const std::string negation = "<negation.b>1</negation.b>\n";
    // Written out because the deposit check is not built without this tag.
    const std::string plain = "<negation.b>0</negation.b>\n";
    // The current amount picks the unit for both numbers: 4999999 of 10000000 reads "4 / 10Mio",
    // but 999999 of 5000000 is written in full. Numbers are cut, not rounded, for the text only,
    // so 2.5 of 3 billion shows "2 / 3Mrd" while the fraction stays 2.5 / 3. The fraction does not
    // fall below 0 for a negative amount, yet it may pass 1, as a deposit of 1200000 against
    // 1000000 gives 1.2.
    const CheckRow rows[] = {
        {"all rivals bankrupt", "airlinesbankrupt", Player(0), bankrupt({1, 2, 3}), "3 / 3", 1.0f, true},
        {"two rivals bankrupt", "airlinesbankrupt", Player(0), bankrupt({1, 2}), "2 / 3", 2.0f / 3.0f, false},
        {"the own bankruptcy is no rival's", "airlinesbankrupt", Player(0), bankrupt({0, 1, 2}), "2 / 3",
         2.0f / 3.0f, false},
        {"value in billions", "airlinevaluecheck", Value("ll", "3000000000"), deposit(2500000000), "2 / 3Mrd",
         2.5f / 3.0f, false},
        {"value in millions, cut down", "airlinevaluecheck", Value("ll", "10000000"), deposit(4999999),
         "4 / 10Mio", 0.4999999f, false},
        {"value in full", "airlinevaluecheck", Value("ll", "5000000"), deposit(999999), "999.999 / 5.000.000",
         999999.0f / 5000000.0f, false},
        {"negative value", "airlinevaluecheck", Value("ll", "10"), deposit(-5), "-5 / 10", 0.0f, false},
        {"value reached", "airlinevaluecheck", Value("ll", "5000000"), deposit(5000000), "5 / 5Mio", 1.0f, true},
        {"image short", "airlineimagecheck", Value("f", "0.8"), image(0.799f), "79 / 80", 0.799f / 0.8f, false},
        {"image reached", "airlineimagecheck", Value("f", "0.8"), image(0.8f), "80 / 80", 1.0f, true},
        {"passengers of no target", "globalpassengers", Value("l", "0"), nullptr, "0 / 0", 0.0f, true},
        {"passengers of every route", "globalpassengers", Value("l", "150"),
         [] {
             // Passengers of a route that is no longer rented still count: 120 + 80 = 200 against
             // a target of 150.
             Rent(0, "bkk", "fra").totalpassengers = 120;
             RouteManager::Route_t& given = Rent(0, "fra", "jfk");
             given.totalpassengers = 80;
             given.isrented = false;
         },
         "200 / 150", 200.0f / 150.0f, true},
        {"deposit below, negated", "depositcheck", Value("ll", "1000000") + negation, deposit(500000),
         "1000000 / 500000", 0.0f, true},
        {"deposit at, negated", "depositcheck", Value("ll", "1000000") + negation, deposit(1000000),
         "1000000 / 1000000", 0.0f, false},
        {"deposit reached", "depositcheck", Value("ll", "1000000") + plain, deposit(1200000), "1 / 1Mio", 1.2f,
         true},
        {"deposit short", "depositcheck", Value("ll", "5000") + plain, deposit(-20), "-20 / 5.000", 0.0f, false},
        {"deposit display, richest", "depositdisplay", Player(0), deposit(7000), "7.000", 1.0f, false},
    };
    for (const CheckRow& row : rows)
    {
        SCOPED_TRACE(row.what);
        // All rows share one fixture, so objects, routes, the economy double, avatars and winner
        // are reset first; otherwise a bankruptcy or route from one row would count in the next.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        ROUTEMANAGER()->m_PlayerRoutes.clear();
        m_economy = ObjectivesEconomyDouble();
        m_objectives.avatars.clear();
        m_objectives.winner = -1;
        // Four airlines give player 0 three rivals. Each starts with a deposit of 10, which world
        // may then replace for player 0.
        for (int32 player = 0; player < 4; ++player)
            Airline(player, 10);
        // Calling an empty std::function would throw, and the row for no passenger target has
        // none.
        if (row.world)
            row.world();
        VelmoraObjective* objective = Give(row.type, row.inner);
        ASSERT_NE(objective, nullptr);
        Check(*objective);
        EXPECT_EQ(Progress(*objective), row.progress);
        EXPECT_FLOAT_EQ(objective->GetProgressValue(), row.fraction);
        EXPECT_EQ(objective->GetFulfilled(), row.fulfilled);
        // The winner was reset to -1, so 0 here means that this very check announced player 0.
        EXPECT_EQ(m_objectives.winner, row.fulfilled ? 0 : -1) << "the result is announced with the fulfilment";
    }
}

TEST_F(AirlineObjectivesTest, TheDepositDisplayComparesWithTheRichestAndIsNeverFulfilled)
{
    struct Row
    {
        // Indexed by player; the display judges player 0 against the highest of the four.
        int64 deposits[4];
        float fraction;
    };
    // With every deposit negative the fraction is 0, whoever is richest. Otherwise it is the own
    // deposit divided by the highest: 500 / 1000 = 0.5.
    const Row rows[] = {
        {{-5, -10, -1, -7}, 0.0f},
        {{500, 1000, 0, -7}, 0.5f},
        {{0, 1000, 0, 0}, 0.0f},
    };
    for (const Row& row : rows)
    {
        for (int32 player = 0; player < 4; ++player)
            Airline(player, row.deposits[player]);
        VelmoraObjective* objective = Give("depositdisplay", Player(0));
        ASSERT_NE(objective, nullptr);
        Check(*objective);
        EXPECT_FLOAT_EQ(objective->GetProgressValue(), row.fraction) << row.deposits[0];
        EXPECT_FALSE(objective->GetFulfilled());
    }
}

TEST_F(AirlineObjectivesTest, ProgressAndTargetsAsTheQuestListReadsThem)
{
    for (int32 player = 0; player < 4; ++player)
        Airline(player);
    m_economy.images[0] = 0.57f;
    struct Row
    {
        const char* type;
        std::string inner;
        int64 current;
        int64 target;
    };
    // The image target is rounded, 0.795 to 80, while the first test shows the current image being
    // cut, 0.799 to 79. A negative target such as -3 is passed on with its sign.
    const Row rows[] = {
        {"airlineimagecheck", Value("f", "0.795"), 57, 80},
        {"airlinevaluecheck", Value("ll", "77"), 0, 77},
        {"depositcheck", Value("ll", "-3") + "<negation.b>1</negation.b>\n", 0, -3},
        {"airlinesbankrupt", Player(0), 0, 3},
    };
    for (const Row& row : rows)
    {
        VelmoraObjective* objective = Give(row.type, row.inner);
        ASSERT_NE(objective, nullptr) << row.type;
        Check(*objective);
        // Start values that no row expects, so a number GetProgress fails to write shows up as a
        // mismatch.
        int64 current = -1, target = -1;
        EXPECT_FLOAT_EQ(objective->GetProgress(current, target), objective->GetProgressValue()) << row.type;
        EXPECT_EQ(current, row.current) << row.type;
        EXPECT_EQ(target, row.target) << row.type;
    }
    // Checked on a fresh objective that has not been through Check, which is what writes the
    // progress text.
    EXPECT_EQ(Progress(*Give("airlineimagecheck", Value("f", "0.795"))), "") << "nothing before the first check";
}

TEST_F(AirlineObjectivesTest, TextsPutTheTargetIntoTheLabel)
{
    Airline(0);
    struct Row
    {
        const char* type;
        std::string inner;
        // A key into the sample texts: "plain" has no place for a number, "one" takes the target.
        const char16_t* label;
        const char16_t* text;
    };
    const std::string plain = "<negation.b>0</negation.b>\n";
    // The deposit check shortens large targets and cuts them, 2500000 to "2 Mio", with a space
    // that the progress text lacks. The value check writes 3000000000 in full with dots.
    const Row rows[] = {
        {"airlinesbankrupt", Player(0), u"plain", u"Be the best"},
        {"depositdisplay", Player(0), u"plain", u"Be the best"},
        {"airlinevaluecheck", Value("ll", "3000000000"), u"one", u"Reach 3.000.000.000"},
        {"airlineimagecheck", Value("f", "0.795"), u"one", u"Reach 80"},
        {"globalpassengers", Value("l", "1500"), u"one", u"Reach 1.500"},
        {"depositcheck", Value("ll", "500") + plain, u"one", u"Reach 500"},
        {"depositcheck", Value("ll", "2500000") + plain, u"one", u"Reach 2 Mio"},
        {"depositcheck", Value("ll", "3000000000") + plain, u"one", u"Reach 3 Mrd"},
    };
    for (const Row& row : rows)
    {
        const std::unique_ptr<Objective> objective = Make(row.type, row.inner);
        ASSERT_NE(objective, nullptr) << row.type;
        // Set after loading, so the label is the row's choice whatever the tags gave.
        objective->m_sText = row.label;
        EXPECT_EQ(objective->GetText(), WString(row.text)) << row.type;
    }
}

TEST_F(AirlineObjectivesTest, AMillionProgressLeavesTheGlobalFolderSelected)
{
    Airline(0, 2000000);
    VelmoraObjective* objective = Give("depositcheck", Value("ll", "9000000") + "<negation.b>0</negation.b>\n");
    ASSERT_NE(objective, nullptr);
    // Selected just before the check, so the folder found afterwards is the check's doing. With
    // 2000000 of 9000000 the progress needs the word for millions, and whoever reads quest texts
    // after such a check has to select the folder again.
    LANGUAGE()->SetFolder(u"quest");
    Check(*objective);
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"global");
}

TEST_F(AirlineObjectivesTest, AMissingOrMistypedTagMakesNoObjective)
{
    Airline(0);
    struct Row
    {
        const char* type;
        std::string inner;
        const char* record;
    };
    // A value of the wrong type counts as missing: the image check reads "f" and refuses "l". The
    // two deposit rows each leave out one tag and keep the other, so each message is tied to its
    // own tag.
    const Row rows[] = {
        {"airlinevaluecheck", Player(0), "Could not load object m_sParameterHashKeyString"},
        {"airlineimagecheck", Player(0), "Could not load value"},
        {"airlineimagecheck", Value("l", "1"), "Could not load value"},
        {"globalpassengers", Player(0), "Could not load value"},
        {"depositcheck", Player(0) + "<negation.b>0</negation.b>\n", "DepositCheck - Could not load value parameter"},
        {"depositcheck", Value("ll", "5"), "DepositCheck - Could not load negation parameter"},
    };
    for (const Row& row : rows)
    {
        // New for each row, so a message logged by an earlier row cannot satisfy this one.
        questtest::LogRecords records;
        EXPECT_EQ(Make(row.type, row.inner), nullptr) << row.type << row.inner;
        EXPECT_TRUE(records.Contains(row.record)) << row.type << row.inner;
    }
}
} // namespace
