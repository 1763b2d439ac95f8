// The balance's accounts: bookings on the avatars' day blocks, the deposit history, the day
// sums, loans, worth and credit line, a new game's finances and the money texts; the
// histories as a profile keeps them, byte for byte; the disease message and the planar
// distance.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <functional>
#include <string>
#include <vector>

#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gameobject/ObjectVariableText.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/TextFileTestSupport.h"
#include "base/utils/XMLFile.h"
#include "engine/main/NiPoint3.h"
#include "game/economy/Balance.h"
#include "support/TestSupport.h"
#include "tests/base/gameobject/DataTreeTestSupport.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace balanceaccountstest
{
using economytest::History;

// The object's variables as the profile writes an object; empty when the save fails.
std::string SaveObject(const GameObjectPtr& object, const WString& path, const std::string& fsPath)
{
    // Writes the variables below a tag "0", the same tag LoadObject enters. The two path arguments
    // must name the same file: one is for the writer, the other for reading the bytes back.
    XMLFile file;
    // Each step only runs if the one before it worked, and Close is part of the chain, so a
    // failure on closing counts as a failed save.
    const bool saved = file.Open(path, XMLFile::MODE_STREAM) && file.EnterTag("0") && object->SaveVariables(file) &&
                       file.LeaveTag() && file.Close();
    if (!saved)
    {
        file.Abandon();
        return std::string();
    }
    return testsupport::ReadFile(fsPath);
}

bool LoadObject(const GameObjectPtr& object, const WString& path)
{
    XMLFile file;
    // A file that does not open or lacks the tag gives false before any variable of the object is
    // touched.
    if (!file.Open(path, XMLFile::MODE_READ) || !file.EnterTag("0"))
        return false;
    const bool loaded = object->LoadVariables(file, 70);
    // The result is held in a variable so that the file is closed after a failed load as well.
    file.Close();
    return loaded;
}

// A host that lets the balance keep its avatars, counting how often it is asked for one.
class KeepingEconomyHost : public economytest::RecordingEconomyHost
{
public:
    bool KeepsAvatars() override { return true; }
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        // Counts the question, not the answer: a query that finds no avatar raises it too.
        ++queries;
        return RecordingEconomyHost::GetAvatarByPlayerNumber(playerNumber);
    }
    int queries = 0;
};

// Gives each test a balance with default settings, the sample's 17 account types and one avatar
// for player 0. The balance and the object manager are global, so whatever a test changes in them
// has to be put back here.
class BalanceAccountsTest : public objecttest::DataTreeTest
{
protected:
    void SetUp() override
    {
        DataTreeTest::SetUp();
        // Installed by address, so the host must outlive its use; TearDown takes it out again
        // before the member is destroyed.
        EconomyHost::Install(&m_host);
        // The settings belong to the global balance, and several tests change the credit line or
        // the sale factor.
        BALANCE()->m_Settings = Balance::Settings();
        BALANCE()->SetAccountTypes(economytest::SampleAccountTypes());
        m_avatar = economytest::AddAvatar(m_host, 0);
    }
    void TearDown() override
    {
        // The test's own references go first, then the host's, then the manager's objects, so
        // nothing here holds an avatar beyond the test.
        m_avatar.Release();
        m_host.avatars.clear();
        EconomyHost::Install(nullptr);
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        // Only some tests load a language. Destroying it keeps a number separator read by one test
        // out of the money texts of the next.
        if (LanguageImpl::Exists())
            LANGUAGE()->Destroy();
        DataTreeTest::TearDown();
    }
    // Position of a type within one day's block under the list set at the moment of the call.
    // After SetAccountTypes an index fetched earlier may point to another type.
    static int32 Index(const char* type) { return BALANCE()->GetAccountIndex(type); }

    economytest::RecordingEconomyHost m_host;
    GameObjectPtr m_avatar;
};

