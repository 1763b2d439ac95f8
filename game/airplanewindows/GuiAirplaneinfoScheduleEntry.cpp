/*
 * Draws one cell of the schedule grid and, as a single floating instance, the flight being dragged
 * over that grid. A grid cell copies its type, flags and flight number from a timetable slot and
 * passes clicks on to the schedule tab and the flight plans. A drag starts in a grid cell, which
 * takes the flight out of the plan and hands a copy to the floating entry. When the drag ends, the
 * schedule tab is asked to place that copy. A lifted flight that finds no place, or whose entry is
 * hidden in mid-drag, is planned again with its old times and bookings.
 */
#include "game/airplanewindows/GuiAirplaneinfoScheduleEntry.h"

#include <algorithm>
#include <set>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/Singleton.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/OrderManager.h"
#include "game/airline/TimetableSlot.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

namespace
{
constexpr int32 kEntryAnswerYes = 3;
constexpr int32 kEntryAnswerNo = 4;
constexpr int32 kEntryNoButton = 11;
// Pixels the mouse may lie outside a cell's button, on each side, and still start a drag. A button
// at x 100 with width 20 accepts x from 90 to 130.
constexpr int32 kDragSlack = 10;

// The order matters: a picture is found as the base of its kind plus a phase, so each kind keeps
// its three names together as embark, flight, disembark. The two overlay kinds stay last, because
// the code treats everything from kInvalidOverlay on as an overlay.
const char16_t* const kEntryPictureNames[GuiAirplaneinfoScheduleEntry::kPictureCount] = {
    u"autofly_embark",        u"autofly_flight",        u"autofly_disembark",    u"convey_embark",
    u"convey_flight",         u"convey_disembark",      u"maintainance_embark",  u"maintainance_flight",
    u"maintainance_disembark", u"routeflight_embark",   u"routeflight_flight",   u"routeflight_disembark",
    u"order_embark",          u"order_flight",          u"order_disembark",      u"fail_embark",
    u"fail_flight",           u"fail_disembark",        u"selected_embark",      u"selected_flight",
    u"selected_disembark"};

// The first picture of the flight type's kind, -1 for a type without pictures.
int32 KindPictures(int32 type)
{
    // The -1 travels on through PickCellPicture to ShowOnly, where it matches no index, so a cell
    // of another type shows no base picture.
    switch (type)
    {
    case FlightEntry_t::kRouteFlight:
        return GuiAirplaneinfoScheduleEntry::kRoutePictures;
    case FlightEntry_t::kOrderFlight:
        return GuiAirplaneinfoScheduleEntry::kOrderPictures;
    case FlightEntry_t::kAutoFlight:
        return GuiAirplaneinfoScheduleEntry::kTransferPictures;
    case FlightEntry_t::kMaintenanceFlight:
        return GuiAirplaneinfoScheduleEntry::kMaintenancePictures;
    default:
        return -1;
    }
}

// Null for other types makes ShowCell start the tooltip with an empty text instead of looking up a
// key.
const char16_t* TooltipKey(int32 type)
{
    switch (type)
    {
    case FlightEntry_t::kRouteFlight:
        return u"routeflight";
    case FlightEntry_t::kOrderFlight:
        return u"orderflight";
    case FlightEntry_t::kAutoFlight:
        return u"autoflight";
    case FlightEntry_t::kMaintenanceFlight:
        return u"maintenanceflight";
    default:
        return nullptr;
    }
}

WString EntryText(const WString& folder, const WString& label)
{
    // Without a language object the key itself becomes the text, so callers need no check of their
    // own.
    if (!LanguageImpl::Exists())
        return label;
    // The folder is state of the shared language object and stays set after the call, so it is set
    // before each lookup here.
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(label).textual;
}

// At least four digits, zero-filled.
WString FlightNumberText(uint32 number)
{
    // 42 becomes 0042, while 12345 stays as it is.
    WString digits = ToWString(number);
    if (digits.size() < 4)
        digits.insert(0, 4 - digits.size(), u'0');
    return digits;
}

// What a flight booked and earned, back onto its entry planned again.
void RestoreBookings(const FlightEntry_t& from, FlightEntry_t& to)
{
    // Number, ports, type and times are not copied, because the new entry got its own when it was
    // planned. A booking field missing from this list would be lost whenever a drag is given up.
    to.m_iBookedSeats = from.m_iBookedSeats;
    to.m_iTicketIncome = from.m_iTicketIncome;
    to.m_iFuelCost = from.m_iFuelCost;
    to.m_iStartDelay = from.m_iStartDelay;
    to.m_iDelay = from.m_iDelay;
    to.m_fSatisfaction = from.m_fSatisfaction;
    to.m_iCatering = from.m_iCatering;
    to.m_bEvaluated = from.m_bEvaluated;
    to.m_iRevenue = from.m_iRevenue;
    to.m_iProfit = from.m_iProfit;
    to.m_uEmergencyLandings = from.m_uEmergencyLandings;
    to.m_iOrderRevenue = from.m_iOrderRevenue;
    to.m_FlightEvents = from.m_FlightEvents;
    to.m_PassedFlightEvents = from.m_PassedFlightEvents;
    to.m_FlightEventTimes = from.m_FlightEventTimes;
    to.m_AirportEvents = from.m_AirportEvents;
    to.m_AirportEventTimes = from.m_AirportEventTimes;
}

// Type 0 and automatic flights stay where they are. OnDragMove asks twice: first with the type the
// cell shows, then with the type of the entry in the flight plans, which may have changed since
// the last refresh.
bool IsDraggableType(int32 type)
{
    return type != 0 && type != FlightEntry_t::kAutoFlight;
}
} // namespace

