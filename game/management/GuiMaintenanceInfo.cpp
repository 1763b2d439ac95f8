/*
 * Shows one maintenance of the shown airline as cost, duration and expected condition, and lets
 * the player change its length in half-hour steps. The window keeps only the flight's number and
 * looks the entry up again for a refresh or a step, so it never holds a pointer to a flight that
 * has left the plan. Show registers a timer and Hide removes it; OnUpdate, SetFlight and the step
 * buttons all lead to Refresh, which empties the table and fills it again. A step writes the new
 * arrival straight into the plan's entry and leaves the departure alone.
 */
#include "game/management/GuiMaintenanceInfo.h"

#include <algorithm>
#include <cmath>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/ToWString.h"
#include "game/airline/AirlineObjects.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiGlobals.h"
#include "game/hud/HudWindows.h"
#include "game/management/GuiFlightInfo.h"
#include "game/objects/FindVariable.h"

namespace
{
constexpr float kMaintenanceRefreshSeconds = 5.0f;
// The longest a maintenance at the plan's end is lengthened to, in game minutes.
constexpr int64 kLongestLastMaintenance = 240;
// Cost, duration and condition: a damaged layout's longer vector is never shown.
constexpr int32 kMaintenanceRows = 3;

// The middle number is fixed at 0 and the last one is the row: "textentry" with index 2 gives
// "textentry_0_2".
WString MaintenanceRowName(const char16_t* base, int32 index)
{
    return WString(base) + u"_0_" + ToWString(index);
}

// Looks in the language folder that was set last, so UseMaintenanceFolder has to run first.
// Without a language object the label itself is shown.
WString MaintenanceText(const WString& label)
{
    return LanguageImpl::Exists() ? LANGUAGE()->GetEntry(label).textual : label;
}

void UseMaintenanceFolder(const char16_t* folder)
{
    if (LanguageImpl::Exists())
        LANGUAGE()->SetFolder(folder);
}

// The shown airline's maintenance of that number; null for none or another kind of flight.
FlightEntry_t* FindMaintenance(uint32 number)
{
    FlightEntry_t* flight = FLIGHTPLANMANAGER()->GetFlightEntry(number, GuiFlightInfo::GetShownPlayer());
    return flight && flight->m_iType == FlightEntry_t::kMaintenanceFlight ? flight : nullptr;
}

// The length in ticks as the low 32 bits of both times give it.
int32 MaintenanceLength(const FlightEntry_t& flight)
{
    // Unsigned subtraction wraps, so times on both sides of a 32-bit border still give the right
    // length: departure 0xFFFFFFF0 and arrival 0x100000010 become 0x10 - 0xFFFFFFF0 = 0x20, which
    // is 32 ticks.
    return static_cast<int32>(static_cast<uint32>(flight.m_iArrival) - static_cast<uint32>(flight.m_iDeparture));
}
} // namespace

GuiMaintenanceInfo* GUIMAINTENANCEINFO()
{
    return GuiMaintenanceInfo::Instance();
}

GuiMaintenanceInfo::GuiMaintenanceInfo()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"maintenanceinfo")
{
}

GuiMaintenanceInfo::~GuiMaintenanceInfo()
{
    // The callback points to this window, so it has to go even if Hide never ran. The host is
    // tested because it may already be gone when the singletons are torn down.
    if (m_bUpdateRegistered && gui::GuiHost::Get())
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
}

bool GuiMaintenanceInfo::BuildControls()
{
    if (m_bInitialised)
        return true;
    // 1.
    if (!InitButton(this, u"exit", m_pExitButton,
                    NewCallback<MethodCallback<GuiMaintenanceInfo>>(this, &GuiMaintenanceInfo::OnExit),
                    gui::evtClicked, true))
        return false;
    // 2. As many rows as the label vector has, up to the three shown.
    int32 rows = HudMatrixRows(this, u"textentry_0_0");
    if (rows < 0)
        return false;
    // A layout with fewer rows is accepted as well; ShowRow then refuses the indices that are not
    // there.
    rows = std::min(rows, kMaintenanceRows);
    m_Rows.assign(static_cast<size_t>(rows), MaintenanceRow{});
    // 3.
    for (int32 i = 0; i < rows; ++i)
        if (!BuildRow(m_Rows[static_cast<size_t>(i)], i))
            return false;
    return true;
}

