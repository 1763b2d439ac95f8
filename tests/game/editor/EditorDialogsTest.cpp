/*
 * Drives the editor dialogs through the headless layer as a user would, then checks both what the
 * controls show and the game state behind them. A test opens a dialog by index, sends clicks,
 * typing or drags to its control ids, and pumps a message where a bar applies its change on
 * repaint. The dialogs write to process-wide state such as the event system, the calendar and the
 * level settings, which outlives a single dialog. Values that a dialog reads on opening are
 * therefore set before it is opened.
 */
#include <gtest/gtest.h>

#include <string>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/application/audio/AudioSystem.h"
#include "base/application/input/EventSystem.h"
#include "game/editor/CAIDialog.h"
#include "game/editor/CAudioDialog.h"
#include "game/editor/CDialogOpener.h"
#include "game/editor/CLeveleditorDialog.h"
#include "game/editor/DialogSystem.h"
#include "game/editor/DialogTemplates.h"
#include "game/users/LevelSettings.h"
#include "platform/dialogs/DialogTestApi.h"
#include "tests/game/editor/EditorDialogTestSupport.h"

using namespace dialogs;

namespace
{
class EditorDialogs : public ::testing::Test
{
protected:
    void SetUp() override { editortest::StartLayer(); }
    void TearDown() override
    {
        // The event system outlives the dialog layer, so an interval changed by a test is put back
        // here for the next one.
        EVENTSYSTEM()->SetTickInterval(0.02f, 0.5f);
        editortest::EndLayer();
    }
    static HDLG Open(int32 index) { return editortest::OpenDialog(index); }
    // The layer's LB_GETTEXT fills a std::u16string through the pointer in LPARAM; a plain
    // character buffer, as Win32 expects, would not fit here.
    static std::u16string Row(HDLG dialog, int id, int row)
    {
        std::u16string text;
        SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
        return text;
    }
    static int Position(HDLG dialog, int id) { return static_cast<int>(SendDlgItemMessage(dialog, id, TBM_GETPOS, 0, 0)); }
};

TEST_F(EditorDialogs, EveryTemplateIsSound)
{
    for (const DialogTemplate& dialogTemplate : EditorDialogTemplates())
    {
        // A fresh string for each template keeps one table's reason out of the next one's message,
        // and EXPECT lets the loop go on to the remaining tables.
        std::string why;
        EXPECT_TRUE(CheckTemplate(dialogTemplate, &why)) << dialogTemplate.id << ": " << why;
    }
}

TEST_F(EditorDialogs, TheOpenerListsNineteenDialogsAndTogglesByItemData)
{
    const HDLG opener = Open(DialogSystem::kOpener);
    ASSERT_NE(opener, 0u);
    ASSERT_EQ(SendDlgItemMessage(opener, CDialogOpener::kList, LB_GETCOUNT, 0, 0), 19);
    EXPECT_EQ(Row(opener, CDialogOpener::kList, 0), u"AI");
    EXPECT_EQ(Row(opener, CDialogOpener::kList, 18), u"WeatherSettings");
    const std::u16string level = u"Leveleditor";
    // The row is looked up by its title, as its position in the list need not equal the dialog's
    // index. The -1 starts the search at the top of the list.
    const int row = static_cast<int>(SendDlgItemMessage(opener, CDialogOpener::kList, LB_FINDSTRING,
                                                        static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&level)));
    UserDoubleClick(opener, CDialogOpener::kList, row);
    EXPECT_TRUE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kLeveleditor));
    UserDoubleClick(opener, CDialogOpener::kList, row);
    EXPECT_FALSE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kLeveleditor));
    // The customizer opens from its row, with its hidden preview window beside it.
    const std::u16string customizer = u"Customizer";
    UserDoubleClick(opener, CDialogOpener::kList,
                    static_cast<int>(SendDlgItemMessage(opener, CDialogOpener::kList, LB_FINDSTRING,
                                                        static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&customizer))));
    EXPECT_TRUE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kCustomizer));
    // The three are the opener, the customizer and its preview; the level editor was closed by its
    // second double click.
    EXPECT_EQ(DialogCount(), 3);
    DIALOGSYSTEM()->CloseDialog(DialogSystem::kCustomizer);
    // Closing the customizer takes the preview along, so only the opener is left.
    EXPECT_EQ(DialogCount(), 1);
}