// The one floating entry; the grid's entries are plain children of the schedule tab.
class GuiAirplaneinfoScheduleDragEntry final : public GuiAirplaneinfoScheduleEntry,
                                               public Singleton<GuiAirplaneinfoScheduleDragEntry>
{
public:
    // The flag passed here is what BuildControls, EndDrag and the mouse handlers test to tell the
    // floating entry from a grid cell.
    GuiAirplaneinfoScheduleDragEntry() : GuiAirplaneinfoScheduleEntry(true) {}
};

GuiAirplaneinfoScheduleEntry* GUIAIRPLANEINFOSCHEDULEENTRY()
{
    return GuiAirplaneinfoScheduleDragEntry::Instance();
}

// Lets CancelDrag find out whether there is a floating entry to close without asking for the
// instance.
bool GuiAirplaneinfoScheduleEntry::DragEntryExists()
{
    return GuiAirplaneinfoScheduleDragEntry::Exists();
}

GuiAirplaneinfoScheduleEntry::GuiAirplaneinfoScheduleEntry() : GuiAirplaneinfoScheduleEntry(false) {}

// Both kinds of entry use the same layout; BuildControls later removes or wires up what the kind
// needs.
GuiAirplaneinfoScheduleEntry::GuiAirplaneinfoScheduleEntry(bool dragEntry)
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"airplaneinfo_scheduleentry"),
      m_iIsDragEntry(dragEntry ? 1 : 0)
{
}

GuiAirplaneinfoScheduleEntry::~GuiAirplaneinfoScheduleEntry() = default;

