/*
 * Lists either the applicants on the market (mode 0) or the player's own staff (mode 1) and keeps
 * the side window in step with the selected entry. GetObjects offers the objects flagged as staff,
 * and AcceptObject decides by mode, owner and filter which of them belong in the list. The toggles
 * only set m_pComparator or m_iFilter and then have the entries updated. Double and right clicks
 * carry out the side window's own handlers, which act on the selected object and not on an entry
 * passed to them, so the selection must be right before they are called.
 */
#include "game/management/GuiStaffList.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/RadiobuttonGroup.h"
#include "base/gui/Text.h"
#include "base/utils/LanguageImpl.h"
#include "game/economy/MarketplaceController.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/GuiFrontMenu.h"
#include "game/management/GuiStaffInfo.h"
#include "game/management/GuiStaffListEntry.h"
#include "game/management/ManagementHost.h"
#include "game/management/StaffWindows.h"
#include "game/objects/FindVariable.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"

GuiStaffList* GUISTAFFLIST()
{
    return GuiStaffList::Instance();
}

namespace
{
// Searching backwards from position 0 can match only at the start, so this is a prefix test:
// "advisor_x" passes, "x_advisor_" does not.
bool IsAdvisorKind(const String& kind)
{
    return kind.rfind("advisor_", 0) == 0;
}

// An empty pointer, a missing variable and a variable set to false all count as not staff.
bool IsStaff(const GameObjectPtr& object)
{
    const bool* staff = object ? FindVariable<bool>(*object, STAFF) : nullptr;
    return staff && *staff;
}

// A window still opening counts as shown, so that changes made during that time reach it too.
bool IsShownOrComing(const GuiAppContainer* window)
{
    return window->IsOpen() || window->IsOpening();
}
} // namespace

GuiStaffList::GuiStaffList() : GuiObjectList(u"stafflist")
{
    m_fUpdateInterval = 5.0f;
    // Slides in from the right.
    m_afStartPos[0] = 1.5f;
    m_afStartPos[1] = 0.0f;
}

GuiStaffList::~GuiStaffList()
{
    Clear();
    // The front menu may already be gone when the list is destroyed, so it is asked for only while
    // it exists.
    if (GuiFrontMenu::Exists())
        GUIFRONTMENU()->UnregisterExclusiveWindow(this);
}

// The list owns the three groups. Their pointers are reset because Clear can run more than once,
// the last time from the destructor.
void GuiStaffList::Clear()
{
    delete m_pSortGroup;
    m_pSortGroup = nullptr;
    delete m_pProfessionGroup;
    m_pProfessionGroup = nullptr;
    delete m_pUnassignedGroup;
    m_pUnassignedGroup = nullptr;
    GuiObjectList::Clear();
}

bool GuiStaffList::BuildListControls()
{
    if (m_bInitialised)
        return true;
    if (!GetGuiComponent<gui::Text>(u"caption", this, m_pCaption))
        return false;
    using Plain = MethodCallback<GuiStaffList>;
    using Sender = MethodCallback1Param<GuiStaffList, void, gui::Component*>;
    // The groups must exist before the toggles that join them. Sort orders exclude each other, and
    // so do professions; the unassigned toggle has a group to itself so that it can be combined
    // with a profession.
    m_pSortGroup = new gui::RadiobuttonGroup();
    m_pProfessionGroup = new gui::RadiobuttonGroup();
    m_pUnassignedGroup = new gui::RadiobuttonGroup();
    const auto sortToggle = [this](const char16_t* name, gui::Radiobutton*& out) {
        const WString base(name);
        out = InitToggleButton1Param(this, base + u"_off", base + u"_on", m_pSortGroup,
                                     NewCallback<Sender>(this, &GuiStaffList::OnSortToggle));
        return out != nullptr;
    };
    const auto filterToggle = [this](const char16_t* name, gui::RadiobuttonGroup* group, gui::Radiobutton*& out) {
        const WString base(name);
        out = InitToggleButton(this, base + u"_off", base + u"_on", group,
                               NewCallback<Plain>(this, &GuiStaffList::OnFilterToggle));
        return out != nullptr;
    };
    if (!sortToggle(u"alphabetical", m_pAlphabeticalButton) || !sortToggle(u"salary", m_pSalaryButton) ||
        !sortToggle(u"motivation", m_pMotivationButton) || !sortToggle(u"airplane", m_pAirplaneButton) ||
        !filterToggle(u"pilot", m_pProfessionGroup, m_pPilotButton) ||
        !filterToggle(u"stewardess", m_pProfessionGroup, m_pStewardessButton) ||
        !filterToggle(u"consult", m_pProfessionGroup, m_pConsultButton) ||
        !filterToggle(u"unassigned", m_pUnassignedGroup, m_pUnassignedButton) ||
        !sortToggle(u"salaryexpectation", m_pSalaryExpectationButton) || !sortToggle(u"skill", m_pSkillButton))
        return false;
    m_pAlphabeticalButton->SetChecked(true);
    // Called by hand to set the comparator for the start. As the toggle has just been checked, the
    // order is ascending.
    OnSortToggle(m_pAlphabeticalButton);
    GUIFRONTMENU()->RegisterExclusiveWindow(this);
    return true;
}

