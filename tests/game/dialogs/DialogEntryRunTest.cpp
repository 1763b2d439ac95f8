// The run every entry shares: the player's voice on its row, the step every execution
// begins with, the quest entry's and the dialog entry's own runs, and what the entries keep.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "base/gameobject/AvatarSet.h"
#include "game/dialogs/DialogEntryDialog.h"
#include "game/dialogs/DialogEntryQuest.h"

namespace
{
using namespace dialogtest;

// Adds nothing to DialogFixture; it only gives these tests a suite of their own.
class DialogEntryRunTest : public DialogFixture
{
};

TEST_F(DialogEntryRunTest, ThePlayerSpeaksFromTheFolderNamedAfterTheAvatar)
{
    // "ask" and "bye" name speech\player\...: "ask" lies in the avatar's folder speech\anne,
    // "bye" two levels up, where a player without an avatar speaks from.
    StartAudio({"anne/ask", "bye"});
    Open({Entry<DialogEntryQuest>(0, u"", u"")});
    struct Case
    {
        const char16_t* button;
        bool withAvatar;
        // Sound and animation are expected separately, because neither implies the other: a
        // missing sound file still lets the avatar talk, and a player without an avatar can be
        // heard with nobody moving.
        bool speaks;
        bool talks;
    };
    // In these cases the avatar talks exactly when there is an avatar and a button text, whether
    // or not a file is found. "bye" with an avatar is silent, since anne has no such file and the
    // common one is not used in its place.
    const Case cases[] = {
        {u"ask", true, true, true},   {u"bye", true, false, true},  {u"bye", false, true, false},
        {u"ask", false, false, false}, {u"more", true, false, true}, {u"", true, false, false},
    };
    for (const Case& c : cases)
    {
        const std::string name = ToNarrow(c.button).c_str() + std::string(c.withAvatar ? " with" : " without");
        // Put back before each case; otherwise the "talk" left by one case would satisfy the next.
        avatar->GetVariable<AnimCode>(TARGETANIM) = AnimCodes::GetCode("stand");
        // With number 3 the avatar belongs to another player, which leaves the speaking player
        // without one.
        avatar->GetVariable<int32>(PLAYERNUMBER) = c.withAvatar ? 0 : 3;
        // GetVariable hands out a reference, so the set cannot notice the assignment and has to be
        // told of it.
        AvatarSet::NoteWrite(PLAYERNUMBER);
        // Released while the id is still known, then set to 0, so that any id found after
        // PlayAudio must come from this case.
        AUDIOSYSTEM()->ReleaseSound(AUDIOSYSTEM()->m_SpeechSound);
        AUDIOSYSTEM()->m_SpeechSound = 0;
        auto entry = Entry(1, u"", c.button);
        entry->PlayAudio();
        // The entry counts as played even when nothing could be heard.
        EXPECT_TRUE(entry->m_bPlayed) << name;
        const uint32 speech = AUDIOSYSTEM()->m_SpeechSound;
        EXPECT_EQ(speech != 0 && AUDIOSYSTEM()->IsSoundPlaying(speech), c.speaks) << name;
        EXPECT_EQ(Animation(avatar), c.talks ? "talk" : "stand") << name;
    }
    avatar->GetVariable<int32>(PLAYERNUMBER) = 0;
    AvatarSet::NoteWrite(PLAYERNUMBER);
    Entry(1, u"", u"ask")->PlayAudio();
    // The music plays dimmed while the speech is listed, and comes back once it is released.
    EXPECT_TRUE(AUDIOSYSTEM()->IsMusicDimmedForSpeech());
    EXPECT_EQ(AUDIOSYSTEM()->GetMusicDimFactor(), 0.5f);
    AUDIOSYSTEM()->ReleaseSound(AUDIOSYSTEM()->m_SpeechSound);
    AUDIOSYSTEM()->UpdateOneShotSounds(Event(evtTimer));
    EXPECT_FALSE(AUDIOSYSTEM()->IsMusicDimmedForSpeech());
    EXPECT_EQ(AUDIOSYSTEM()->GetMusicDimFactor(), 1.0f);
}

TEST_F(DialogEntryRunTest, ButtonTextsComeFromTheEntrysFolderElseTheDialogs)
{
    // The open dialog supplies the folder "dialog" for entries that name none of their own.
    Open({Entry<DialogEntryQuest>(0, u"", u"")});
    auto entry = Entry(1, u"", u"ask");
    EXPECT_EQ(entry->GetLocalizedButtonText(), u"What happened?");
    // The label "ask" exists in both folders with different texts, so the result shows which
    // folder was used.
    entry->m_sTextFolder = u"other";
    EXPECT_EQ(entry->GetLocalizedButtonText(), u"Another question.");
    entry->SetButtonText(u"");
    EXPECT_EQ(entry->GetLocalizedButtonText(), u"");
    // Children are copied in and handed out as the entry's own.
    STDvector<uint32> children{1, 2};
    entry->SetChildren(children);
    children.push_back(3);
    EXPECT_EQ(entry->GetChildren(), (STDvector<uint32>{1, 2}));
    // GetChildren returns a reference to the entry's own list, so appending through it changes the
    // entry.
    entry->GetChildren().push_back(4);
    EXPECT_EQ(entry->GetChildren(), (STDvector<uint32>{1, 2, 4}));
}

TEST_F(DialogEntryRunTest, EveryExecutionCountsTheMeetingAnewAndSetsTheContinueButton)
{
    dialogs.inMeeting = true;
    auto quiet = Entry(1, u"news", u"ask", {0});
    // Switches the button off for this entry's run only. Entry 0 keeps the default and runs on
    // opening, which is why the button is still visible before the row is confirmed.
    quiet->m_bContinueButton = false;
    Open({Entry<DialogEntryQuest>(0, u"hello", u"", {1}), quiet});
    EXPECT_TRUE(text->GetButton(u"continue")->IsVisible());
    // Set after Open, because opening already runs entry 0 and that run would reset the count too.
    dialogs.updateCount = 300;
    dialog->GetRows()[0]->OnRowConfirmed();
    EXPECT_EQ(dialogs.updateCount, 0u);
    EXPECT_FALSE(text->GetButton(u"continue")->IsVisible()) << "until another entry runs";
    // Outside the meeting the count is not the dialog's.
    dialogs.inMeeting = false;
    Open({Entry<DialogEntryQuest>(0, u"hello", u"", {1}), Entry(1, u"news", u"ask", {0})});
    dialogs.updateCount = 300;
    dialog->GetRows()[0]->OnRowConfirmed();
    EXPECT_EQ(dialogs.updateCount, 300u);
    EXPECT_TRUE(text->GetButton(u"continue")->IsVisible());
}

TEST_F(DialogEntryRunTest, AQuestEntryGivesItsQuestAndOffersItsChildrenAtOnce)
{
    struct Case
    {
        const char* name;
        bool restart;
        STDvector<uint32> children;
        std::vector<std::string> rows;
        bool restartPending;
        // The entry whose children are on offer: 1 once the quest entry has passed its children
        // on, and still 0 when it restarts or has none.
        uint32 current;
    };
    // A restart wins over children: in the second case child 2 exists, yet no row is shown while
    // the restart is pending.
    const Case cases[] = {
        {"children", false, {2}, {"Goodbye."}, false, 1},
        {"restart and children: no rows", true, {2}, {}, true, 0},
        {"neither: all rows hidden, the window stays", false, {}, {}, false, 0},
    };
    for (const Case& c : cases)
    {
        auto quest = Entry<DialogEntryQuest>(1, u"news", u"ask", c.children);
        quest->m_sQuest = u"welcome";
        quest->SetRestart(c.restart);
        Open({Entry<DialogEntryQuest>(0, u"hello", u"", {1}), quest, Entry(2, u"", u"bye")});
        // The same quest is given in every case, so the ids listed by opening or by an earlier
        // case are removed first.
        avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST).clear();
        dialog->GetRows()[0]->OnRowConfirmed();
        EXPECT_EQ(Quests(), (std::vector<std::string>{"welcome"})) << c.name;
        EXPECT_EQ(Shown(), "The news.") << c.name;
        EXPECT_EQ(VisibleRows(), c.rows) << c.name;
        EXPECT_EQ(dialog->m_bRestartPending, c.restartPending) << c.name;
        EXPECT_EQ(dialog->m_uCurrentEntry, c.current) << c.name;
        EXPECT_TRUE(dialog->IsShown()) << c.name;
        EXPECT_TRUE(TextUp()) << c.name;
        // Closed by hand, as in none of the cases does the window close itself.
        dialog->Hide();
    }
    // A quest that is not there is noted and the entry goes on.
    auto missing = Entry<DialogEntryQuest>(1, u"news", u"ask", {2});
    missing->m_sQuest = u"nowhere";
    Open({Entry<DialogEntryQuest>(0, u"hello", u"", {1}), missing, Entry(2, u"", u"bye")});
    dialog->GetRows()[0]->OnRowConfirmed();
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"Goodbye."}));
}

