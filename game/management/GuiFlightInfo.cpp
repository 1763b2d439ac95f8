/*
 * Shows one flight, chosen by its number, on an info page or a statistic page, with a list of its
 * events below. UpdateFlight does the work: it hides the rows, looks the flight up afresh, lets
 * the current page fill rows 2 and up, and writes the two airports and the caption. Show,
 * SetFlight, the page toggles and a timer all lead to it, so no pointer to the flight is kept
 * between updates. The timer runs from Show to Hide. The pages write through small row helpers
 * that ignore rows the layout lacks.
 */
#include "game/management/GuiFlightInfo.h"

#include <algorithm>
#include <cmath>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/application/Application.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Manager.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/ScrollBar.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/objects/FindVariable.h"
#include "game/users/UserManager.h"

namespace
{
constexpr float kFlightInfoRefreshSeconds = 5.0f;
// The most rows a page writes (the statistic page with the profit): a damaged layout's longer
// vector costs a lookup per row and is never shown.
constexpr int32 kFlightInfoRows = 7;

// Sets the folder at each call, so lookups from "flightinfo", "port" and "orderinfo" can be mixed
// in any order. Without a language object the label itself is shown.
WString FlightInfoText(const char16_t* folder, const WString& label)
{
    if (!LanguageImpl::Exists())
        return label;
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(label).textual;
}

WString FlightInfoLabel(const char16_t* label)
{
    return FlightInfoText(u"flightinfo", label);
}

WString FlightInfoMoney(int64 value)
{
    return Balance::Exists() ? BALANCE()->FormatMoney(value) : ToWString(static_cast<long long>(value));
}

// Rounds to the nearest whole percent, halves upwards: 0.456 becomes 45.6, then 46.1, and floor
// gives 46.
int64 FlightInfoPercent(float fraction)
{
    return static_cast<int64>(std::floor(fraction * 100.0f + 0.5f));
}

bool BoardsPassengers(const FlightEntry_t& flight)
{
    return flight.m_iType == FlightEntry_t::kRouteFlight || flight.m_iType == FlightEntry_t::kOrderFlight;
}

// A level-editor dialog is open: only then do the pages show the profit.
bool IsEditorDialogOpen()
{
    Application* application = GetApplication();
    return application && application->IsDialogActive();
}

WString RowControlName(const char16_t* base, int32 index)
{
    return WString(base) + u"_0_" + ToWString(index);
}
} // namespace

GuiFlightInfo* GUIFLIGHTINFO()
{
    return GuiFlightInfo::Instance();
}

GuiFlightInfo::GuiFlightInfo() : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"flightinfo") {}

GuiFlightInfo::~GuiFlightInfo()
{
    if (m_bTimerRegistered && gui::GuiHost::Get())
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
    // The window owns the rows in m_EventRows and frees them here; they are detached first, while
    // they still exist.
    DetachEventRows();
    for (GuiFlightInfoListEntry* row : m_EventRows)
        delete row;
    m_EventRows.clear();
}

int32 GuiFlightInfo::GetShownPlayer()
{
    UserManager* users = USERMANAGER();
    // Without players the number comes from the current user's avatar. If there is no avatar, or
    // it has no PLAYERNUMBER, the result is -1.
    if (users->m_iPlayerCount > 0)
        return users->GetDisplayedPlayer();
    GameObjectPtr avatar;
    users->GetCurrentUserAvatar(avatar);
    const int32* number = avatar ? FindVariable<int32>(*avatar, PLAYERNUMBER) : nullptr;
    return number ? *number : -1;
}