void GuiStaffList::RefreshMode()
{
    // A mode set while the window is closed is not lost: Show calls this method again once the
    // window is opening.
    if (!m_bInitialised || !(IsShownOrComing(this)))
        return;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"stafflist");
    m_pCaption->SetText(language->GetEntry(m_iMode == 0 ? u"Job applications" : u"Staff").textual, true);
    const bool staffMode = m_iMode == 1;
    for (gui::Radiobutton* toggle : {m_pSalaryButton, m_pMotivationButton, m_pAirplaneButton, m_pUnassignedButton})
        toggle->SetVisible(staffMode);
    for (gui::Radiobutton* toggle : {m_pSkillButton, m_pSalaryExpectationButton})
        toggle->SetVisible(!staffMode);
    m_pComparator = &GuiObjectList::CompareByName;
    UpdateEntries();
}

void GuiStaffList::OnSortToggle(gui::Component* sender)
{
    if (!sender)
        return;
    struct Order
    {
        gui::Radiobutton* toggle;
        Comparator comparator;
    };
    // The sender selects the comparator. A sender that is not in the table leaves the order as it
    // was, though the entries are still updated.
    const Order orders[] = {
        {m_pAlphabeticalButton, &GuiObjectList::CompareByName},
        {m_pMotivationButton, &GuiObjectList::CompareByMotivation},
        {m_pSalaryButton, &GuiObjectList::CompareBySalary},
        {m_pAirplaneButton, &GuiObjectList::CompareByAirplane},
        {m_pSalaryExpectationButton, &GuiObjectList::CompareByDefaultSalary},
        {m_pSkillButton, &GuiObjectList::CompareBySkillLevel},
    };
    for (const Order& order : orders)
        if (order.toggle && order.toggle == sender)
        {
            m_pComparator = order.comparator;
            // Clicking the checked toggle unchecks it: the same order the other way round.
            s_bSortDescending = !order.toggle->IsChecked();
        }
    UpdateEntries();
}

void GuiStaffList::OnFilterToggle()
{
    // With no profession checked the value is 0, which lets every profession through.
    int32 filter = m_pPilotButton->IsChecked()        ? kPilots
                   : m_pStewardessButton->IsChecked() ? kStewards
                   : m_pConsultButton->IsChecked()    ? kAdvisors
                                                      : 0;
    if (m_pUnassignedButton->IsChecked())
        filter |= kUnassigned;
    if (filter == m_iFilter)
        return;
    // The exclusive or leaves just the bits that differ, and the mask keeps those of the
    // profession. Switching only the unassigned filter therefore doesn't jump to the first entry,
    // while another profession does.
    const bool professionChanged = ((filter ^ m_iFilter) & 0x07) != 0;
    m_iFilter = filter;
    UpdateEntries();
    if (professionChanged)
        SelectEntryByIndex(0);
}

