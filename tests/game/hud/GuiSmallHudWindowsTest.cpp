// The small windows of the head-up display on the GUI's fakes: the deposit line, the news
// line and the mouse gesture help.
#include <gtest/gtest.h>

#include <limits>

#include "HudFixture.h"
#include "base/gameobject/GameObject.h"
#include "base/gui/Animation.h"
#include "base/gui/Text.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/events/MessageSystem.h"
#include "game/hud/GuiDeposit.h"
#include "game/hud/GuiMouseGestures.h"
#include "game/hud/GuiNewsMenu.h"

namespace
{
using namespace hudtest;

// Player 0's avatar with its money history.
class DepositEconomy : public EconomyHost
{
public:
    // Only player 0 has an avatar here. Any other number gets an empty pointer, and so does player
    // 0 until a test fills the avatar field.
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override { return player == 0 ? avatar : GameObjectPtr(); }
    GameObjectPtr avatar;
};

class GuiSmallHudWindowsTest : public HudFixture
{
protected:
    // The base SetUp comes first, since Language writes its file and loads it through the fixture.
    // Each row is folder, label, sentence, hint and audio, with the last two left empty. The # and
    // <value> marks are filled in at run time, so "Deposit: #" becomes "Deposit: 1250000".
    void SetUp() override
    {
        HudFixture::SetUp();
        Language("deposit\tmoney\tDeposit: #\t\t\n"
                 "message\tempty\tNo news yet.\t\t\n"
                 "message\tstorm\tA storm over <value>.\t\t\n"
                 "mousegesture\tmove mouse up right\tUp and right!\t\t\n"
                 "mousegesture\tany direction\tAny way!\t\t\n");
    }
    void TearDown() override
    {
        // Runs for the tests that never installed the economy too. It comes before the base
        // teardown so that the host is withdrawn while this object still exists.
        EconomyHost::Remove(&economy);
        HudFixture::TearDown();
    }
    DepositEconomy economy;
};

TEST_F(GuiSmallHudWindowsTest, TheDepositShowsItsDigitsWhenTheWindowShows)
{
    Layout("deposit", "Picture|depositback||400|0|200|30\nText|deposit||410|5|180|20\n");
    economy.avatar = GameObjectPtr(new GameObject(u"avatar", u"user", false));
    // Both histories are lists of int64. The account stays empty, and the single deposit entry,
    // 1250000, is the figure the window must show.
    economy.avatar->AddVariable<STDvector<int64>>("account", STDvector<int64>{});
    economy.avatar->AddVariable<STDvector<int64>>("deposit", STDvector<int64>{1250000});
    EconomyHost::Install(&economy);
    GuiDeposit* deposit = GUIDEPOSIT();
    deposit->LoadGuiLayer(true);
    deposit->Open();
    ASSERT_TRUE(deposit->m_bInitialised);
    EXPECT_EQ(deposit->GetTextControl()->GetText(), u"Deposit: 1250000");
    // The new value reaches the balance at once, but the text is written only when the window
    // opens. Hence the old digits remain until the Close and Open below, which then show the minus
    // sign as well.
    BALANCE()->SetDeposit(-42, 0);
    EXPECT_EQ(deposit->GetTextControl()->GetText(), u"Deposit: 1250000") << "not followed while open";
    deposit->Close();
    deposit->Open();
    EXPECT_EQ(deposit->GetTextControl()->GetText(), u"Deposit: -42");
}

TEST_F(GuiSmallHudWindowsTest, TheNewsLineFollowsTheNewestMessageWhileShown)
{
    Layout("news", "Picture|newsback||300|560|600|30\nText|topnews||310|565|500|20\nButton|newslist||820|565|60|20\n");
    GuiNewsMenu* news = GUINEWSMENU();
    news->LoadGuiLayer(true);
    news->Open();
    ASSERT_TRUE(news->m_bInitialised);
    EXPECT_EQ(news->GetTopNews()->GetText(), u"No news yet.");
    const guitest::FakeHost::Handler* handler = Handler(GuiNewsMenu::kUpdateHandler);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->interval, 50) << "every second";
    // The message carries its label and one value, so the row "A storm over <value>." becomes "A
    // storm over Bangkok." The handler is then run by hand instead of waiting for its interval.
    MESSAGESYSTEM()->AddMessage(WString(), u"storm", {u"Bangkok"});
    RunHandler(GuiNewsMenu::kUpdateHandler);
    // Searched for the sentence instead of compared whole, so the line may hold more than the
    // sentence. The full text is kept for the comparison after closing.
    const std::string shown = guitest::Narrow(news->GetTopNews()->GetText());
    EXPECT_NE(shown.find("A storm over Bangkok."), std::string::npos) << shown;
    // Hidden it stays as it was; shown again it is up to date at once.
    news->Close();
    Tick(30);
    MESSAGESYSTEM()->ClearMessages();
    // Called directly on the hidden window with the messages already gone: an update that ignored
    // visibility would switch to "No news yet." here.
    news->UpdateTopNews();
    EXPECT_EQ(guitest::Narrow(news->GetTopNews()->GetText()), shown);
    news->Open();
    EXPECT_EQ(news->GetTopNews()->GetText(), u"No news yet.");
}

