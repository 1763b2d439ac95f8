// The way editor on a location of two ways, two decoration objects and a walker, driven
// through the headless dialog layer as the designer drives it.
#include <gtest/gtest.h>

#include <cmath>

#include "base/graphics/CFocusSystemImpl.h"
#include "game/actors/WayManagerVariables.h"
#include "game/build/BuildSystemImpl.h"
#include "game/editor/CWayEditorDialog.h"
#include "game/editor/DialogSystem.h"
#include "game/objects/ObjectsHost.h"
#include "platform/dialogs/DialogTestApi.h"
#include "platform/win32/Win32.h"
#include "tests/game/editor/WaysFixture.h"

using namespace dialogs;
using Editor = CWayEditorDialog;

namespace
{
// Carries the text out of the message box handler, which is a lambda without captures and cannot
// write to a local variable of the test.
std::u16string& LastBox()
{
    static std::u16string text;
    return text;
}

// The way manager's refresh, as the game passes it on.
class EditorActorHost : public ActorHost
{
public:
    // The way list is refreshed first because the waypoint list belongs to the current way.
    // Nothing happens while no way editor is open.
    void RefreshWayDialog() override
    {
        if (CWayEditorDialog* editor = DIALOGSYSTEM()->GetWayEditor())
        {
            editor->RefreshWayList();
            editor->RefreshWaypointList();
        }
    }
};

// What the game does with a destroyed decoration object: the open editor's list follows.
class EditorObjectsHost : public ObjectsHost
{
public:
    void RebuildDecorationList() override
    {
        if (CWayEditorDialog* editor = DIALOGSYSTEM()->GetWayEditor())
            editor->RefreshTargetObjects();
    }
};

// Opens the way editor on the ways of WaysTest and names rows by their text, as the designer sees
// them. Tests choose a way and then a waypoint, type into the fields and click Set, and then read
// the result from the objects themselves.
class WayEditor : public waysfixture::WaysTest
{
protected:
    void SetUp() override
    {
        WaysTest::SetUp();
        ResetLayer();
        UseFakeClock(true);
        DIALOGSYSTEM()->InitCommonControls();
        // Both hosts are in place before the dialog opens, so refreshes and destroyed objects
        // reach the editor from the start.
        ObjectsHost::Install(&m_objectsHost);
        ActorHost::Install(&m_actorHost);
        DIALOGSYSTEM()->ToggleDialog(DialogSystem::kWayEditor);
        m_editor = DIALOGSYSTEM()->GetWayEditor();
        ASSERT_NE(m_editor, nullptr);
        m_dialog = m_editor->m_hWnd;
        // Drops the records made while setting up, so that the tests count their own messages
        // only.
        waysfixture::Records().clear();
    }
    void TearDown() override
    {
        // The dialogs go first, while the hosts are still installed. The hosts are members of this
        // fixture, so their pointers must be cleared before it ends.
        DIALOGSYSTEM()->Destroy();
        ResetLayer();
        ObjectsHost::Install(nullptr);
        ActorHost::Install(nullptr);
        if (BuildSystemImpl::Exists())
            BUILDSYSTEM()->Destroy();
        if (CFocusSystemImpl::Exists())
            FOCUSSYSTEM()->Destroy();
        WaysTest::TearDown();
    }