bool GuiAirplaneinfoScheduleEntry::BuildControls()
{
    // A second call must not go on, or it would add another button with its callbacks.
    if (m_bInitialised)
        return true;
    // 1. The row of the drag entry's cells.
    m_RowPictures.clear();
    // The drag entry takes the first of these pictures for its button and later needs one per half
    // hour, so a failed row ends the setup.
    if (!InitGuiVector(u"scheduleentry", m_RowPictures, this, true, false))
        return false;
    for (gui::Picture* picture : m_RowPictures)
        picture->SetVisible(false);
    // 2.
    const auto find = [this](const WString& name, int32 type) { return Find(name, type, false, true); };
    m_pLockedPicture = static_cast<gui::Picture*>(find(u"locked", gui::Picture::TYPE));
    m_pEventPicture = static_cast<gui::Picture*>(find(u"event", gui::Picture::TYPE));
    m_pDelayPicture = static_cast<gui::Picture*>(find(u"delay_flight", gui::Picture::TYPE));
    m_pStartPortLabel = static_cast<gui::Text*>(find(u"startportname", gui::Text::TYPE));
    m_pTargetPortLabel = static_cast<gui::Text*>(find(u"targetportname", gui::Text::TYPE));
    if (!m_pLockedPicture || !m_pEventPicture || !m_pDelayPicture || !m_pStartPortLabel || !m_pTargetPortLabel)
        return false;
    for (gui::Picture* picture : {m_pLockedPicture, m_pEventPicture, m_pDelayPicture})
        picture->SetVisible(false);
    m_pStartPortLabel->SetText(WString(), true);
    m_pTargetPortLabel->SetText(WString(), true);
    for (int32 i = 0; i < kPictureCount; ++i)
    {
        m_Pictures[i] = static_cast<gui::Picture*>(find(kEntryPictureNames[i], gui::Picture::TYPE));
        if (!m_Pictures[i])
            return false;
        m_Pictures[i]->SetVisible(false);
    }
    // 3. The overlays over the base pictures.
    for (int32 i = kInvalidOverlay; i < kPictureCount; ++i)
        BringToFront(m_Pictures[i]);
    // Each part is brought in front of those before it, so the lock and event marks end up above
    // the port names and the delay picture.
    for (gui::Component* part : {static_cast<gui::Component*>(m_pDelayPicture),
                                 static_cast<gui::Component*>(m_pStartPortLabel),
                                 static_cast<gui::Component*>(m_pTargetPortLabel),
                                 static_cast<gui::Component*>(m_pLockedPicture),
                                 static_cast<gui::Component*>(m_pEventPicture)})
        BringToFront(part);

    using Plain = MethodCallback<GuiAirplaneinfoScheduleEntry, void>;
    // A child of the entry's, so that it moves with the entry to its cell as the pictures do.
    m_pButton = new gui::Button(nullptr, gui::Button::TYPE);
    AddChild(m_pButton, true, true);
    if (IsDragEntry())
    {
        // 4.
        const gui::Picture* first = m_RowPictures.front();
        // The button starts with the size of one cell; BeginFlightDrag stretches it over the cells
        // the flight covers.
        m_pButton->SetRelRect(first->GetRelX(), first->GetRelY(), first->GetRelWidth(), first->GetRelHeight(), true);
        m_pButton->AddEventCallback(gui::evtPressedMove,
                                    NewCallback<Plain>(this, &GuiAirplaneinfoScheduleEntry::OnDragEntryPressedMove));
        return true;
    }
    // 5. A grid cell's button covers its picture and one pixel more to the left and top.
    for (gui::Picture* picture : m_RowPictures)
    {
        // Taken out of the container before it is deleted, so that no child pointer to a deleted
        // picture remains. Grid cells never use the row, which only BeginFlightDrag fills.
        RemoveChild(picture);
        delete picture;
    }
    m_RowPictures.clear();
    const gui::GuiHost* host = gui::GuiHost::Get();
    // One pixel as a fraction of the screen, for example 1/1920 of the width. Without a host or a
    // screen size it is 0 and the button just covers the picture.
    const float px = host && host->GetScreenWidth() > 0 ? 1.0f / float(host->GetScreenWidth()) : 0.0f;
    const float py = host && host->GetScreenHeight() > 0 ? 1.0f / float(host->GetScreenHeight()) : 0.0f;
    const gui::Picture* cell = m_Pictures[kTransferPictures];
    // The size grows by as much as the origin moves, so the right and bottom edges stay on those
    // of the picture.
    m_pButton->SetRelRect(cell->GetRelX() - px, cell->GetRelY() - py, cell->GetRelWidth() + px,
                          cell->GetRelHeight() + py, true);
    m_pButton->AddEventCallback(gui::evtReleased, NewCallback<Plain>(this, &GuiAirplaneinfoScheduleEntry::OnSelect));
    m_pButton->AddEventCallback(gui::evtRightReleased,
                                NewCallback<Plain>(this, &GuiAirplaneinfoScheduleEntry::OnRemove));
    m_pButton->AddEventCallback(gui::evtPressedMove,
                                NewCallback<Plain>(this, &GuiAirplaneinfoScheduleEntry::OnDragMove));
    return true;
}