TEST_F(EditorDialogs, TogglesAndTheCloseBoxEmptyTheSlots)
{
    // None of these three indices opens a dialog, and toggling them must leave the slots as they
    // were, even for the negative one.
    DIALOGSYSTEM()->ToggleDialog(13);
    DIALOGSYSTEM()->ToggleDialog(21);
    DIALOGSYSTEM()->ToggleDialog(-1);
    EXPECT_FALSE(DIALOGSYSTEM()->IsAnyDialogOpen());
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kAI);
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kAI);
    EXPECT_FALSE(DIALOGSYSTEM()->IsAnyDialogOpen());
    const HDLG ai = Open(DialogSystem::kAI);
    EXPECT_TRUE(DIALOGSYSTEM()->IsAnyDialogOpen());
    // The close box has to empty the slot as well as destroy the window. A slot left filled would
    // still count as open, and the next toggle would close instead of open.
    UserClose(ai);
    EXPECT_FALSE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kAI));
    EXPECT_FALSE(IsWindow(ai));
    EXPECT_FALSE(DIALOGSYSTEM()->IsAnyDialogOpen());
}

TEST_F(EditorDialogs, ADialogWithoutTemplateLeavesNoSlotFilled)
{
    ResetLayer(); // no templates: the layer refuses the window
    UseFakeClock(true);
    ASSERT_FALSE(IsTemplateKnown(kTemplateAI));
    // Both controls carry the id 1, while their texts and positions differ.
    const ControlTemplate bad[] = {{1, ControlKind::Button, u"a", 0, 0, 0, 10, 10},
                                   {1, ControlKind::Button, u"b", 0, 20, 0, 10, 10}};
    // A refused table stays unknown, so the toggle registers the sound tables once more.
    EXPECT_FALSE(RegisterTemplate({kTemplateAI, u"AI", 100, 100, bad}));
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kAI);
    EXPECT_TRUE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kAI)) << "the toggle registers the tables";
    DIALOGSYSTEM()->ToggleDialog(DialogSystem::kAI);
}

// Every dialog is owned by the game's window, which the display keeps it above.
TEST_F(EditorDialogs, TheGameWindowOwnsEveryDialog)
{
    // The address of a local stands in for a window handle; the test only compares it and reads
    // nothing through it.
    int fakeWindow = 0;
    const auto game = reinterpret_cast<win32::HWND>(&fakeWindow);
    DIALOGSYSTEM()->SetMainWindow(game, nullptr);
    for (const int32 index :
         {DialogSystem::kOpener, DialogSystem::kAI, DialogSystem::kLeveleditor, DialogSystem::kAudio})
    {
        const HDLG dialog = Open(index);
        ASSERT_NE(dialog, 0u) << index;
        EXPECT_EQ(GetOwner(dialog), game) << index;
    }
    // Cleared while fakeWindow still exists, because the dialog system lives on after this
    // function returns.
    DIALOGSYSTEM()->SetMainWindow(nullptr, nullptr);
}

TEST(EditorOpener, IsPlacedBesideTheOwnerAndKeptOnTheScreen)
{
    // The opener is 240 wide and 360 high, on a screen of 1600 by 768. In the second case 1600 +
    // 240 passes the right edge, so x falls back to 1360 and the opener overlaps its owner. In the
    // third, 600 + 23 + 360 = 983 passes the bottom, so y becomes 408.
    const win32::RECT opener{0, 0, 240, 360};
    const struct
    {
        win32::RECT owner;
        int x, y;
    } cases[] = {
        {{100, 50, 900, 650}, 900, 50 + 20 + 3},
        {{800, 0, 1600, 600}, 1600 - 240, 23},   // touches the right edge: flush with it
        {{0, 600, 800, 760}, 800, 768 - 360},    // would pass the bottom
    };
    for (const auto& c : cases)
    {
        const win32::POINT at = CDialogOpener::PlaceBeside(c.owner, opener, 20, 3, 1600, 768);
        EXPECT_EQ(at.x, c.x) << c.owner.left;
        EXPECT_EQ(at.y, c.y) << c.owner.left;
    }
}