// Sets the filter from code and moves the toggles along with it. Flags that are not given keep
// their part: without a profession the present one stays, and without kUnassigned that filter is
// left as it was.
void GuiStaffList::SetFilter(int32 flags)
{
    if (!m_bInitialised)
        return;
    const int32 before = m_iFilter;
    const int32 profession = flags & kProfessionBits;
    gui::Radiobutton* const toggles[] = {m_pPilotButton, m_pStewardessButton, m_pConsultButton};
    const int32 values[] = {kPilots, kStewards, kAdvisors};
    for (int i = 0; i < 3; ++i)
        if (profession == values[i])
        {
            for (gui::Radiobutton* toggle : toggles)
                toggle->SetChecked(toggle == toggles[i]);
            m_iFilter = (m_iFilter & ~kProfessionBits) | profession;
        }
    if (flags & kUnassigned)
    {
        m_pUnassignedButton->SetChecked(true);
        m_iFilter |= kUnassigned;
    }
    if (m_iFilter != before)
        UpdateEntries();
}

void GuiStaffList::SetState(uint32 state)
{
    if (state >= 2 || static_cast<int32>(state) == m_iMode)
        return;
    m_iMode = static_cast<int32>(state);
    RefreshMode();
}

const GameObjectTable& GuiStaffList::GetObjects()
{
    // Gathered again only when the object set changed since.
    const uint64 changes = GameObjectManager::GetChangeCount();
    // Only the set of staff objects is cached. Owner, market and airplane can change without a new
    // set, so AcceptObject reads them afresh. Without an object manager the last table is
    // returned.
    if (changes == m_uStaffChangeCount || !GameObjectManager::Exists())
        return m_kStaff;
    m_uStaffChangeCount = changes;
    m_kStaff.clear();
    STDvector<GameObjectPtr> staff;
    GameObjectManager::GetInstance()->GetFlaggedObjects(staff, STAFF);
    for (const GameObjectPtr& member : staff)
        m_kStaff.emplace(member->GetId(), member);
    return m_kStaff;
}

bool GuiStaffList::AcceptObject(const GameObjectPtr& object, const GameObjectPtr& /*selected*/)
{
    if (!IsStaff(object))
        return false;
    if (m_iMode == 0)
    {
        if (!MARKETPLACE() || !MARKETPLACE()->IsInMarket(object))
            return false;
    }
    else
    {
        const int32* player = FindVariable<int32>(*object, PLAYERNUMBER);
        if (!player || *player != m_iPlayerNumber)
            return false;
    }
    // Without a filter the kind is not looked at, so a member lacking that variable is listed here
    // but drops out as soon as any filter is set.
    if (m_iFilter == 0)
        return true;
    const String* kind = FindVariable<String>(*object, KIND);
    if (!kind)
        return false;
    const bool advisor = IsAdvisorKind(*kind);
    bool accepted = true;
    switch (m_iFilter & kProfessionBits)
    {
    case kPilots:
        accepted = *kind == "pilot";
        break;
    case kStewards:
        accepted = *kind == "steward";
        break;
    case kAdvisors:
        accepted = advisor;
        break;
    default:
        break;
    }
    // Advisors never count as unassigned, so the advisor and unassigned filters together give an
    // empty list.
    if (m_iFilter & kUnassigned)
        return !advisor && accepted && !StaffAIController::IsStaffAssignedToAirplane(object);
    return accepted;
}

GuiObjectListEntry* GuiStaffList::CreateEntry()
{
    return new GuiStaffListEntry(this);
}

void GuiStaffList::Show()
{
    if (!m_bInitialised)
        return;
    GuiObjectList::Show();
    // Needs the base class's Show before it, as it does nothing on a closed window. It also
    // updates the entries, from which the first is selected below.
    RefreshMode();
    GUISTAFFINFO()->Open();
    if (!m_entries.empty())
        SelectEntryByObject(m_entries.front()->GetObjectId(), true);
    GUIFRONTMENU()->HideOtherExclusiveWindows(this);
}

void GuiStaffList::Hide()
{
    if (GuiFrontMenu::Exists() && GUIFRONTMENU()->m_bInitialised && GUIFRONTMENU()->m_pStaffListButton)
        GUIFRONTMENU()->m_pStaffListButton->SetChecked(false);
    GuiObjectList::Hide();
    // Only the member page depends on this list's selection. An overview stays open.
    if (GuiStaffInfo::Exists() && GUISTAFFINFO()->GetMenuState() == 0)
        GUISTAFFINFO()->Close();
}