bool GuiFlightInfo::BuildControls()
{
    if (m_bInitialised)
        return true;
    // 1. and 2. Caption, the airports' decoration and the quit button.
    if (!(m_pCaption = FindHudControl<gui::Text>(this, u"caption")) ||
        !(m_pCityNameA = FindHudControl<gui::Picture>(this, u"citynamea")) ||
        !(m_pCityNameB = FindHudControl<gui::Picture>(this, u"citynameb")))
        return false;
    if (!InitButton(this, u"quitflight", m_pQuitFlightButton,
                    NewCallback<MethodCallback<GuiFlightInfo>>(this, &GuiFlightInfo::OnQuitFlightClicked),
                    gui::evtClicked, true))
        return false;

    // 3. The page toggles.
    using Sender = MethodCallback1Param<GuiFlightInfo, void, gui::Component*>;
    // Both toggles join m_PageGroup, so checking one turns the other off, and share one handler
    // that tells them apart by the sender.
    m_pInfoButton = InitToggleButton1Param(this, u"info_off", u"info_on", &m_PageGroup,
                                           NewCallback<Sender>(this, &GuiFlightInfo::OnPageToggle));
    m_pStatisticButton = InitToggleButton1Param(this, u"statistic_off", u"statistic_on", &m_PageGroup,
                                                NewCallback<Sender>(this, &GuiFlightInfo::OnPageToggle));
    if (!m_pInfoButton || !m_pStatisticButton)
        return false;
    m_pInfoButton->SetChecked(true);

    // 4. As many value rows as the layout's label vector has, up to those the pages write.
    int32 rows = HudMatrixRows(this, u"textentry_0_0");
    // A negative count means the layout has no such rows and ends the build. Zero passes, and the
    // row helpers then write nothing.
    if (rows < 0)
        return false;
    rows = std::min(rows, kFlightInfoRows);
    m_Rows.assign(static_cast<size_t>(rows), FlightInfoRow{});
    for (int32 i = 0; i < rows; ++i)
        if (!BuildRow(m_Rows[static_cast<size_t>(i)], i))
            return false;

    // 5. and 6. The event list, its scroll bar and the grid of its rows.
    m_pEventList = dynamic_cast<gui::ScrollableContainer*>(
        FindHudControl(this, u"list", gui::ScrollableContainer::TYPE));
    if (!m_pEventList ||
        !InitScrollBar(this, m_pEventList, u"scroll_bottom", u"scroll_top", u"scroll_back", u"scroll_thumb"))
        return false;
    // The bar's place in the layout is remembered here so that OnOpened can put it back each time
    // the window has opened.
    if (const gui::ScrollBar* bar = m_pEventList->GetVerticalScrollBar())
    {
        m_fScrollBarRelX = bar->GetRelX();
        m_fScrollBarRelY = bar->GetRelY();
    }
    auto* cell = FindHudControl<gui::Picture>(this, u"listentry_0_0");
    if (!cell)
        return false;
    m_iEventRowWidth = cell->GetPixelWidth();
    m_iEventRowHeight = cell->GetPixelHeight();
    if (!InitGuiGrid(u"listentry_", m_pEventList, this))
        return false;
    // 7.
    BringToFront(m_pEventList);
    return true;
}

// Finds the controls of one row by its index, such as "bargreen_0_2" for row 2. The label and the
// value are raised after the bar is made, so that they read over it. valid is set last, once every
// part is there; HideRow and ShowRowLabel skip a row without it.
bool GuiFlightInfo::BuildRow(FlightInfoRow& row, int32 index)
{
    row.label = FindHudControl<gui::Text>(this, RowControlName(u"textentry", index));
    auto* green = FindHudControl<gui::Picture>(this, RowControlName(u"bargreen", index));
    if (!row.label || !green || !FindHudControl<gui::Picture>(this, RowControlName(u"barred", index)))
        return false;
    row.bar = InitLifeBar(this, RowControlName(u"barred", index), green, false);
    row.value = FindHudControl<gui::Text>(this, RowControlName(u"valueentry", index));
    row.valueBack = FindHudControl<gui::Picture>(this, RowControlName(u"valueback", index));
    if (!row.bar || !row.value || !row.valueBack)
        return false;
    BringToFront(row.label);
    BringToFront(row.value);
    row.valid = true;
    return true;
}