// Finds the controls of one row by name and sets valid only at the end, so a row with a missing
// part is never shown or hidden.
bool GuiMaintenanceInfo::BuildRow(MaintenanceRow& row, int32 index)
{
    if (!(row.text = FindHudControl<gui::Text>(this, MaintenanceRowName(u"textentry", index))))
        return false;
    auto* green = FindHudControl<gui::Picture>(this, MaintenanceRowName(u"bargreen", index));
    if (!green || !FindHudControl<gui::Picture>(this, MaintenanceRowName(u"barred", index)) ||
        !(row.bar = InitLifeBar(this, MaintenanceRowName(u"barred", index), green, false)))
        return false;
    if (!(row.value = FindHudControl<gui::Text>(this, MaintenanceRowName(u"valueentry", index))) ||
        !(row.valueBack = FindHudControl<gui::Picture>(this, MaintenanceRowName(u"valueback", index))))
        return false;
    using Sender = MethodCallback1Param<GuiMaintenanceInfo, void, gui::Component*>;
    // Each entry pairs a control name with the row field that receives the button and the handler
    // it calls. In the loop row.*button.button means row.*(button.button), the field itself, which
    // InitButton1Param fills. The handlers are shared by the rows and therefore need the sender to
    // tell which row was clicked.
    const struct
    {
        const char16_t* name;
        gui::Button* MaintenanceRow::*button;
        void (GuiMaintenanceInfo::*handler)(gui::Component*);
    } buttons[] = {{u"decrease", &MaintenanceRow::decreaseButton, &GuiMaintenanceInfo::OnStepButton},
                   {u"increase", &MaintenanceRow::increaseButton, &GuiMaintenanceInfo::OnStepButton},
                   {u"disable", &MaintenanceRow::disableButton, &GuiMaintenanceInfo::OnSwitchButton},
                   {u"enable", &MaintenanceRow::enableButton, &GuiMaintenanceInfo::OnSwitchButton}};
    for (const auto& button : buttons)
        if (!InitButton1Param(this, MaintenanceRowName(button.name, index), row.*button.button,
                              NewCallback<Sender>(this, button.handler)))
            return false;
    // The texts and buttons go to the front so that the bar and the value's background do not
    // cover them.
    for (gui::Component* part : {static_cast<gui::Component*>(row.text), static_cast<gui::Component*>(row.value),
                                 static_cast<gui::Component*>(row.decreaseButton),
                                 static_cast<gui::Component*>(row.increaseButton),
                                 static_cast<gui::Component*>(row.disableButton),
                                 static_cast<gui::Component*>(row.enableButton)})
        BringToFront(part);
    row.valid = true;
    return true;
}

void GuiMaintenanceInfo::Show()
{
    if (!m_bInitialised)
        return;
    // The flag keeps a second Show without a Hide in between from registering the timer twice.
    if (!m_bUpdateRegistered)
    {
        using Handler = MethodCallback1Param<GuiMaintenanceInfo, bool, const EventData&>;
        // The interval is passed on as 16 bits. Without the limit a value of 65536 ticks would be
        // cut to 0; with it the longest interval is 65535.
        const uint32 ticks = std::min<uint32>(HudTicks(kMaintenanceRefreshSeconds), 0xFFFFu);
        m_bUpdateRegistered = gui::GuiHost::Get()->RegisterCallback(
            kUpdateHandler, NewCallback<Handler>(this, &GuiMaintenanceInfo::OnUpdate), evtTimer, 0, 0,
            static_cast<uint16>(ticks), 1);
    }
    GuiAppContainer::Show();
    BringOverlayWindowsToFront();
    Refresh();
    // The info windows share one place on the screen.
    for (const char* other : {"GuiRouteInfo", "GuiOrderInfo", "GuiFlightInfo"})
        if (GuiAppContainer* window = FindHudWindow(other); window && IsHudWindowUp(window))
            window->Close();
}

void GuiMaintenanceInfo::Hide()
{
    if (!m_bInitialised)
        return;
    if (m_bUpdateRegistered)
    {
        // Uses the same event and handler name as the registration in Show; clearing the flag lets
        // the next Show register again.
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kUpdateHandler);
        m_bUpdateRegistered = false;
    }
    GuiAppContainer::Hide();
}