// ACCOUNT is one flat list of day blocks, each as long as the type list, with the current day
// last. Type i of day d sits at d * 17 + i, so the second day's fuel is at 17 + Index("fuel").
TEST_F(BalanceAccountsTest, ABookingLandsOnTheCurrentDaysEntryOfItsTypeAndOnTheDeposit)
{
    Balance* balance = BALANCE();
    // Booked before the day change, so it must stay in the first block and in the first deposit
    // entry.
    balance->Book(0, -300, "fuel");
    balance->NewAccountDay(0);
    balance->NewDepositDay(0);
    balance->Book(0, 1000, "routeincome");
    balance->Book(0, -250, "fuel");

    STDvector<int64>& accounts = History(m_avatar, ACCOUNT);
    // Two days of 17 types each.
    ASSERT_EQ(accounts.size(), 34u);
    EXPECT_EQ(accounts[Index("fuel")], -300);
    EXPECT_EQ(accounts[17 + Index("fuel")], -250);
    EXPECT_EQ(accounts[17 + Index("routeincome")], 1000);
    // A new deposit day starts from the previous balance, not from zero: -300 + 1000 - 250 = 450.
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{-300, 450}));
    EXPECT_EQ(balance->GetDeposit(0), 450);
    // Three bookings and two day changes were made, so the day changes do not count as updates.
    EXPECT_EQ(m_host.moneyUpdates, 3) << "every booking refreshes the money display";
}

TEST_F(BalanceAccountsTest, AnUnlistedNameBooksOnMiscAndLeavesTheIndexAlone)
{
    Balance* balance = BALANCE();
    objecttest::LogCapture log;
    balance->Book(0, 70, "salry");
    balance->Book(0, 5, "salry");
    // The misspelt name was booked twice, yet only the first booking writes a record.
    EXPECT_EQ(log.Console().size(), 1u) << "one record per name";
    const STDvector<int64>& accounts = History(m_avatar, ACCOUNT);
    // Both bookings are added up: 70 + 5.
    EXPECT_EQ(accounts[Index("misc")], 75);
    // "salary" is at index 0, which is where a lookup answering 0 for an unknown name would have
    // put the money.
    EXPECT_EQ(accounts[Index("salary")], 0) << "a misspelt name must not land on the first type";
    EXPECT_EQ(balance->GetAccountIndex("salry"), 16) << "the index does not grow";
    EXPECT_EQ(balance->GetDeposit(0), 75);

    // Without "misc" the first type takes it.
    balance->SetAccountTypes({"salary", "fuel"});
    // Blocks are as long as the type list, so a history laid out for 17 types does not fit a list
    // of two. Clearing it makes the next booking lay out a fresh block.
    History(m_avatar, ACCOUNT).clear();
    balance->Book(0, 9, "bogus");
    EXPECT_EQ(History(m_avatar, ACCOUNT), (STDvector<int64>{9, 0}));
}

TEST_F(BalanceAccountsTest, ABookingByIdFollowsTheListsOrderAndAnUnlistedIdBooksOnMisc)
{
    Balance* balance = BALANCE();
    objecttest::LogCapture log;
    balance->SetAccountTypes({"misc", "fuel", "salary"});
    History(m_avatar, ACCOUNT).clear();
    balance->Book(0, -4, Balance::Account::Fuel);
    balance->Book(0, -2, Balance::Account::Salary);
    balance->Book(0, 30, Balance::Account::PlaneSale);
    balance->Book(0, 1, Balance::Account::PlaneSale);
    // In list order: misc takes both plane sales, 30 + 1 = 31, then fuel -4 and salary -2. The
    // deposit below is their sum, 31 - 4 - 2 = 25.
    EXPECT_EQ(History(m_avatar, ACCOUNT), (STDvector<int64>{31, -4, -2}));
    EXPECT_EQ(log.Console().size(), 1u) << "one record for the unlisted planesale";
    EXPECT_EQ(balance->GetDeposit(0), 25);

    // The ids follow a new list.
    balance->SetAccountTypes({"salary", "fuel"});
    History(m_avatar, ACCOUNT).clear();
    balance->Book(0, 7, Balance::Account::Fuel);
    // The block now has two entries, so the ids were matched against the new list and not the
    // three types before it.
    EXPECT_EQ(History(m_avatar, ACCOUNT), (STDvector<int64>{0, 7}));
}

TEST_F(BalanceAccountsTest, BookingsWithoutAvatarAccountsOrTypesChangeNothing)
{
    Balance* balance = BALANCE();
    // Player 3 has no avatar: the booking is dropped, and asking for the deposit gives 0.
    balance->Book(3, 100, "misc");
    EXPECT_EQ(balance->GetDeposit(3), 0) << "no avatar";

    // An avatar with a deposit entry but no ACCOUNT variable, entered in the host as player 1.
    const GameObjectPtr bare = AddAirlineTestObject([](GameObject& o) { o.AddVariable<STDvector<int64>>("deposit", STDvector<int64>(1, 0)); });
    m_host.avatars[1] = bare;
    balance->Book(1, 100, "misc");
    // A booking needs ACCOUNT before it may touch the deposit. Otherwise the deposit would show
    // 100 with no account entry to explain it.
    EXPECT_EQ(History(bare, DEPOSIT), (STDvector<int64>{0})) << "no ACCOUNT: the deposit stays";

    // With no types a day block has length zero. Both the booking and the new day must leave the
    // history empty, and the deposit stays at 0 as well.
    balance->SetAccountTypes({});
    balance->Book(0, 100, "misc");
    balance->NewAccountDay(0);
    EXPECT_TRUE(History(m_avatar, ACCOUNT).empty()) << "no types: nothing is laid out";
    EXPECT_EQ(balance->GetDeposit(0), 0);
}