void GuiFlightInfo::Show()
{
    if (!m_bInitialised)
        return;
    gui::GuiHost* host = gui::GuiHost::Get();
    if (!m_bTimerRegistered)
    {
        using Handler = MethodCallback1Param<GuiFlightInfo, bool, const EventData&>;
        // The registration takes a 16-bit tick count. Cutting the value to 0xFFFF keeps a high
        // tick rate from wrapping around to a very short interval.
        const uint32 ticks = std::min<uint32>(HudTicks(kFlightInfoRefreshSeconds), 0xFFFFu);
        m_bTimerRegistered =
            host->RegisterCallback(kUpdateHandler, NewCallback<Handler>(this, &GuiFlightInfo::OnUpdate), evtTimer, 0,
                                   0, static_cast<uint16>(ticks), 1);
    }
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    UpdateFlight();
    // The info windows share one place on the screen.
    for (const char* other : {"GuiRouteInfo", "GuiOrderInfo", "GuiMaintenanceInfo"})
        if (GuiAppContainer* window = FindHudWindow(other); window && IsHudWindowUp(window))
            window->Close();
}

void GuiFlightInfo::OnOpened()
{
    if (m_pEventList)
        if (gui::ScrollBar* bar = m_pEventList->GetVerticalScrollBar())
            bar->SetRelPos(m_fScrollBarRelX, m_fScrollBarRelY, true);
    GuiAppContainer::OnOpened();
}

void GuiFlightInfo::Hide()
{
    if (!m_bInitialised)
        return;
    // The flag pairs each registration with one removal: a second Show does not register again, a
    // second Hide has nothing to remove, and the destructor covers a window destroyed while shown.
    if (m_bTimerRegistered)
    {
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
        m_bTimerRegistered = false;
    }
    GuiAppContainer::Hide();
}

void GuiFlightInfo::SetFlight(int32 flightNumber)
{
    // A closed window just stores the number, as Show fills the rows later. The number 0 stands
    // for no flight.
    m_iFlightNumber = flightNumber;
    if (IsOpening() || IsOpen())
        UpdateFlight();
}

bool GuiFlightInfo::OnUpdate(const EventData&)
{
    if (m_bInitialised)
        UpdateFlight();
    return false;
}

void GuiFlightInfo::OnPageToggle(gui::Component* sender)
{
    if (!sender || (sender != m_pInfoButton && sender != m_pStatisticButton))
        return;
    // The page is stored even while the window is not open; the next UpdateFlight then uses it.
    m_iPage = sender == m_pInfoButton ? kInfoPage : kStatisticPage;
    // SetChecked keeps a disabled toggle's look and turns the other member off.
    static_cast<gui::Radiobutton*>(sender)->SetChecked(true);
    if (IsOpen())
        UpdateFlight();
}

void GuiFlightInfo::UpdateFlight()
{
    if (!m_bInitialised)
        return;
    // 1. and 2.
    for (size_t i = 0; i < m_Rows.size(); ++i)
        HideRow(i);
    // The rows are hidden by now, because the two pages fill different ones. Without a flight they
    // stay hidden and just the event list is rebuilt.
    if (m_iFlightNumber == 0)
    {
        RebuildEventList();
        return;
    }
    // 3.
    const FlightEntry_t* flight =
        FLIGHTPLANMANAGER()->GetFlightEntry(static_cast<uint32>(m_iFlightNumber), GetShownPlayer());
    if (!flight)
        return;
    // 4. The planning airplane's periodic schedule keeps its flights.
    bool periodic = false;
    if (const GameObjectPtr airplane = GUIAIRPLANEINFOSCHEDULE()->GetAirplane())
        if (const uint16* days = FindVariable<uint16>(*airplane, PERIODICSCHEDULE))
            periodic = *days != 0;
    // A flight can be cancelled here unless it is an automatic one, is already locked, or the
    // airplane in the schedule tab has a periodic schedule with any day set.
    m_pQuitFlightButton->SetEnabled(flight->m_iType != FlightEntry_t::kAutoFlight && !flight->m_bLocked && !periodic);
    // 5.
    if (m_iPage == kInfoPage)
        ShowInfoPage(*flight);
    else
        ShowStatisticPage(*flight);
    // 6. and 7.
    SetPortRow(0, flight->m_sStartPort);
    SetPortRow(1, flight->m_sTargetPort);
    // The flight's type is the index: type 2 picks "orderflight". A type outside 1 to 4 falls back
    // to index 0, the general caption, which keeps the lookup inside the array.
    const char16_t* captions[] = {u"caption", u"routeflight", u"orderflight", u"autoflight", u"maintenanceflight"};
    const bool known = flight->m_iType >= 1 && flight->m_iType <= 4;
    m_pCaption->SetText(FlightInfoLabel(captions[known ? flight->m_iType : 0]), true);
    // 8.
    RebuildEventList();
}