void GuiMaintenanceInfo::OnExit()
{
    Close();
}

void GuiMaintenanceInfo::SetFlight(uint32 flightNumber)
{
    // The number is kept even while the window is closed, and Show then refreshes with it.
    m_uFlightNumber = flightNumber;
    if (IsOpening() || IsOpen())
        Refresh();
}

bool GuiMaintenanceInfo::OnUpdate(const EventData&)
{
    if (m_bInitialised)
        Refresh();
    return false;
}

// Returns false when the layout lacks the row. Callers test this before they touch the row's
// buttons or bar, which also keeps their fixed indices within m_Rows.
bool GuiMaintenanceInfo::ShowRow(size_t index, const WString& label, const WString& value)
{
    if (index >= m_Rows.size() || !m_Rows[index].valid)
        return false;
    const MaintenanceRow& row = m_Rows[index];
    row.text->SetText(label, true);
    row.text->SetVisible(true);
    row.valueBack->SetVisible(true);
    row.value->SetText(value, true);
    row.value->SetVisible(true);
    return true;
}

// Hides all parts of the valid rows first and then shows only what applies, so an early return
// leaves an empty table and not the values of the flight before. A number that belongs to another
// kind of flight closes the window.
void GuiMaintenanceInfo::Refresh()
{
    if (!m_bInitialised)
        return;
    // 1. to 3.
    for (const MaintenanceRow& row : m_Rows)
        if (row.valid)
            for (gui::Component* part :
                 {static_cast<gui::Component*>(row.text), static_cast<gui::Component*>(row.value),
                  static_cast<gui::Component*>(row.enableButton), static_cast<gui::Component*>(row.disableButton),
                  static_cast<gui::Component*>(row.increaseButton), static_cast<gui::Component*>(row.decreaseButton),
                  static_cast<gui::Component*>(row.valueBack), static_cast<gui::Component*>(row.bar)})
                part->SetVisible(false);
    if (m_uFlightNumber == 0)
        return;
    const FlightEntry_t* flight =
        FLIGHTPLANMANAGER()->GetFlightEntry(m_uFlightNumber, GuiFlightInfo::GetShownPlayer());
    if (!flight)
        return;
    if (flight->m_iType != FlightEntry_t::kMaintenanceFlight)
    {
        Close();
        return;
    }
    // 4. and 5. Without its airplane a maintenance costs nothing.
    float costs = 0.0f;
    // This value has no effect without an airplane, since the costs are 0 then. An airplane that
    // lacks the speed variable gets 0.0 and so also shows a cost of 0.
    float speed = 1.0f;
    if (const GameObjectPtr airplane = AirlineObject(flight->m_uPlaneInstanceId))
    {
        costs = static_cast<float>(FindValueOr<int32>(*airplane, MAINTENANCECOSTS, 0));
        speed = FindValueOr<float>(*airplane, MAINTENANCESPEED, 0.0f);
    }
    const int32 length = MaintenanceLength(*flight);
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    const int64 hour = minute * 60;

    // 6. The costs are the price of a percentage point times the condition restored.
    UseMaintenanceFolder(u"maintenanceinfo");
    // Speed is the share of condition restored per hour. With speed 0.25, a length of two hours
    // and costs of 300 this is 0.25 * 100 * 2 * 300 = 15000; fractions are rounded up. The test on
    // hour avoids a division by zero.
    const float cost = hour > 0 ? std::ceil(speed * 100.0f * float(length) / float(hour) * costs) : 0.0f;
    const WString money = Balance::Exists() ? BALANCE()->FormatMoney(static_cast<int64>(cost))
                                            : ToWString(static_cast<long long>(cost));
    ShowRow(0, MaintenanceText(u"cost"), money);
    // 7.
    UseMaintenanceFolder(u"maintenanceinfo");
    // Integer division, so a started minute is dropped.
    if (ShowRow(1, MaintenanceText(u"duration"), ToWString(static_cast<long long>(minute > 0 ? length / minute : 0))))
    {
        // Refresh has just hidden both buttons, so a locked maintenance simply keeps them hidden.
        m_Rows[1].increaseButton->SetVisible(!flight->m_bLocked);
        m_Rows[1].decreaseButton->SetVisible(!flight->m_bLocked);
    }
    // 8.
    UseMaintenanceFolder(u"flightinfo");
    const float expected = AirplaneCtrl::PredictMaintenanceCondition(flight->m_uPlaneInstanceId, m_uFlightNumber);
    // A negative prediction means there is nothing to show, and the test comes first so that the
    // row stays hidden. Otherwise the value is rounded to a whole percentage: 0.456 gives 45.6 +
    // 0.5 = 46.1, shown as 46.
    if (expected >= 0.0f &&
        ShowRow(2, MaintenanceText(u"expectedmaintenancecondition"),
                ToWString(std::floor(expected * 100.0f + 0.5f)) + u" %"))
    {
        gui::LifeBar* bar = m_Rows[2].bar;
        // The bar is held between 0 and 1, while the text above keeps the unlimited percentage.
        bar->SetValue(expected > 0.0f ? std::fmin(expected, 1.0f) : 0.0f);
        bar->UpdateBars();
        // The second bar appears only below one half: at 0.49 it is visible, at exactly 0.5 it is
        // hidden.
        if (bar->GetSecondBar())
            bar->GetSecondBar()->SetVisible(expected < 0.5f);
        bar->SetVisible(true);
        BringToFront(m_Rows[2].value);
    }
}