// The balance keeps each player's histories between bookings; every way they can move away
// must send the next booking to the live ones.
TEST_F(BalanceAccountsTest, BookingsFollowTheAvatarsHistoriesWhereverTheyMoved)
{
    Balance* balance = BALANCE();
    // Fetched once, as the type list does not change in this test.
    const int32 fuel = Index("fuel");
    balance->Book(0, -10, Balance::Account::Fuel);
    ASSERT_EQ(History(m_avatar, ACCOUNT)[fuel], -10);

    // Another avatar takes the player's number; the first one lives on untouched.
    GameObjectPtr first = m_avatar;
    // Puts a second avatar in the host's place for player 0, while the first stays alive through
    // its own reference. A booking sent to remembered histories would still succeed, but on the
    // wrong avatar.
    m_avatar = economytest::AddAvatar(m_host, 0);
    balance->Book(0, -20, Balance::Account::Fuel);
    EXPECT_EQ(History(first, ACCOUNT)[fuel], -10) << "the replaced avatar";
    EXPECT_EQ(History(m_avatar, ACCOUNT)[fuel], -20);
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{-20}));

    // ACCOUNT removed and declared again: the new variable takes the booking.
    m_avatar->GetTable<VariableTypeOf<STDvector<int64>>()>().erase(ACCOUNT);
    balance->Book(0, -30, Balance::Account::Fuel);
    // The -30 is lost as a whole: the deposit stays at -20 instead of going to -50.
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{-20})) << "no ACCOUNT: nothing is booked";
    m_avatar->AddVariable<STDvector<int64>>("account", STDvector<int64>());
    balance->Book(0, -40, Balance::Account::Fuel);
    EXPECT_EQ(History(m_avatar, ACCOUNT)[fuel], -40);
    // -20 - 40 = -60; the refused -30 does not reappear once ACCOUNT is back.
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{-60}));

    // A DEPOSIT declared after a booking without it, with nothing removed in between.
    m_avatar->GetTable<VariableTypeOf<STDvector<int64>>()>().erase(DEPOSIT);
    // Without DEPOSIT the booking still lands on the account. This is the opposite of a missing
    // ACCOUNT, which stops everything.
    balance->Book(0, -1, Balance::Account::Fuel);
    m_avatar->AddVariable<STDvector<int64>>("deposit", STDvector<int64>(1, 500));
    balance->Book(0, -5, Balance::Account::Fuel);
    // Only the booking made after the declaration counts: 500 - 5 = 495. The account has both, -40
    // - 1 - 5 = -46.
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{495}));
    EXPECT_EQ(History(m_avatar, ACCOUNT)[fuel], -46);

    // Values read back in place (as a load does) keep their variables.
    History(m_avatar, ACCOUNT) = STDvector<int64>(17, 0);
    // Assigning may move a vector's elements to other memory while the variable itself stays.
    // Whatever is kept between bookings must therefore not point at single elements.
    History(m_avatar, DEPOSIT) = {7, 8};
    balance->Book(0, 2, Balance::Account::Fuel);
    EXPECT_EQ(History(m_avatar, ACCOUNT)[fuel], 2);
    // Only the last entry, the current day, changes: 8 + 2 = 10.
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{7, 10}));

    // A location change destroys every object; the next avatar may take the same memory.
    m_avatar.Release();
    m_host.avatars.clear();
    // The last reference to the first avatar. Both avatars have to be really gone for a new one to
    // be able to land at an old address, where comparing addresses alone would not notice the
    // change.
    first.Release();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    m_avatar = economytest::AddAvatar(m_host, 0);
    balance->Book(0, -3, Balance::Account::Fuel);
    // -3 alone, with nothing carried over from the avatars before.
    EXPECT_EQ(History(m_avatar, ACCOUNT)[fuel], -3);
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{-3}));
}