void GuiAirplaneinfoScheduleEntry::Show()
{
    SetVisible(true);
    GuiAppContainer::Show();
}

void GuiAirplaneinfoScheduleEntry::Hide()
{
    // Closing the drag entry in mid-drag ends up here, and this keeps the flight from vanishing
    // with it. EndDrag clears both flags before it closes, so a flight already placed is not
    // planned a second time.
    if (m_bDragging && m_bLifted)
        PutLiftedFlightBack();
    m_bDragging = false;
    m_bLifted = false;
    GuiAppContainer::Hide();
    SetVisible(false);
}

int32 GuiAirplaneinfoScheduleEntry::PickCellPicture(uint32 flags, int32 type)
{
    const int32 base = KindPictures(type);
    if (base < 0)
        return -1;
    // The start is tested first, so a cell that shows both start and end of a flight gets the
    // embark picture.
    if (flags & GuiAirplaneinfoSchedule::kStartShown)
        return base + kEmbark;
    if (flags & GuiAirplaneinfoSchedule::kEndShown)
        return base + kDisembark;
    return base + kFlight;
}

// Makes chosen the one visible picture among count pictures from first on. A chosen index outside
// that range, such as -1, hides them all; pictures outside the range are not touched.
void GuiAirplaneinfoScheduleEntry::ShowOnly(int32 first, int32 count, int32 chosen)
{
    for (int32 i = first; i < first + count; ++i)
        if (m_Pictures[i])
            m_Pictures[i]->SetVisible(i == chosen);
}

void GuiAirplaneinfoScheduleEntry::ShowCell(const TimetableSlot& cell)
{
    if (!m_bInitialised)
        return;
    // 1. and 2.
    m_iType = cell.m_iType;
    // The flags and number are kept because the mouse handlers run later and act on the flight the
    // cell shows. A number of 0 means a cell without a flight.
    m_uFlags = cell.m_uFlags;
    m_uFlightNumber = cell.m_uFlightNumber;
    ShowOnly(0, kInvalidOverlay, PickCellPicture(m_uFlags, m_iType));
    // 3. Made again only for another flight: the grid is refreshed every second.
    if (m_iTooltipType != m_iType || m_uTooltipNumber != m_uFlightNumber)
    {
        const char16_t* key = TooltipKey(m_iType);
        WString tooltip = key ? EntryText(u"flightinfo", key) : WString();
        tooltip += u" ";
        GameObjectPtr avatar;
        // With no user manager or no avatar the airline part is left out and the tooltip is the
        // flight kind and the number.
        if (UserManager::Exists())
            USERMANAGER()->GetCurrentUserAvatar(avatar);
        if (avatar)
            tooltip += EntryText(u"global", u"shortairlinename") + avatar->GetName();
        tooltip += FlightNumberText(m_uFlightNumber);
        m_pButton->SetTooltip(tooltip);
        m_iTooltipType = m_iType;
        m_uTooltipNumber = m_uFlightNumber;
    }
    // 4.
    int32 overlay = -1;
    // Selection wins over invalid, so a selected flight that is also invalid shows the selected
    // overlay.
    if (m_uFlags & GuiAirplaneinfoSchedule::kSelected)
        overlay = kSelectedOverlay;
    else if (m_uFlags & GuiAirplaneinfoSchedule::kInvalid)
        overlay = kInvalidOverlay;
    // The phase is added to the overlay's base: the last cell of a selected flight shows
    // kSelectedOverlay + kDisembark. A cell that is both first and last takes kEmbark, and with no
    // overlay the -1 stays and hides them all.
    if (overlay >= 0)
        overlay += (m_uFlags & GuiAirplaneinfoSchedule::kFirstCell)  ? kEmbark
                   : (m_uFlags & GuiAirplaneinfoSchedule::kLastCell) ? kDisembark
                                                                       : kFlight;
    ShowOnly(kInvalidOverlay, kPictureCount - kInvalidOverlay, overlay);
    // 5. and 6.
    m_pLockedPicture->SetVisible((m_uFlags & GuiAirplaneinfoSchedule::kLocked) &&
                                 (m_uFlags & GuiAirplaneinfoSchedule::kFirstCell));
    m_pEventPicture->SetVisible((m_uFlags & GuiAirplaneinfoSchedule::kEvent) != 0);
    m_pDelayPicture->SetVisible((m_uFlags & GuiAirplaneinfoSchedule::kDelay) != 0);
    // Port names belong to the dragged flight; a grid cell never shows them.
    m_pStartPortLabel->SetVisible(false);
    m_pTargetPortLabel->SetVisible(false);
}

