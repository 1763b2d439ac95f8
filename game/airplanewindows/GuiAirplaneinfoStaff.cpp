/*
 * Keeps the crew tab of the selected airplane drawn and turns mouse actions on crew pictures into
 * assignments. OnUpdate hides the markers, pictures and bars and shows again those that the
 * airplane's variables call for; it runs on Show, on a timer while the tab is shown, and after
 * changes made here. Pilots and stewards share one code path, since RowOf bundles the controls and
 * variable keys of a kind into a CrewRow. The place index ties everything together: picture i, bar
 * i and selection marker i stand for entry i of the airplane's id list. Assigning and unassigning
 * go through StaffAIController, the staff list and the drag entry through AirplaneWindowsHost.
 */
#include "game/airplanewindows/GuiAirplaneinfoStaff.h"

#include <algorithm>
#include <cmath>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/gui/Picture.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirplaneController.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneList.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/hud/HudWindows.h"
#include "game/people/StaffAIController.h"
#include "game/people/StaffVariables.h"
#include "game/users/UserManager.h"

GuiAirplaneinfoStaff* GUIAIRPLANEINFOSTAFF()
{
    return GuiAirplaneinfoStaff::Instance();
}

namespace
{
// Both edges count as inside: a component at x 100 with width 50 takes 100 to 150. A null
// component contains no point, so a drop before the background was found is refused.
bool Inside(const gui::Component* component, int32 x, int32 y)
{
    return component && x >= component->GetPixelX() && x <= component->GetPixelX() + component->GetPixelWidth() &&
           y >= component->GetPixelY() && y <= component->GetPixelY() + component->GetPixelHeight();
}

template <class T>
void HideAll(const STDvector<T*>& controls)
{
    for (T* control : controls)
        control->SetVisible(false);
}

// A life bar may carry a second bar, a component of its own that has to be hidden along with the
// first.
void HideBars(const STDvector<gui::LifeBar*>& bars)
{
    for (gui::LifeBar* bar : bars)
    {
        bar->SetVisible(false);
        if (bar->GetSecondBar())
            bar->GetSecondBar()->SetVisible(false);
    }
}

// Gives -1 without a user manager or an avatar. DropStaff refuses negative owners before it
// compares with this value, so that -1 cannot pass as a match.
int32 CurrentUserPlayer()
{
    if (!UserManager::Exists())
        return -1;
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar ? staffvars::PlayerOf(avatar) : -1;
}
} // namespace

GuiAirplaneinfoStaff::GuiAirplaneinfoStaff()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"airplaneinfo_staff")
{
}

GuiAirplaneinfoStaff::~GuiAirplaneinfoStaff()
{
    // The host's callback holds a pointer to this window, so it must not outlive it. The host
    // itself may already be gone at shutdown, hence the check.
    if (m_bHandlerRegistered && gui::GuiHost::Get())
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
}

// Pairs background and bar pictures by their index in the layout and makes one life bar from each
// pair. A surplus on either side is dropped: 4 backgrounds and 3 bars give 3 life bars. On a
// failure partway, out keeps the bars made so far and the caller gives up the build.
bool GuiAirplaneinfoStaff::BuildBars(const WString& backs, const WString& bars, STDvector<gui::LifeBar*>& out)
{
    STDvector<gui::Picture*> backPictures;
    STDvector<gui::Picture*> barPictures;
    if (!InitGuiVector(backs, backPictures, this, true, false) || !InitGuiVector(bars, barPictures, this, true, false))
        return false;
    out.clear();
    for (size_t i = 0; i < std::min(backPictures.size(), barPictures.size()); ++i)
    {
        gui::LifeBar* bar = InitLifeBar(this, backPictures[i]->GetName(), barPictures[i], false);
        if (!bar)
            return false;
        out.push_back(bar);
    }
    return true;
}

