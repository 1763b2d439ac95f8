/*
 * Edits ways and the waypoints on them: it lists both, shows the selected waypoint's data and
 * writes the edited fields back to the game objects. m_nWayId and m_nWaypointId hold the
 * selection, 0 meaning none, and nearly all methods work on them. A list click runs through
 * OnCommand to SelectWay or SelectWaypoint, which fill the controls with ShowWay and ShowWaypoint.
 * ApplyWaypoint goes the other way, started by its button or by a slider move in OnMessage. List
 * rows carry ids and names in their text, which is parsed again later, so the row formats are
 * shared between the methods.
 */
#include "game/editor/CWayEditorDialog.h"

#include <cmath>
#include <cstdlib>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/application/input/KeyNames.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/actors/WayManager.h"
#include "game/actors/WayManagerVariables.h"
#include "game/build/BuildSystemImpl.h"
#include "game/editor/EditorText.h"
#include "game/objects/AppGameObject.h"
#include "game/objectwindows/ObjectAction.h"
#include "platform/win32/Win32.h"

using namespace dialogs;

namespace
{
// The highest code looked up by name. AnimText, FillAnimations and ShowWaypoint share this limit,
// so that a code beyond it is shown and added by its number.
constexpr int32 kLastAnimCode = 699;

WString ObjectName(const GameObjectPtr& object)
{
    return waydata::Read<WString>(object, OBJECTNAME, WString());
}

// An animation code by its table name; a code the table does not cover by its number.
WString AnimText(int32 code)
{
    if (code < 0 || code > kLastAnimCode)
        return DefaultText(code);
    const String name = AnimCodes::GetName(static_cast<AnimCode>(code));
    return name.empty() ? WString(u"none") : ToWide(name);
}

WString KeyText(int32 key)
{
    const WString name = GetKeyName(key);
    return name.empty() ? WString(u"none") : name;
}

// Builds the same "id(name)" text as the rows of RefreshTargetObjects, because ShowWaypoint finds
// the row by this text. An object 57 named Barrel gives "57(Barrel)", and an id without an object
// gives "57(none)".
WString TargetObjectText(uint32 id)
{
    const GameObjectPtr object = waydata::Find(id);
    return DefaultText(id) + (object ? u"(" + ObjectName(object) + u")" : WString(u"(none)"));
}

// Passes the string's address, not a copy, so the string must live until SendDlgItemMessage
// returns. The callers therefore keep it in a local variable.
LPARAM TextParam(const std::u16string& text)
{
    return reinterpret_cast<LPARAM>(&text);
}

// Combo boxes and list boxes take different messages for the same task. The helpers below ask here
// which set to send, and a control whose kind cannot be read is handled as a list box.
bool IsCombo(HDLG dialog, int id)
{
    ControlTemplate info{};
    return GetControlInfo(GetDlgItem(dialog, id), info) && info.kind == ControlKind::ComboBox;
}

// Returns the new row, or LB_ERR if the control refused it. The item value is attached to the row
// that the add message reports, because a sorted control may insert the text anywhere and not just
// at the end.
int AddEntry(HDLG dialog, int id, const WString& text, LPARAM data = 0)
{
    const std::u16string row(text.begin(), text.end());
    const bool combo = IsCombo(dialog, id);
    const LPARAM index = SendDlgItemMessage(dialog, id, combo ? CB_ADDSTRING : LB_ADDSTRING, 0, TextParam(row));
    if (index != LB_ERR)
        SendDlgItemMessage(dialog, id, combo ? CB_SETITEMDATA : LB_SETITEMDATA, static_cast<WPARAM>(index), data);
    return static_cast<int>(index);
}

// The selected row's text and item value; false without a selection.
bool Selected(HDLG dialog, int id, WString* text, LPARAM* data)
{
    const bool combo = IsCombo(dialog, id);
    const LPARAM row = SendDlgItemMessage(dialog, id, combo ? CB_GETCURSEL : LB_GETCURSEL, 0, 0);
    // CB_ERR and LB_ERR are both -1, so one comparison serves both kinds of control. On this
    // return neither text nor data is touched, and callers have to supply their own default.
    if (row == LB_ERR)
        return false;
    if (text)
    {
        std::u16string value;
        SendDlgItemMessage(dialog, id, combo ? CB_GETLBTEXT : LB_GETTEXT, static_cast<WPARAM>(row),
                           reinterpret_cast<LPARAM>(&value));
        text->assign(value.begin(), value.end());
    }
    if (data)
        *data = SendDlgItemMessage(dialog, id, combo ? CB_GETITEMDATA : LB_GETITEMDATA, static_cast<WPARAM>(row), 0);
    return true;
}

// The row's item value is the animation code, which ApplyWaypoint stores later. "none" carries
// code 0, and codes without a name get no row.
void FillAnimations(HDLG dialog, int id)
{
    AddEntry(dialog, id, u"none", 0);
    for (int32 code = 1; code <= kLastAnimCode; ++code)
    {
        const String name = AnimCodes::GetName(static_cast<AnimCode>(code));
        if (!name.empty())
            AddEntry(dialog, id, ToWide(name), code);
    }
}

// The circle settings that were tried out, for "Show Valid circles".
constexpr const char16_t* kTriedCircles[] = {
    u"Radius: 325, Stepsize: 18, TurnRatio: 0.085 ", u"Radius: 325, Stepsize: 18, TurnRatio: 0.09 ",
    u"Radius: 500, Stepsize: 22, TurnRatio: 0.07 ",  u"Radius: 825, Stepsize: 28, TurnRatio: 0.055 ",
    u"Radius: 875, Stepsize: 30, TurnRatio: 0.06 ",
};
} // namespace