TEST_F(BalanceAccountsTest, AHistoryShorterThanOneBlockStartsAgain)
{
    // Three entries cannot hold a block of 17, so they are thrown away rather than filled up.
    History(m_avatar, ACCOUNT) = {5, 6, 7};
    BALANCE()->Book(0, 40, "salary");
    STDvector<int64> expected(17, 0);
    // "salary" is the first type; the other sixteen entries start at zero.
    expected[0] = 40;
    EXPECT_EQ(History(m_avatar, ACCOUNT), expected);
}

TEST_F(BalanceAccountsTest, TheDepositOfAnEmptyHistoryIsZeroAndLeavesOneEntry)
{
    Balance* balance = BALANCE();
    History(m_avatar, DEPOSIT).clear();
    // Reading has a side effect here: an empty history gets one entry of 0, which later changes
    // then work on.
    EXPECT_EQ(balance->GetDeposit(0), 0);
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{0}));

    History(m_avatar, DEPOSIT).clear();
    balance->NewDepositDay(0);
    // A new day on an empty history gives one entry, not a zero for yesterday and another for
    // today.
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{0}));
    // Mind the argument order: SetDeposit and TakeCredit take the amount first and the player
    // second, while ChangeDeposit and Book start with the player.
    balance->SetDeposit(800, 0);
    balance->ChangeDeposit(0, -50);
    balance->NewDepositDay(0);
    // 800 - 50 = 750 on the day itself, then copied as the start of the next.
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{750, 750}));
}

// Two ways to read back: GetDayAccounts appends one day and adds to the caller's totals, while
// SumAccounts adds days up per type and starts its totals anew.
TEST_F(BalanceAccountsTest, DaySumsReadBackFromTheCurrentDayAndStopAtTheHistorysStart)
{
    Balance* balance = BALANCE();
    balance->SetAccountTypes({"a", "b"});
    // With two types the blocks are {1, -2}, {30, 0} and {-5, 7}. Days are counted backwards, so 0
    // is {-5, 7} and 1 is {30, 0}.
    History(m_avatar, ACCOUNT) = {1, -2, 30, 0, -5, 7}; // three days, the last one current

    // The output values start out non-empty on purpose, to show that they are extended and not
    // overwritten.
    STDvector<int64> day = {99};
    int64 total = 100, income = 0, outgo = 0;
    ASSERT_TRUE(balance->GetDayAccounts(0, 1, day, total, income, outgo));
    EXPECT_EQ(day, (STDvector<int64>{99, 30, 0})) << "appended to what was there";
    EXPECT_EQ(total, 130) << "added to the caller's sums";
    EXPECT_EQ(income, 30);
    EXPECT_EQ(outgo, 0) << "a 0 is neither income nor outgo";
    // Three days back would be a fourth block, before the start of the history.
    EXPECT_FALSE(balance->GetDayAccounts(0, 3, day, total, income, outgo));

    STDvector<int64> sums;
    ASSERT_TRUE(balance->SumAccounts(0, 2, sums, total, income, outgo));
    // The last two days per type: 30 - 5 = 25 and 0 + 7 = 7.
    EXPECT_EQ(sums, (STDvector<int64>{25, 7}));
    // 32 and not 162, although total still held 130 from the call above: the totals are set anew.
    EXPECT_EQ(total, 32);
    // Income and outgo are split by single entries, not by type sums: 30 + 7 = 37 on one side, -5
    // on the other, though the first type's sum is positive.
    EXPECT_EQ(income, 37);
    EXPECT_EQ(outgo, -5);
    EXPECT_FALSE(balance->SumAccounts(0, 4, sums, total, income, outgo));
    // False means fewer days than asked for, not an empty result: 1 + 30 - 5 = 26 and -2 + 0 + 7 =
    // 5, together 31.
    EXPECT_EQ(sums, (STDvector<int64>{26, 5})) << "the three days there stay summed";
    EXPECT_EQ(total, 31);
}

