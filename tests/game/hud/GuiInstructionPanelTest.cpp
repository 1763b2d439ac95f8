// The instruction panel on the GUI's fakes: the step's text and speech by key, the close
// button against the tutorial's refusal, the buttons after a close, the panel left empty.
#include <gtest/gtest.h>

#include "HudFixture.h"
#include "base/gui/Button.h"
#include "game/frontend/MissionAccess.h"
#include "game/hud/GuiInstructionPanel.h"

namespace
{
using namespace hudtest;

// The close button spans 870 to 890 by 305 to 325, so the tests click its centre at (880, 315).
// The click at (515, 435) falls inside the speaker button.
const char* const kPanelRows = "Picture|instructionpanel||500|300|400|200\n"
                               "Button|close||870|305|20|20\n"
                               "Button|buy||510|460|50|20\n"
                               "Button|sell||570|460|50|20\n"
                               "Button|continue||800|460|80|20\n"
                               "Button|speaker||510|430|20|20\n"
                               "Button|skip||630|460|50|20\n"
                               "ScrollableContainer|content||510|330|350|90\n";

class GuiInstructionPanelTest : public HudFixture
{
protected:
    void SetUp() override
    {
        HudFixture::SetUp();
        Layout("instructionpanel", kPanelRows);
        // The last field is the speech file. "quiet" has a text but no speech, and "blank" has
        // neither, which gives the tests a valid key with nothing to show.
        Language("quest\tfirst\tFly to Bangkok.\t\tspeech\\first\n"
                 "quest\tsecond\tLand at Frankfurt.\t\tspeech\\second\n"
                 "quest\tquiet\tSay nothing.\t\t\n"
                 "quest\tblank\t\t\t\n"
                 "instructionpanel\twelcome\tWelcome aboard.\t\t\n");
        panel = GUIINSTRUCTIONPANEL();
        panel->LoadGuiLayer(true);
    }
    void TearDown() override
    {
        // The flag is static and would carry over into the next test, where it would make the
        // panel refuse to close.
        MissionAccess::s_bMissionIsTutorial = false;
        HudFixture::TearDown();
    }
    // A panel still sliding in counts as up, so no ticks are needed after a call that opens it.
    bool Up() const { return panel->IsOpen() || panel->IsOpening(); }
    bool Shown(const char16_t* button) const { return panel->GetButton(button)->IsVisible(); }