TEST_F(EditorDialogs, TheAIDialogMultipliesTheIntervalThroughTheBar)
{
    // The bar counts whole milliseconds from 1 to 500, the interval is in seconds. For 0.002 the
    // bar opens at 2; a quarter of that is 0.5, which truncates to 0 and is raised to 1, giving
    // 0.001.
    const struct
    {
        float start;
        int button;
        int bar;
        float interval;
    } cases[] = {
        {0.2f, 1038, 500, 0.5f},    // "4x" asks 800 ms: the bar stops at 500
        {0.002f, 1040, 1, 0.001f},  // "0.25x" asks 0.5 ms: truncated, held at 1
        {0.02f, 1036, 40, 0.04f},   // "2x"
        {0.02f, 1021, 20, 0.02f},   // "Reset": the interval in force
    };
    for (const auto& c : cases)
    {
        // The largest frame step starts at 25 times the interval, and the check below expects that
        // ratio to survive the change.
        EVENTSYSTEM()->SetTickInterval(c.start, 25.0f * c.start);
        const HDLG ai = Open(DialogSystem::kAI);
        ASSERT_NE(ai, 0u);
        EXPECT_EQ(Position(ai, CAIDialog::kBar), static_cast<int>(c.start * 1000.0f));
        UserClick(ai, c.button);
        PeekDialogMessage(); // the bar's repaint applies it
        EXPECT_EQ(Position(ai, CAIDialog::kBar), c.bar) << c.button;
        EXPECT_FLOAT_EQ(EVENTSYSTEM()->GetTickInterval(), c.interval) << c.button;
        EXPECT_FLOAT_EQ(EVENTSYSTEM()->GetMaxFrameStep(), 25.0f * c.interval) << c.button;
        // Closed so that the next case opens a new dialog, which reads its starting position from
        // the interval just set.
        DIALOGSYSTEM()->ToggleDialog(DialogSystem::kAI);
    }
    EVENTSYSTEM()->SetTickInterval(0.02f, 0.5f);
    const HDLG ai = Open(DialogSystem::kAI);
    EXPECT_EQ(GetDlgItemText(ai, 1114), u"0.02");
    // Moving the fake clock on by 100 lets the dialog's timer run without a real wait.
    Advance(100);
    EXPECT_EQ(GetDlgItemText(ai, 1115), u"0.02") << "the timer shows the counters";
    UserClick(ai, 1036);
    PeekDialogMessage();
    EXPECT_EQ(GetDlgItemText(ai, 1114), u"0.04");
}

class LevelEditorDialog : public EditorDialogs
{
protected:
    void SetUp() override
    {
        EditorDialogs::SetUp();
        // The bar holds whole hundredths, so 0.375 lies between two of its positions and shows
        // whether a value was rounded. It is set before the dialog opens, as the controls are
        // filled then.
        LevelSettings::s_fAnimalSellFactor = 0.375f;
        CALENDARLOGIC()->SetDate(2010, 5, 6);
        dialog = Open(DialogSystem::kLeveleditor);
        ASSERT_NE(dialog, 0u);
    }
    HDLG dialog = 0;
};

TEST_F(LevelEditorDialog, OpeningKeepsTheFactorThatTheBarCannotHold)
{
    PeekDialogMessage();
    EXPECT_FLOAT_EQ(LevelSettings::s_fAnimalSellFactor, 0.375f) << "the repaint must not round it";
    // 0.375 * 100 = 37.5, truncated to 37; the text field keeps the exact factor.
    EXPECT_EQ(Position(dialog, CLeveleditorDialog::kBar), 37);
    EXPECT_EQ(GetDlgItemText(dialog, 1211), u"0.375");
    EXPECT_EQ(GetDlgItemText(dialog, 1270), u"2010");
}

TEST_F(LevelEditorDialog, TypedFactorsAndBarMoves)
{
    // Typed factors are held between 0 and 1, and text that is no number counts as 0.
    const struct
    {
        const char16_t* typed;
        float factor;
        int bar;
    } cases[] = {{u"0.5", 0.5f, 50}, {u"2", 1.0f, 100}, {u"-1", 0.0f, 0}, {u"abc", 0.0f, 0}};
    for (const auto& c : cases)
    {
        UserType(dialog, 1211, c.typed);
        PeekDialogMessage();
        // Only the first typed character goes into the failure message, narrowed to char.
        EXPECT_FLOAT_EQ(LevelSettings::s_fAnimalSellFactor, c.factor) << std::string(c.typed, c.typed + 1);
        EXPECT_EQ(Position(dialog, CLeveleditorDialog::kBar), c.bar);
    }
    // Unlike opening, a move by the user does write the bar's value: 37 becomes exactly 0.37.
    UserDrag(dialog, CLeveleditorDialog::kBar, 37);
    PeekDialogMessage();
    EXPECT_FLOAT_EQ(LevelSettings::s_fAnimalSellFactor, 0.37f);
    EXPECT_EQ(GetDlgItemText(dialog, 1211), u"0.37");
}