// For the port "abc" the row reads the language entry of "abc" followed by " (ABC)". It has no
// value, so the value's background stays hidden.
void GuiFlightInfo::SetPortRow(size_t index, const String& port)
{
    String upper = port;
    for (char& c : upper)
        if (c >= 'a' && c <= 'z')
            c = static_cast<char>(c - 'a' + 'A');
    SetTextRow(index, FlightInfoText(u"port", ToWide(port)) + u" (" + ToWide(upper) + u")", WString(), false);
}

// An index past the last row does nothing. The pages can therefore write up to row 6 even when the
// layout has fewer rows.
void GuiFlightInfo::HideRow(size_t index)
{
    if (index >= m_Rows.size() || !m_Rows[index].valid)
        return;
    const FlightInfoRow& row = m_Rows[index];
    row.label->SetVisible(false);
    row.value->SetVisible(false);
    row.valueBack->SetVisible(false);
    row.bar->SetVisible(false);
}

// Hides the whole row before showing the label, so a row that held a bar does not keep it when it
// now gets a text, and the other way round. Null tells the caller that the row cannot be used.
const GuiFlightInfo::FlightInfoRow* GuiFlightInfo::ShowRowLabel(size_t index, const WString& label)
{
    if (index >= m_Rows.size() || !m_Rows[index].valid)
        return nullptr;
    HideRow(index);
    const FlightInfoRow& row = m_Rows[index];
    row.label->SetText(label, true);
    row.label->SetVisible(true);
    return &row;
}

void GuiFlightInfo::SetTextRow(size_t index, const WString& label, const WString& value, bool withBack)
{
    const FlightInfoRow* shown = ShowRowLabel(index, label);
    if (!shown)
        return;
    const FlightInfoRow& row = *shown;
    row.valueBack->SetVisible(withBack);
    row.value->SetText(value, true);
    row.value->SetVisible(true);
}

void GuiFlightInfo::SetNumberRow(size_t index, const WString& label, int64 number)
{
    SetTextRow(index, label, ToWString(static_cast<long long>(number)), true);
}

void GuiFlightInfo::SetBarRow(size_t index, const WString& label, float value, bool red)
{
    const FlightInfoRow* shown = ShowRowLabel(index, label);
    if (!shown)
        return;
    const FlightInfoRow& row = *shown;
    // The bar is limited to 0 to 1, while the text below uses the value as it is: 1.2 fills the
    // bar and reads "120 %". A negative value gives an empty bar.
    row.bar->SetValue(value > 0.0f ? std::fmin(value, 1.0f) : 0.0f);
    row.bar->UpdateBars();
    if (row.bar->GetSecondBar())
        row.bar->GetSecondBar()->SetVisible(red);
    row.bar->SetVisible(true);
    row.value->SetText(ToWString(static_cast<long long>(FlightInfoPercent(value))) + u" %", true);
    row.value->SetVisible(true);
    // The value reads over its bar.
    BringToFront(row.value);
}