void GuiAirplaneinfoScheduleEntry::OnSelect()
{
    if (m_uFlightNumber != 0 && !IsDragEntry())
        GUIAIRPLANEINFOSCHEDULE()->SelectFlight(int32(m_uFlightNumber));
    // The release ends the press, so the next press has to arm the drag again from the start.
    m_iDragState = 0;
}

void GuiAirplaneinfoScheduleEntry::OnRemove()
{
    if (m_uFlightNumber == 0 || IsDragEntry())
        return;
    GuiAirplaneinfoSchedule* tab = GUIAIRPLANEINFOSCHEDULE();
    // Selected before the checks, so a right click still marks the flight when a periodic plan
    // forbids its removal.
    tab->SelectFlight(int32(m_uFlightNumber));
    if (tab->IsPeriodic() || !tab->GetAirplane())
        return;
    // The selection is dropped only if the flight is really gone; a refused removal leaves it
    // selected.
    if (FLIGHTPLANMANAGER()->RemoveFlight(tab->GetAirplane(), m_uFlightNumber, false, false))
        tab->SelectFlight(0);
}

// Works in steps over several mouse moves, held in m_iDragState: 0 is idle, 1 is armed, 2 is being
// lifted. The first move on the button only arms, the next one lifts the flight, and moves in
// state 2 are ignored.
void GuiAirplaneinfoScheduleEntry::OnDragMove()
{
    GuiAirplaneinfoSchedule* tab = GUIAIRPLANEINFOSCHEDULE();
    if (IsDragEntry() || m_uFlightNumber == 0 || !m_bInitialised || !IsDraggableType(m_iType) ||
        !tab->GetAirplane() || tab->IsPeriodic())
        return;
    if (m_iDragState == 0)
    {
        int32 x = 0;
        int32 y = 0;
        gui::GuiHost::Get()->GetMousePosition(x, y);
        const int32 left = m_pButton->GetPixelX() - kDragSlack;
        const int32 top = m_pButton->GetPixelY() - kDragSlack;
        if (x >= left && x <= left + m_pButton->GetPixelWidth() + 2 * kDragSlack && y >= top &&
            y <= top + m_pButton->GetPixelHeight() + 2 * kDragSlack)
            m_iDragState = 1;
        return;
    }
    if (m_iDragState != 1)
        return;
    // Set before any message box opens: a box lets time pass, and a further move arriving
    // meanwhile must not lift the flight again.
    m_iDragState = 2;
    if (m_uFlags & GuiAirplaneinfoSchedule::kLocked)
    {
        GUIMANAGER()->ShowMessageBox(u"captionflightlocked", u"textflightlocked", 0, kEntryNoButton, kEntryNoButton);
        CancelDrag();
        return;
    }
    const GameObjectPtr airplane = tab->GetAirplane();
    const uint32 number = m_uFlightNumber;
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, 0);
    if (!entry || !IsDraggableType(entry->m_iType))
    {
        CancelDrag();
        return;
    }
    // Only Yes moves a booked flight; the box lets time pass, so the entry is read again.
    if (entry->m_iBookedSeats > 0 &&
        (GUIMANAGER()->ShowMessageBox(u"captionmovebookedflight", u"textmovebookedflight", kEntryAnswerYes,
                                      kEntryNoButton, kEntryAnswerNo) != kEntryAnswerYes ||
         !(entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, 0))))
    {
        CancelDrag();
        return;
    }
    // Copied before the removal, since the entry belongs to the flight plans and must not be read
    // once the flight is removed. The copy carries the bookings needed to put it back.
    const FlightEntry_t lifted = *entry;
    // A flight the plans keep (locked meanwhile) is not dragged: the drop would plan it twice.
    // The chain is mended only once the flight is dropped: a flight put back finds its gap.
    if (!FLIGHTPLANMANAGER()->RemoveFlight(airplane, number, false, true))
    {
        CancelDrag();
        return;
    }
    // Refreshes the tab right after the removal, before the drag entry opens over the grid.
    tab->OnUpdate();
    GuiAirplaneinfoScheduleEntry* drag = GUIAIRPLANEINFOSCHEDULEENTRY();
    if (!drag->m_bInitialised)
        drag->LoadGuiLayer(false);
    drag->Open();
    if (drag->m_bInitialised)
        drag->BeginFlightDrag(lifted, airplane);
    else
    {
        // Without its layout the drag cannot carry the flight: it goes back.
        drag->m_LiftedFlight = lifted;
        // PutLiftedFlightBack works from the lifted flight and its airplane, so both are set by
        // hand where BeginFlightDrag could not do it.
        drag->m_pLiftedAirplane = airplane;
        drag->PutLiftedFlightBack();
    }
    m_iDragState = 0;
}