    std::u16string Text(int id) const { return GetDlgItemText(m_dialog, id); }
    // The ways and the waypoints are in list boxes and everything else read here is a combo box,
    // so the id decides which message to send.
    int Count(int id) const
    {
        const bool list = id == Editor::kWayList || id == Editor::kWaypointList;
        return static_cast<int>(SendDlgItemMessage(m_dialog, id, list ? LB_GETCOUNT : CB_GETCOUNT, 0, 0));
    }
    std::u16string Row(int id, int row) const
    {
        const bool list = id == Editor::kWayList || id == Editor::kWaypointList;
        std::u16string text;
        SendDlgItemMessage(m_dialog, id, list ? LB_GETTEXT : CB_GETLBTEXT, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&text));
        return text;
    }
    std::vector<std::u16string> Rows(int id) const
    {
        std::vector<std::u16string> rows;
        for (int row = 0; row < Count(id); ++row)
            rows.push_back(Row(id, row));
        return rows;
    }
    // Gives an empty string when nothing is chosen. The one test against LB_ERR serves combo boxes
    // too, since CB_ERR has the same value, -1.
    std::u16string Chosen(int id) const
    {
        const bool list = id == Editor::kWayList || id == Editor::kWaypointList;
        const LPARAM row = SendDlgItemMessage(m_dialog, id, list ? LB_GETCURSEL : CB_GETCURSEL, 0, 0);
        return row == LB_ERR ? std::u16string() : Row(id, static_cast<int>(row));
    }
    // Compares the start of the row only, because many rows carry an object id. The first hit
    // wins, so a prefix that two rows share finds the upper one.
    int RowOf(int id, std::u16string_view prefix) const
    {
        for (int row = 0; row < Count(id); ++row)
            if (Row(id, row).starts_with(prefix))
                return row;
        return -1;
    }
    // A failed ASSERT here leaves Pick but not the calling test, so the message names the row that
    // was looked for.
    void Pick(int id, std::u16string_view prefix)
    {
        const int row = RowOf(id, prefix);
        ASSERT_GE(row, 0) << "no row " << std::string(prefix.begin(), prefix.end());
        ASSERT_TRUE(UserSelect(m_dialog, id, row));
    }
    void Type(int id, std::u16string_view text) { ASSERT_TRUE(UserType(m_dialog, id, text)); }
    void Click(int id) { ASSERT_TRUE(UserClick(m_dialog, id)); }
    // The way and one of its waypoints chosen in the lists.
    void Choose(int wayIndex, uint16 waypointIndex)
    {
        const GameObjectPtr way = Find(m_ways[wayIndex]);
        Pick(Editor::kWayList, way->GetVariable<WString>(OBJECTNAME).c_str());
        const std::string prefix = std::to_string(waypointIndex) + "-";
        Pick(Editor::kWaypointList, std::u16string(prefix.begin(), prefix.end()));
    }
    // Looks the object up by the editor's current id on each call, so the result is null once that
    // waypoint has been deleted.
    GameObjectPtr Current() const { return Find(m_editor->m_nWaypointId); }

    EditorObjectsHost m_objectsHost;
    EditorActorHost m_actorHost;
    CWayEditorDialog* m_editor = nullptr;
    HDLG m_dialog = 0;
};

TEST_F(WayEditor, OpensWithTheListsFilledAndNothingChosen)
{
    EXPECT_EQ(Rows(Editor::kWayList), (std::vector<std::u16string>{u"north", u"south"}));
    EXPECT_EQ(Count(Editor::kWaypointList), 0);
    EXPECT_EQ(Chosen(Editor::kTargetAnim), u"none");
    EXPECT_EQ(Chosen(Editor::kWalkAnim), u"walk");
    EXPECT_EQ(Chosen(Editor::kTargetKey), u"none");
    EXPECT_EQ(Chosen(Editor::kTargetObject), u"0(none)");
    EXPECT_EQ(Chosen(Editor::kWayType), u"default");
    EXPECT_EQ(Rows(Editor::kTargetKey).size(), 11u) << "0 to 9 and none";
    const std::string bench = std::to_string(m_bench->GetId()) + "(bench)";
    EXPECT_GE(RowOf(Editor::kTargetObject, std::u16string(bench.begin(), bench.end())), 0);
    EXPECT_EQ(Count(Editor::kTargetObject), 3) << "two decorations and none; the walker is none";
    EXPECT_EQ(Rows(Editor::kWayType), (std::vector<std::u16string>{u"default", u"handwork", u"voltige"}));

    // Every button but "Create Way" needs a way or a waypoint first.
    const std::size_t objects = GameObjectManager::GetInstance()->m_Objects.size();
    // None of these clicks may make or remove an object, change the way list or start a build
    // while nothing is chosen.
    for (const int button : {Editor::kSetWay, Editor::kSetWaypoint, Editor::kCopyWay, Editor::kDeleteWay,
                             Editor::kCreateWaypoint, Editor::kDeleteWaypoint})
        Click(button);
    EXPECT_EQ(GameObjectManager::GetInstance()->m_Objects.size(), objects);
    EXPECT_EQ(Rows(Editor::kWayList).size(), 2u);
    EXPECT_FALSE(BuildSystemImpl::Exists() && BUILDSYSTEM()->m_uiBuildObjectId != 0);
}

