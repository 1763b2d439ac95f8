// The dialog text window on its sample layout: the speaker's text and speech, the values
// of a label's placeholders, continue, close in and out of the meeting, and the meeting's
// advance when the player waits.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "base/gui/Button.h"
#include "game/app/GameDialogsHost.h"
#include "game/app/GameStates.h"
#include "game/app/StateMeeting.h"
#include "game/dialogs/DialogEntryQuest.h"

namespace
{
using namespace dialogtest;

class GuiDialogTextTest : public DialogFixture
{
};

TEST_F(GuiDialogTextTest, ALabelShowsItsTextAndTheSpeakerSaysIt)
{
    StartAudio({"manager/hello"});
    dialogs.inMeeting = true;
    Open({Entry<DialogEntryQuest>(0, u"hello", u"")});
    EXPECT_TRUE(TextUp());
    EXPECT_EQ(Shown(), "Good morning.");
    EXPECT_TRUE(AUDIOSYSTEM()->IsSoundPlaying(AUDIOSYSTEM()->m_SpeechSound));
    EXPECT_EQ(Animation(manager), "stalk") << "the manager sits";
    // A label without audio of its own says nothing and leaves the speaker be.
    manager->GetVariable<AnimCode>(TARGETANIM) = AnimCodes::GetCode("sit");
    const uint32 speech = AUDIOSYSTEM()->m_SpeechSound;
    text->ShowText(u"quiet", u"dialog");
    EXPECT_EQ(Shown(), "Silence.");
    EXPECT_EQ(AUDIOSYSTEM()->m_SpeechSound, speech);
    EXPECT_EQ(Animation(manager), "sit");
    // The speaker button says the current label again.
    text->ShowText(u"hello", u"dialog");
    AUDIOSYSTEM()->ReleaseSound(AUDIOSYSTEM()->m_SpeechSound);
    text->OnSpeakerPressed();
    EXPECT_TRUE(AUDIOSYSTEM()->IsSoundPlaying(AUDIOSYSTEM()->m_SpeechSound));
    // Values fill the placeholders in order, missing ones empty.
    text->ShowTextWithValues(u"values", u"12", u"3", u"", u"dialog");
    EXPECT_EQ(Shown(), "12 flights, 3 lost, .");
    // The empty label closes the window; the speaker stops talking.
    manager->GetVariable<AnimCode>(TARGETANIM) = AnimCodes::GetCode("stand");
    text->ShowText(u"hello", u"dialog");
    EXPECT_EQ(Animation(manager), "talk");
    text->ShowText(u"", u"dialog");
    EXPECT_FALSE(TextUp());
    EXPECT_TRUE(text->GetLabel().empty());
    EXPECT_EQ(Animation(manager), "stand");
}

TEST_F(GuiDialogTextTest, CloseLeavesTheMeetingRoomUnlessTheReportHoldsIt)
{
    dialogs.inMeeting = true;
    dialogs.reportPending = true;
    Open({Entry<DialogEntryQuest>(0, u"hello", u"")}, u"farewell");
    text->OnClosePressed();
    EXPECT_TRUE(TextUp());
    EXPECT_TRUE(dialog->IsShown());
    EXPECT_TRUE(dialogs.calls.empty());
    dialogs.reportPending = false;
    text->OnClosePressed();
    EXPECT_FALSE(TextUp());
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_EQ(dialogs.calls, (std::vector<std::string>{"state airport_private airport_private"}));
    EXPECT_EQ(Quests(), (std::vector<std::string>{"farewell"}));
    EXPECT_TRUE(text->m_bClosedByPlayer);
    // Outside the meeting close only ends the dialog; the next text brings the buttons back.
    dialogs.calls.clear();
    Open({Entry<DialogEntryQuest>(0, u"hello", u"")});
    EXPECT_FALSE(text->m_bClosedByPlayer);
    text->OnClosePressed();
    EXPECT_TRUE(dialogs.calls.empty());
    EXPECT_FALSE(dialog->IsShown());
    // Continue without a dialog only restores the buttons.
    text->ShowText(u"hello", u"dialog");
    text->GetButton(u"buy")->SetVisible(true);
    text->OnContinuePressed();
    EXPECT_FALSE(text->GetButton(u"buy")->IsVisible());
    EXPECT_TRUE(text->GetButton(u"continue")->IsVisible());
    EXPECT_TRUE(TextUp());
}

TEST_F(GuiDialogTextTest, TheWaitingMeetingAdvancesEvery2625TimerEventsAndEachContinueTellsTheManagerToStop)
{
    // The game's own host and meeting state: the meeting runs its handler every fifth timer
    // event, 525 runs to an advance.
    DialogsHost::Install(GetGameDialogsHost());
    StateMeeting* meeting = STATEMEETING();
    meeting->m_bInMeeting = true;
    meeting->m_bReportPending = false;
    meeting->m_uUpdateCount = 0;
    auto waiting = Entry<DialogEntryQuest>(1, u"news", u"ask", {2});
    Open({Entry<DialogEntryQuest>(0, u"hello", u"", {1}), waiting, Entry(2, u"", u"bye")});
    ASSERT_TRUE(dialog->IsMeetingDialog());
    dialog->m_uCurrentEntry = 1; // a quest entry runs again when the meeting goes on
    avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST).clear();
    waiting->m_sQuest = u"welcome";
    for (int run = 0; run < 524; ++run)
        meeting->OnUpdateEvent(Event(evtTimer));
    EXPECT_TRUE(Quests().empty());
    meeting->OnUpdateEvent(Event(evtTimer));
    EXPECT_EQ(Quests(), (std::vector<std::string>{"welcome"}));
    EXPECT_EQ(Shown(), "The news.");
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"Goodbye."}));
    EXPECT_EQ(meeting->m_uUpdateCount, 0u);
    // Still waiting 525 runs later: it goes on again.
    text->ShowText(u"", u"dialog");
    for (int run = 0; run < 525; ++run)
        meeting->OnUpdateEvent(Event(evtTimer));
    EXPECT_EQ(Shown(), "The news.");
    EXPECT_TRUE(TextUp());
    // The player's continue counts anew and gives "managerstop".
    meeting->m_uUpdateCount = 100;
    text->OnContinuePressed();
    EXPECT_EQ(meeting->m_uUpdateCount, 0u);
    EXPECT_EQ(Quests().back(), "managerstop");
    meeting->m_bInMeeting = false;
    DialogsHost::Install(&dialogs);
}
} // namespace