void CWayEditorDialog::SetItemInt(int id, int64 value)
{
    WriteItemKeepingCaret(id, DefaultText(value));
}

// Reads a leading decimal number; text without one gives 0. A signed value travels in the unsigned
// result and the caller casts it back: "-1" returns 4294967295, which is -1 again as int32.
uint32 CWayEditorDialog::GetItemInt(int id, bool isSigned) const
{
    const String text = ToNarrow(GetItemText(id, 255));
    if (isSigned)
        return static_cast<uint32>(static_cast<int32>(std::strtol(text.c_str(), nullptr, 10)));
    return static_cast<uint32>(std::strtoul(text.c_str(), nullptr, 10));
}

intptr_t CWayEditorDialog::OnInitDialog(uintptr_t, intptr_t)
{
    // The ids must be cleared first, since RefreshTargetObjects below calls ShowWaypoint, which
    // with no waypoint puts the fields to their defaults.
    m_nWayId = m_nWaypointId = m_nWaypointIndex = 0;
    m_bRefreshing = false;
    RefreshWayList();
    FillAnimations(m_hWnd, kTargetAnim);
    FillAnimations(m_hWnd, kWalkAnim);
    // The item value is the key code, but ApplyWaypoint translates the row's text with GetKeyCode
    // instead, so the text has to stay exactly the key's name.
    for (int32 key = 48; key <= 57; ++key)
        if (!GetKeyName(key).empty())
            AddEntry(m_hWnd, kTargetKey, GetKeyName(key), key);
    AddEntry(m_hWnd, kTargetKey, GetKeyName(0), 0);
    for (int32 type = 0; type <= 2; ++type)
        AddEntry(m_hWnd, kWayType, WayManager::WayTypeName(type), type);
    RefreshTargetObjects();
    // Section lengths map directly to positions 10 to 35. The turn bar counts hundredths, so 5 to
    // 34 stand for ratios of 0.05 to 0.34.
    SendDlgItemMessage(m_hWnd, kSectionBar, TBM_SETRANGE, 1, 10 | (35 << 16));
    SendDlgItemMessage(m_hWnd, kTurnBar, TBM_SETRANGE, 1, 5 | (34 << 16));
    // Defaults are chosen after the fills, as SelectText can pick a row only if it already exists.
    SelectText(kTargetAnim, u"none");
    SelectText(kWalkAnim, u"walk");
    SelectText(kTargetKey, u"none");
    SelectText(kTargetObject, u"0(none)");
    SelectText(kWayType, u"default");
    CheckDlgButton(m_hWnd, kLoop, BST_UNCHECKED);
    return 1;
}