void GuiStaffList::OnEntrySelected(GuiObjectListEntry* entry, bool quiet)
{
    if (!m_bInitialised || !entry)
        return;
    GuiStaffInfo* info = GUISTAFFINFO();
    // A quiet selection in a visible side window leaves the overview alone and redraws only the
    // member page. Any other selection switches back to the member page and opens the window; a
    // closed window ignores the Refresh and draws itself in Show.
    if (IsShownOrComing(info) && quiet)
    {
        if (info->GetMenuState() == 0)
            info->Refresh();
    }
    else
    {
        if (info->m_bInitialised && info->GetMenuState() == 1)
            info->SetState(0);
        info->Refresh();
        info->Open();
    }
    if (!quiet)
        ObjectAction::SelectObject(entry->GetObjectId(), false);
}

GameObjectPtr GuiStaffList::GetSelectedObject() const
{
    return m_pSelectedEntry ? staffwindows::ObjectOf(m_pSelectedEntry->GetObjectId()) : GameObjectPtr();
}

// Keeps the position, not the member. If the entry at index 2 leaves the list, the one that was at
// 3 moves up and becomes selected.
void GuiStaffList::RefreshKeepingIndex()
{
    const int32 index = GetSelectedIndex();
    UpdateEntries();
    for (GuiObjectListEntry* entry : m_entries)
        entry->UpdateEntry();
    if (index >= 0)
        SelectEntryByIndex(static_cast<uint32>(index));
}

void GuiStaffList::OnEntryDoubleClicked(GuiObjectListEntry* entry)
{
    if (!m_bInitialised || !entry)
        return;
    if (m_iMode == 0)
    {
        if (GuiStaffInfo::Exists() && GUISTAFFINFO()->IsOpen())
            GUISTAFFINFO()->OnEmploy();
        return;
    }
    const GameObjectPtr staff = GetSelectedObject();
    if (!IsStaff(staff))
        return;
    const uint32 current = staffwindows::AirplaneIdOf(staff);
    const String kind = staffwindows::KindOf(staff);
    const GameObjectPtr chosen = staffwindows::SelectedAirplane(true);
    if (chosen)
    {
        // The chosen airplane is tested before the question below, so the player isn't asked about
        // a move that can't be made.
        if (chosen->GetId() == current || staffwindows::IsFlying(chosen) || !staffwindows::HasFreePlace(chosen, kind))
            return;
    }
    if (current != 0)
    {
        const GameObjectPtr airplane = staffwindows::ObjectOf(current);
        // Only leaving an airplane that still exists needs a confirmation. If the id leads to no
        // object, the assignment goes ahead without a question.
        if (airplane)
        {
            if (staffwindows::IsFlying(airplane) || !gui::Manager::Exists())
                return;
            if (GUIMANAGER()->ShowMessageBox(u"captionreassignstaff", u"textreassignstaff", gui::codeYes, gui::codeNo,
                                             gui::codeNone, {}, {}, {}, u"messagebox") == gui::codeYes)
                GUISTAFFINFO()->OnAssignAirplane();
            return;
        }
    }
    GUISTAFFINFO()->OnAssignAirplane();
}

void GuiStaffList::OnEntryRightClicked(GuiObjectListEntry* entry)
{
    if (!m_bInitialised || !entry || m_iMode != 1)
        return;
    // Selects the clicked entry first, because OnQuit dismisses the selected member and would
    // otherwise hit the one selected before.
    OnEntryClicked(entry);
    if (IsStaff(GetSelectedObject()))
        GUISTAFFINFO()->OnQuit();
}

void GuiStaffList::OnActivePlayerChanged()
{
    if (!m_bInitialised || !ManagementHost::Get()->IsDeveloperMode())
        return;
    int32 player = 0;
    if (UserManager::Exists())
    {
        player = USERMANAGER()->GetCurrentUserPlayernumber();
        // Numbers outside the players' range fall back to 0: with 4 players 0 to 3 are kept, while
        // -1 and 4 become 0.
        if (player < 0 || player >= USERMANAGER()->m_iPlayerCount)
            player = 0;
    }
    ObjectAction::DeselectObject(false);
    m_iPlayerNumber = player;
    UpdateEntries();
}