// Finds the clicked button's row and changes the maintenance's arrival by half an hour. Shortening
// needs only the entry itself, while lengthening also needs the airplane's plan to see what
// follows.
void GuiMaintenanceInfo::OnStepButton(gui::Component* sender)
{
    size_t index = m_Rows.size();
    bool increase = false;
    for (size_t i = 0; i < m_Rows.size(); ++i)
        if (sender && (m_Rows[i].increaseButton == sender || m_Rows[i].decreaseButton == sender))
        {
            index = i;
            increase = m_Rows[i].increaseButton == sender;
            break;
        }
    // Row 1 is the duration; the step buttons of the cost and condition rows change nothing.
    if (index != 1)
        return;
    // 1. A maintenance under way keeps its times, whatever the last refresh showed.
    FlightEntry_t* flight = FindMaintenance(m_uFlightNumber);
    if (!flight || flight->m_bLocked)
        return;
    const int64 half = GetHalfHourGrid();
    const int64 length = MaintenanceLength(*flight);
    // 2.
    if (!increase)
    {
        // The length must be greater than one step, so it stays above zero: 60 minutes become 30,
        // and 30 minutes stay.
        if (length > half)
        {
            flight->m_iArrival -= half;
            Refresh();
        }
        return;
    }
    // 3.
    const GameObjectPtr airplane = AirlineObject(flight->m_uPlaneInstanceId);
    const STDvector<uint32>* plan = airplane ? FindVariable<STDvector<uint32>>(*airplane, FLIGHTENTRYLIST) : nullptr;
    if (!plan)
        return;
    // The flight's place in the airplane's own list decides which limit holds. A number missing
    // from that list is left unchanged.
    const auto at = std::find(plan->begin(), plan->end(), m_uFlightNumber);
    if (at == plan->end())
        return;
    if (at + 1 == plan->end())
    {
        // The limit is tested before the step is added: 210 minutes still grow to 240, and 240
        // stay as they are.
        if (length < kLongestLastMaintenance * CALENDARLOGIC()->GetTicksPerMinute())
            flight->m_iArrival += half;
        Refresh();
        return;
    }
    const FlightEntry_t* next = FLIGHTPLANMANAGER()->GetFlightEntry(*(at + 1), GuiFlightInfo::GetShownPlayer());
    if (!next)
        return;
    // The new arrival may touch the next departure but not pass it. If the next flight leaves at
    // minute 600, an arrival at 570 moves to 600, while one at 571 stays.
    if (flight->m_iArrival <= next->m_iDeparture - half)
        flight->m_iArrival += half;
    Refresh();
}

void GuiMaintenanceInfo::OnSwitchButton(gui::Component* sender)
{
    // Only finds the row: what the buttons switch is not decided.
    for (const MaintenanceRow& row : m_Rows)
        if (sender && (row.enableButton == sender || row.disableButton == sender))
            return;
}
