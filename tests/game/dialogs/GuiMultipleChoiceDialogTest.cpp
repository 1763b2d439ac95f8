// The multiple-choice dialog on the sample layouts: its rows, the current entry's children
// offered as rows, presses and confirmations, the text window's continue, restarts, the
// close lock, hiding with what it drops, and the talk animations of speaker and player.
#include <gtest/gtest.h>

#include "DialogFixture.h"
#include "game/dialogs/DialogEntryDialog.h"
#include "game/dialogs/DialogEntryQuest.h"

namespace
{
using namespace dialogtest;

class GuiMultipleChoiceDialogTest : public DialogFixture
{
protected:
    // Entry 0 offers its children at once; the children are probes.
    DialogEntryList Offering(STDvector<uint32> children, DialogEntryList more)
    {
        DialogEntryList entries{Entry<DialogEntryQuest>(0, u"hello", u"", std::move(children))};
        entries.insert(entries.end(), more.begin(), more.end());
        return entries;
    }
    GuiMultipleChoiceEntry* Row(std::size_t i) const { return dialog->GetRows()[i]; }
};

TEST_F(GuiMultipleChoiceDialogTest, TheSampleLayoutsBuildEightRowsAndAMissingChildLeavesAWindowUnbuilt)
{
    Open(Offering({1}, {Entry(1, u"", u"ask")}));
    ASSERT_TRUE(dialog->m_bInitialised);
    ASSERT_EQ(dialog->GetRows().size(), 8u);
    EXPECT_FALSE(dialog->m_pPositionMarker->IsVisible());
    EXPECT_FALSE(dialog->m_pAnchorMarker->IsVisible());
    // The rows lie where their templates lay, one below the other, and offer a button.
    EXPECT_EQ(Row(0)->GetPixelX(), 51);
    EXPECT_EQ(Row(1)->GetPixelY() - Row(0)->GetPixelY(), 42);
    EXPECT_EQ(Row(0)->GetPixelWidth(), 563);
    ASSERT_NE(Row(0)->GetButton(), nullptr);
    EXPECT_EQ(Row(0)->GetButton()->GetPixelX(), Row(0)->GetPixelX());
    EXPECT_EQ(Row(0)->GetButton()->GetPixelWidth(), Row(0)->GetPixelWidth());
    EXPECT_TRUE(text->m_bInitialised);

    struct Case
    {
        const char* layout;
        const char* missing;
    };
    const Case cases[] = {
        {"dialog", "setposition_dialog"}, {"dialog", "anchor_dialog"},   {"dialog", "dialogentry"},
        {"dialogtext", "dialogtextback"}, {"dialogtext", "content"},     {"dialogtext", "close"},
        {"dialogtext", "continue"},       {"dialogtext", "speaker"},     {"dialogtext", "skip"},
    };
    for (const Case& c : cases)
    {
        const std::string bytes =
            testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/" + c.layout + ".txt");
        std::string table;
        std::string line;
        for (std::size_t i = 2; i + 1 < bytes.size(); i += 2)
        {
            line += bytes[i];
            if (bytes[i] != '\n')
                continue;
            if (line.find(std::string("|") + c.missing + "|") == std::string::npos)
                table += line;
            line.clear();
        }
        Table(c.layout, table);
        testsupport::TearDownSingletons();
        GuiAppContainer* window = std::string(c.layout) == "dialog" ? static_cast<GuiAppContainer*>(GUIMULTIPLECHOICEDIALOG())
                                                                    : static_cast<GuiAppContainer*>(GUIDIALOGTEXT());
        EXPECT_FALSE(window->LoadGuiLayer(false)) << c.layout << " without " << c.missing;
        SampleLayout(c.layout);
        testsupport::TearDownSingletons();
    }
    // Unbuilt, the dialog does nothing when asked to go on.
    GUIMULTIPLECHOICEDIALOG()->ContinueCurrentEntry();
    EXPECT_EQ(GUIMULTIPLECHOICEDIALOG()->m_uContinueCount, 0u);
}

TEST_F(GuiMultipleChoiceDialogTest, TheCurrentEntrysChildrenBecomeRows)
{
    struct Case
    {
        const char* name;
        STDvector<uint32> children;
        std::vector<std::string> rows;
        bool autoExecuted;
        bool debugRecord;
    };
    // Entries 1 to 10 say "ask", 20 and 21 say nothing.
    const Case cases[] = {
        {"no children", {}, {}, false, false},
        {"two", {1, 2}, {"What happened?", "What happened?"}, false, false},
        {"a lone empty child runs at once", {20}, {}, true, false},
        {"the first of two empty: neither shows", {20, 1}, {}, false, false},
        {"an empty second: the first shows", {1, 21}, {"What happened?"}, false, false},
        {"a missing id gets no row", {1, 99, 2}, {"What happened?", "What happened?"}, false, false},
        {"ten for eight rows", {1, 2, 3, 4, 5, 6, 7, 8, 9, 10}, std::vector<std::string>(8, "What happened?"), false,
         true},
    };
    for (const Case& c : cases)
    {
        DialogEntryList more;
        for (uint32 id = 1; id <= 10; ++id)
            more.push_back(Entry(id, u"", u"ask"));
        more.push_back(Entry(20, u"news", u""));
        more.push_back(Entry(21, u"", u""));
        hudtest::RecordCapture::Texts().clear();
        ProbeEntry::Log().clear();
        Open(Offering(c.children, more));
        EXPECT_EQ(VisibleRows(), c.rows) << c.name;
        EXPECT_EQ(dialog->m_bAutoExecuted, c.autoExecuted) << c.name;
        const bool ran = std::find(ProbeEntry::Log().begin(), ProbeEntry::Log().end(), "20 execute") !=
                         ProbeEntry::Log().end();
        EXPECT_EQ(ran, c.autoExecuted) << c.name;
        EXPECT_EQ(hudtest::RecordCapture::Has("children for 8 rows"), c.debugRecord) << c.name;
        dialog->Hide();
    }
}

TEST_F(GuiMultipleChoiceDialogTest, APressSpeaksTheAnswerAndADoubleClickTakesIt)
{
    StartAudio({"manager/hello", "anne/ask", "anne/bye"});
    auto ask = Entry(1, u"news", u"ask", {0});
    auto bye = Entry(2, u"", u"bye");
    Open(Offering({1, 2}, {ask, bye}));
    ASSERT_EQ(VisibleRows().size(), 2u);
    // The press speaks the row's label in the player's voice, from the avatar's folder.
    Row(0)->OnRowPressed();
    EXPECT_TRUE(Row(0)->IsHighlighted());
    EXPECT_TRUE(Row(0)->GetContinueButton()->IsVisible());
    EXPECT_EQ(dialog->GetSelectedRow(), Row(0));
    EXPECT_TRUE(ask->m_bPlayed);
    EXPECT_TRUE(AUDIOSYSTEM()->IsSoundPlaying(AUDIOSYSTEM()->m_SpeechSound));
    EXPECT_EQ(Animation(avatar), "talk");
    Row(0)->OnRowPressed();
    Row(1)->OnRowPressed();
    EXPECT_FALSE(Row(0)->IsHighlighted());
    EXPECT_FALSE(ask->m_bPlayed);
    EXPECT_EQ(ProbeEntry::Log(), (std::vector<std::string>{"1 initialize", "2 initialize", "1 select",
                                                             "1 select again", "2 select"}));
    // The double click takes it: the answer runs, the player stops talking.
    ProbeEntry::Log().clear();
    Row(0)->OnRowConfirmed();
    EXPECT_EQ(ProbeEntry::Log(), (std::vector<std::string>{"1 execute"}));
    EXPECT_EQ(dialog->m_uCurrentEntry, 1u);
    EXPECT_EQ(Animation(avatar), "stand");
    EXPECT_EQ(Shown(), "The news.");
    EXPECT_TRUE(dialog->m_bRowsWaitForText);
    EXPECT_TRUE(VisibleRows().empty());
    // Continue offers its children: entry 0 alone, without a label, so it runs at once and
    // offers its own; the text window stays with its text.
    text->OnContinuePressed();
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"What happened?", "Goodbye."}));
    EXPECT_TRUE(TextUp());
    EXPECT_EQ(Shown(), "Good morning.");
}

