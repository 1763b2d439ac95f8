// The airline comparison and the never-loaded statistics window on the GUI's fakes: the cards of
// a game's airlines with their ratings and objectives, bankrupt airlines, fewer airlines than
// cards, and the exit.
#include <gtest/gtest.h>

#include "ManagementFixture.h"
#include "base/QuestSystem/Objective.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/management/GuiBalanceCompare.h"
#include "game/management/GuiStatistics.h"

namespace
{
using namespace managementtest;
using Card = GuiBalanceCompare::Card;

// An objective whose answers are all constants. Only its fulfilment is chosen, at construction, so
// a test can hand a card a fulfilled or an open objective without any quest running behind it.
class FixedObjective : public Objective
{
public:
    explicit FixedObjective(bool fulfilled) : Objective(0), m_bDone(fulfilled) {}
    bool Check(const Objective&) override { return false; }
    bool GetFulfilled() const override { return m_bDone; }
    WString GetProgressText() const override { return u"3 of 5"; }
    WString GetText() const override { return u"Fly five routes"; }

private:
    bool m_bDone;
};

// The base fixture plus a layout written by hand with just the controls a card looks up. Tests add
// their airlines first and call Opened() afterwards, because opening is what fills the cards; a
// card changed later is filled again through FillCard.
class GuiBalanceCompareTest : public ManagementFixture
{
protected:
    void SetUp() override
    {
        ManagementFixture::SetUp();
        Texts("statistic_compare\timage\tImage\t\t\n"
              "statistic_compare\tavgmaintenance\tMaintenance\t\t\n"
              "statistic_compare\tavgemployeequality\tCrew\t\t\n"
              "avatarcreate\tairlinename_brenwick\tBrenwick Air\t\t\n"
              "objectivelist\tstatus\tObjective\t\t\n"
              "quest\tnone\tNo objective\t\t\n");
        std::string rows = "Button|exit||900|10|40|30||||\n";
        const char* pictures[] = {"avatar", "brenwick", "valdane", "tarrabo", "morostin", "unsolved", "solved"};
        // The "2|2" makes each name a matrix of two by two pictures, which gives the four cards
        // one of each. Every card thus has a portrait of all four bosses, and filling it decides
        // which one shows.
        for (const char* picture : pictures)
            rows += std::string("Picture_Vector|") + picture + "||20|40|80|80|2|2|480|360\n";
        const char* texts[] = {"airlinename",  "questtext_2lines", "status",        "value",         "textentry_01",
                               "valueentry_01", "textentry_02",    "valueentry_02", "textentry_03", "valueentry_03"};
        // The names stand 20 pixels apart at a height of 18, so they don't overlap: the first at y
        // = 40, the tenth at 40 + 20 * 9 = 220.
        for (size_t i = 0; i < std::size(texts); ++i)
            rows += std::string("Text_Vector|") + texts[i] + "||110|" + std::to_string(40 + 20 * i) +
                "|200|18|2|2|480|360\n";
        PixelLayout("statistic_compare", rows);
    }
    // Hands the window back without checking that it was built, because one test opens a layout
    // that must be refused. A test that needs the cards has to be sure of m_bInitialised itself.
    GuiBalanceCompare* Opened()
    {
        GuiBalanceCompare* compare = GUIBALANCECOMPARE();
        compare->LoadGuiLayer(true);
        compare->Open();
        return compare;
    }
    // Each rating is a pair: first holds its caption, second the value that is read here.
    static WString Rating(const Card& card, size_t row) { return card.ratings[row].second->GetText(); }
    static bool RatingShown(const Card& card, size_t row) { return card.ratings[row].second->IsVisible(); }
};

TEST_F(GuiBalanceCompareTest, FewerAirlinesThanCardsLeaveTheLastCardsBare)
{
    Airline(0, "brenwick", {Day({})});
    Airline(1, "valdane", {Day({})});
    GuiBalanceCompare* compare = Opened();
    ASSERT_TRUE(compare->m_bInitialised);
    const STDvector<Card>& cards = compare->GetCards();
    ASSERT_EQ(cards.size(), 4u);
    // The index into bosses follows the order of the names in the layout: brenwick is 0, valdane
    // is 1.
    EXPECT_TRUE(cards[0].bosses[0]->IsVisible());
    EXPECT_EQ(cards[0].airlineName->GetText(), u"Brenwick Air");
    EXPECT_TRUE(cards[1].bosses[1]->IsVisible()) << "valdane on the second card";
    // With two airlines the cards 2 and 3 have nobody to show, so neither a portrait nor a rating
    // may be left visible on them.
    for (size_t k : {2u, 3u})
    {
        for (gui::Picture* boss : cards[k].bosses)
            EXPECT_FALSE(boss->IsVisible()) << k;
        for (size_t row = 0; row < 3; ++row)
            EXPECT_FALSE(RatingShown(cards[k], row)) << k;
    }
    // Card k is column k / 2, row k % 2 of the 2 x 2 matrix.
    EXPECT_EQ(cards[1].avatar->GetName(), u"avatar_0_1");
    EXPECT_EQ(cards[2].avatar->GetName(), u"avatar_1_0");
}

TEST_F(GuiBalanceCompareTest, RatingsArePercentsRoundedHalfUpAndZeroWithoutAirplanesOrCrew)
{
    Airline(0, "brenwick", {Day({})});
    GuiBalanceCompare* compare = Opened();
    const Card& card = compare->GetCards()[0];
    EXPECT_EQ(card.ratings[0].first->GetText(), u"Image");
    EXPECT_EQ(Rating(card, 0), u"50 %") << "no image history is 0.5";
    EXPECT_EQ(Rating(card, 1), u"0 %");
    EXPECT_EQ(Rating(card, 2), u"0 %");
    EXPECT_TRUE(RatingShown(card, 2));
    EXPECT_EQ(card.objectiveText->GetText(), u"No objective");
    // Without an objective the status stays empty as long as the airline is solvent; a bankrupt
    // one shows dashes there instead.
    EXPECT_EQ(card.status->GetText(), u"");
}

TEST_F(GuiBalanceCompareTest, TheObjectiveAndBankruptcyDecideTheCardsLowerHalf)
{
    GameObjectPtr avatar = Airline(0, "brenwick", {Day({})});
    GuiBalanceCompare* compare = Opened();
    Card& card = compare->GetCards()[0];
    const FixedObjective done(true);
    const FixedObjective open(false);

    // FillCard is called directly because the objective is a parameter of it, so no quest has to
    // be set up for the avatar.
    compare->FillCard(card, avatar.Get(), &done);
    EXPECT_EQ(card.objectiveText->GetText(), u"Fly five routes");
    EXPECT_EQ(card.value->GetText(), u"3 of 5");
    EXPECT_EQ(card.status->GetText(), u"Objective");
    // The pairing the comparison always had: "unsolved" for a fulfilled objective.
    EXPECT_TRUE(card.unsolved->IsVisible());
    EXPECT_FALSE(card.solved->IsVisible());
    // The same card is filled again, so the picture shown by the call before must be hidden as
    // well as the other one shown.
    compare->FillCard(card, avatar.Get(), &open);
    EXPECT_FALSE(card.unsolved->IsVisible());
    EXPECT_TRUE(card.solved->IsVisible());

    // Bankruptcy overrides the objective's text and progress and the ratings. The status caption
    // depends on the objective alone: it stays with one and turns to dashes without.
    SetBankrupt(avatar);
    compare->FillCard(card, avatar.Get(), &open);
    EXPECT_EQ(card.objectiveText->GetText(), u"<bankrupt>");
    EXPECT_EQ(card.value->GetText(), u"------");
    EXPECT_EQ(card.status->GetText(), u"Objective");
    EXPECT_EQ(Rating(card, 0), u"------");
    compare->FillCard(card, avatar.Get(), nullptr);
    EXPECT_EQ(card.status->GetText(), u"------");
    EXPECT_EQ(card.objectiveText->GetText(), u"<bankrupt>");
    EXPECT_EQ(card.value->GetText(), u"------");
}

TEST_F(GuiBalanceCompareTest, AnAvatarWithoutItsFlagOrAnUnknownBossShowsNoPortrait)
{
    // None of the layout's portraits is called pellagri, but this is still a real airline, so only
    // its portrait is missing.
    GameObjectPtr stranger = Airline(0, "pellagri", {Day({})});
    // Named like a known boss but made without Airline(), so it carries none of an airline
    // avatar's variables. The name alone must not be enough to fill a card.
    GameObjectPtr plain(new GameObject(u"brenwick", u"user", false));
    GuiBalanceCompare* compare = Opened();
    Card& card = compare->GetCards()[0];
    for (gui::Picture* boss : card.bosses)
        EXPECT_FALSE(boss->IsVisible());
    EXPECT_TRUE(RatingShown(card, 0)) << "the ratings still show";
    Card& second = compare->GetCards()[1];
    compare->FillCard(second, plain.Get(), nullptr);
    EXPECT_FALSE(RatingShown(second, 0)) << "not an airline's avatar";
}

TEST_F(GuiBalanceCompareTest, ExitClosesTheWindowOutsideTheMeeting)
{
    // The sample's style moves the window in and out, so that its opening and closing finish
    // only by the GUI's ticks.
    UseData({{"menucontrollers/statistic_compare.ini",
              testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) +
                                    "/data/init/menucontrollers/statistic_compare.ini")}});
    Airline(0, "brenwick", {Day({})});
    GuiBalanceCompare* compare = Opened();
    // The window counts as open only once its movement has ended, so the ticks must come before
    // the check, and again after the click.
    Tick(20);
    ASSERT_TRUE(compare->IsOpen());
    // The middle of the exit button, which starts at (900, 10) and is 40 by 30: 900 + 20 and 10 +
    // 15.
    Click(920, 25);
    Tick(20);
    EXPECT_TRUE(compare->IsClosed());
}