TEST_F(WayEditor, CreatesCopiesRenamesAndDeletesWays)
{
    Click(Editor::kCreateWay);
    EXPECT_EQ(Chosen(Editor::kWayList), u"NewWay");
    EXPECT_EQ(Text(Editor::kName), u"NewWay");
    // Remembered to show that a second Create with the same name keeps the first new way current.
    const uint32 created = m_editor->m_nWayId;
    Click(Editor::kCreateWay);
    EXPECT_EQ(m_editor->m_nWayId, created) << "the second creates nothing";
    EXPECT_EQ(Rows(Editor::kWayList).size(), 3u);
    EXPECT_EQ(waysfixture::Count(u"Could not create Way, Name already exists!"), 1);

    Pick(Editor::kWayList, u"north");
    EXPECT_EQ(Count(Editor::kWaypointList), 3);
    Click(Editor::kCopyWay);
    EXPECT_GE(RowOf(Editor::kWayList, u"north_copy"), 0);
    // The copy is added to the list, but the edits below still go to the original.
    EXPECT_EQ(m_editor->m_nWayId, m_ways[0]) << "the copied way stays current";

    // As a loaded way whose name the location's load gave it.
    Find(m_ways[0])->GetVariable<bool>(OBJECTNAMEUSERDEFINED) = false;
    Type(Editor::kName, u"edited");
    // A click flips the check box, so this turns the loop on for a way that did not have it.
    Click(Editor::kLoop);
    Pick(Editor::kWayType, u"voltige");
    Click(Editor::kSetWay);
    const GameObjectPtr way = Find(m_ways[0]);
    EXPECT_EQ(way->GetVariable<WString>(OBJECTNAME), u"edited");
    EXPECT_TRUE(way->GetBoolVariable(OBJECTNAMEUSERDEFINED)) << "a load keeps the new name";
    EXPECT_TRUE(way->GetBoolVariable(WAYLOOP));
    // "voltige" is row 2 of the type list after "default" and "handwork", yet it is type 1 for the
    // way manager, so the row number and the type number are not the same.
    EXPECT_TRUE(WAYMANAGER()->IsWayOfType(way, 1));
    EXPECT_EQ(Chosen(Editor::kWayList), u"edited");

    // The ids are copied before the deletion, because afterwards there is no way left to read them
    // from.
    const STDvector<uint32> waypoints = List(m_ways[0]);
    Click(Editor::kDeleteWay);
    EXPECT_FALSE(Find(m_ways[0]));
    for (const uint32 id : waypoints)
        EXPECT_FALSE(Find(id)) << "its waypoints went with it";
    EXPECT_EQ(RowOf(Editor::kWayList, u"edited"), -1);
    EXPECT_EQ(Text(Editor::kName), u"");
    Click(Editor::kDeleteWay);
    Click(Editor::kSetWay);
    // The three left are south, NewWay and north_copy.
    EXPECT_EQ(Rows(Editor::kWayList).size(), 3u) << "a deleted way's buttons find nothing";
}

TEST_F(WayEditor, TwoWaysOfOneNameAnswerWithTheFirst)
{
    Pick(Editor::kWayList, u"south");
    Type(Editor::kName, u"north");
    Click(Editor::kSetWay);
    ASSERT_EQ(Rows(Editor::kWayList), (std::vector<std::u16string>{u"north", u"north"}));
    // The list holds names and the editor finds the way by name, so row 1 leads to the same way as
    // row 0.
    for (const int row : {0, 1})
    {
        ASSERT_TRUE(UserSelect(m_dialog, Editor::kWayList, row));
        EXPECT_EQ(m_editor->m_nWayId, WAYMANAGER()->FindWayByName(u"north"));
    }
}