// Picks the first row that begins with the text, searching from the top; LB_ERR as the start row
// means exactly that. Without a match the previous selection stays.
void CWayEditorDialog::SelectText(int id, const WString& text)
{
    const bool combo = IsCombo(m_hWnd, id);
    const std::u16string key(text.begin(), text.end());
    const LPARAM row = SendDlgItemMessage(m_hWnd, id, combo ? CB_FINDSTRING : LB_FINDSTRING,
                                          static_cast<WPARAM>(LB_ERR), TextParam(key));
    if (row != LB_ERR)
        SendDlgItemMessage(m_hWnd, id, combo ? CB_SETCURSEL : LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

// Rebuilds the list from the objects indexed under WAY. Being in the index is not enough: the
// variable itself must also be true.
void CWayEditorDialog::RefreshWayList()
{
    SendDlgItemMessage(m_hWnd, kWayList, LB_RESETCONTENT, 0, 0);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto ways = manager->m_HashKeyIndex.find(WAY);
    if (ways != manager->m_HashKeyIndex.end())
        for (const auto& [id, way] : ways->second)
            if (way && way->GetBoolVariable(WAY))
                AddEntry(m_hWnd, kWayList, ObjectName(way), static_cast<LPARAM>(id));
    // The refill would otherwise drop the mark of the way being edited.
    if (const GameObjectPtr current = waydata::Find(m_nWayId))
        SelectText(kWayList, ObjectName(current));
}

// Rows read "index-id", for example "3-1205", with the id as item value too. SelectWaypoint and
// OnCommand take the id from behind the dash, so a new format would have to change there as well.
void CWayEditorDialog::RefreshWaypointList()
{
    SendDlgItemMessage(m_hWnd, kWaypointList, LB_RESETCONTENT, 0, 0);
    const GameObjectPtr way = waydata::Find(m_nWayId);
    const STDvector<uint32> list = waydata::Read(way, WAYPOINTLIST, STDvector<uint32>());
    for (const uint32 id : list)
        AddEntry(m_hWnd, kWaypointList, DefaultText(WAYMANAGER()->GetWaypointIndex(id)) + u"-" + DefaultText(id), id);
    // The reset dropped the mark, so the row of the current waypoint is found by its item value.
    // Setting a list box selection by message raises no LBN_SELCHANGE, so this does not lead back
    // into OnCommand.
    if (m_nWaypointId != 0)
        for (int row = 0, count = static_cast<int>(SendDlgItemMessage(m_hWnd, kWaypointList, LB_GETCOUNT, 0, 0));
             row < count; ++row)
            if (SendDlgItemMessage(m_hWnd, kWaypointList, LB_GETITEMDATA, static_cast<WPARAM>(row), 0) ==
                static_cast<LPARAM>(m_nWaypointId))
                SendDlgItemMessage(m_hWnd, kWaypointList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
}

// Offers the decorations as targets, leaving out the object that the build system is just placing.
// ApplyWaypoint reads the number before the parenthesis, so "0(none)" stores 0, no target.
void CWayEditorDialog::RefreshTargetObjects()
{
    SendDlgItemMessage(m_hWnd, kTargetObject, CB_RESETCONTENT, 0, 0);
    const uint32 placing = BuildSystemImpl::Exists() ? BUILDSYSTEM()->m_uiBuildObjectId : 0;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto decorations = manager->m_HashKeyIndex.find(DECORATION);
    if (decorations != manager->m_HashKeyIndex.end())
        for (const auto& [id, object] : decorations->second)
            if (object && object->GetBoolVariable(DECORATION) && id != placing)
                AddEntry(m_hWnd, kTargetObject, DefaultText(id) + u"(" + ObjectName(object) + u")", id);
    AddEntry(m_hWnd, kTargetObject, u"0(none)", 0);
    // The reset lost the selected target, and showing the waypoint again picks it from the stored
    // id.
    ShowWaypoint();
}

// An id that is not a way leaves the shown way as it is. Showing the way also drops the selected
// waypoint, which matters to callers that want to select one.
void CWayEditorDialog::SelectWay(uint32 id)
{
    const GameObjectPtr way = waydata::Find(id);
    if (!way || !way->GetBoolVariable(WAY))
        return;
    m_nWayId = id;
    ShowWay();
    SelectText(kWayList, ObjectName(way));
}

void CWayEditorDialog::ShowWay()
{
    // Cleared before the list is refilled, so that RefreshWaypointList marks no row and
    // ShowWaypoint resets the fields instead of keeping those of a waypoint from another way.
    m_nWaypointId = 0;
    const GameObjectPtr way = waydata::Find(m_nWayId);
    if (!way)
    {
        SetItemText(kName, WString());
        CheckDlgButton(m_hWnd, kLoop, BST_UNCHECKED);
        return;
    }
    SetItemText(kName, ObjectName(way));
    CheckDlgButton(m_hWnd, kLoop, way->GetBoolVariable(WAYLOOP) ? BST_CHECKED : BST_UNCHECKED);
    SelectText(kWayType, WayManager::WayTypeName(waydata::ReadInt(way, WAYTYPE, 0)));
    RefreshWaypointList();
    ShowWaypoint();
}

// Also reached from outside the lists, through the focus, so the waypoint may belong to a way that
// is not shown. In that case its way is selected first.
void CWayEditorDialog::SelectWaypoint(uint32 id)
{
    const GameObjectPtr waypoint = waydata::Find(id);
    if (!waypoint || !waypoint->GetBoolVariable(WAYPOINT))
        return;
    const uint32 parent = waydata::Read<uint32>(waypoint, WAYPARENTID, 0);
    if (parent != m_nWayId)
        SelectWay(parent);
    // Must come after SelectWay, which sets this id to 0 through ShowWay, and before SelectObject,
    // whose call back into this method should find the selection in place.
    m_nWaypointId = id;
    ShowWaypoint();
    // SelectObject calls back here once the focus is set, which ends the round trip.
    if (CFocusSystemImpl::Exists() && FOCUSSYSTEM()->GetFocusId() != id)
        ObjectAction::SelectObject(id, false);
    const int count = static_cast<int>(SendDlgItemMessage(m_hWnd, kWaypointList, LB_GETCOUNT, 0, 0));
    for (int row = 0; row < count; ++row)
    {
        std::u16string text;
        SendDlgItemMessage(m_hWnd, kWaypointList, LB_GETTEXT, static_cast<WPARAM>(row), reinterpret_cast<LPARAM>(&text));
        const std::size_t dash = text.find(u'-');
        // The whole text behind the dash is compared, so id 120 does not match the row "3-1205".
        if (dash != std::u16string::npos && WString(text.substr(dash + 1).c_str()) == DefaultText(id))
        {
            SendDlgItemMessage(m_hWnd, kWaypointList, LB_SETCURSEL, static_cast<WPARAM>(row), 0);
            break;
        }
    }
}

// Uses the same defaults as OnInitDialog. The texts must name existing rows, otherwise SelectText
// keeps the old choice.
void CWayEditorDialog::ClearWaypointFields()
{
    SetItemText(kDuration, WString());
    SelectText(kTargetAnim, u"none");
    SelectText(kWalkAnim, u"walk");
    SelectText(kTargetKey, u"none");
    SelectText(kTargetObject, u"0(none)");
    CheckDlgButton(m_hWnd, kAutoNavigation, BST_UNCHECKED);
    CheckDlgButton(m_hWnd, kAutoAction, BST_UNCHECKED);
}

void CWayEditorDialog::ShowWaypoint()
{
    if (m_bRefreshing)
        return;
    // While this is set, OnMessage ignores scroll messages, so moving the bars here cannot send
    // half-filled fields through ApplyWaypoint. It also stops nested calls. Each way out below has
    // to clear it, or the waypoint display and both sliders would stay dead.
    m_bRefreshing = true;
    const GameObjectPtr waypoint = waydata::Find(m_nWaypointId);
    if (!waypoint)
    {
        ClearWaypointFields();
        m_bRefreshing = false;
        return;
    }
    const auto showAnim = [&](int id, int32 code) {
        const WString text = AnimText(code);
        // A code the table does not name gets an entry of its own, so Set Data keeps it.
        if (code > kLastAnimCode || code < 0)
        {
            // Code 750 becomes the row "750" with 750 as item value, added once and found again on
            // later calls.
            const std::u16string key(text.begin(), text.end());
            if (SendDlgItemMessage(m_hWnd, id, CB_FINDSTRING, static_cast<WPARAM>(LB_ERR), TextParam(key)) == LB_ERR)
                AddEntry(m_hWnd, id, text, code);
        }
        SelectText(id, text);
    };
    // The two codes are stored with different types, AnimCode and uint32. ApplyWaypoint writes
    // them with the same types, and the pairs have to stay matched.
    showAnim(kTargetAnim, waydata::Read<AnimCode>(waypoint, WAYPOINTTARGETANIMATION, AnimCode(0)));
    showAnim(kWalkAnim, static_cast<int32>(waydata::Read<uint32>(waypoint, WALKANIMATION, 0)));
    SelectText(kTargetKey, KeyText(waydata::Read<int32>(waypoint, WAYPOINTTARGETKEY, 0)));
    SelectText(kTargetObject, TargetObjectText(waydata::Read<uint32>(waypoint, WAYPOINTTARGETOBJECTID, 0)));

    const NiPoint3 gesture = waydata::Read(waypoint, WAYPOINTTARGETMOUSEGESTURE, NiPoint3(0.0f, 0.0f, 0.0f));
    SetItemVector3(kGesture, gesture.x, gesture.y, gesture.z, 1);
    SetItemFloat(kDuration, waydata::Read<float>(waypoint, WAYPOINTTARGETDURATION, 0.0f), 2);
    CheckDlgButton(m_hWnd, kAutoNavigation,
                   waypoint->GetBoolVariable(WAYPOINTPLAYERAUTONAVIGATION) ? BST_CHECKED : BST_UNCHECKED);
    CheckDlgButton(m_hWnd, kAutoAction, waypoint->GetBoolVariable(WAYPOINTPLAYERAUTOACTION) ? BST_CHECKED : BST_UNCHECKED);
    SetItemFloat(kRadius, waydata::Read<float>(waypoint, WAYPOINTCIRCLERADIUS, 0.0f), 2);
    SetItemInt(kAngle, waydata::ReadInt(waypoint, WAYPOINTCIRCLEANGLE, -1));
    const NiPoint3 center = waydata::Read(waypoint, WAYPOINTCIRCLECENTER, NiPoint3(0.0f, 0.0f, 0.0f));
    SetItemVector3(kCenter, center.x, center.y, center.z, 2);
    // -1 stands in for a circle value that was not stored. ApplyWaypoint lets -1 pass its limits,
    // so showing and setting such a waypoint does not turn it into a real length or ratio.
    const float turnRatio = waydata::Read<float>(waypoint, WAYPOINTCIRCLEPATHTURNRATIO, -1.0f);
    const int32 sectionLength = waydata::ReadInt(waypoint, WAYPOINTCIRCLEPATHSECTIONLENGTH, -1);
    SetItemFloat(kTurnRatio, turnRatio, 6);
    SetItemInt(kSectionLength, sectionLength);

    // Kept as the comparison value: ApplyWaypoint moves the waypoint within the way when the index
    // edit differs from it.
    m_nWaypointIndex = WAYMANAGER()->GetWaypointIndex(m_nWaypointId);
    SetItemInt(kIndex, m_nWaypointIndex);
    SetBarPosition(kSectionBar, sectionLength);
    // The bar has whole hundredths only. A ratio of 0.085 puts it at 8, while the edit keeps
    // showing 0.085.
    SetBarPosition(kTurnBar, SaturatingPosition(std::trunc(static_cast<double>(turnRatio * 100.0f))));

    SetItemFloat(kPathLength, waypoint->GetPath() ? CollisionSystemImpl::GetPathLength(waypoint->GetPath()) : 0.0f, 2);
    const NiPoint3 translation = waydata::Read(waypoint, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    SetItemVector3(kTranslation, translation.x, translation.y, translation.z, 2);
    CheckWaypoint(m_nWaypointId);
    m_bRefreshing = false;
}

// Logs at most one message, the first that fits, and changes no data. ShowWaypoint and
// ApplyWaypoint both call it, so a contradictory waypoint is reported when shown and when set.
void CWayEditorDialog::CheckWaypoint(uint32 id)
{
    const GameObjectPtr waypoint = waydata::Find(id);
    if (!waypoint)
        return;
    const int32 target = waydata::Read<AnimCode>(waypoint, WAYPOINTTARGETANIMATION, AnimCode(0));
    const uint32 walk = waydata::Read<uint32>(waypoint, WALKANIMATION, 0);
    const float duration = waydata::Read<float>(waypoint, WAYPOINTTARGETDURATION, 0.0f);
    const bool autoAction = waypoint->GetBoolVariable(WAYPOINTPLAYERAUTOACTION);
    const bool input = WAYMANAGER()->NeedsInput(waypoint);
    const char16_t* message = nullptr;
    // Written as a negation, so a duration of exactly 0 is reported too, as is one that is not a
    // number.
    if (target > 0 && !(duration > 0.0f))
        message = u"WAYPOINT # INCONSISTENT: TargetAnim set, but Duration < 0";
    else if (target > 0 && !autoAction && !input)
        message = u"WAYPOINT # INCONSISTENT: TargetAnim set, but no AutoAction or Target key set";
    else if (input && autoAction)
        message = u"WAYPOINT # INCONSISTENT: Target key AND AutoAction set, only 1 is allowed!";
    else if (input && target == 0 && walk == 0)
        message = u"WAYPOINT # INCONSISTENT: Input required, but no Targetanim or Walkanim!";
    if (message)
        ErrorAt(u"DialogWayEditor", __LINE__)->DebugFormat(message, id);
}

// Reverse of ShowWaypoint: it stores the fields first, then limits the circle values, then changes
// the place in the way, and last updates position and path. It needs a selected way and an
// existing waypoint, and otherwise does nothing.
void CWayEditorDialog::ApplyWaypoint()
{
    const GameObjectPtr waypoint = waydata::Find(m_nWaypointId);
    if (m_nWayId == 0 || !waypoint)
        return;
    // Shared by both animation reads. Selected leaves it unchanged when no row is chosen, so the 0
    // in each conditional is needed to keep the first code from being stored as the second.
    LPARAM value = 0;
    waydata::Write(waypoint, WAYPOINTTARGETANIMATION,
                   static_cast<AnimCode>(Selected(m_hWnd, kTargetAnim, nullptr, &value) ? value : 0));
    waydata::Write(waypoint, WAYPOINTTARGETDURATION, GetItemFloat(kDuration));
    waydata::Write(waypoint, WALKANIMATION, static_cast<uint32>(Selected(m_hWnd, kWalkAnim, nullptr, &value) ? value : 0));
    WString keyName;
    waydata::Write(waypoint, WAYPOINTTARGETKEY, Selected(m_hWnd, kTargetKey, &keyName, nullptr) ? GetKeyCode(keyName) : 0);
    float vector[3];
    const NiPoint3 gesture = waydata::Read(waypoint, WAYPOINTTARGETMOUSEGESTURE, NiPoint3(0.0f, 0.0f, 0.0f));
    // Starts from the stored vector, so a component that GetItemVector3 does not fill keeps its
    // old value. The centre and the translation below are handled the same way.
    vector[0] = gesture.x, vector[1] = gesture.y, vector[2] = gesture.z;
    GetItemVector3(kGesture, vector);
    waydata::Write(waypoint, WAYPOINTTARGETMOUSEGESTURE, NiPoint3(vector[0], vector[1], vector[2]));

    WString target;
    if (Selected(m_hWnd, kTargetObject, &target, nullptr))
    {
        // "57(Barrel)" is cut before the parenthesis and stores 57. A row without one ends the
        // method here, with the fields above already written. With no row chosen the stored target
        // remains.
        const std::size_t open = target.find(u'(');
        if (open == WString::npos)
            return;
        waydata::Write(waypoint, WAYPOINTTARGETOBJECTID,
                       static_cast<uint32>(std::strtoul(ToNarrow(target.substr(0, open)).c_str(), nullptr, 10)));
    }

    waydata::Write(waypoint, WAYPOINTPLAYERAUTONAVIGATION, IsDlgButtonChecked(m_hWnd, kAutoNavigation) == BST_CHECKED);
    waydata::Write(waypoint, WAYPOINTPLAYERAUTOACTION, IsDlgButtonChecked(m_hWnd, kAutoAction) == BST_CHECKED);
    waydata::Write(waypoint, WAYPOINTCIRCLERADIUS, GetItemFloat(kRadius));
    waydata::WriteInt(waypoint, WAYPOINTCIRCLEANGLE, static_cast<int32>(GetItemInt(kAngle, true)));
    const NiPoint3 oldCenter = waydata::Read(waypoint, WAYPOINTCIRCLECENTER, NiPoint3(0.0f, 0.0f, 0.0f));
    vector[0] = oldCenter.x, vector[1] = oldCenter.y, vector[2] = oldCenter.z;
    GetItemVector3(kCenter, vector);
    waydata::Write(waypoint, WAYPOINTCIRCLECENTER, NiPoint3(vector[0], vector[1], vector[2]));
    float turnRatio = GetItemFloat(kTurnRatio);
    int32 sectionLength = static_cast<int32>(GetItemInt(kSectionLength, true));

    // Starts as true and is cleared by the last branch, when the length needed no change. A length
    // of 40 becomes 35 and 3 becomes 10, while -1 stays. The ratio can set it again: 0.5 becomes
    // 0.35 and 0.01 becomes 0.05, while -1 stays.
    bool clamped = true;
    if (sectionLength > 35)
        sectionLength = 35;
    else if (sectionLength < 10 && sectionLength != -1)
        sectionLength = 10;
    else
        clamped = false;
    if (turnRatio > 0.35f)
        turnRatio = 0.35f, clamped = true;
    else if (turnRatio < 0.05f && turnRatio != -1.0f)
        turnRatio = 0.05f, clamped = true;
    waydata::Write(waypoint, WAYPOINTCIRCLEPATHTURNRATIO, turnRatio);
    waydata::WriteInt(waypoint, WAYPOINTCIRCLEPATHSECTIONLENGTH, sectionLength);
    // Brings the limited numbers into the edits and bars, which still show what was typed.
    if (clamped)
        ShowWaypoint();
    CheckWaypoint(m_nWaypointId);

    const uint32 index = GetItemInt(kIndex, false);
    if (index != m_nWaypointIndex)
    {
        // Way and index have to be read before RemoveWaypoint takes the waypoint out of its way;
        // they are what a failed insertion needs to put it back.
        const uint32 oldWay = waydata::Read<uint32>(waypoint, WAYPARENTID, 0);
        const uint16 oldIndex = WAYMANAGER()->GetWaypointIndex(m_nWaypointId);
        WAYMANAGER()->RemoveWaypoint(m_nWaypointId, false);
        if (WAYMANAGER()->InsertWaypoint(m_nWaypointId, m_nWayId, static_cast<uint16>(index)))
            m_nWaypointIndex = index;
        else
        {
            ErrorAt(u"DialogWayEditor", __LINE__)->Debug(u"Insertion of waypoint failed!");
            // Not left outside every way: back where it was, unless the insertion kept it.
            if (oldWay != 0 && oldIndex != WayManager::kNoIndex &&
                WAYMANAGER()->GetWaypointIndex(m_nWaypointId) == WayManager::kNoIndex)
                WAYMANAGER()->InsertWaypoint(m_nWaypointId, oldWay, oldIndex);
        }
    }

    const NiPoint3 translation = waydata::Read(waypoint, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    vector[0] = translation.x, vector[1] = translation.y, vector[2] = translation.z;
    GetItemVector3(kTranslation, vector);
    // A changed position goes through MoveWaypoint, and PlanLeg is left to the case where the
    // position stayed. PlaceOnCircle runs last after either.
    if (vector[0] != translation.x || vector[1] != translation.y || vector[2] != translation.z)
        WAYMANAGER()->MoveWaypoint(waypoint, NiPoint3(vector[0], vector[1], vector[2]), -1.0f);
    else if (sectionLength != 0 || turnRatio > 0.0f)
        WAYMANAGER()->PlanLeg(waypoint);
    WAYMANAGER()->PlaceOnCircle(waypoint);
}

void CWayEditorDialog::ShowValidCircles()
{
    // "für 90° Abstand: "
    WString text = u"f\u00fcr 90\u00b0 Abstand: \n\n";
    for (const char16_t* circle : kTriedCircles)
        text += WString(circle) + u"\n";
    // Drops the line break after the last circle.
    text.pop_back();
    if (gui::Manager::Exists())
        GUIMANAGER()->ShowMessageBox(u"Valid Circles", text, 1, 0, 0);
    else
        win32::MessageBox(std::u16string(text.begin(), text.end()), u"Valid Circles", win32::MB_OK);
}

// Handles the two sliders. The handle in lParam tells which one moved, and other controls are left
// alone.
intptr_t CWayEditorDialog::OnMessage(uint32 message, uintptr_t, intptr_t lParam)
{
    constexpr uint32 kVScroll = 0x0115;
    if ((message != WM_HSCROLL && message != kVScroll) || m_bRefreshing)
        return 0;
    const int id = GetDlgCtrlID(static_cast<HDLG>(lParam));
    if (id == kSectionBar)
        SetItemInt(kSectionLength, GetBarPosition(kSectionBar));
    else if (id == kTurnBar)
        SetItemFloat(kTurnRatio, static_cast<float>(GetBarPosition(kTurnBar)) * 0.01f, 6);
    else
        return 0;
    // ApplyWaypoint reads the edits and not the bars, so the new number had to be written into its
    // edit first. A slider move therefore also stores whatever has been typed into the other
    // waypoint fields.
    ApplyWaypoint();
    return 0;
}

// True means that the id is one of these buttons, even if nothing could be done for lack of a
// selection. OnCommand passes this on as its result.
bool CWayEditorDialog::OnButton(int id)
{
    switch (id)
    {
    case kCreateWay:
    {
        const uint32 way = WAYMANAGER()->CreateWay(u"NewWay", false, 0);
        if (way == 0)
            return true;
        // Set before the refill, so that RefreshWayList already marks the new way.
        m_nWayId = way;
        RefreshWayList();
        SelectText(kWayList, u"NewWay");
        ShowWay();
        return true;
    }
    case kDeleteWay:
        if (m_nWayId != 0)
        {
            AppGameObject::DestroyObject(m_nWayId, false, 0);
            RefreshWayList();
            SetItemText(kName, WString());
            CheckDlgButton(m_hWnd, kLoop, BST_UNCHECKED);
        }
        return true;
    case kCopyWay:
        // A copy id of 0 means that no copy was made. The selection stays on the source way.
        if (m_nWayId != 0 && WAYMANAGER()->CopyWay(m_nWayId) != 0)
            RefreshWayList();
        return true;
    case kSetWay:
        if (const GameObjectPtr way = waydata::Find(m_nWayId))
        {
            waydata::Write(way, OBJECTNAME, GetItemText(kName, 255));
            // Kept through a reload, which renames the objects whose names are not the user's.
            waydata::Write(way, OBJECTNAMEUSERDEFINED, true);
            waydata::Write(way, WAYLOOP, IsDlgButtonChecked(m_hWnd, kLoop) == BST_CHECKED);
            WString type;
            if (Selected(m_hWnd, kWayType, &type, nullptr))
                waydata::WriteInt(way, WAYTYPE, WayManager::WayTypeFromName(type));
            // Follows the writes, so the list shows the new name and finds the current way by it.
            RefreshWayList();
        }
        return true;
    case kCreateWaypoint:
        if (m_nWayId != 0)
        {
            BUILDSYSTEM()->SetBuildFolder(u"special");
            BUILDSYSTEM()->StartBuild(u"waypoint", m_nWayId);
            RefreshWaypointList();
        }
        return true;
    case kDeleteWaypoint:
        if (m_nWaypointId != 0)
        {
            AppGameObject::DestroyObject(m_nWaypointId, false, 0);
            RefreshWaypointList();
            ClearWaypointFields();
        }
        return true;
    case kSetWaypoint:
        ApplyWaypoint();
        return true;
    case kValidCircles:
        ShowValidCircles();
        return true;
    default:
        return false;
    }
}

intptr_t CWayEditorDialog::OnCommand(uintptr_t wParam, intptr_t)
{
    const int id = static_cast<int>(LowWord(wParam));
    const UINT code = HighWord(wParam);
    if (id == kWayList)
    {
        if (code == LBN_SELCHANGE || code == LBN_DBLCLK)
        {
            WString name;
            // No selection or an unknown name ends in an id that SelectWay does not accept, and
            // the controls then stay as they are.
            m_nWayId = Selected(m_hWnd, kWayList, &name, nullptr) ? WAYMANAGER()->FindWayByName(name) : 0;
            SelectWay(m_nWayId);
        }
        return 0;
    }
    if (id == kWaypointList)
    {
        if (code == LBN_SELCHANGE)
        {
            WString text;
            if (!Selected(m_hWnd, kWaypointList, &text, nullptr))
                m_nWaypointId = 0;
            else
            {
                const std::size_t dash = text.find(u'-');
                // "3-1205" gives 1205. SelectWaypoint then checks that the id really is a waypoint
                // before showing it.
                if (dash != WString::npos)
                    m_nWaypointId = static_cast<uint32>(std::strtoul(ToNarrow(text.substr(dash + 1)).c_str(), nullptr, 10));
            }
            SelectWaypoint(m_nWaypointId);
        }
        return 0;
    }
    // Edits and combo boxes send other codes and stop here. What is typed or chosen in them takes
    // effect with the Set buttons or a slider move, not at once.
    if (code != BN_CLICKED)
        return 0;
    return OnButton(id) ? 1 : 0;
}