TEST_F(GuiBalanceCompareTest, ExitInTheMeetingGoesOnWithTheDialog)
{
    for (const char* layout : {"dialog", "dialogentry"})
        WriteRaw(std::string("init/menu/") + layout + ".txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + layout + ".txt"));
    // The dialog's layouts were written after the fixture's own, so the menus are indexed again
    // before the dialog is loaded from them.
    IndexMenus();
    GuiMultipleChoiceDialog* dialog = GUIMULTIPLECHOICEDIALOG();
    ASSERT_TRUE(dialog->LoadGuiLayer(false));
    Airline(0, "brenwick", {Day({})});
    std::vector<std::string> log;
    apptest::RecordingState worldmap("worldmap", log);
    apptest::RecordingState meeting("meeting", log);
    m_app.AddState("worldmap", &worldmap);
    m_app.AddState("meeting", &meeting);
    for (const char* state : {"worldmap", "meeting"})
    {
        m_app.SetNextState(state, false);
        // SetNextState only asks for the state; this update makes it current. The qualified name
        // runs the state machine's step alone.
        m_app.StringStateMachine::Update();
        ASSERT_EQ(m_app.GetCurrentState(), state);
        GuiBalanceCompare* compare = Opened();
        // The dialog is shared by both rounds, so the count is compared with its value before the
        // exit: 0 more in "worldmap", 1 more in "meeting".
        const uint32 before = dialog->m_uContinueCount;
        compare->OnExit();
        EXPECT_EQ(dialog->m_uContinueCount - before, std::string(state) == "meeting" ? 1u : 0u) << state;
    }
}

TEST_F(GuiBalanceCompareTest, ACardLackingAControlLeavesTheWindowUnbuilt)
{
    PixelLayout("statistic_compare", "Button|exit||900|10|40|30||||\n"
                                     "Text_Vector|airlinename||110|40|200|18|2|2|480|360\n");
    // Opened() still calls Open() on the refused window, so this also covers opening a window
    // without its cards.
    EXPECT_FALSE(Opened()->m_bInitialised);
}

TEST_F(GuiBalanceCompareTest, TheStatisticsWindowIsNeverLoadedAndItsOpeningAndClosingDoNothing)
{
    FrameLayout();
    GuiStatistics* statistics = GUISTATISTICS();
    statistics->Open();
    // The second call finds the window neither open nor opening, so it must be as harmless as the
    // first.
    statistics->Open();
    EXPECT_FALSE(statistics->m_bInitialised);
    EXPECT_FALSE(statistics->IsOpen() || statistics->IsOpening());
    EXPECT_TRUE(statistics->GetChildren().empty()) << "no control of \"statistic\" is its own";
    statistics->Close();
    EXPECT_FALSE(statistics->IsOpen() || statistics->IsClosing());
}
} // namespace