TEST_F(DialogEntryRunTest, ADialogEntryStartsTheConversationOver)
{
    // Entries 1 and 3 are made without a type and write to the probe's log; 0 and 2 are of the
    // game's own types and do not. So two lines in the log stand for a reset of the whole table.
    auto first = Entry(1, u"news", u"ask", {3});
    Open({Entry<DialogEntryQuest>(0, u"hello", u"", {1, 2}), first, Entry<DialogEntryDialog>(2, u"", u"bye"),
          Entry(3, u"", u"more")});
    dialog->m_sChosenOffer = "offer";
    // Emptied after Open, so that only what the confirmed row causes is compared.
    ProbeEntry::Log().clear();
    // Row 1 is entry 2, the second child of entry 0. Running it brings back the rows of entry 0,
    // itself among them.
    dialog->GetRows()[1]->OnRowConfirmed();
    EXPECT_EQ(ProbeEntry::Log(), (std::vector<std::string>{"1 reset", "3 reset"}));
    EXPECT_EQ(dialog->m_sChosenOffer, "");
    EXPECT_EQ(dialog->m_uCurrentEntry, 0u);
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"What happened?", "Goodbye."}));
    // The meeting's tick leaves it be; a quest entry runs again.
    ProbeEntry::Log().clear();
    // This entry is not in the dialog's table; calling OnContinue on it directly shows that it
    // resets nothing.
    Entry<DialogEntryDialog>(2, u"", u"")->OnContinue();
    EXPECT_TRUE(ProbeEntry::Log().empty());
}
} // namespace