TEST_F(GuiMultipleChoiceDialogTest, AnEntryReachedAgainWithoutARestartOffersItsRowsAtOnce)
{
    // 0 offers 1; 1 says "news" and offers 2; 2 leads back to 1.
    auto news = Entry(1, u"news", u"ask", {2});
    auto back = Entry(2, u"", u"more", {1});
    Open(Offering({1}, {news, back}));
    Row(0)->OnRowConfirmed();
    EXPECT_TRUE(VisibleRows().empty()) << "the first time the rows wait for the text";
    text->OnContinuePressed();
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"Tell me more."}));
    Row(0)->OnRowConfirmed(); // entry 2, which waits the first time too
    text->OnContinuePressed();
    ASSERT_EQ(VisibleRows(), (std::vector<std::string>{"What happened?"}));
    Row(0)->OnRowConfirmed(); // entry 1 again
    EXPECT_FALSE(dialog->m_bRowsWaitForText);
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"Tell me more."})) << "nothing else would bring them back";
}

TEST_F(GuiMultipleChoiceDialogTest, ARestartResetsEveryEntryOnceEvenWhenResetsDropEntries)
{
    auto first = Entry(1, u"news", u"ask");
    first->SetRestart(true);
    auto generated = Entry(5, u"", u"");
    auto dropper = Entry(3, u"", u"");
    // A generating entry drops what it made when the dialog restarts.
    dropper->onReset = [this] { dialog->RemoveEntry(5); };
    Open(Offering({1}, {first, dropper, generated}));
    dialog->m_sChosenValue = "yes";
    dialog->m_uShownObjectId = 12;
    dialog->m_iPlayerNumber = 2;
    Row(0)->OnRowConfirmed();
    EXPECT_TRUE(dialog->m_bRestartPending);
    ProbeEntry::Log().clear();
    text->OnContinuePressed();
    EXPECT_FALSE(dialog->m_bRestartPending);
    EXPECT_TRUE(TextUp()) << "the restarted dialog's text stays";
    EXPECT_EQ(Shown(), "Good morning.");
    EXPECT_EQ(ProbeEntry::Log(), (std::vector<std::string>{"1 reset", "3 reset"}));
    EXPECT_EQ(dialog->GetEntry(5), nullptr);
    EXPECT_EQ(dialog->m_sChosenValue, "");
    EXPECT_EQ(dialog->m_uShownObjectId, 0u);
    EXPECT_EQ(dialog->m_iPlayerNumber, 0);
    EXPECT_EQ(VisibleRows(), (std::vector<std::string>{"What happened?"}));
}