TEST_F(LevelEditorDialog, BoxesQuestsAndDates)
{
    // The flag is static, so the check is made against its present value and not a fixed one.
    const bool animals = LevelSettings::s_Flags.globalMarketAnimalsEnabled;
    UserClick(dialog, 1216);
    EXPECT_EQ(LevelSettings::s_Flags.globalMarketAnimalsEnabled, !animals);
    UserType(dialog, 1327, u"7");
    UserType(dialog, 1328, u"250");
    // This button stores both fields: 7 is taken as typed, 250 is held at 100.
    UserClick(dialog, 1210);
    EXPECT_EQ(LevelSettings::s_uRandomQuestsNumber, 7u);
    EXPECT_EQ(LevelSettings::s_usRandomQuestsProbability, 100u);
    // The rows build on each other: a refused date leaves the one set by the first row, so day 1
    // is expected until 29 February of the leap year 2004 is accepted.
    const struct
    {
        const char16_t *day, *month, *year;
        uint32 shownDay;
    } dates[] = {
        {u"1", u"1", u"2000", 1},
        {u"0", u"1", u"2000", 1},   // refused: the date stays
        {u"5", u"13", u"2000", 1},  // refused
        {u"30", u"2", u"2001", 1},  // refused
        {u"29", u"2", u"2004", 29},
    };
    for (const auto& d : dates)
    {
        UserType(dialog, 1268, d.day);
        UserType(dialog, 1271, d.month);
        UserType(dialog, 1270, d.year);
        UserClick(dialog, 1022);
        // Refresh fills the fields from the calendar again; without it a refused day such as 30
        // would still stand in the field.
        UserClick(dialog, 1035); // Refresh
        // The expected text knows only the days 1 and 29, so a new row with another shown day
        // needs a change here too.
        EXPECT_EQ(GetDlgItemText(dialog, 1268), std::u16string(u"") + (d.shownDay == 1 ? u"1" : u"29"));
        EXPECT_EQ(CALENDARLOGIC()->m_Date.m_uDay, d.shownDay);
    }
    UserClick(dialog, 2); // Exit closes as the close box does
    EXPECT_FALSE(DIALOGSYSTEM()->IsDialogOpen(DialogSystem::kLeveleditor));
}

TEST_F(LevelEditorDialog, ResetStartsTheClockAndTheBlogsAgain)
{
    GameObject* guestbook = GameObject::New(u"guestbook", u"misc", false);
    guestbook->SetId(77);
    guestbook->AddVariable<bool>("blog", true);
    guestbook->AddVariable<STDvector<WString>>("blogauthorlist", STDvector<WString>{u"ann"});
    // The object is handed over in a GameObjectPtr; the raw pointer is used further down only
    // while the manager still holds the object.
    GameObjectManager::GetInstance()->AddObject(GameObjectPtr(guestbook));
    // Any count other than 0 would do, so that the reset has something to clear.
    AITIME()->SetCount(5000);
    UserClick(dialog, 1021);
    EXPECT_EQ(AITIME()->GetCount(), 0);
    EXPECT_TRUE(guestbook->GetVariable<STDvector<WString>>(BLOGAUTHORLIST).empty());
    EXPECT_EQ(GetDlgItemText(dialog, 1270), u"2010") << "the calendar's start date again";
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
}

TEST_F(EditorDialogs, TheAudioDialogEditsCopiesOfTheLists)
{
    AUDIOSYSTEM()->m_AllMusicTitles = {u"tune_b", u"Tune_a", u"tune_c"};
    AUDIOSYSTEM()->SetMusicList({u"tune_c"});
    const HDLG audio = Open(DialogSystem::kAudio);
    ASSERT_NE(audio, 0u);
    EXPECT_EQ(Row(audio, 1322, 0), u"Tune_a");
    // Each selection appends its title to the location's list, which grows from tune_c to tune_c,
    // Tune_a, Tune_a, tune_b.
    UserSelect(audio, 1322, 0);
    UserSelect(audio, 1322, 0);
    UserSelect(audio, 1322, 1);
    auto* dialog = CAudioDialog::Current();
    ASSERT_TRUE(dialog);
    ASSERT_EQ(dialog->m_LocationMusic.size(), 4u);
    EXPECT_EQ(dialog->m_LocationMusic[1], u"Tune_a");
    EXPECT_EQ(dialog->m_LocationMusic[2], u"Tune_a") << "the same title twice";
    // The double click removes by position, not by title: row 2 goes and the equal title in row 1
    // stays.
    UserDoubleClick(audio, 1323, 2);
    const WStringList left = {u"tune_c", u"Tune_a", u"tune_b"};
    EXPECT_EQ(dialog->m_LocationMusic, left);
    EXPECT_EQ(SendDlgItemMessage(audio, 1323, LB_GETCOUNT, 0, 0), 3);
    EXPECT_EQ(Row(audio, 1323, 2), u"tune_b");
    WStringList playing;
    AUDIOSYSTEM()->GetMusicList(playing);
    EXPECT_EQ(playing.size(), 1u) << "the audio system keeps its list until the save";
    // No location state: nothing is reloaded or saved as ".loc".
    EXPECT_FALSE(dialog->SaveLocationFile());
}
} // namespace