bool GuiAirplaneinfoStaff::BuildControls()
{
    if (m_bInitialised)
        return true;
    if (!(m_pBackground = FindHudControl<gui::Picture>(this, u"airplaneinfo_staffback")))
        return false;
    // The names are the layout's prefixes. Each vector is filled in layout order, and that order
    // becomes the place index used everywhere else in this tab.
    const std::pair<const char16_t*, STDvector<gui::Picture*>*> vectors[] = {
        {u"pslot", &m_PilotSlots},
        {u"sslot", &m_StewardSlots},
        {u"pilot_required", &m_PilotRequired},
        {u"pilot", &m_Pilots},
        {u"pselected", &m_PilotSelected},
        {u"stewardess_required", &m_StewardessRequired},
        {u"stewardess", &m_Stewardesses},
        {u"sselected", &m_StewardSelected},
    };
    for (const auto& [name, out] : vectors)
        if (!InitGuiVector(name, *out, this, true, false))
            return false;
    if (!BuildBars(u"pbarred", u"pbargreen", m_PilotBars) || !BuildBars(u"sbarred", u"sbargreen", m_StewardBars))
        return false;
    using Sender = MethodCallback1Param<GuiAirplaneinfoStaff, void, gui::Component*>;
    // Pilots and stewards get the same handlers. The sender passed to them is looked up again by
    // FindCrewPicture, so no index has to be bound here.
    for (STDvector<gui::Picture*>* pictures : {&m_Pilots, &m_Stewardesses})
        for (gui::Picture* picture : *pictures)
        {
            BringToFront(picture);
            picture->AddEventCallback1Param(gui::evtReleased,
                                      NewCallback<Sender>(this, &GuiAirplaneinfoStaff::OnCrewReleased));
            picture->AddEventCallback1Param(gui::evtRightReleased,
                                      NewCallback<Sender>(this, &GuiAirplaneinfoStaff::OnCrewRightReleased));
            picture->AddEventCallback1Param(gui::evtPressedMove,
                                      NewCallback<Sender>(this, &GuiAirplaneinfoStaff::OnCrewPressedMove));
        }
    LanguageImpl* language = LANGUAGE();
    // The language object is shared and looks entries up in its current folder, so the folder is
    // set before the entries are read.
    language->SetFolder(u"staffinfo");
    const WString context = u"hint";
    const WString required = language->GetEntry(u"requiredslot", &context).hint;
    const WString free = language->GetEntry(u"freeslot", &context).hint;
    for (STDvector<gui::Picture*>* markers : {&m_PilotRequired, &m_StewardessRequired})
        for (gui::Picture* marker : *markers)
            marker->SetTooltip(required);
    for (STDvector<gui::Picture*>* markers : {&m_PilotSlots, &m_StewardSlots})
        for (gui::Picture* marker : *markers)
            marker->SetTooltip(free);
    // Until OnUpdate has seen an airplane, no free place may be offered.
    HideAll(m_PilotSlots);
    HideAll(m_StewardSlots);
    return true;
}

void GuiAirplaneinfoStaff::Show()
{
    if (!m_bInitialised)
        return;
    // A press remembered from an earlier showing would let the first mouse move start a drag at
    // once.
    m_iPilotPressed = m_iStewardPressed = -1;
    RaiseHudWindow("GuiMultipleChoiceDialog");
    // Drawn right away, since the timer's first call comes an interval later and the tab would
    // show old places until then.
    OnUpdate();
    if (!m_bHandlerRegistered)
    {
        using Handler = MethodCallback1Param<GuiAirplaneinfoStaff, bool, const EventData&>;
        // The callback takes its interval as 16 bits. Without the limit a larger tick count would
        // wrap: 70000 would turn into 4464.
        const uint32 ticks = std::min<uint32>(HudTicks(kUpdateSeconds), 0xFFFFu);
        m_bHandlerRegistered = gui::GuiHost::Get()->RegisterCallback(
            kUpdateHandler, NewCallback<Handler>(this, &GuiAirplaneinfoStaff::OnTimedUpdate), evtTimer, 0, 0,
            static_cast<uint16>(ticks), 1);
    }
    GuiAppContainer::Show();
}

void GuiAirplaneinfoStaff::Hide()
{
    // The flag pairs registration with removal, so that repeated calls of Show or Hide neither
    // register the handler twice nor remove it twice.
    if (m_bHandlerRegistered)
    {
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
        m_bHandlerRegistered = false;
    }
    GuiAppContainer::Hide();
}