TEST_F(BalanceAccountsTest, LoansWorthAndTheCreditLine)
{
    Balance* balance = BALANCE();
    balance->m_Settings.creditlinepercentage = 50;
    balance->m_Settings.airplanesalefactor = 0.5f;
    balance->SetDeposit(1000, 0);
    // Two airplanes for player 0 and one for player 1. In perfect condition and with a sale factor
    // of 0.5, each worth 4000 counts as 2000.
    for (const int32 owner : {0, 0, 1})
        AddAirlineTestObject(
            [owner](GameObject& o)
            {
                o.AddVariable<bool>("airplane", true);
                o.AddVariable<int32>("playernumber", owner);
                o.AddVariable<int32>("worth", 4000);
                o.AddVariable<float>("maintenancecondition", 1.0f);
            });
    EXPECT_EQ(balance->GetNetWorth(0), 1000 + 2 * 2000) << "only the airline's own airplanes";
    // Half of the net worth of 5000, from the percentage of 50.
    EXPECT_EQ(balance->GetCreditLine(0), 2500);

    balance->TakeCredit(7000, 0);
    EXPECT_EQ(balance->GetCredit(0), 7000);
    EXPECT_EQ(History(m_avatar, ACCOUNT)[Index("misc")], 7000);
    // A loan does not change the worth: the deposit rises to 8000, the fleet stays at 4000, and
    // the 7000 owed are taken off again.
    EXPECT_EQ(balance->GetNetWorth(0), 5000);

    // Written directly, so the deposit does not rise with it: 8000 + 4000 - 20000 = -8000.
    m_avatar->GetVariable<int64>(CREDIT) = 20000;
    EXPECT_LT(balance->GetNetWorth(0), 0);
    EXPECT_EQ(balance->GetCreditLine(0), 0) << "a loan beyond deposit and fleet leaves no line";
    balance->m_Settings.creditlinepercentage = 0;
    // With the loan gone the worth is positive again, so the zero that follows can only come from
    // the percentage.
    m_avatar->GetVariable<int64>(CREDIT) = 0;
    EXPECT_EQ(balance->GetCreditLine(0), 0) << "no share granted";
    // Player 7 has no avatar, so loan and worth are both 0.
    EXPECT_EQ(balance->GetCredit(7), 0);
    EXPECT_EQ(balance->GetNetWorth(7), 0);
}

TEST_F(BalanceAccountsTest, ANewGamesFinancesHoldOneDayAndTheStartDepositAndKeepTheLoan)
{
    Balance* balance = BALANCE();
    balance->m_Settings.creditlinepercentage = 10;
    // 51 entries are three days of 17 types. After the reset a single block of zeros must be left.
    History(m_avatar, ACCOUNT).assign(51, 3);
    History(m_avatar, DEPOSIT) = {1, 2, 3};
    m_avatar->GetVariable<int64>(CREDIT) = 500;
    balance->ResetPlayerFinances(m_avatar, 0, 250000);
    EXPECT_EQ(History(m_avatar, ACCOUNT), STDvector<int64>(17, 0));
    EXPECT_EQ(History(m_avatar, DEPOSIT), (STDvector<int64>{250000}));
    EXPECT_EQ(m_avatar->GetVariable<int64>(CREDIT), 500);
    // Without airplanes the worth is the deposit less the loan that was kept: 249500, and 10
    // percent of it is 24950.
    EXPECT_EQ(m_avatar->GetVariable<int64>(CREDITLIMIT), (250000 - 500) / 10);
    EXPECT_EQ(m_host.moneyUpdates, 0) << "no display refresh";
}

TEST_F(BalanceAccountsTest, MoneyTextsGroupTheirDigitsByThree)
{
    // The rows stand at the edges of the grouping: three digits take no separator, four take one,
    // and a minus sign must not count as a digit, or -123 would turn into "-,123".
    const struct
    {
        int64 value;
        const char* text;
    } rows[] = {{0, "0"},
                {999, "999"},
                {1234, "1,234"},
                {1234567, "1,234,567"},
                {-1, "-1"},
                {-123, "-123"},
                {-1234, "-1,234"},
                {-999999, "-999,999"},
                {100000, "100,000"},
                {INT64_MIN, "-9,223,372,036,854,775,808"}};
    // INT64_MIN has no positive counterpart in 64 bits, so code that first negates the value would
    // overflow on that row.
    for (const auto& row : rows)
        EXPECT_EQ(ToNarrow(BALANCE()->FormatMoney(row.value)), row.text) << row.value;
}