// The rows close up when one is left out. With an expected condition of 0.4, row 3 shows a red bar
// with "40 %", the delay goes to row 4 and the last value to row 5. A negative condition means
// there is no forecast, and the delay moves up to row 3.
void GuiFlightInfo::ShowInfoPage(const FlightEntry_t& flight)
{
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    const int64 now = AITIME()->GetCount();
    const WString unknown = FlightInfoLabel(u"?");
    const bool route = flight.m_iType == FlightEntry_t::kRouteFlight;
    // 1. and 2.
    SetTextRow(2, FlightInfoLabel(u"passengernumber"), FlightInfoMoney(flight.m_iBookedSeats), true);
    size_t next = 3;
    const float expected =
        AirplaneCtrl::PredictMaintenanceCondition(flight.m_uPlaneInstanceId, flight.m_uFlightNumber);
    if (expected >= 0.0f)
        SetBarRow(next++, FlightInfoLabel(u"expectedmaintenancecondition"), expected, expected < 0.5f);

    // Captures next by reference, so it writes to the row after the delay, wherever that is by the
    // time it is called. Other than route flights get no such row, and a missing airplane shows 0.
    auto attractiveness = [&]
    {
        if (!route)
            return;
        float value = 0.0f;
        if (const GameObjectPtr airplane = AirlineObject(flight.m_uPlaneInstanceId))
        {
            int32 price = 0;
            value = BALANCE()->GetFlightAttractiveness(FindValueOr<int32>(*airplane, PLAYERNUMBER, 0),
                                                       flight.m_uFlightNumber, price);
        }
        SetNumberRow(next, FlightInfoLabel(u"attractiveness"), FlightInfoPercent(value));
    };
    // 3. and 4.
    if (!flight.m_bLocked)
    {
        SetTextRow(next++, FlightInfoLabel(u"delaytime"), unknown, true);
        attractiveness();
        return;
    }
    // Widened before adding, so two large 32-bit delays cannot overflow. The row shows whole
    // minutes: at 20 ticks a minute, 70 ticks give 3, while 15 ticks or an early start give 0.
    const int64 delay = int64(flight.m_iStartDelay) + flight.m_iDelay;
    SetNumberRow(next++, FlightInfoLabel(u"delaytime"), minute > 0 && delay >= minute ? delay / minute : 0);
    if (flight.m_bEvaluated)
    {
        // The stored satisfaction is divided by the booked seats: 90 over 120 seats is 0.75 and
        // shows as 75. With no seats booked it is 0, which avoids a division by zero.
        const float satisfaction = flight.m_fSatisfaction > 0.0f && flight.m_iBookedSeats > 0
                                       ? flight.m_fSatisfaction / float(flight.m_iBookedSeats)
                                       : 0.0f;
        if (route)
            SetNumberRow(next, FlightInfoLabel(u"satisfaction"), FlightInfoPercent(satisfaction));
        return;
    }
    // Up to this time a locked route flight still shows its attractiveness. From then on the
    // satisfaction row reads "?", until the flight has been evaluated. Passenger flights pass 30
    // minutes to GetTakeoffTime, others 0.
    const int64 end = flight.GetTakeoffTime(BoardsPassengers(flight) ? 30 * minute : 0);
    if (now >= end)
    {
        if (route)
            SetTextRow(next, FlightInfoLabel(u"satisfaction"), unknown, true);
        return;
    }
    attractiveness();
}