TEST_F(WayEditor, ShowsAWaypointAndWritesEveryField)
{
    Choose(0, 1);
    const GameObjectPtr waypoint = Current();
    ASSERT_TRUE(waypoint);
    EXPECT_EQ(waypoint->GetId(), WaypointId(m_ways[0], 1));
    EXPECT_EQ(Text(Editor::kIndex), u"1");
    // This is the middle of cell (20, 10) with cells 100 wide: 20 x 100 + 50 = 2050 and 10 x 100 +
    // 50 = 1050.
    EXPECT_EQ(Text(Editor::kTranslation), u"2050.00,1050.00,0.00");

    Pick(Editor::kTargetAnim, u"stand");
    Type(Editor::kDuration, u"2.5");
    Pick(Editor::kWalkAnim, u"walk");
    Pick(Editor::kTargetKey, u"1");
    // The row reads "id(name)". The bracket ends the prefix, so an id that merely begins with the
    // same digits does not match.
    const std::string bench = std::to_string(m_bench->GetId()) + "(";
    Pick(Editor::kTargetObject, std::u16string(bench.begin(), bench.end()));
    Type(Editor::kGesture, u"1,2,0");
    Click(Editor::kAutoNavigation);
    Type(Editor::kRadius, u"300");
    // With the angle at -1 the radius and the center are stored but do not move the waypoint,
    // which is checked below against its old cell.
    Type(Editor::kAngle, u"-1");
    Type(Editor::kCenter, u"3200,3200,0");
    Type(Editor::kSectionLength, u"20");
    Type(Editor::kTurnRatio, u"0.1");
    Click(Editor::kSetWaypoint);

    EXPECT_EQ(waypoint->GetVariable<AnimCode>(WAYPOINTTARGETANIMATION), AnimCode(110));
    EXPECT_FLOAT_EQ(waypoint->GetVariable<float>(WAYPOINTTARGETDURATION), 2.5f);
    EXPECT_EQ(waypoint->GetVariable<uint32>(WALKANIMATION), 114u);
    // The key is stored as its character code, so the digit 1 becomes 49.
    EXPECT_EQ(waypoint->GetVariable<int32>(WAYPOINTTARGETKEY), 49);
    EXPECT_EQ(waypoint->GetVariable<uint32>(WAYPOINTTARGETOBJECTID), m_bench->GetId());
    // The gesture was typed as "1,2,0", and its second number lands in y.
    EXPECT_FLOAT_EQ(waypoint->GetVariable<NiPoint3>(WAYPOINTTARGETMOUSEGESTURE).y, 2.0f);
    EXPECT_TRUE(waypoint->GetBoolVariable(WAYPOINTPLAYERAUTONAVIGATION));
    EXPECT_FALSE(waypoint->GetBoolVariable(WAYPOINTPLAYERAUTOACTION));
    EXPECT_FLOAT_EQ(waypoint->GetVariable<float>(WAYPOINTCIRCLERADIUS), 300.0f);
    EXPECT_EQ(waypoint->GetVariable<NiPoint3>(TRANSLATION), Cell(20, 10)) << "angle -1: not on the circle";
    EXPECT_EQ(List(m_ways[0]).size(), 3u);

    // Shown again from the object: another waypoint and back.
    Choose(0, 0);
    // Waypoint 0 was not edited, so it proves that the fields are filled from the object and do
    // not keep the last input.
    EXPECT_EQ(Chosen(Editor::kTargetAnim), u"none");
    Choose(0, 1);
    EXPECT_EQ(Chosen(Editor::kTargetAnim), u"stand");
    EXPECT_EQ(Chosen(Editor::kTargetKey), u"1");
    // Each field has its own format when shown from the object: two decimals for the duration, one
    // for the gesture, six for the turn ratio.
    EXPECT_EQ(Text(Editor::kDuration), u"2.50");
    EXPECT_EQ(Text(Editor::kGesture), u"1.0,2.0,0.0");
    EXPECT_EQ(Text(Editor::kTurnRatio), u"0.100000");

    // A target text without "(" ends the step before the check boxes.
    waypoint->GetVariable<AnimCode>(WAYPOINTTARGETANIMATION) = AnimCode(5000);
    Choose(0, 0);
    Choose(0, 1);
    EXPECT_EQ(Chosen(Editor::kTargetAnim), u"5000") << "a code past the table shows as its number";
    Click(Editor::kSetWaypoint);
    EXPECT_EQ(waypoint->GetVariable<AnimCode>(WAYPOINTTARGETANIMATION), AnimCode(5000)) << "and stays";
}