TEST_F(BalanceAccountsTest, TheLanguagesNumberSeparatorReplacesTheComma)
{
    // One line per text, with folder, label and text parted by tabs. The separator stands in the
    // folder "global".
    testsupport::WriteFile(m_folder + "/text/en.txt", textfiles::Utf16File(u"folder\tlabel\ttextual\n"
                                                                    u"global\tnumberseparator\t.\n"
                                                                    u"port\tfra\tFrankfurt\n"));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Path("text")}, false));
    // A folder other than "global" is made current first; only then can the last check tell
    // whether formatting put it back.
    LANGUAGE()->SetFolder(u"port");
    EXPECT_EQ(ToNarrow(BALANCE()->FormatMoney(-1234567)), "-1.234.567");
    EXPECT_EQ(LANGUAGE()->GetFolderName(), u"port") << "the current folder comes back";
}
TEST_F(BalanceAccountsTest, AnAirlinesHistoriesSurviveASaveAndALoadByteForByte)
{
    Balance* balance = BALANCE();
    // On a loan of 1,000,000 this rate costs 300 a day, the amount used in the expected deposit
    // below.
    balance->m_Settings.loaninterestrate = 0.0003f;
    const GameObjectPtr avatar = m_avatar;
    balance->ResetPlayerFinances(avatar, 0, 250000);
    balance->TakeCredit(1000000, 0);
    // Three days of bookings, large and negative amounts among them, and uneven images.
    const float images[] = {0.51f, 1.0f / 3.0f, 0.0f};
    // Each round books, charges the interest and only then opens the next day, so the interest
    // belongs to the day that ends.
    for (int day = 0; day < 3; ++day)
    {
        // Far beyond 32 bits, and a different amount each day: the factors 1 + 2 + 3 give the 6 in
        // the expected deposit.
        balance->Book(0, -123456789012LL * (day + 1), "fuel");
        balance->Book(0, 4567, "routeincome");
        balance->ChargeLoanInterest(0, avatar, true);
        balance->NewAccountDay(0);
        balance->NewDepositDay(0);
        avatar->GetVariable<STDvector<float>>(IMAGE).push_back(images[day]);
    }
    // The day that was there at the start and one more per round.
    ASSERT_EQ(History(avatar, DEPOSIT).size(), 4u);
    ASSERT_EQ(History(avatar, ACCOUNT).size(), 4u * 17u);
    const std::string first = SaveObject(avatar, Path("first.xml"), m_folder + "/first.xml");
    ASSERT_FALSE(first.empty());

    // Read into a new game's avatar: one deposit entry, no accounts, no loan.
    GameObjectManager::GetInstance()->RemoveObject(avatar->GetId());
    // Removed from the manager, the saved avatar lives on through the local reference and serves
    // as the expected value, while the new one takes over player 0.
    const GameObjectPtr loaded = economytest::AddAvatar(m_host, 0);
    ASSERT_TRUE(LoadObject(loaded, Path("first.xml")));
    EXPECT_EQ(History(loaded, DEPOSIT), History(avatar, DEPOSIT));
    EXPECT_EQ(History(loaded, ACCOUNT), History(avatar, ACCOUNT));
    EXPECT_EQ(loaded->GetVariable<int64>(CREDIT), 1000000);
    // Compared exactly: a value like one third has to come back from the file as the very same
    // float.
    EXPECT_EQ(loaded->GetVariable<STDvector<float>>(IMAGE), (STDvector<float>{images[0], images[1], images[2]}));
    EXPECT_EQ(balance->GetDeposit(0), 250000 + 1000000 - 123456789012LL * 6 + 3 * 4567 - 3 * 300);
    const std::string second = SaveObject(loaded, Path("second.xml"), m_folder + "/second.xml");
    // The second save also covers variables that are not compared one by one above: a value lost
    // or changed by the load would alter the bytes.
    EXPECT_TRUE(first == second) << first << "\n---\n" << second;
}

TEST_F(BalanceAccountsTest, AnObjectsDiseaseIsReportedWithItsNameAndTheDiseasesText)
{
    testsupport::WriteFile(m_folder + "/text/en.txt", textfiles::Utf16File(u"folder\tlabel\ttextual\n"
                                                                    u"disease\tflu\tThe flu\n"));
    ASSERT_TRUE(LANGUAGE()->LoadLanguage(u"en", {Path("text")}, false));
    const struct
    {
        const char* what;
        const char* disease; // null: no DISEASE
        // The "#" stands for the object's id, which is only known once the object exists.
        std::vector<std::string> messages;
    } rows[] = {
        {"no disease variable", nullptr, {}},
        {"no disease named", "", {}},
        {"the flu", "flu", {"disease reporter # Rex The flu"}},
        {"a disease without text shows its label", "gout", {"disease reporter # Rex gout"}},
    };
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.what);
        m_host.messages.clear();
        const GameObjectPtr animal = AddAirlineTestObject(
            [&row](GameObject& o) {
                o.AddVariable<WString>("objectname", u"Rex");
                // Null leaves the variable out, while "" declares it with no disease named. Both
                // must end without a message.
                if (row.disease)
                    o.AddVariable<String>("disease", row.disease);
            },
            u"rex");
        ReportDisease(animal);
        std::vector<std::string> expected = row.messages;
        // Each expected line has to contain a "#": without one, find gives npos and replace
        // throws.
        for (std::string& line : expected)
            line.replace(line.find('#'), 1, std::to_string(animal->GetId()));
        EXPECT_EQ(m_host.messages, expected);
    }
    m_host.messages.clear();
    ReportDisease(GameObjectPtr());
    EXPECT_TRUE(m_host.messages.empty()) << "no object, no message";
}