bool GuiAirplaneinfoStaff::OnTimedUpdate(const EventData&)
{
    OnUpdate();
    return false;
}

// Read anew from the airplane list on each call and not stored, so that the tab follows the list's
// selection. Callers must expect an empty pointer.
GameObjectPtr GuiAirplaneinfoStaff::SelectedAirplane() const
{
    if (!GuiAirplaneList::Exists() || !GUIAIRPLANELIST()->m_bInitialised)
        return GameObjectPtr();
    const GuiObjectListEntry* entry = GUIAIRPLANELIST()->GetSelectedEntry();
    return entry ? staffvars::ObjectOf(entry->GetObjectId()) : GameObjectPtr();
}

// The row holds pointers to this window's own vectors and pressed index, so a write through
// row.pressed changes the member itself. A kind other than pilot gets the steward row; callers
// therefore check for a negative kind first.
GuiAirplaneinfoStaff::CrewRow GuiAirplaneinfoStaff::RowOf(int32 kind)
{
    if (kind == StaffAIController::kPilot)
        return {PILOTIDLIST,    MINNUMPILOT,      MAXNUMPILOT,  &m_PilotSlots,     &m_Pilots,
                &m_PilotRequired, &m_PilotBars,  &m_PilotSelected, &m_iPilotPressed};
    return {STEWARDIDLIST,         MINNUMSTEWARD,  MAXNUMSTEWARD,     &m_StewardSlots,    &m_Stewardesses,
            &m_StewardessRequired, &m_StewardBars, &m_StewardSelected, &m_iStewardPressed};
}

void GuiAirplaneinfoStaff::OnUpdate()
{
    if (!m_bInitialised)
        return;
    // Hiding comes before the airplane is checked. With no airplane selected, or with an object
    // that is none, the early return below then leaves an empty tab and not the places of the
    // airplane shown before.
    for (const STDvector<gui::Picture*>* pictures :
         {&m_PilotSlots, &m_StewardSlots, &m_Pilots, &m_PilotRequired, &m_PilotSelected, &m_Stewardesses,
          &m_StewardessRequired, &m_StewardSelected})
        HideAll(*pictures);
    HideBars(m_PilotBars);
    HideBars(m_StewardBars);
    const GameObjectPtr airplane = SelectedAirplane();
    const uint32 selectedStaff = AirplaneWindowsHost::Get()->GetSelectedStaffId();
    if (!airplane || !airplane->GetBoolVariable(AIRPLANE))
        return;
    UpdateCrewSlots(RowOf(StaffAIController::kPilot), airplane, selectedStaff);
    UpdateCrewSlots(RowOf(StaffAIController::kSteward), airplane, selectedStaff);
}

