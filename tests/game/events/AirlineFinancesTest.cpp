// The four-hourly finance check: a computer airline's credit taken and repaid, insolvency
// and its countdown in the local player's news, bankruptcy a game day later once the
// working day has ended, and who hears of each.
#include <gtest/gtest.h>

#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"
#include "game/economy/Balance.h"
#include "game/events/PlayerController.h"
#include "tests/game/events/EventWorldFixture.h"

namespace
{
using Lines = std::vector<std::string>;
using economytest::kHour;

// The working day ends through the day cycle itself: the developer's closing-time box
// holds the night, so only the end-of-day flag stays set.
struct ClosingHost : AirlineHost
{
    // The avatar handed out as the current one. SetUp fills it after the host is installed, so
    // until then the host answers with an empty pointer.
    GameObjectPtr closed;
    Lines log;

    bool IsGameState() override { return true; }
    String GetStateName() override { return "airport"; }
    GameObjectPtr GetCurrentAvatar() override { return closed; }
    bool IsDeveloperMode() override { return true; }
    bool ShowEndOfDayBox(bool) override { return true; }
    void OnNightEnded() override { log.push_back("night ended"); }
    void RequestLocation(const char* state, const char* location) override
    {
        log.push_back(std::string("go ") + state + "/" + location);
    }
};

// Player 0 is the local airline and player 1 a computer rival. One advisor of player 0 acts as the
// spy or, when a test changes its kind, as some other advisor. The rival owns a single airplane
// whose worth tunes its credit limit.
class AirlineFinances : public eventworld::EventWorld
{
protected:
    void SetUp() override
    {
        EventWorld::SetUp();
        AirlineHost::Install(&m_airline);
        GameObject* closed = GameObject::New(u"closed", u"test", false);
        // Hour 25 lies past the last hour of any day, so no clock reading reaches this opening
        // hour.
        closed->AddVariable<uint32>("openingbeginhour", 25);
        m_airline.closed = AddObject(closed);
        // The day cycle is static state shared by the whole test program. It is cleared here and
        // again in TearDown, so a working day ended by one test can't make the next one start
        // after closing time.
        AppAI::ClearDayCycle();
        m_user = Airline(0, "Skyline", false);
        m_rival = Airline(1, "Rival", true);
        m_spy = AddSpy(0);
        // With the full percentage, a sale factor of 1 and an airplane in perfect condition, net
        // worth turns into credit limit without scaling. Finances() relies on this, and changing
        // one of these values shifts the limits in the credit table.
        BALANCE()->m_Settings.creditlinepercentage = 100;
        BALANCE()->m_Settings.airplanesalefactor = 1.0f;
        m_fleet = AddAirplane(1);
        m_fleet->AddVariable<int32>("worth", 0);
        m_fleet->AddVariable<float>("maintenancecondition", 1.0f);
    }
    void TearDown() override
    {
        AppAI::ClearDayCycle();
        AirlineHost::Remove(&m_airline);
        EventWorld::TearDown();
    }

    GameObjectPtr Airline(int32 player, const char* name, bool computer)
    {
        const GameObjectPtr avatar = AddAirline(player);
        avatar->AddVariable<WString>("objectname", ToWide(name));
        avatar->AddVariable<bool>("npc", computer);
        avatar->AddVariable<int64>("credit", 0);
        avatar->AddVariable<int64>("creditlimit", 0);
        avatar->AddVariable<float>("addictionredemption", 0.0f);
        avatar->AddVariable<bool>("insolvent", false);
        // The value -1 stands for no running insolvency, and an airline that recovers must return
        // to it.
        avatar->AddVariable<int64>("insolventtime", -1);
        return avatar;
    }
    // The rival's credit line comes to limit: its airplane is worth the rest of its net worth.
    void Finances(int64 deposit, int64 credit, int64 limit)
    {
        BALANCE()->SetDeposit(deposit, 1);
        m_rival->GetVariable<int64>(CREDIT) = credit;
        // Solves limit = deposit - credit + worth for the worth. A deposit of -300000 without
        // credit and a limit of 2000000 needs an airplane worth 2300000. For a limit of 0 the
        // worth may turn negative: 1000000 in the bank against 900000 of credit gives -100000. The
        // result must fit an int32.
        m_fleet->GetVariable<int32>(WORTH) = int32(limit - deposit + credit);
    }
    void EndWorkingDay() { APPAI()->CheckEndOfDay(); }
    // News lines end with the id of the airline they concern. Ids exist only at run time, so the
    // tables hold the text and each test appends this suffix.
    static std::string At(const GameObjectPtr& avatar) { return " @" + std::to_string(avatar->GetId()); }