TEST_F(BalanceAccountsTest, ThePlanarDistanceIgnoresHeightAndMissingPlacesGiveZero)
{
    // Builds an object at the given place, or one without the translation variable when the
    // pointer is null.
    const auto at = [](const char16_t* name, const NiPoint3* place) {
        return AddAirlineTestObject(
            [place](GameObject& o) {
                if (place)
                    o.AddVariable<NiPoint3>("translation", *place);
            },
            name);
    };
    // From the origin to far it is 3 * 3 + (-4) * (-4) = 25, the square and not the distance 5;
    // the height of 100 would add 10000.
    const NiPoint3 origin(0.0f, 0.0f, 0.0f), far(3.0f, -4.0f, 100.0f), high(0.0f, 0.0f, -50.0f);
    const GameObjectPtr a = at(u"a", &origin), b = at(u"b", &far), c = at(u"c", &high), nowhere = at(u"d", nullptr);
    EXPECT_EQ(GetSquaredPlanarDistance(a, b), 25.0f);
    EXPECT_EQ(GetSquaredPlanarDistance(b, a), 25.0f);
    EXPECT_EQ(GetSquaredPlanarDistance(a, c), 0.0f) << "height does not count";
    // A missing place gives the same 0 as two objects at one spot, so callers cannot tell the two
    // apart by the result.
    EXPECT_EQ(GetSquaredPlanarDistance(a, nowhere), 0.0f);
    EXPECT_EQ(GetSquaredPlanarDistance(GameObjectPtr(), b), 0.0f);
}
TEST_F(BalanceAccountsTest, AKeptAvatarIsAskedForAgainOnceAnythingThatNamesItChanged)
{
    KeepingEconomyHost keeping;
    // The same avatars as in the fixture's host, so a booking under either host reaches the same
    // histories.
    keeping.avatars = m_host.avatars;
    EconomyHost::Install(&keeping);
    BALANCE()->Book(0, -5, "fuel");
    BALANCE()->Book(0, -5, "fuel");
    // The first booking asks the host, the second does not.
    EXPECT_EQ(keeping.queries, 1) << "the second booking finds the kept avatar";

    const struct
    {
        const char* change;
        // Changes the world in one way that could make the kept avatar wrong. Player 0's avatar is
        // in fact the same after each, so only the query count shows that it was looked up again.
        std::function<void()> make;
    } changes[] = {
        {"another avatar registered", [] { AddAirlineTestObject([](GameObject& o) { o.AddVariable<bool>("avatar", true); }); }},
        {"a variable removed", [this] { m_avatar->GetTable<VAR_FLOAT_VECTOR>().erase(IMAGE); }},
        {"the owner renumbers an avatar", [] { AvatarSet::Changed(); }},
        {"a booking under another host", [this, &keeping] {
             EconomyHost::Install(&m_host);
             BALANCE()->Book(0, -5, "fuel");
             EconomyHost::Install(&keeping);
         }},
    };
    for (const auto& change : changes)
    {
        // Read before the change, so a query made during the change itself would be counted too.
        const int asked = keeping.queries;
        change.make();
        BALANCE()->Book(0, -5, "fuel");
        EXPECT_EQ(keeping.queries, asked + 1) << change.change;
    }
    // Seven bookings of -5: two at the start, one after each of the four changes, and the one made
    // under the other host.
    EXPECT_EQ(History(m_avatar, DEPOSIT).back(), -35) << "every booking landed";
    {
        const int asked = keeping.queries;
        // The counterpart to the changes above: objects come and go often, and one without the
        // avatar flag must not cost a new query.
        AddAirlineTestObject([](GameObject&) {});
        BALANCE()->Book(0, -5, "fuel");
        EXPECT_EQ(keeping.queries, asked) << "an object that is no avatar changes no player's";
    }

    // An avatar gone is no avatar, also to a kept ledger.
    keeping.avatars.clear();
    m_host.avatars.clear();
    m_avatar.Release();
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    BALANCE()->Book(0, -7, "fuel");
    // Two at the start, four in the loop and one after the plain object make seven. The one under
    // the other host was counted there, and the last booking adds none.
    EXPECT_EQ(keeping.moneyUpdates, 7) << "no booking without the avatar";
}