// Fills one row by place index. With a minimum of 2, a maximum of 4 and 3 ids, places 0 to 3 are
// offered, 0 and 1 are marked as required, and 0 to 2 show a member. Every loop also stops at the
// number of controls the layout has, so an airplane with more places than controls shows the first
// ones.
void GuiAirplaneinfoStaff::UpdateCrewSlots(const CrewRow& row, const GameObjectPtr& airplane, uint32 selectedStaff)
{
    const int32 maximum = staffvars::ReadCount(airplane, row.maximum);
    const int32 minimum = staffvars::ReadCount(airplane, row.minimum);
    for (size_t i = 0; i < row.slots->size() && static_cast<int32>(i) < maximum; ++i)
        (*row.slots)[i]->SetVisible(true);
    for (size_t i = 0; i < row.required->size() && static_cast<int32>(i) < minimum; ++i)
        (*row.required)[i]->SetVisible(true);
    const STDvector<uint32>& ids = staffvars::ReadIds(airplane, row.list);
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"staffinfo");
    const WString qualityLabel = language->GetEntry(u"quality").textual;
    for (size_t i = 0; i < ids.size() && i < row.pictures->size(); ++i)
    {
        const GameObjectPtr staff = staffvars::ObjectOf(ids[i]);
        // An id without an object leaves its place empty. The later members keep their index,
        // which the click handlers use to find the id again.
        if (!staff)
            continue;
        gui::Picture* picture = (*row.pictures)[i];
        picture->SetVisible(true);
        picture->SetTooltip(staffvars::Read<WString>(staff, OBJECTNAME));
        // The layout may have fewer bars than pictures; such a member is shown without a bar.
        if (i >= row.bars->size())
            continue;
        gui::LifeBar* bar = (*row.bars)[i];
        const float quality = staffvars::Read<float>(staff, QUALITY, 0.0f);
        // The bar takes a share from 0 to 1, and UpdateBars then applies the new value to what is
        // drawn.
        bar->SetValue(std::clamp(quality, 0.0f, 1.0f));
        bar->UpdateBars();
        bar->SetVisible(true);
        if (bar->GetSecondBar())
            bar->GetSecondBar()->SetVisible(true);
        // Rounded to the nearest whole percent: 0.874 gives floor(87.4 + 0.5) = 87, and 0.876
        // gives 88.
        bar->SetTooltip(qualityLabel + u": " +
                        ToWString(static_cast<int>(std::floor(quality * 100.0f + 0.5f))) + u"%");
    }
    // 0 stands for no selection in the staff list.
    if (selectedStaff == 0)
        return;
    // A member selected in the staff list who does not serve on this airplane is not found here,
    // and the row stays without a marker.
    const auto found = std::find(ids.begin(), ids.end(), selectedStaff);
    const size_t index = static_cast<size_t>(found - ids.begin());
    if (found != ids.end() && index < row.selected->size())
        (*row.selected)[index]->SetVisible(true);
}

// Compares the sender's address with the pictures of both rows. Kind and index are written on a
// match and stay as they were otherwise, so they may be read after a true result only.
bool GuiAirplaneinfoStaff::FindCrewPicture(const gui::Component* sender, int32& kind, size_t& index)
{
    for (int32 k : {StaffAIController::kPilot, StaffAIController::kSteward})
    {
        const STDvector<gui::Picture*>& pictures = *RowOf(k).pictures;
        const auto found = std::find(pictures.begin(), pictures.end(), sender);
        if (found != pictures.end())
        {
            kind = k;
            index = static_cast<size_t>(found - pictures.begin());
            return true;
        }
    }
    return false;
}

// Shared by the left and the right click. The picture is turned into a kind and a place, and the
// place into an id of the airplane's list as it is now; a place beyond that list yields 0, which
// both callers take as nothing to do.
uint32 GuiAirplaneinfoStaff::SelectReleasedCrew(gui::Component* sender)
{
    const GameObjectPtr airplane = SelectedAirplane();
    int32 kind = 0;
    size_t index = 0;
    if (!m_bInitialised || !airplane || !FindCrewPicture(sender, kind, index))
        return 0;
    const STDvector<uint32>& ids = staffvars::ReadIds(airplane, RowOf(kind).list);
    if (index >= ids.size())
        return 0;
    const uint32 id = ids[index];
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    // The list's filter is switched to the member's kind, 1 for pilots and 2 for stewards, before
    // the selection, because a filter can keep a member out of the list.
    host->SetStaffListFilter(kind == StaffAIController::kPilot ? 1 : 2);
    host->SelectStaffInList(id);
    return id;
}

void GuiAirplaneinfoStaff::OnCrewReleased(gui::Component* sender)
{
    if (SelectReleasedCrew(sender) != 0)
        OnUpdate();
}

void GuiAirplaneinfoStaff::OnCrewRightReleased(gui::Component* sender)
{
    const uint32 id = SelectReleasedCrew(sender);
    if (id == 0)
        return;
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    // The list's unassigned filter hides every crew member, so that the click cannot select
    // it there: it is then taken off by its id.
    if (host->GetSelectedStaffId() == id)
        host->UnassignSelectedStaff();
    else if (const GameObjectPtr staff = staffvars::ObjectOf(id))
        StaffAIController::UnassignFromAirplane(staff);
    OnUpdate();
}