class GuiMouseGesturesTest : public GuiSmallHudWindowsTest
{
protected:
    // Builds the gesture window from files written here, so pictures, rows and layout must all be
    // in place before LoadGuiLayer.
    void SetUp() override
    {
        GuiSmallHudWindowsTest::SetUp();
        std::string rows = "Picture|mousegestureback||700|200|200|200\nPicture|mousegestureitem||750|220|100|100\n";
        // The order matches the image indices the tests expect: downleft is 0, downright 1, down
        // 2, left 3, right 4, upleft 5, upright 6 and up 7.
        for (const char* image : {"downleft", "downright", "down", "left", "right", "upleft", "upright", "up", "leftclick"})
        {
            // Each image a frame sequence of two in the layout's folder, so the row plays.
            for (const char* frame : {"_0001.tga", "_0002.tga"})
                WriteRaw(std::string("cast/menu/mousegesture/") + image + frame, "frame");
            rows += std::string("Picture|") + image + "|" + image + "|750|220|100|100\n";
        }
        // This picture has no row in the layout, yet the window needs it: the last test deletes
        // the file and the window stays unbuilt.
        WriteRaw("cast/menu/mousegesture/any_direction_0001.tga", "frame");
        rows += "Text|mousegesture||710|330|180|20\n";
        Layout("mousegesture", rows);
        gestures = GUIMOUSEGESTURES();
        gestures->LoadGuiLayer(true);
    }
    bool Playing(int index) const
    {
        // The cast gives null for a missing image as well as for a plain picture, so both count as
        // not playing.
        const auto* animation = dynamic_cast<const gui::Animation*>(gestures->GetImage(index));
        return animation && animation->m_bPlaying;
    }
    GuiMouseGestures* gestures = nullptr;
};

TEST_F(GuiMouseGesturesTest, TheSignsOfTheDirectionChooseTheImageAndItsSentence)
{
    struct Case
    {
        float x, y;
        int image;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    // Negative y points up. Only the signs matter: (3, -1) gives upright, 6, and (-2, 2) gives
    // downleft, 0. Two zeros mean any direction, and a NaN in x selects nothing, -1, even though y
    // is valid.
    const Case cases[] = {{3, -1, 6}, {1, 1, 1}, {1, 0, 4}, {0, -1, 7}, {-1, -1, 5}, {-2, 2, 0},
                          {-1, 0, 3}, {0, 5, 2}, {0, 0, GuiMouseGestures::kAnyDirection}, {nan, 1, -1}};
    for (const Case& c : cases)
    {
        gestures->ShowGesture(c.x, c.y);
        EXPECT_EQ(gestures->GetShownImage(), c.image) << c.x << " " << c.y;
    }
    gestures->ShowGesture(3, -1);
    EXPECT_EQ(gestures->GetTextControl()->GetText(), u"Up and right!");
    gestures->ShowGesture(0, 0);
    EXPECT_EQ(gestures->GetTextControl()->GetText(), u"Any way!");
    // As the way manager shows one: open, then the direction images stand still.
    gestures->ShowGesture(0, -1);
    gestures->Open();
    // Stops the direction image but keeps it selected, so index 7 is still reported. The left
    // click image is left running although it is hidden.
    gestures->StopAnimations();
    EXPECT_EQ(gestures->GetShownImage(), 7);
    EXPECT_FALSE(Playing(7));
    EXPECT_FALSE(gestures->GetImage(GuiMouseGestures::kLeftClick)->IsVisible());
    EXPECT_TRUE(Playing(GuiMouseGestures::kLeftClick));
}

TEST_F(GuiMouseGesturesTest, WithoutItsAnimationTheWindowStaysUnbuiltAndShowsNothing)
{
    // SetUp has already built the window from complete files. It must be destroyed so that the
    // next access creates one that looks for the missing picture, and the gestures pointer has to
    // be fetched again.
    GUIMOUSEGESTURES()->Destroy();
    std::filesystem::remove(m_folder + "/cast/menu/mousegesture/any_direction_0001.tga");
    gestures = GUIMOUSEGESTURES();
    gestures->LoadGuiLayer(true);
    gestures->ShowGesture(0, -1);
    EXPECT_FALSE(gestures->m_bInitialised);
    EXPECT_EQ(gestures->GetShownImage(), -1);
    gestures->Open();
    EXPECT_FALSE(gestures->IsOpen() || gestures->IsOpening());
}
} // namespace