    GuiInstructionPanel* panel = nullptr;
};

TEST_F(GuiInstructionPanelTest, AKeyShowsItsTextOnceAndTheEmptyKeyCloses)
{
    StartAudio({"first", "second"});
    // The second argument asks for the close button and the third for the continue button. The
    // visibility checks below follow from true and false, and the buy button stays hidden too.
    panel->ShowText(u"first", true, false);
    ASSERT_TRUE(panel->m_bInitialised);
    EXPECT_TRUE(Up());
    EXPECT_EQ(panel->GetShownText(), u"Fly to Bangkok.");
    EXPECT_FALSE(Shown(u"continue"));
    EXPECT_TRUE(Shown(u"close"));
    EXPECT_FALSE(Shown(u"buy"));
    // The id of the running speech is kept for comparison: an unchanged id after the repeated call
    // means that the speech was not started again.
    const uint32 speech = AUDIOSYSTEM()->m_SpeechSound;
    ASSERT_NE(speech, 0u);
    // The same key again: no new speech; closed, it only opens again.
    panel->ShowText(u"first", true, false);
    EXPECT_EQ(AUDIOSYSTEM()->m_SpeechSound, speech);
    panel->Close();
    EXPECT_FALSE(Up());
    // Closing also forgets the key. Without that, the next call with the same key could be taken
    // for a repeat.
    EXPECT_TRUE(panel->GetCurrentKey().empty());
    panel->ShowText(u"first", false, false);
    EXPECT_TRUE(Up());
    // A text without speech stops the speech of the one before.
    panel->ShowText(u"quiet", false, false);
    EXPECT_FALSE(AUDIOSYSTEM()->IsSoundPlaying(AUDIOSYSTEM()->m_SpeechSound));
    panel->ShowText(WString(), false, false);
    EXPECT_FALSE(Up());
    EXPECT_TRUE(panel->GetCurrentKey().empty());
    // Another folder's text.
    panel->ShowTextInFolder(u"welcome", u"instructionpanel");
    EXPECT_EQ(panel->GetShownText(), u"Welcome aboard.");
}

TEST_F(GuiInstructionPanelTest, TheSpeakerReplaysTheCurrentKeysSpeech)
{
    StartAudio({"first"});
    panel->ShowText(u"first", false, false);
    const uint32 speech = AUDIOSYSTEM()->m_SpeechSound;
    // The sound is released first, so a playing speech with a different id can come from nothing
    // but the click.
    AUDIOSYSTEM()->ReleaseSound(speech);
    Click(515, 435);
    EXPECT_NE(AUDIOSYSTEM()->m_SpeechSound, speech);
    EXPECT_TRUE(AUDIOSYSTEM()->IsSoundPlaying(AUDIOSYSTEM()->m_SpeechSound));
}

TEST_F(GuiInstructionPanelTest, ATutorialsPanelClosesOnlyByItsButtonInALocation)
{
    MissionAccess::s_bMissionIsTutorial = true;
    panel->ShowText(u"first", false, false);
    // While a tutorial runs inside a location, both Close and the empty key are refused. The
    // player's close button does not go through this rule, as the last click of this test shows.
    EXPECT_FALSE(panel->MayClose());
    panel->Close();
    EXPECT_TRUE(Up()) << "the hide-all of a location change is refused";
    panel->ShowText(WString(), false, false);
    EXPECT_TRUE(Up()) << "so is the quest's release";
    // Outside a location the tutorial's rule does not hold.
    hud.gameState = false;
    panel->Close();
    EXPECT_FALSE(Up());
    hud.gameState = true;
    // The panel was closed outside the location, so it is opened again for the button checks, with
    // the tutorial flag still set.
    panel->ShowText(u"second", false, false);
    // The meeting presenting its messages keeps the panel.
    hud.meetingPresenting = true;
    // A meeting that is presenting holds back even the close button. Once it has finished, the
    // same click closes the panel.
    Click(880, 315);
    EXPECT_TRUE(Up());
    hud.meetingPresenting = false;
    Click(880, 315);
    EXPECT_FALSE(Up());
}

TEST_F(GuiInstructionPanelTest, AfterTheCloseButtonTheNextTextBringsTheButtonsBack)
{
    panel->ShowText(u"first", false, false);
    // Hidden by hand as a marker: when it is visible again after the next text, ShowText must have
    // brought it back.
    panel->GetButton(u"speaker")->SetVisible(false);
    Click(880, 315);
    ASSERT_FALSE(Up());
    panel->ShowText(u"second", true, false);
    EXPECT_TRUE(Up());
    EXPECT_TRUE(Shown(u"speaker"));
    EXPECT_TRUE(Shown(u"close"));
    EXPECT_FALSE(Shown(u"continue")) << "as the quest asks";
    // Without a close request a new text leaves the speaker as it is.
    panel->GetButton(u"speaker")->SetVisible(false);
    // This time the panel is still open and the close argument is false, so the marker stays
    // hidden.
    panel->ShowText(u"first", false, false);
    EXPECT_FALSE(Shown(u"speaker"));
}

TEST_F(GuiInstructionPanelTest, AnEmptyPanelOfAUserWithoutQuestsClosesWithinFiveTicks)
{
    const guitest::FakeHost::Handler* handler = Handler(GuiInstructionPanel::kUpdateHandler);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->interval, 5);
    EXPECT_EQ(handler->level, 1);
    // A panel showing a text stays.
    panel->ShowText(u"first", false, false);
    // The handler is run directly. With a key and a text present it must leave the panel open.
    RunHandler(GuiInstructionPanel::kUpdateHandler);
    EXPECT_TRUE(Up());
    // Left without key and text (the tutorial kept it open), it goes.
    panel->ShowText(u"blank", false, false);
    // The flag is raised so that the empty key below is refused. That leaves the panel open with
    // neither key nor text, the state the handler has to clear up.
    MissionAccess::s_bMissionIsTutorial = true;
    panel->Open();
    panel->ShowText(WString(), false, false);
    ASSERT_TRUE(Up());
    // Lowered before the handler runs, so that the tutorial's rule no longer holds the panel open.
    MissionAccess::s_bMissionIsTutorial = false;
    RunHandler(GuiInstructionPanel::kUpdateHandler);
    EXPECT_FALSE(Up());
}

TEST_F(GuiInstructionPanelTest, APanelWithoutItsControlsStaysShut)
{
    // SetUp has already called LoadGuiLayer(true), but the controls are bound later, when the
    // panel is first shown. The replaced layout therefore still decides the build, and it lacks
    // all the buttons but "close" as well as the content container.
    Layout("instructionpanel", "Picture|instructionpanel||500|300|400|200\nButton|close||870|305|20|20\n");
    panel->ShowText(u"first", false, false);
    EXPECT_FALSE(panel->m_bInitialised);
    EXPECT_FALSE(Up());
    EXPECT_EQ(panel->GetCurrentKey(), u"first") << "the key is kept for a later build";
    // Opening and updating a panel that was never built must both return and leave it shut.
    panel->Open();
    panel->UpdatePanel();
    EXPECT_FALSE(Up());
}
} // namespace