    ClosingHost m_airline;
    GameObjectPtr m_user, m_rival, m_spy, m_fleet;
};

TEST_F(AirlineFinances, AComputerAirlineBorrowsWhatItLacksAndRepaysWhatItCanSpare)
{
    struct Case
    {
        const char* what;
        int64 deposit, credit, limit;
        float reluctance;
        bool spy;
        int64 creditAfter;
        Lines heard;
    };
    // With 200000 to be kept, a deposit of 1000000 leaves 800000 to spare. A reluctance of 0.25
    // holds back a quarter of that, so 600000 is repaid: a credit of 900000 falls to 300000, while
    // one of 100000 is cleared completely. Only the full repayment is news.
    const Case cases[] = {
        {"the least credit it takes", -300000, 0, 2000000, 0.0f, true, 500000,
         {"advisor_spy advisor_spy_credit_increase Rival|500,000"}},
        {"no more than the limit", -300000, 0, 400000, 0.0f, true, 400000,
         {"advisor_spy advisor_spy_credit_increase Rival|400,000"}},
        {"at the limit nothing, and insolvent", -300000, 2000000, 2000000, 0.0f, true, 2000000,
         {"advisor_spy advisor_spy_insolvent Rival"}},
        {"a quarter held back, partly repaid unannounced", 1000000, 900000, 0, 0.25f, true, 300000, {}},
        {"the rest repaid", 1000000, 100000, 0, 0.25f, true, 0, {"advisor_spy advisor_spy_credit_redeem Rival"}},
        {"without a spy no news", -300000, 0, 2000000, 0.0f, false, 500000, {}},
        {"nothing above the deposit kept", 200000, 100000, 0, 0.0f, true, 100000, {}},
    };
    BALANCE()->m_Settings.npcminadditionalcredit = 500000;
    BALANCE()->m_Settings.npcmindeposit = 200000;
    for (const Case& c : cases)
    {
        MESSAGESYSTEM()->ClearMessages();
        // The case at its limit leaves the rival insolvent. Without this reset the next case,
        // which has money, would also report the recovery and its empty news list would not match.
        m_rival->GetVariable<bool>(INSOLVENT) = false;
        m_rival->GetVariable<float>(ADDICTIONREDEMPTION) = c.reluctance;
        // The same advisor object changes its kind, so a case without a spy still has an advisor
        // in the world, just not one who reports on rivals.
        m_spy->GetVariable<String>(KIND) = c.spy ? "advisor_spy" : "advisor_route";
        Finances(c.deposit, c.credit, c.limit);
        PlayerController::UpdateFinances(m_rival, 13);
        EXPECT_EQ(m_rival->GetVariable<int64>(CREDITLIMIT), c.limit) << c.what;
        EXPECT_EQ(BALANCE()->GetCredit(1), c.creditAfter) << c.what;
        // Credit is paid into or out of the deposit one for one. A deposit of -300000 with 500000
        // borrowed must end at 200000.
        EXPECT_EQ(BALANCE()->GetDeposit(1), c.deposit + c.creditAfter - c.credit) << c.what;
        Lines expected = c.heard;
        for (std::string& line : expected)
            line += At(m_rival);
        EXPECT_EQ(Messages(), expected) << c.what;
    }
}

// Insolvent at 13:00: the countdown at each check of the working day and at nine in the
// morning, bankrupt at the first check after the day's end a game day later, then the
// meeting room. The user's own insolvency is no spy's business.
TEST_F(AirlineFinances, TheLocalAirlineCountsDownAndGoesBankruptADayLater)
{
    struct Step
    {
        int64 now;
        uint32 hour;
        bool dayEnded;
        Lines heard;
    };
    // The countdown is 24 hours less the time since 13:00: 20 left at 17:00, and 4 at nine the
    // next morning, 20 hours in. The check at 21:00 is silent because the day has ended, and the
    // last one because the bankruptcy has already been announced.
    const Step steps[] = {
        {13 * kHour, 13, false, {"reporter insolvent 24"}},
        {17 * kHour, 17, false, {"reporter insolvent 20"}},
        {21 * kHour, 21, true, {}},
        {33 * kHour, 9, true, {"reporter insolvent 4"}},
        {37 * kHour, 13, true, {"manager bankrupt Skyline"}},
        {41 * kHour, 17, true, {}},
    };
    // A deposit of exactly 0 is already insolvent; the airline need not be in debt.
    BALANCE()->SetDeposit(0, 0);
    for (const Step& step : steps)
    {
        MESSAGESYSTEM()->ClearMessages();
        AITIME()->SetCount(step.now);
        // The end-of-day flag stays set once raised, so the day is closed only at the first step
        // that wants it closed.
        if (step.dayEnded && !AppAI::IsEndOfDayBoxShown())
            EndWorkingDay();
        ASSERT_EQ(AppAI::IsEndOfDayBoxShown(), step.dayEnded);
        PlayerController::UpdateFinances(m_user, step.hour);
        Lines expected = step.heard;
        for (std::string& line : expected)
            line += At(m_user);
        EXPECT_EQ(Messages(), expected) << step.hour;
        EXPECT_TRUE(PlayerController::IsInsolvent(m_user));
        // Later checks must not move the start of the insolvency, not even the one that declares
        // bankruptcy. A start renewed at each check would keep the countdown from running out.
        EXPECT_EQ(m_user->GetVariable<int64>(INSOLVENTTIME), 13 * kHour);
    }
    EXPECT_TRUE(PlayerController::IsBankrupt(m_user));
    EXPECT_EQ(m_user->GetVariable<int64>(BANKRUPTTIME), 37 * kHour);
    // Both entries stem from the bankruptcy of the local airline, not from closing the day: the
    // computer airlines' test closes the day the same way and its log stays empty. The order
    // counts too, with the night ended before the meeting room is requested.
    EXPECT_EQ(m_airline.log, (Lines{"night ended", "go meeting/meetingroom"}));
}

TEST_F(AirlineFinances, MoneyInTimeMakesAnAirlineSolventAgain)
{
    struct Case
    {
        int32 player;
        bool spy;
        Lines heard;
    };
    const Case cases[] = {
        {0, true, {"reporter solvent Skyline"}},
        {1, true, {"advisor_spy advisor_spy_solvent Rival"}},
        {1, false, {}},
    };
    // Each case goes broke at 13:00 and is checked again 27 hours later with the day ended, when
    // time and day would both allow bankruptcy. Only the 5 paid in between makes the difference.
    for (const Case& c : cases)
    {
        const GameObjectPtr avatar = m_host.GetAvatarByPlayerNumber(c.player);
        m_spy->GetVariable<String>(KIND) = c.spy ? "advisor_spy" : "advisor_route";
        BALANCE()->SetDeposit(0, c.player);
        AITIME()->SetCount(13 * kHour);
        PlayerController::UpdateFinances(avatar, 13);
        ASSERT_TRUE(PlayerController::IsInsolvent(avatar));
        // Drops the news of the insolvency itself, so that only the recovery is compared.
        MESSAGESYSTEM()->ClearMessages();
        BALANCE()->SetDeposit(5, c.player);
        EndWorkingDay();
        AITIME()->SetCount(40 * kHour);
        PlayerController::UpdateFinances(avatar, 17);
        Lines expected = c.heard;
        for (std::string& line : expected)
            line += At(avatar);
        EXPECT_EQ(Messages(), expected);
        EXPECT_FALSE(PlayerController::IsInsolvent(avatar));
        EXPECT_FALSE(PlayerController::IsBankrupt(avatar));
        EXPECT_EQ(avatar->GetVariable<int64>(INSOLVENTTIME), -1);
        // The next case begins at 13:00 of an open working day and would otherwise inherit the
        // closed one.
        AppAI::ClearDayCycle();
    }
}

// A computer airline without a credit line: the manager tells of its bankruptcy whoever
// listens, the spy adds his word; nobody goes to the meeting room for it.
TEST_F(AirlineFinances, AComputerAirlinesBankruptcyIsTheManagersNews)
{
    // Each pass brings in a new airline, player 2 and then player 3, because bankruptcy is not
    // undone here. Neither owns an airplane; the fixture's belongs to player 1.
    for (bool spy : {true, false})
    {
        const GameObjectPtr rival = Airline(spy ? 2 : 3, spy ? "Second" : "Third", true);
        const int32 player = spy ? 2 : 3;
        m_spy->GetVariable<String>(KIND) = spy ? "advisor_spy" : "advisor_route";
        MESSAGESYSTEM()->ClearMessages();
        AITIME()->SetCount(13 * kHour);
        PlayerController::UpdateFinances(rival, 13);
        EndWorkingDay();
        AITIME()->SetCount(37 * kHour);
        PlayerController::UpdateFinances(rival, 13);
        EXPECT_EQ(BALANCE()->GetCredit(player), 0);
        const std::string name = spy ? "Second" : "Third";
        Lines expected = {"manager bankruptnpc " + name + At(rival)};
        // The messages of both checks are collected without clearing, so the spy's insolvency
        // report comes first, then the manager's news and the spy's own line on the bankruptcy.
        if (spy)
            expected = {"advisor_spy advisor_spy_insolvent " + name + At(rival), expected[0],
                        "advisor_spy advisor_spy_bankrupt " + name + At(rival)};
        EXPECT_EQ(Messages(), expected) << spy;
        EXPECT_TRUE(PlayerController::IsBankrupt(rival));
        AppAI::ClearDayCycle();
    }
    EXPECT_TRUE(m_airline.log.empty());
}

// No avatar, or one without the finance variables: nothing happens, or the defaults count.
TEST_F(AirlineFinances, AMissingAvatarOrVariableIsNeutral)
{
    PlayerController::UpdateFinances(GameObjectPtr(), 1);
    EXPECT_FALSE(PlayerController::IsBankrupt(GameObjectPtr()));
    EXPECT_FALSE(PlayerController::IsInsolvent(GameObjectPtr()));
    EXPECT_FALSE(PlayerController::IsBankrupt(m_user));
    // This object carries none of the variables Airline() adds, so the update has to manage
    // without deposit, credit or insolvency data on the avatar.
    GameObject* bare = GameObject::New(u"bare", u"test", false);
    const GameObjectPtr avatar = AddObject(bare);
    PlayerController::UpdateFinances(avatar, 1);
    EXPECT_FALSE(PlayerController::IsBankrupt(avatar));
}
} // namespace