void GuiAirplaneinfoScheduleEntry::OnDragEntryPressedMove()
{
    // Without the check, further moves during a running drag would begin it again.
    if (IsDragEntry() && !IsDragging())
        BeginDrag();
}

void GuiAirplaneinfoScheduleEntry::CancelDrag()
{
    m_iDragState = 0;
    if (IsDragEntry())
    {
        // Closing puts a lifted flight back.
        if (IsOpen() || IsOpening())
            Close();
        // Cleared only after closing, because Hide needs both flags still set to know that a
        // flight must go back.
        m_bDragging = false;
        m_bLifted = false;
        return;
    }
    m_bDragging = false;
    if (DragEntryExists())
    {
        // A grid cell holds no lifted flight itself; closing the floating entry is what returns it
        // to the plan.
        GuiAirplaneinfoScheduleEntry* drag = GUIAIRPLANEINFOSCHEDULEENTRY();
        if (drag->IsOpen() || drag->IsOpening())
            drag->Close();
    }
}

// Fills the floating entry with a flight and puts it under the mouse. An empty liftedFrom means
// the flight comes from no plan, so a failed drop has nothing to put back. The optional lifted is
// the flight to restore when it differs from f, the one shown and dropped.
void GuiAirplaneinfoScheduleEntry::BeginFlightDrag(const FlightEntry_t& f, const GameObjectPtr& liftedFrom,
                                                   const FlightEntry_t* lifted)
{
    if (!m_bInitialised || !IsDragEntry())
        return;
    // 1. A moved flight starts again without bookings; the lifted one keeps them to go back.
    m_bDragging = true;
    m_iType = f.m_iType;
    m_uFlags = 0;
    m_Flight = f;
    // Only the copy to be dropped loses its bookings; m_LiftedFlight is filled from the untouched
    // f or lifted.
    m_Flight.ResetBookingData();
    m_bLifted = bool(liftedFrom);
    m_pLiftedAirplane = liftedFrom;
    if (m_bLifted)
        m_LiftedFlight = lifted ? *lifted : f;
    // 2.
    m_uOrderDaysLeft = f.m_iType == FlightEntry_t::kOrderFlight
                           ? ORDERMANAGER()->GetRemainingDays(0, int64(f.m_uOrderId))
                           : 0;
    // 3.
    const int64 half = 30 * CALENDARLOGIC()->GetTicksPerMinute();
    const int64 length = f.m_iArrival - f.m_iDeparture;
    // Rounded up to whole half hours: 90 minutes give 3 cells, 95 minutes give 4. A length of zero
    // or less counts as one cell.
    int64 cells = half > 0 && length > 0 ? (length + half - 1) / half : 1;
    // A flight longer than the row is drawn cut off, but m_Flight keeps its true length for the
    // drop. At least one cell also keeps the index cells - 1 below valid.
    cells = std::clamp<int64>(cells, 1, int64(m_RowPictures.size()));
    // 4.
    for (gui::Picture* picture : m_Pictures)
        picture->SetVisible(false);
    m_pLockedPicture->SetVisible(false);
    const int32 base = KindPictures(m_iType);
    for (size_t i = 0; i < m_RowPictures.size(); ++i)
    {
        gui::Picture* row = m_RowPictures[i];
        const bool shown = int64(i) < cells && base >= 0;
        row->SetVisible(shown);
        if (!shown)
            continue;
        // Four cells show embark, flight, flight, disembark. With a single cell the first test
        // wins and it shows embark.
        const int32 phase = i == 0 ? kEmbark : int64(i) + 1 == cells ? kDisembark : kFlight;
        // The row pictures have no kind of their own, so each borrows the texture of the matching
        // base picture, which itself stays hidden.
        row->SetTextureFrom(m_Pictures[base + phase]->GetTexture(), 1.0f, 1.0f);
    }
    // 5.
    const gui::Picture* lastShown = m_RowPictures[size_t(cells - 1)];
    // The button reaches from its own corner to the far edge of the last visible cell, so it
    // covers the whole flight. Its size is also needed below to centre it under the mouse.
    m_pButton->SetPixelSize(lastShown->GetPixelX() + lastShown->GetPixelWidth() - m_pButton->GetPixelX(),
                            lastShown->GetPixelY() + lastShown->GetPixelHeight() - m_pButton->GetPixelY(), true);
    // 6.
    for (auto [label, port] : {std::pair{m_pStartPortLabel, &f.m_sStartPort},
                               std::pair{m_pTargetPortLabel, &f.m_sTargetPort}})
    {
        label->SetText(ToWide(port->c_str()), true);
        label->SetVisible(!port->empty());
    }
    // 7. Under the mouse, following it until the button is released.
    int32 x = 0;
    int32 y = 0;
    gui::GuiHost::Get()->GetMousePosition(x, y);
    // The button may sit off the entry's corner, so that offset is taken out. With the mouse at x
    // 300, a button 80 wide and an offset of 5, the entry goes to 255 and the button spans 260 to
    // 340, centred on the mouse.
    const int32 dx = m_pButton->GetPixelX() - GetPixelX();
    const int32 dy = m_pButton->GetPixelY() - GetPixelY();
    SetPixelPos(x - m_pButton->GetPixelWidth() / 2 - dx, y - m_pButton->GetPixelHeight() / 2 - dy, true);
    BeginDrag();
    // A lifted flight was pressed on the grid cell's button, not on this entry, so the held button
    // is noted here by hand. EndDrag clears it.
    m_bLeftPressed = true;
}