TEST_F(GuiMultipleChoiceDialogTest, ARestartThatContinuesAtOnceRunsOnce)
{
    // Entry 0 continues the text at once while it runs, as a report does when only other
    // reporters' lines wait; a restart flag still pending would restart it again.
    int runs = 0;
    auto start = Entry(0, u"hello", u"", {1});
    start->onExecute = [&] {
        if (++runs < 10)
            dialog->OnTextContinue();
    };
    auto again = Entry(1, u"news", u"ask");
    again->SetRestart(true);
    Open({start, again});
    text->OnContinuePressed(); // the rows of 0
    Row(0)->OnRowConfirmed();
    runs = 0;
    text->OnContinuePressed();
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(TextUp());
}

TEST_F(GuiMultipleChoiceDialogTest, ACycleOfEntriesShownAtOnceIsCutAtSixteenSteps)
{
    hudtest::RecordCapture::Texts().clear();
    // Quest entries offer their children at once; 1 and 2 offer each other through a lone
    // child without a label, which runs at once.
    DialogEntryList entries{Entry<DialogEntryQuest>(0, u"hello", u"", {1}),
                            Entry<DialogEntryQuest>(1, u"", u"", {2}), Entry<DialogEntryQuest>(2, u"", u"", {1})};
    Open(entries);
    EXPECT_TRUE(hudtest::RecordCapture::Has("deeper than 16 steps"));
    EXPECT_TRUE(dialog->IsShown());
    // Entry 0 a restart of itself: cut the same way.
    hudtest::RecordCapture::Texts().clear();
    Open({Entry<DialogEntryDialog>(0, u"", u"")});
    EXPECT_TRUE(hudtest::RecordCapture::Has("deeper than 16 steps"));
}

TEST_F(GuiMultipleChoiceDialogTest, SetEntriesReplacesTheTableAndADialogWithoutEntryZeroHides)
{
    Open(Offering({1}, {Entry(1, u"", u"ask"), Entry(7, u"", u"bye")}));
    auto later = Entry(1, u"", u"more");
    dialog->SetEntries({Entry<DialogEntryQuest>(0, u"news", u"", {1}), Entry(1, u"", u"bye"), later});
    EXPECT_EQ(dialog->GetEntry(7), nullptr) << "the open dialog's other ids are gone";
    EXPECT_EQ(dialog->GetEntry(1), later) << "a later entry of an id wins";
    EXPECT_EQ(dialog->m_uCurrentEntry, 0u);

    hudtest::RecordCapture::Texts().clear();
    Open({Entry(3, u"hello", u"")});
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(hudtest::RecordCapture::Has("has no entry 0"));
}