// Rows 2 to 4 hold income, costs and surplus; the profit takes row 5 while an editor dialog is
// open. The count of emergencies follows directly, in row 6 or row 5. A flight that is neither an
// order nor locked has no profit row, so its count goes back to row 5.
void GuiFlightInfo::ShowStatisticPage(const FlightEntry_t& flight)
{
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    const int64 now = AITIME()->GetCount();
    const WString unknown = FlightInfoLabel(u"?");
    const bool editor = IsEditorDialogOpen();
    // Costs stay "?" until 30 minutes before the time GetTakeoffTime gives. At 10 ticks a minute
    // and a time of 5000, they are known from tick 4701 on.
    const bool costsKnown =
        now > flight.GetTakeoffTime(BoardsPassengers(flight) ? 30 * minute : 0) - 30 * minute;
    size_t next = editor ? 6 : 5;
    if (flight.m_iType == FlightEntry_t::kOrderFlight)
    {
        // A revenue other than 0 means the order has been settled, and its sign chooses between
        // prize and penalty. Before that, the costs are the one amount that can already be shown.
        if (flight.m_iOrderRevenue != 0)
        {
            SetTextRow(2, FlightInfoText(u"orderinfo", flight.m_iOrderRevenue > 0 ? u"prize" : u"penalty"),
                       FlightInfoMoney(flight.m_iOrderRevenue), true);
            SetTextRow(3, FlightInfoLabel(u"costs"), FlightInfoMoney(flight.m_iFuelCost), true);
            SetTextRow(4, FlightInfoLabel(u"surplus"), FlightInfoMoney(flight.m_iRevenue), true);
            if (editor)
                SetTextRow(5, FlightInfoLabel(u"profit"), FlightInfoMoney(flight.m_iProfit), true);
        }
        else
        {
            SetTextRow(2, FlightInfoText(u"orderinfo", u"prize"), unknown, true);
            SetTextRow(3, FlightInfoLabel(u"costs"), costsKnown ? FlightInfoMoney(flight.m_iFuelCost) : unknown, true);
            SetTextRow(4, FlightInfoLabel(u"surplus"), unknown, true);
            if (editor)
                SetTextRow(5, FlightInfoLabel(u"profit"), unknown, true);
        }
    }
    else
    {
        SetTextRow(2, FlightInfoLabel(u"ticketrevenue"), FlightInfoMoney(flight.m_iTicketIncome), true);
        if (flight.m_bLocked && costsKnown)
        {
            // Catering is added to the fuel for route flights alone, in 64 bits so that the sum
            // cannot overflow.
            const int64 catering = flight.m_iType == FlightEntry_t::kRouteFlight ? flight.m_iCatering : 0;
            SetTextRow(3, FlightInfoLabel(u"costs"), FlightInfoMoney(int64(flight.m_iFuelCost) + catering), true);
            SetTextRow(4, FlightInfoLabel(u"surplus"), FlightInfoMoney(flight.m_iRevenue), true);
            if (editor)
                SetTextRow(5, FlightInfoLabel(u"profit"), FlightInfoMoney(flight.m_iProfit), true);
        }
        else if (flight.m_bLocked)
        {
            SetTextRow(3, FlightInfoLabel(u"costs"), unknown, true);
            SetTextRow(4, FlightInfoLabel(u"surplus"), unknown, true);
            if (editor)
                SetTextRow(5, FlightInfoLabel(u"profit"), unknown, true);
        }
        else
        {
            SetTextRow(3, FlightInfoLabel(u"costs"), unknown, true);
            SetTextRow(4, FlightInfoLabel(u"surplus"), unknown, true);
            next = 5;
        }
    }
    // Adds the listed events and the emergency landings: two events and one landing show 3.
    SetNumberRow(next, FlightInfoLabel(u"emergencyevent"),
                 int64(flight.m_FlightEvents.size()) + flight.m_uEmergencyLandings);
}

void GuiFlightInfo::OnQuitFlightClicked()
{
    if (m_iFlightNumber == 0 || !GUIAIRPLANEINFOSCHEDULE()->GetAirplane())
        return;
    // The flight leaves its own airplane's plan: the tab may plan another airplane by now.
    const FlightEntry_t* flight =
        FLIGHTPLANMANAGER()->GetFlightEntry(static_cast<uint32>(m_iFlightNumber), GetShownPlayer());
    if (!flight)
        return;
    // The airplane is fetched before the removal, and flight is not read afterwards, since its
    // entry may be gone by then. The selection is cleared with 0 just when the flight was really
    // removed; otherwise the window stays as it is.
    const GameObjectPtr airplane = AirlineObject(flight->m_uPlaneInstanceId);
    if (airplane && FLIGHTPLANMANAGER()->RemoveFlight(airplane, static_cast<uint32>(m_iFlightNumber), false, false))
        GUIAIRPLANEINFOSCHEDULE()->SelectFlight(0);
}