void GuiAirplaneinfoScheduleEntry::EndDrag()
{
    GuiAppContainer::EndDrag();
    if (!IsDragEntry())
        return;
    if (m_bDragging)
    {
        // The entry's own corner is passed, not the mouse, as DropFlightAt takes it for the left
        // end of the flight. It adds half a cell before dividing, so the nearest cell wins: with
        // cells 20 wide and the grid at 100, x 129 gives column 1 and x 131 column 2.
        const bool placed = GUIAIRPLANEINFOSCHEDULE()->DropFlightAt(GetPixelX(), GetPixelY(), m_Flight);
        if (!placed && m_bLifted)
            PutLiftedFlightBack();
        else if (placed && m_bLifted && m_pLiftedAirplane)
        {
            // The lift left the chain of flights unmended to keep the gap open. Now that the
            // flight has its new place, the plan is rebuilt around it.
            FLIGHTPLANMANAGER()->RecreateFlightPlan(m_pLiftedAirplane);
            m_pLiftedAirplane = GameObjectPtr();
            GUIAIRPLANEINFOSCHEDULE()->OnUpdate();
        }
    }
    // Cleared before closing, so that Hide finds no lifted flight and does not plan it again.
    m_bDragging = false;
    m_bLifted = false;
    m_iDragState = 0;
    m_bLeftPressed = false;
    if (IsOpen() || IsOpening())
        Close();
}