TEST_F(WayEditor, ClampsThePathSettings)
{
    Choose(0, 0);
    const GameObjectPtr waypoint = Current();
    struct Case
    {
        const char16_t* section;
        const char16_t* ratio;
        int32 storedSection;
        float storedRatio;
        const char16_t* shownSection;
        const char16_t* shownRatio;
    };
    // The section length is held within 10 to 35 and the turn ratio within 0.05 to 0.35, while -1
    // passes through unchanged. A value that had to be changed is written back to its field, so
    // 0.36 becomes "0.350000"; one within the range keeps the typed text, as "0.35" does.
    const Case cases[] = {
        {u"-1", u"-1", -1, -1.0f, u"-1", u"-1"},
        {u"36", u"0.36", 35, 0.35f, u"35", u"0.350000"},
        {u"9", u"0.04", 10, 0.05f, u"10", u"0.050000"},
        {u"20", u"0.35", 20, 0.35f, u"20", u"0.35"},
    };
    for (const Case& c : cases)
    {
        Type(Editor::kSectionLength, c.section);
        Type(Editor::kTurnRatio, c.ratio);
        Click(Editor::kSetWaypoint);
        EXPECT_EQ(waydata::ReadInt(waypoint, WAYPOINTCIRCLEPATHSECTIONLENGTH, 0), c.storedSection);
        EXPECT_FLOAT_EQ(waypoint->GetVariable<float>(WAYPOINTCIRCLEPATHTURNRATIO), c.storedRatio);
        EXPECT_EQ(Text(Editor::kSectionLength), c.shownSection);
        EXPECT_EQ(Text(Editor::kTurnRatio), c.shownRatio);
    }
    // Leaving the waypoint and coming back fills the bars and the fields from the stored values,
    // here the ratio 0.35 of the last case.
    Choose(0, 1);
    Choose(0, 0);
    EXPECT_EQ(m_editor->GetBarPosition(Editor::kTurnBar), 34) << "the bar stops at 0.34";
    EXPECT_EQ(Text(Editor::kTurnRatio), u"0.350000") << "while the value typed stays";

    // The bar's moves write their fields and apply at once.
    ASSERT_TRUE(UserDrag(m_dialog, Editor::kTurnBar, 40));
    // The drag to 40 stops at the bar's end of 34, and the bar counts hundredths, so the field
    // reads 0.34.
    EXPECT_EQ(Text(Editor::kTurnRatio), u"0.340000");
    EXPECT_FLOAT_EQ(waypoint->GetVariable<float>(WAYPOINTCIRCLEPATHTURNRATIO), 0.34f);
    ASSERT_TRUE(UserDrag(m_dialog, Editor::kSectionBar, 12));
    // Stored without a click on Set Waypoint.
    EXPECT_EQ(waydata::ReadInt(waypoint, WAYPOINTCIRCLEPATHSECTIONLENGTH, 0), 12);

    Type(Editor::kTurnRatio, u"0.085");
    Click(Editor::kSetWaypoint);
    Choose(0, 1);
    Choose(0, 0);
    // The bar counts hundredths: 0.085 gives 8.5, which is cut to 8.
    EXPECT_EQ(m_editor->GetBarPosition(Editor::kTurnBar), 8) << "truncated, not rounded";
}

TEST_F(WayEditor, TheIndexMovesTheWaypointInItsWay)
{
    // A copy of the ids in their first order, against which each move is compared.
    const STDvector<uint32> before = List(m_ways[0]);
    Choose(0, 0);
    Click(Editor::kSetWaypoint);
    EXPECT_EQ(List(m_ways[0]), before) << "an unchanged index leaves the list";
    Type(Editor::kIndex, u"7");
    Click(Editor::kSetWaypoint);
    // Index 7 lies past the end of a way of three, so the first waypoint goes to the back and the
    // other two move up.
    EXPECT_EQ(List(m_ways[0]), (STDvector<uint32>{before[1], before[2], before[0]})) << "past the end appends";
    EXPECT_EQ(Rows(Editor::kWaypointList).size(), 3u);
    const std::string last = "2-" + std::to_string(before[0]);
    EXPECT_GE(RowOf(Editor::kWaypointList, std::u16string(last.begin(), last.end())), 0) << "the list follows";
    Click(Editor::kSetWaypoint);
    EXPECT_EQ(List(m_ways[0]).back(), before[0]) << "the typed index counts as shown";

    // An insertion that fails puts the waypoint back where it was.
    Choose(0, 1);
    const uint32 moved = m_editor->m_nWaypointId;
    // The bench is no way, so making it the current one lets the insertion fail.
    m_editor->m_nWayId = m_bench->GetId();
    Type(Editor::kIndex, u"0");
    Click(Editor::kSetWaypoint);
    EXPECT_EQ(waysfixture::Count(u"Insertion of waypoint failed!"), 1);
    // The waypoint must not be lost between being taken out and being put in: it is back at index
    // 1, and the way still has three.
    EXPECT_EQ(WAYMANAGER()->GetWaypointIndex(moved), 1);
    EXPECT_EQ(List(m_ways[0]).size(), 3u);
}

