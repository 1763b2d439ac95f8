/*
 * Exercises a dialog layer with Win32-style messages, controls, timers and modal runs, all driven
 * from code. The fixture registers a template and creates a dialog whose procedure logs the
 * messages it gets in g_seen. A test then changes controls by message or acts as a person through
 * the User functions, pumps with PeekDialogMessage or moves the clock with Advance, and counts
 * what arrived. Paints wait for the pump, while scroll and command notifications come at once. The
 * layer's state is global, so tests reset it before they rely on it.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <fstream>
#include <limits>
#include <sstream>
#include <string>
#include <vector>

#include "platform/dialogs/DialogTestApi.h"
#include "platform/dialogs/Dialogs.h"

using namespace dialogs;

namespace
{
constexpr int kTemplate = 900;
// Registration refuses controls that overlap or leave the dialog, except that a group box may
// enclose others, so a new row needs free space within 200 by 100. The order of bars 10 and 11 is
// also the paint order that the tests expect. List 30 sorts and 31 does not; static 41 notifies
// and 42 does not.
const ControlTemplate kControls[] = {
    {kNoId, ControlKind::GroupBox, u"Frame", 0, 2, 2, 196, 96},
    {10, ControlKind::TrackBar, u"", 0, 4, 4, 100, 10},
    {11, ControlKind::TrackBar, u"", 0, 4, 16, 100, 10},
    {20, ControlKind::Edit, u"start", 0, 4, 28, 60, 10},
    {30, ControlKind::ListBox, u"", LBS_SORT, 4, 40, 60, 40},
    {31, ControlKind::ListBox, u"", 0, 70, 40, 60, 40},
    {40, ControlKind::CheckBox, u"Tick", 0, 110, 4, 40, 10},
    {41, ControlKind::Static, u"notify", SS_NOTIFY, 110, 16, 40, 10},
    {42, ControlKind::Static, u"plain", 0, 110, 28, 40, 10},
    {50, ControlKind::Button, u"Close", 0, 140, 82, 40, 12},
};
const DialogTemplate kTestTemplate{kTemplate, u"Test", 200, 100, kControls};

// A WM_COMMAND carries its control id in the low word of wParam and its notification code in the
// high word. Only WM_NOTIFY needs the separate code, which is 0 for other messages.
struct Seen
{
    UINT message;
    WPARAM wParam;
    UINT code; // WM_NOTIFY's
};
std::vector<Seen> g_seen;
// Chooses what the Close button does: destroy the window from inside its own click, or end the
// dialog with result 7.
bool g_destroyOnClick = false;

INT_PTR TestProcedure(HDLG dialog, UINT message, WPARAM wParam, LPARAM lParam)
{
    UINT code = 0;
    // Only for WM_NOTIFY is lParam known to point to an NMHDR, so it is not read for other
    // messages.
    if (message == WM_NOTIFY)
        code = reinterpret_cast<const NMHDR*>(lParam)->code;
    // Logged before acting, so that a WM_DESTROY caused below is listed after the click that led
    // to it.
    g_seen.push_back({message, wParam, code});
    if (message == WM_COMMAND && LowWord(wParam) == 50 && g_destroyOnClick)
        DestroyWindow(dialog); // inside its own notification
    if (message == WM_COMMAND && LowWord(wParam) == 50 && !g_destroyOnClick)
        EndDialog(dialog, 7);
    // A nonzero result tells the layer that the message has been handled.
    return 1;
}

class DialogLayerTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        // Clears what an earlier test may have left. The log is emptied before the dialog is made,
        // because WM_INITDIALOG arrives during creation and one test expects it as the first
        // entry.
        ResetLayer();
        g_seen.clear();
        g_destroyOnClick = false;
        UseFakeClock(true);
        // Creation looks the template up by number, so registration has to come first. A failed
        // ASSERT in SetUp makes GoogleTest skip the test body.
        ASSERT_TRUE(RegisterTemplate(kTestTemplate));
        dialog = CreateDialogParam(kTemplate, nullptr, &TestProcedure, 0);
        ASSERT_NE(dialog, 0u);
    }
    void TearDown() override { ResetLayer(); }

    // A high word has 16 bits, so the default 0xFFFFFFFF can't be a real code and stands for any.
    // The control id is not compared, so equal codes from different controls are added together.
    int Count(UINT message, UINT high = 0xFFFFFFFF) const
    {
        int n = 0;
        for (const Seen& seen : g_seen)
            if (seen.message == message && (high == 0xFFFFFFFF || HighWord(seen.wParam) == high))
                ++n;
        return n;
    }
    // This layer takes the address of a std::u16string in lParam, not a pointer to characters as
    // Win32 does. RowText and LB_FINDSTRING follow the same rule.
    void AddRows(int id, std::initializer_list<std::u16string> rows)
    {
        for (const std::u16string& row : rows)
            SendDlgItemMessage(dialog, id, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(&row));
    }
    std::u16string RowText(int id, int row)
    {
        std::u16string text;
        SendDlgItemMessage(dialog, id, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
        return text;
    }

    HDLG dialog = 0;
};

TEST_F(DialogLayerTest, TrackBarsPaintOncePerMarkAfterShowingAndRedraw)
{
    EXPECT_EQ(g_seen.front().message, WM_INITDIALOG);
    PeekDialogMessage();
    EXPECT_EQ(PaintsSent(), 0) << "a hidden dialog paints nothing";
    ShowWindow(dialog, SW_SHOWNA);
    PeekDialogMessage();
    EXPECT_EQ(PaintsSent(), 2) << "the first showing marks both bars";
    PeekDialogMessage();
    EXPECT_EQ(PaintsSent(), 2);
    // Two redraws of one bar before the pump are one paint; no redraw is none.
    SendDlgItemMessage(dialog, 10, TBM_SETPOS, 1, 40);
    // The low word is the lowest position and the high word the highest, so this sets 0 to 50, and
    // position 40 stays valid.
    SendDlgItemMessage(dialog, 10, TBM_SETRANGE, 1, 0 | (50 << 16));
    // The 0 in wParam asks for no redraw. The total therefore rises from 2 to 3, for bar 10 alone.
    SendDlgItemMessage(dialog, 11, TBM_SETPOS, 0, 30);
    PeekDialogMessage();
    EXPECT_EQ(PaintsSent(), 3);
    EXPECT_EQ(SendDlgItemMessage(dialog, 10, TBM_GETPOS, 0, 0), 40);
    SendDlgItemMessage(dialog, 10, TBM_SETPOS, 1, 900);
    EXPECT_EQ(SendDlgItemMessage(dialog, 10, TBM_GETPOS, 0, 0), 50) << "kept inside the range";
    // Bar 10 still has a mark from the last TBM_SETPOS. Showing the dialog again does not mark
    // both bars as the first showing did, so one paint comes and not two.
    ShowWindow(dialog, SW_HIDE);
    ShowWindow(dialog, SW_SHOWNA);
    g_seen.clear();
    PeekDialogMessage();
    ASSERT_EQ(Count(WM_NOTIFY), 1);
    EXPECT_EQ(g_seen[0].code, NM_CUSTOMDRAW);
}

// The pump visits only the bars marked for it: its paints still come in window order, a bar
// marked while hidden waits for its dialog to show, and a destroyed one is forgotten.
TEST_F(DialogLayerTest, MarkedPaintsComeInWindowOrderAndWaitWhileHidden)
{
    const HDLG second = CreateDialogParam(kTemplate, nullptr, &TestProcedure, 0);
    ShowWindow(dialog, SW_SHOWNA);
    ShowWindow(second, SW_SHOWNA);
    PeekDialogMessage();
    g_seen.clear();
    // The marks are set out of window order: second 11, first 11, second 10. The pump must send
    // first 11, second 10, second 11.
    SendDlgItemMessage(second, 11, TBM_SETPOS, 1, 5);
    SendDlgItemMessage(dialog, 11, TBM_SETPOS, 1, 5);
    SendDlgItemMessage(second, 10, TBM_SETPOS, 1, 5);
    PeekDialogMessage();
    ASSERT_EQ(g_seen.size(), 3u);
    EXPECT_EQ(g_seen[0].wParam, 11u) << "the first dialog before the second";
    EXPECT_EQ(g_seen[1].wParam, 10u) << "then the second's bars in template order";
    EXPECT_EQ(g_seen[2].wParam, 11u);

    ShowWindow(dialog, SW_HIDE);
    // The mark on the hidden dialog stays pending through two pumps, while the one on the shown
    // dialog is used up by the first.
    SendDlgItemMessage(dialog, 10, TBM_SETPOS, 1, 7);
    SendDlgItemMessage(second, 10, TBM_SETPOS, 1, 7);
    g_seen.clear();
    PeekDialogMessage();
    PeekDialogMessage();
    ASSERT_EQ(Count(WM_NOTIFY), 1) << "only the shown dialog paints, once";
    ShowWindow(dialog, SW_SHOWNA);
    SendDlgItemMessage(dialog, 10, TBM_SETPOS, 1, 8);
    g_seen.clear();
    PeekDialogMessage();
    EXPECT_EQ(Count(WM_NOTIFY), 1) << "the waiting mark and the new one are one paint";

    SendDlgItemMessage(second, 11, TBM_SETPOS, 1, 9);
    DestroyWindow(second);
    g_seen.clear();
    // PaintsSent adds up across pumps, so it is set to zero before checking that the destroyed
    // bar's mark leads to nothing.
    ResetCounters();
    PeekDialogMessage();
    EXPECT_EQ(PaintsSent(), 0);
}

// Controls are found by id in a table: every id of a large dialog, none of an unknown one.
TEST(DialogItemLookup, FindsEveryIdOfALargeDialogAndNoOther)
{
    ResetLayer();
    std::vector<ControlTemplate> controls;
    // Every fifth row has no id. Of the rest, rows divisible by three get 1000 + 64 * row and the
    // others 1000 + row: row 1 gives 1001, row 3 gives 1192, row 4 none. The ids stay distinct,
    // yet 1000, 1192 and 1384 share their low six bits, which is hard on a table indexed by those.
    // The last row ends at 78 + 2 = 80, just inside the dialog.
    for (int row = 0; row < 40; ++row)
        controls.push_back({row % 5 == 4 ? kNoId : 1000 + row * (row % 3 ? 1 : 64), ControlKind::Static, u"", 0, 0,
                            row * 2, 10, 2});
    ASSERT_TRUE(RegisterTemplate({kTemplate, u"Large", 20, 80, controls}));
    const HDLG large = CreateDialogParam(kTemplate, nullptr, nullptr, 0);
    for (int index = 0; index < 40; ++index)
    {
        const ControlTemplate& control = controls[static_cast<std::size_t>(index)];
        const HDLG found = GetDlgItem(large, control.id);
        // Controls without an id can't be looked up, even though several of them exist.
        if (control.id == kNoId)
            EXPECT_EQ(found, 0u);
        else
            EXPECT_EQ(found, GetControlAt(large, index)) << control.id;
    }
    // These lie below, between and above the ids in use: 1065 belongs to no row, and the highest
    // id is 3304, from row 36.
    for (int unknown : {0, 999, 1001 + 64, 5000})
        EXPECT_EQ(GetDlgItem(large, unknown), 0u) << unknown;
    ResetLayer();
}

TEST_F(DialogLayerTest, DragSendsScrollAtOnceThenRepaints)
{
    ShowWindow(dialog, SW_SHOWNA);
    PeekDialogMessage();
    g_seen.clear();
    ResetCounters();
    // No range was set on this bar, so the drag to 1000 stops at its initial maximum of 100. The
    // scroll message is logged before any pump runs.
    ASSERT_TRUE(UserDrag(dialog, 10, 1000));
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].message, WM_HSCROLL);
    EXPECT_EQ(SendDlgItemMessage(dialog, 10, TBM_GETPOS, 0, 0), 100);
    PeekDialogMessage();
    EXPECT_EQ(PaintsSent(), 1);
}

TEST_F(DialogLayerTest, EditChangesNotifyProgrammaticOrTyped)
{
    g_seen.clear();
    SetDlgItemText(dialog, 20, u"abc");
    ShowWindow(dialog, SW_SHOWNA);
    // Typing replaces the text instead of adding to it, and sends one change for the whole string.
    // With the programmatic write before it, that makes 2.
    UserType(dialog, 20, u"xyz");
    EXPECT_EQ(Count(WM_COMMAND, EN_CHANGE), 2);
    EXPECT_EQ(GetDlgItemText(dialog, 20), u"xyz");
    // A buffer of 3 holds two characters and the terminator.
    EXPECT_EQ(GetDlgItemText(dialog, 20, 3), u"xy");
    SetDlgItemText(dialog, 42, u"label");
    EXPECT_EQ(Count(WM_COMMAND, EN_CHANGE), 2) << "statics send no change";

    // By a control's handle the text is written as by its id; the caption stays.
    ASSERT_TRUE(SetWindowText(GetDlgItem(dialog, 20), u"by handle"));
    EXPECT_EQ(GetDlgItemText(dialog, 20), u"by handle");
    EXPECT_EQ(Count(WM_COMMAND, EN_CHANGE), 3);
    ASSERT_TRUE(SetWindowText(GetDlgItem(dialog, 42), u"12"));
    EXPECT_EQ(GetDlgItemText(dialog, 42), u"12");
    EXPECT_EQ(Count(WM_COMMAND, EN_CHANGE), 3);
    EXPECT_EQ(GetWindowText(dialog), u"Test");
    // The handle is fetched while the dialog lives, so that the last check can use one whose
    // window is gone.
    const HDLG label = GetDlgItem(dialog, 42);
    DestroyWindow(dialog);
    EXPECT_FALSE(SetWindowText(label, u"gone"));
}

// Return in an edit tells its dialog; other keys and the selection messages stay the edit's.
TEST_F(DialogLayerTest, EditsTellReturnAndFocus)
{
    g_seen.clear();
    // 13 is the key code of Return and 65 that of the letter A. UserKey succeeds for both because
    // the control exists; only the notification differs.
    ASSERT_TRUE(UserKey(dialog, 20, 13));
    EXPECT_EQ(Count(WM_COMMAND, EN_RETURN), 1);
    ASSERT_TRUE(UserKey(dialog, 20, 65));
    EXPECT_EQ(Count(WM_COMMAND, EN_RETURN), 1) << "only Return";
    SetDlgItemText(dialog, 20, u"abcd");
    SendDlgItemMessage(dialog, 20, EM_SETSEL, 1, 3);
    LPARAM start = 0, end = 0;
    // Both ends of the selection are written through pointers to LPARAM variables, so the
    // variables must keep that type.
    SendDlgItemMessage(dialog, 20, EM_GETSEL, reinterpret_cast<WPARAM>(&start), reinterpret_cast<LPARAM>(&end));
    EXPECT_EQ(start, 1);
    EXPECT_EQ(end, 3);

    g_seen.clear();
    ASSERT_TRUE(UserFocus(dialog, 20));
    ASSERT_TRUE(UserFocus(dialog, 30));
    EXPECT_EQ(Count(WM_COMMAND, EN_SETFOCUS), 1);
    EXPECT_EQ(Count(WM_COMMAND, LBN_SETFOCUS), 1);
    EXPECT_FALSE(UserKey(dialog, 99, 13)) << "no such control";
}

TEST_F(DialogLayerTest, ListsSortByFoldedTextAndNotifyOnlyUsers)
{
    ShowWindow(dialog, SW_SHOWNA);
    // The folded order is Alpha, ALPHA2, beta, gamma. Comparing raw characters would put ALPHA2
    // before Alpha, since a capital L sorts before a small one.
    AddRows(30, {u"beta", u"Alpha", u"gamma", u"ALPHA2"});
    AddRows(31, {u"beta", u"Alpha"});
    EXPECT_EQ(RowText(30, 0), u"Alpha");
    EXPECT_EQ(RowText(30, 1), u"ALPHA2");
    EXPECT_EQ(RowText(30, 3), u"gamma");
    EXPECT_EQ(RowText(31, 0), u"beta") << "unsorted keeps order";
    const std::u16string search = u"GAM";
    // A start of -1 searches from the top. The match is by beginning and ignores case, so GAM
    // finds gamma in row 3.
    EXPECT_EQ(SendDlgItemMessage(dialog, 30, LB_FINDSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(&search)), 3);
    g_seen.clear();
    SendDlgItemMessage(dialog, 30, LB_SETCURSEL, 2, 0);
    EXPECT_EQ(g_seen.size(), 0u) << "a programmatic selection is silent";
    // A double click first moves the selection from row 2 to row 1 and tells the dialog so, then
    // reports the double click itself.
    UserDoubleClick(dialog, 30, 1);
    ASSERT_EQ(g_seen.size(), 2u);
    EXPECT_EQ(HighWord(g_seen[0].wParam), LBN_SELCHANGE);
    EXPECT_EQ(HighWord(g_seen[1].wParam), LBN_DBLCLK);
    EXPECT_EQ(SendDlgItemMessage(dialog, 30, LB_GETCURSEL, 0, 0), 1);
    EXPECT_FALSE(UserSelect(dialog, 30, 4)) << "no such row";
    // Removing row 0 moves the selected ALPHA2 from row 1 to row 0, and the selection index moves
    // with it.
    SendDlgItemMessage(dialog, 30, LB_DELETESTRING, 0, 0);
    EXPECT_EQ(SendDlgItemMessage(dialog, 30, LB_GETCURSEL, 0, 0), 0) << "selection follows its row";
    EXPECT_EQ(SendDlgItemMessage(dialog, 30, LB_GETTEXT, 9, 0), LB_ERR);
}

TEST_F(DialogLayerTest, ClicksOfBoxesStaticsAndTheCloseBox)
{
    ShowWindow(dialog, SW_SHOWNA);
    g_seen.clear();
    EXPECT_TRUE(UserClick(dialog, 40));
    EXPECT_EQ(IsDlgButtonChecked(dialog, 40), BST_CHECKED);
    EXPECT_TRUE(UserClick(dialog, 41));
    EXPECT_FALSE(UserClick(dialog, 42)) << "a plain label sends nothing";
    // The static's click code has the same value as BN_CLICKED, 0 in Win32, so the check box and
    // static 41 together make 2.
    EXPECT_EQ(Count(WM_COMMAND, BN_CLICKED), 2);
    // The static starts enabled, so it is disabled first to make enabling it a real change.
    // Disabling is not counted as STN_ENABLE.
    EnableWindow(GetDlgItem(dialog, 41), false);
    EnableWindow(GetDlgItem(dialog, 41), true);
    EXPECT_EQ(Count(WM_COMMAND, STN_ENABLE), 1);
    g_seen.clear();
    UserClose(dialog);
    ASSERT_EQ(g_seen.size(), 1u);
    EXPECT_EQ(g_seen[0].message, WM_SYSCOMMAND);
    EXPECT_EQ(g_seen[0].wParam, SC_CLOSE);
    EXPECT_TRUE(IsWindow(dialog)) << "the close box closes nothing itself";
}

TEST_F(DialogLayerTest, TimersRunOnTheFakeClockOneOwedTickEach)
{
    SetTimer(dialog, 4, 100);
    g_seen.clear();
    Advance(99);
    EXPECT_EQ(Count(WM_TIMER), 0);
    Advance(1);
    EXPECT_EQ(Count(WM_TIMER), 1);
    // Ten periods of 100 pass in one step, yet the count rises only from 1 to 2.
    Advance(1000);
    EXPECT_EQ(Count(WM_TIMER), 2) << "a late timer owes one tick";
    KillTimer(dialog, 4);
    Advance(1000);
    EXPECT_EQ(Count(WM_TIMER), 2);

    // The earliest of several killed: the later one still comes when it is due, and a
    // timer set again starts its period from then.
    SetTimer(dialog, 5, 10);
    SetTimer(dialog, 6, 300);
    KillTimer(dialog, 5);
    g_seen.clear();
    Advance(299);
    EXPECT_EQ(Count(WM_TIMER), 0);
    Advance(1);
    ASSERT_EQ(Count(WM_TIMER), 1);
    EXPECT_EQ(g_seen.back().wParam, 6u);
    // Setting id 6 again replaces its period of 300 with 50, so the next tick comes 50 after this
    // call.
    SetTimer(dialog, 6, 50);
    Advance(49);
    EXPECT_EQ(Count(WM_TIMER), 1);
    Advance(1);
    EXPECT_EQ(Count(WM_TIMER), 2);
}

TEST_F(DialogLayerTest, WindowDestroyedInsideItsOwnNotification)
{
    ShowWindow(dialog, SW_SHOWNA);
    SetTimer(dialog, 1, 10);
    g_destroyOnClick = true;
    g_seen.clear();
    // The click counts as delivered although the window dies while its procedure runs, so the
    // layer must not use the window once the procedure returns.
    EXPECT_TRUE(UserClick(dialog, 50));
    EXPECT_FALSE(IsWindow(dialog));
    EXPECT_EQ(Count(WM_DESTROY), 1);
    // Ten periods of the timer set above would have passed by now.
    Advance(100);
    EXPECT_EQ(Count(WM_TIMER), 0) << "its timers went with it";
    EXPECT_FALSE(UserClick(dialog, 50)) << "a stale handle is harmless";
    EXPECT_EQ(DialogCount(), 0);
}

TEST_F(DialogLayerTest, ModalRunsEndByTheirDriverOrCancel)
{
    int loops = 0;
    // The layer calls the driver on the turns of a modal run. Its third call clicks Close,
    // TestProcedure ends the dialog with 7, and DialogBoxParam returns that. The driver holds a
    // reference to loops, so it is replaced before this test ends.
    SetModalDriver([&](HDLG modal) {
        if (++loops == 3)
            UserClick(modal, 50);
    });
    EXPECT_EQ(DialogBoxParam(kTemplate, nullptr, &TestProcedure, 0), 7);
    EXPECT_EQ(loops, 3);
    EXPECT_EQ(DialogCount(), 1) << "the modal window is gone, the modeless one stays";
    // A driver that never ends the dialog, or none at all, must give IDCANCEL, or the test run
    // would wait forever.
    SetModalDriver([](HDLG) {});
    EXPECT_EQ(DialogBoxParam(kTemplate, nullptr, &TestProcedure, 0), IDCANCEL) << "never hangs";
    SetModalDriver(nullptr);
    EXPECT_EQ(DialogBoxParam(kTemplate, nullptr, &TestProcedure, 0), IDCANCEL);
    EXPECT_EQ(DialogBoxParam(12345, nullptr, &TestProcedure, 0), -1) << "unknown template";
    // The two calls fail differently: the modal one returns -1 and the modeless one a zero handle.
    EXPECT_EQ(CreateDialogParam(12345, nullptr, &TestProcedure, 0), 0u);
}

TEST(DialogLayerRules, PositionsSaturate)
{
    // Fractions are cut toward zero, so -0.5 gives 0 where rounding down would give -1. Converting
    // a NaN or an out-of-range double straight to int is undefined in C++, so those cases have
    // fixed answers: NaN gives the lowest int and the others the nearest limit.
    const struct
    {
        double value;
        int position;
    } cases[] = {
        {37.9, 37},
        {-0.5, 0},
        {std::nan(""), std::numeric_limits<int>::min()},
        {1e30, std::numeric_limits<int>::max()},
        {-1e30, std::numeric_limits<int>::min()},
        {std::numeric_limits<double>::infinity(), std::numeric_limits<int>::max()},
    };
    for (const auto& c : cases)
        EXPECT_EQ(SaturatingPosition(c.value), c.position) << c.value;
}

TEST(DialogLayerRules, BadTemplatesAreRefused)
{
    ResetLayer();
    // The two buttons stand apart, at 0 and at 20, so the repeated id is the only reason to
    // refuse.
    const ControlTemplate duplicate[] = {{1, ControlKind::Button, u"a", 0, 0, 0, 10, 10},
                                         {1, ControlKind::Button, u"b", 0, 20, 0, 10, 10}};
    // 95 + 10 = 105 passes the right edge at 100.
    const ControlTemplate outside[] = {{1, ControlKind::Button, u"a", 0, 95, 0, 10, 10}};
    const ControlTemplate overlapping[] = {{1, ControlKind::Button, u"a", 0, 0, 0, 10, 10},
                                           {2, ControlKind::Edit, u"b", 0, 5, 5, 10, 10}};
    // The group box encloses both others without counting as overlap, and two controls without an
    // id are not duplicates.
    const ControlTemplate framed[] = {{kNoId, ControlKind::GroupBox, u"g", 0, 0, 0, 50, 50},
                                      {kNoId, ControlKind::Static, u"s", 0, 5, 5, 10, 10},
                                      {2, ControlKind::Edit, u"b", 0, 20, 5, 10, 10}};
    EXPECT_FALSE(RegisterTemplate({1, u"dup", 100, 100, duplicate}));
    EXPECT_FALSE(RegisterTemplate({2, u"out", 100, 100, outside}));
    EXPECT_FALSE(RegisterTemplate({3, u"over", 100, 100, overlapping}));
    EXPECT_TRUE(RegisterTemplate({4, u"framed", 100, 100, framed}));
    // A refused template leaves nothing behind under its number.
    EXPECT_FALSE(IsTemplateKnown(1));
    EXPECT_TRUE(IsTemplateKnown(4));
}

TEST(DialogLayerRules, ChooserAnswersInOrderThenCancels)
{
    ResetLayer();
    QueueChooserAnswer(u"/tmp/a.loc");
    // An empty answer is a queued cancel and takes its turn like a path; the third call finds the
    // queue used up.
    QueueChooserAnswer(u"");
    FileChooser chooser;
    EXPECT_EQ(ChooseFile(chooser), u"/tmp/a.loc");
    EXPECT_EQ(ChooseFile(chooser), u"");
    EXPECT_EQ(ChooseFile(chooser), u"") << "no answer, no backend: cancelled";
}

TEST_F(DialogLayerTest, TheMapListsShownDialogsAndSurvivesAnUnwritableFile)
{
    const std::string path = ::testing::TempDir() + "dialogmap.txt";
    // A map left by an earlier run could satisfy the checks below.
    std::remove(path.c_str());
    SetDialogMapFile(path);
    ShowWindow(dialog, SW_SHOWNA);
    AddRows(31, {u"one", u"two"});
    PeekDialogMessage();
    // Reads the file anew on each call, since the pump writes it again. A file that can't be
    // opened gives an empty string.
    const auto mapText = [&] {
        std::ifstream in(path);
        std::stringstream text;
        text << in.rdbuf();
        return text.str();
    };
    const std::string text = mapText();
    EXPECT_NE(text.find("dialog \"Test\""), std::string::npos) << text;
    // The space after 31:1 keeps row 10 or later from matching.
    EXPECT_NE(text.find("row \"Test\" 31:1 "), std::string::npos) << text;
    EXPECT_NE(text.find("control \"Test\" 20 "), std::string::npos);
    EXPECT_EQ(text.find("selected \"Test\" 31:"), std::string::npos) << "nothing selected yet";
    // The person's pick shows as the list's selected row.
    ASSERT_TRUE(UserSelect(dialog, 31, 1));
    PeekDialogMessage();
    EXPECT_NE(mapText().find("selected \"Test\" 31:1\n"), std::string::npos) << mapText();

    // Scrolled down a row, the list shows its second row where its first was.
    const auto rowTop = [&](const std::string& row) {
        // Finds the line that begins with the row's name and returns the second number after it,
        // the top edge. It gives -1 if the row is not in the map.
        std::ifstream map(path);
        std::string line;
        const std::string head = "row \"Test\" 31:" + row + " ";
        while (std::getline(map, line))
            if (line.rfind(head, 0) == 0)
            {
                int left = 0, top = -1;
                std::istringstream(line.substr(head.size())) >> left >> top;
                return top;
            }
        return -1;
    };
    const int first = rowTop("0");
    // Both rows move up by one row: row 1 takes the top that row 0 had, and row 0 ends up above
    // it.
    ASSERT_TRUE(UserScroll(dialog, 31, 1));
    PeekDialogMessage();
    EXPECT_EQ(rowTop("1"), first);
    EXPECT_LT(rowTop("0"), first);
    SetDialogMapFile("/nonexistent-folder/map.txt");
    PeekDialogMessage();
    PeekDialogMessage(); // one record, then quiet; never a crash
    EXPECT_TRUE(IsWindow(dialog));
}

TEST(PopupWindow, PaintsABitmapAndClosesByItsProcedure)
{
    ResetLayer();
    const HDLG window = CreatePopupWindow(u"Picture", 4, 2, nullptr, nullptr);
    ASSERT_NE(window, 0u);
    EXPECT_EQ(CreatePopupWindow(u"Empty", 0, 2, nullptr, nullptr), 0u);
    // Rows of a pitch wider than the picture are cut to its width.
    const std::uint32_t pixels[] = {1, 2, 3, 4, 99, 5, 6, 7, 8, 99};
    ASSERT_TRUE(PaintBitmap(window, pixels, 4, 2, 5));
    std::vector<std::uint32_t> painted;
    int width = 0, height = 0;
    ASSERT_TRUE(GetPaintedBitmap(window, painted, width, height));
    EXPECT_EQ(painted, (std::vector<std::uint32_t>{1, 2, 3, 4, 5, 6, 7, 8}));
    // A pitch of 3 can't hold a row of 4 pixels, so the call is refused.
    EXPECT_FALSE(PaintBitmap(window, pixels, 4, 2, 3));

    // Without a procedure of its own the close box destroys it; one that answers keeps it.
    UserClose(window);
    EXPECT_FALSE(IsWindow(window));
    const HDLG kept = CreatePopupWindow(u"Kept", 4, 2, nullptr, [](HDLG shown, UINT message, WPARAM, LPARAM) -> INT_PTR {
        // Returning 0 leaves a message to the layer, while 1 claims it. Claiming WM_CLOSE after
        // hiding the window is what keeps it alive.
        if (message != WM_CLOSE)
            return 0;
        ShowWindow(shown, SW_HIDE);
        return 1;
    });
    ShowWindow(kept, SW_SHOWNA);
    UserClose(kept);
    EXPECT_TRUE(IsWindow(kept));
    EXPECT_FALSE(IsWindowVisible(kept));
    // The window is hidden but still exists. DestroyWindow removes it without the procedure being
    // able to keep it.
    EXPECT_TRUE(DestroyWindow(kept));
    EXPECT_FALSE(IsWindow(kept));
    ResetLayer();
}
} // namespace