void GuiAirplaneinfoScheduleEntry::PutLiftedFlightBack()
{
    // The airplane is copied first and the members cleared at once, so a nested call by way of
    // Hide finds nothing left to put back.
    const GameObjectPtr airplane = m_pLiftedAirplane;
    m_bLifted = false;
    m_pLiftedAirplane = GameObjectPtr();
    const STDvector<uint32>* plan = airplane ? FindVariable<STDvector<uint32>>(*airplane, FLIGHTENTRYLIST) : nullptr;
    int32 owner = 0;
    if (!plan || !AirplaneController::GetOwnerPlayerNumber(airplane, owner))
        return;
    // The numbers planned before the insertion. The new entry is recognised by not being among
    // them: if the plan goes from 7, 8 to 7, 8, 12, only 12 is looked at.
    const std::set<uint32> before(plan->begin(), plan->end());
    // A list of its own rather than the tab's, since the tab may be gone or showing another
    // airplane by now.
    AirplaneFlightList list;
    list.SetAirplane(airplane);
    if (!list.InsertFlight(m_LiftedFlight, false, 0))
    {
        ErrorAt(u"GuiAirplaneinfoScheduleEntry", __LINE__)
            ->DebugFormat(u"the lifted flight # could not be planned again", m_LiftedFlight.m_uFlightNumber);
        return;
    }
    // The flight plans gave it a new number; its bookings go onto that entry.
    if ((plan = FindVariable<STDvector<uint32>>(*airplane, FLIGHTENTRYLIST)))
        for (uint32 number : *plan)
        {
            FlightEntry_t* entry = before.count(number) ? nullptr : FLIGHTPLANMANAGER()->GetFlightEntry(number, owner);
            // The insertion may bring in other new flights besides this one, so type and both
            // ports must match too before the bookings are handed over.
            if (entry && entry->m_iType == m_LiftedFlight.m_iType &&
                entry->m_sStartPort == m_LiftedFlight.m_sStartPort &&
                entry->m_sTargetPort == m_LiftedFlight.m_sTargetPort)
            {
                RestoreBookings(m_LiftedFlight, *entry);
                // The first match ends the search, so the bookings are given to one entry and
                // never counted twice.
                break;
            }
        }
    // The flight can go back while no schedule tab exists, and then there is no grid to refresh.
    if (GuiAirplaneinfoSchedule::Exists())
        GUIAIRPLANEINFOSCHEDULE()->OnUpdate();
}