TEST_F(WayEditor, DeletesAWaypointAndForgetsNothingElse)
{
    Choose(1, 0);
    const uint32 gone = m_editor->m_nWaypointId;
    // Typed but never applied, so the empty field below shows that deleting the waypoint clears
    // the input.
    Type(Editor::kDuration, u"4");
    Click(Editor::kDeleteWaypoint);
    EXPECT_FALSE(Find(gone));
    EXPECT_EQ(Rows(Editor::kWaypointList).size(), 1u);
    EXPECT_EQ(Text(Editor::kDuration), u"");
    // The editor must cope with an id whose object is gone. Neither button may touch the waypoint
    // that is left.
    Click(Editor::kSetWaypoint);
    Click(Editor::kDeleteWaypoint);
    EXPECT_EQ(List(m_ways[1]).size(), 1u) << "the deleted id finds nothing";
}

TEST_F(WayEditor, FollowsTheGameSelectionAndTheDecorations)
{
    // Starts on the other way, so that selecting a waypoint of south has to change both lists.
    Choose(0, 0);
    const uint32 other = WaypointId(m_ways[1], 1);
    FOCUSSYSTEM()->m_uiFocusId = other;
    m_editor->SelectWaypoint(other);
    EXPECT_EQ(m_editor->m_nWayId, m_ways[1]) << "its way first";
    EXPECT_EQ(m_editor->m_nWaypointId, other);
    EXPECT_EQ(Chosen(Editor::kWayList), u"south");
    const std::string row = "1-" + std::to_string(other);
    EXPECT_EQ(Chosen(Editor::kWaypointList), std::u16string(row.begin(), row.end()));
    m_editor->SelectWaypoint(m_bench->GetId());
    EXPECT_EQ(m_editor->m_nWaypointId, other) << "a non-waypoint changes nothing";

    // The object being placed is never a target; a destroyed target is forgotten.
    Current()->GetVariable<uint32>(WAYPOINTTARGETOBJECTID) = m_lamp->GetId();
    // Makes the bench the object being placed. The list shrinks from three rows to two, the lamp
    // and none.
    BUILDSYSTEM()->m_uiBuildObjectId = m_bench->GetId();
    m_editor->RefreshTargetObjects();
    EXPECT_EQ(Count(Editor::kTargetObject), 2);
    BUILDSYSTEM()->m_uiBuildObjectId = 0;
    const uint32 lamp = m_lamp->GetId();
    // Gives up the fixture's own reference first, so it does not hold on to the lamp while it is
    // destroyed.
    m_lamp = GameObjectPtr();
    AppGameObject::DestroyObject(lamp, false, 0);
    EXPECT_EQ(Current()->GetVariable<uint32>(WAYPOINTTARGETOBJECTID), 0u);
    // No refresh is called by hand here. The new rows come through the objects host, which also
    // lets the bench back in now that it is no longer being placed.
    EXPECT_EQ(Count(Editor::kTargetObject), 2) << "bench and none";
    EXPECT_EQ(Chosen(Editor::kTargetObject), u"0(none)");
}