TEST_F(GuiMultipleChoiceDialogTest, CloseIsRefusedUnderTheMeetingsLockAndHideDropsTheTable)
{
    dialogs.inMeeting = true;
    dialogs.reportPending = true;
    auto unlock = Entry(1, u"news", u"ask", {0});
    unlock->m_bUnlocksClose = true;
    Open(Offering({1}, {unlock}), u"farewell");
    EXPECT_TRUE(dialog->IsMeetingDialog());
    EXPECT_EQ(dialogs.updateCount, 0u) << "each entry counts the meeting anew";
    EXPECT_EQ(dialog->m_uSpeakerId, manager->GetId());
    dialog->Close();
    EXPECT_TRUE(dialog->IsShown());
    Row(0)->OnRowConfirmed();
    EXPECT_FALSE(dialogs.reportPending);
    // The entry that runs keeps itself alive while the window drops its table under it.
    auto closer = Entry(2, u"", u"");
    std::weak_ptr<DialogEntry> held = closer;
    closer->onExecute = [&] {
        dialog->Close();
        EXPECT_FALSE(held.expired());
    };
    dialog->SetEntries({Entry<DialogEntryQuest>(0, u"", u"", {2}), closer});
    closer.reset();
    dialog->m_uCurrentEntry = 0;
    dialog->m_bRowsWaitForText = false;
    dialog->ShowCurrentEntry();
    EXPECT_FALSE(dialog->IsShown());
    EXPECT_TRUE(held.expired());
    EXPECT_EQ(dialog->GetEntryCount(), 0u);
    EXPECT_FALSE(dialogs.inMeeting);
    EXPECT_EQ(Quests(), (std::vector<std::string>{"farewell"}));
    EXPECT_TRUE(dialog->m_sQuestOnClose.empty());
}

TEST_F(GuiMultipleChoiceDialogTest, HidingClosesTheListsOfItsLocation)
{
    const std::pair<const char16_t*, std::vector<std::string>> cases[] = {
        {u"", {}},
        {u"securitymanager", {"airplanes release", "airplanes close"}},
        {u"sabotage", {"airplanes release", "airplanes close"}},
        {u"adagency", {"routes release", "routes close"}},
        {u"cabineditor", {"cabin revert"}},
        {u"airport_public", {}},
    };
    for (const auto& [location, calls] : cases)
    {
        dialogs.location = location;
        dialogs.calls.clear();
        dialog->Hide();
        EXPECT_EQ(dialogs.calls, calls) << ToNarrow(location);
    }
}

TEST_F(GuiMultipleChoiceDialogTest, TalkAnimationsFollowHowTheTalkerStandsOrSits)
{
    GameObjectPtr chair = AddActor(u"chair", u"furniture", "stand");
    chair->AddVariable<uint32>("animmounted", static_cast<uint32>(AnimCodes::GetCode("sit")));
    GameObjectPtr stool = AddActor(u"stool", u"furniture", "stand");
    struct Case
    {
        const char* before;
        const GameObjectPtr* interactor;
        const char* talking;
        const char* after;
    };
    const Case cases[] = {
        {"stand", nullptr, "talk", "stand"},
        {"sit", &chair, "stalk", "sit"},         // back to the chair's own animation
        {"standmounted", &stool, "talk", "stand"}, // talking standing ends standing
        {"sit", &stool, "stalk", "standmounted"},
        {"sit", nullptr, "stalk", "stalk"},        // nothing to sit on: left as it is
    };
    manager->AddVariable<uint32>("interactorid", 0);
    dialogs.inMeeting = true;
    Open(Offering({}, {}));
    for (const Case& c : cases)
    {
        manager->GetVariable<AnimCode>(TARGETANIM) = AnimCodes::GetCode(c.before);
        manager->GetVariable<uint32>(INTERACTORID) = c.interactor ? (*c.interactor)->GetId() : 0;
        dialog->StartTalkAnimation(true);
        EXPECT_EQ(Animation(manager), c.talking) << c.before;
        // A sound that is not the current speech is another window's: the talk goes on.
        dialog->StopTalkAnimation(4711, true);
        EXPECT_EQ(Animation(manager), c.talking) << c.before;
        dialog->OnSpeechFinished(0); // no speech: handle 0 is the current one
        EXPECT_EQ(Animation(manager), c.after) << c.before;
    }
    // The player talks with the avatar; without a speaker nothing else moves.
    dialog->m_uSpeakerId = 0;
    dialog->StartTalkAnimation(true);
    dialog->StartTalkAnimation(false);
    EXPECT_EQ(Animation(manager), "stalk");
    EXPECT_EQ(Animation(avatar), "talk");
}
} // namespace