// Starting a drag takes two move events with the button held over the same picture. The first
// stores the place in the row's pressed index, and the second finds it there and lifts the member.
// Moving from place 1 to place 2 stores 2 and needs one more move there.
void GuiAirplaneinfoStaff::OnCrewPressedMove(gui::Component* sender)
{
    const GameObjectPtr airplane = SelectedAirplane();
    int32 kind = 0;
    size_t index = 0;
    // Refused in flight already here, so that the member is not lifted at all. DropStaff makes the
    // same check for the way back.
    if (!m_bInitialised || !airplane || AirplaneController::IsFlying(airplane) ||
        !FindCrewPicture(sender, kind, index))
        return;
    int32 x = 0, y = 0;
    gui::GuiHost::Get()->GetMousePosition(x, y);
    const CrewRow row = RowOf(kind);
    const STDvector<uint32>& ids = staffvars::ReadIds(airplane, row.list);
    // The event may arrive with the mouse already off the picture, and the list may have become
    // shorter since the last update.
    if (!Inside(sender, x, y) || index >= ids.size())
        return;
    if (*row.pressed == static_cast<int16>(index))
        BeginCrewDrag(ids[index], sender->GetPixelX(), sender->GetPixelY());
    else
        *row.pressed = static_cast<int16>(index);
}

// The drag is opened before the member leaves the airplane. If the unassignment then fails, the
// drag is cancelled, so that nobody is carried who still holds a place. While another drag runs,
// the member is left alone.
void GuiAirplaneinfoStaff::BeginCrewDrag(uint32 staffId, int32 x, int32 y)
{
    // Cleared first, so that the next drag needs its two moves again whatever happens below.
    m_iPilotPressed = m_iStewardPressed = -1;
    const GameObjectPtr staff = staffvars::ObjectOf(staffId);
    if (!staff)
        return;
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    if (!host->IsStaffDragging() && host->BeginStaffDrag(staffId, x, y) &&
        !StaffAIController::UnassignFromAirplane(staff))
        host->CancelStaffDrag();
    OnUpdate();
}

// Checks run from cheap to binding: the drop point, both objects, the flight, the owner, and last
// the assignment, which can still refuse. Each false leaves the crew unchanged. Only a drop
// refused because of a flight is explained with a message box.
bool GuiAirplaneinfoStaff::DropStaff(int32 x, int32 y, uint32 staffId)
{
    if (!m_bInitialised || !Inside(m_pBackground, x, y))
        return false;
    const GameObjectPtr staff = staffvars::ObjectOf(staffId);
    const GameObjectPtr airplane = SelectedAirplane();
    if (!staff || !airplane)
        return false;
    if (AirplaneController::IsFlying(airplane))
    {
        if (gui::Manager::Exists())
            GUIMANAGER()->ShowMessageBox(u"captionassignimpossible", u"textassignimpossible", gui::codeOk,
                                         gui::codeNone, gui::codeNone, {}, {}, {}, u"messagebox");
        return false;
    }
    // Only onto an airplane of the member's own airline, which is the user's: the list may show
    // a rival's airplanes.
    const int32 owner = staffvars::PlayerOf(airplane);
    if (owner < 0 || owner != staffvars::PlayerOf(staff) || owner != CurrentUserPlayer())
        return false;
    if (!StaffAIController::AssignToAirplane(staff, airplane))
        return false;
    OnUpdate();
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    int32 targetX = x, targetY = y;
    const int32 kind = staffvars::CrewKindOf(staff);
    if (kind >= 0)
    {
        // The drag entry is sent towards a crew picture, shifted by half its own size: a picture
        // at x 400 and an entry 60 wide give 370. If the row has no picture at that index, the
        // target stays at the drop point.
        const CrewRow row = RowOf(kind);
        const size_t count = staffvars::ReadIds(airplane, row.list).size();
        if (count < row.pictures->size())
        {
            int32 width = 0, height = 0;
            host->GetStaffDragSize(width, height);
            const gui::Picture* next = (*row.pictures)[count];
            targetX = next->GetPixelX() - width / 2;
            targetY = next->GetPixelY() - height / 2;
        }
    }
    host->SetStaffDragTarget(targetX, targetY, false);
    return true;
}