// A host that answers as the user manager does: the registered avatar of lowest id whose
// PLAYERNUMBER is the player's, one without a number counting as player 0.
class AvatarSetHost : public economytest::RecordingEconomyHost
{
public:
    // Keeping is allowed, so the balance may stay with an avatar that this host would no longer
    // name. That is the case the next test builds.
    bool KeepsAvatars() override { return true; }
    GameObjectPtr GetAvatarByPlayerNumber(int32 playerNumber) override
    {
        STDvector<GameObjectPtr> objects;
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            objects.push_back(object);
        // Sorted by id, so the lowest one answers whatever order the manager's objects are walked
        // in.
        std::sort(objects.begin(), objects.end(),
                  [](const GameObjectPtr& a, const GameObjectPtr& b) { return a->GetId() < b->GetId(); });
        for (const GameObjectPtr& object : objects)
            if (object->GetBoolVariable(AVATAR) && (object->HasVariable<int32>(PLAYERNUMBER)
                                                        ? object->GetVariable<int32>(PLAYERNUMBER) == playerNumber
                                                        : playerNumber == 0))
                return object;
        return GameObjectPtr();
    }
};

TEST_F(BalanceAccountsTest, AnotherObjectBecomingAKeptPlayersAvatarTakesItsBookings)
{
    // The earlier object, made player 0's avatar by each generic write, comes before the kept one.
    const struct
    {
        const char* change;
        // The flag and number given to the earlier object before the change. In each row one of
        // them keeps it from being player 0's avatar: either the number is 1 or the flag is off.
        bool avatar;
        int32 number;
        // Makes the earlier object player 0's avatar through one kind of write; the bookings have
        // to follow each of them.
        std::function<void(const GameObjectPtr&)> make;
    } rows[] = {
        {"renumbered as text", true, 1, [](const GameObjectPtr& o) { SetVariableFromString<int32>(PLAYERNUMBER, "0", o); }},
        {"renumbered by an operator", true, 1,
         [](const GameObjectPtr& o) { o->ApplyOperator<int32>(PLAYERNUMBER, 0, GameObject::OP_ASSIGN); }},
        {"flagged as text", false, 0, [](const GameObjectPtr& o) { SetVariableFromString<bool>(AVATAR, "1", o); }},
        {"renumbered from a file", true, 1, [this](const GameObjectPtr& o) { ASSERT_TRUE(LoadObject(o, Path("zero.xml"))); }},
    };
    AvatarSetHost host;
    EconomyHost::Install(&host);
    for (const auto& row : rows)
    {
        SCOPED_TRACE(row.change);
        // Each row starts without objects, or an avatar of the row before would have the lowest id
        // and answer first.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        const GameObjectPtr earlier = economytest::AddAvatar(host, 0);
        earlier->GetVariable<bool>(AVATAR) = row.avatar;
        // Saved while its number is still 0 and before the next line changes it, so loading this
        // file later is what turns the number back to 0.
        SaveObject(earlier, Path("zero.xml"), m_folder + "/zero.xml");
        earlier->GetVariable<int32>(PLAYERNUMBER) = row.number;
        // Created second, so it comes after the earlier object in id order and answers only while
        // that one does not qualify.
        const GameObjectPtr kept = economytest::AddAvatar(host, 0);
        BALANCE()->Book(0, -5, "fuel");
        // Confirms that the balance has settled on this avatar before the change is made.
        ASSERT_EQ(History(kept, DEPOSIT).back(), -5);

        row.make(earlier);
        BALANCE()->Book(0, -7, "fuel");
        EXPECT_EQ(History(earlier, DEPOSIT).back(), -7);
        // Still -5: the second booking went to the earlier object alone, not to both.
        EXPECT_EQ(History(kept, DEPOSIT).back(), -5);
    }

    // The answering avatar's own flag cleared: the next one in line takes the bookings.
    const GameObjectPtr first = host.GetAvatarByPlayerNumber(0);
    SetVariableFromString<bool>(AVATAR, "0", first);
    BALANCE()->Book(0, -9, "fuel");
    // Unchanged since the last row's booking of -7; the -9 went elsewhere.
    EXPECT_EQ(History(first, DEPOSIT).back(), -7);
    const GameObjectPtr next = host.GetAvatarByPlayerNumber(0);
    ASSERT_TRUE(next);
    // The next in line is the last row's kept avatar, so its deposit goes on from there: -5 - 9 =
    // -14.
    EXPECT_EQ(History(next, DEPOSIT).back(), -14);
}

} // namespace balanceaccountstest