TEST_F(WayEditor, ReportsTheFirstInconsistencyAtEveryShowAndApply)
{
    Choose(0, 0);
    const GameObjectPtr waypoint = Current();
    struct Case
    {
        int32 target;
        float duration;
        bool autoAction;
        int32 key;
        uint32 walk;
        const char16_t* message;
    };
    // The checks run in a fixed order and stop at the first hit. The first row also has both a key
    // and auto action, yet just the duration is reported. The last row is consistent and reports
    // nothing.
    const Case cases[] = {
        {110, 0.0f, true, 49, 114, u"TargetAnim set, but Duration < 0"},
        {110, 2.0f, false, 0, 114, u"TargetAnim set, but no AutoAction or Target key set"},
        {110, 2.0f, true, 49, 114, u"Target key AND AutoAction set, only 1 is allowed!"},
        {0, 2.0f, false, 49, 0, u"Input required, but no Targetanim or Walkanim!"},
        {0, 2.0f, false, 49, 114, nullptr},
    };
    for (const Case& c : cases)
    {
        // The values are written straight into the object and not typed, so the report at the show
        // depends on the stored state alone.
        waypoint->GetVariable<AnimCode>(WAYPOINTTARGETANIMATION) = static_cast<AnimCode>(c.target);
        waypoint->GetVariable<float>(WAYPOINTTARGETDURATION) = c.duration;
        waydata::Write(waypoint, WAYPOINTPLAYERAUTOACTION, c.autoAction);
        waypoint->GetVariable<int32>(WAYPOINTTARGETKEY) = c.key;
        waydata::Write(waypoint, WALKANIMATION, c.walk);
        // Both path settings are put at -1, so every case starts from the same values there.
        waydata::Write(waypoint, WAYPOINTCIRCLEPATHTURNRATIO, -1.0f);
        waydata::WriteInt(waypoint, WAYPOINTCIRCLEPATHSECTIONLENGTH, -1);
        waysfixture::Records().clear();
        Choose(0, 0);
        Click(Editor::kSetWaypoint);
        // Choosing the waypoint reports once and Set Waypoint reports once more, so two records
        // are expected, or none for the consistent case.
        const int expected = c.message ? 2 : 0;
        EXPECT_EQ(waysfixture::Count(u"INCONSISTENT"), expected) << "once at the show, once at the apply";
        if (c.message)
        {
            const std::string id = std::to_string(waypoint->GetId());
            EXPECT_EQ(waysfixture::Count(u"WAYPOINT " + WString(id.begin(), id.end()) + u" INCONSISTENT: " + c.message),
                      2);
        }
    }
}

TEST_F(WayEditor, CreateWaypointHandsTheWayToTheBuild)
{
    Pick(Editor::kWayList, u"south");
    Click(Editor::kCreateWaypoint);
    EXPECT_EQ(BUILDSYSTEM()->GetBuildFolder(), u"special");
    EXPECT_EQ(BUILDSYSTEM()->GetBuildName(), u"waypoint");
    const GameObjectPtr preview = Find(BUILDSYSTEM()->m_uiBuildObjectId);
    if (preview)
    {
        // The preview already names its way, so placing it later can add it to the way chosen in
        // the editor.
        EXPECT_EQ(preview->GetVariable<uint32>(WAYPARENTID), m_ways[1]);
    }
    // South keeps its two waypoints, since the click only starts the build.
    EXPECT_EQ(List(m_ways[1]).size(), 2u) << "nothing placed yet";
}

TEST_F(WayEditor, ShowValidCirclesListsTheTriedSettings)
{
    std::u16string shown;
    // The handler keeps the text and answers OK at once, so the click returns without waiting for
    // anyone.
    win32::SetMessageBoxHandler([](std::u16string_view text, std::u16string_view, std::uint32_t) -> int {
        LastBox() = std::u16string(text);
        return win32::IDOK;
    });
    Click(Editor::kValidCircles);
    win32::SetMessageBoxHandler(nullptr);
    shown = LastBox();
    // Only the start and the end of the text are compared. The lines in between are separated by
    // line breaks, and the last line has none.
    EXPECT_TRUE(shown.starts_with(u"f\u00fcr 90\u00b0 Abstand: \n\nRadius: 325, Stepsize: 18, TurnRatio: 0.085 \n"));
    EXPECT_TRUE(shown.ends_with(u"Radius: 875, Stepsize: 30, TurnRatio: 0.06 "));
}
} // namespace
