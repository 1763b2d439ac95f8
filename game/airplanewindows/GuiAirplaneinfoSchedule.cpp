/*
 * Shows one airplane's plan as a week grid of half-hour cells and runs its week, selection and
 * period controls. BuildControls binds the layout's controls but leaves the cells to the first
 * Show, which also registers the timer and delete-key handlers that Hide or the destructor
 * removes. Timer ticks and week changes run OnUpdate, which refills m_Cells from the flight list,
 * lays the periodic copies over them, marks the selection and only then sets the entries, labels,
 * covers and buttons. Cells, entries and label pairs share one index, row * 48 + column, and
 * m_iWeekOffset, from -2 to 4 with 0 for the week from today, picks the week shown.
 */
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"

#include <algorithm>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Button.h"
#include "base/gui/GuiHost.h"
#include "base/gui/GuiIds.h"
#include "base/gui/LifeBar.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "base/utils/Callback.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/ToWString.h"
#include "game/airline/AppAI.h"
#include "game/airplanewindows/AirplaneWindowsHost.h"
#include "game/airplanewindows/GuiAirplaneinfoScheduleEntry.h"
#include "game/frontend/GuiControlMatrix.h"
#include "game/frontend/GuiGlobals.h"
#include "game/objects/FindVariable.h"

namespace
{
// These names are the keys under which the callbacks are registered and later removed, so Show,
// Hide and the destructor must pass the same ones.
const char* const kScheduleUpdateHandler = "GuiAirplaneinfoSchedule::OnUpdate";
const char* const kScheduleDeleteHandler = "GuiAirplaneinfoSchedule::OnDeleteSelected";
// 7 days * 24 hours * 60 minutes; OnUpdate turns it into ticks to move the window by whole weeks.
constexpr int32 kWeekMinutes = 10080;
constexpr size_t kCoverCount = 7;

// The search is limited to T::TYPE, which is what the static cast relies on. A missing part comes
// back as null, and BuildControls tests for that.
template <class T>
T* FindSchedulePart(gui::Container* window, const WString& name)
{
    return static_cast<T*>(window->Find(name, T::TYPE, true, true));
}

// Falls back to the label itself when there is no language object. The folder is set on the shared
// language object and not put back, so other code must set its own folder before it reads an
// entry.
WString ScheduleText(const WString& folder, const WString& label)
{
    if (!LanguageImpl::Exists())
        return label;
    LANGUAGE()->SetFolder(folder);
    return LANGUAGE()->GetEntry(label).textual;
}

// Writes the last two decimal digits with a leading zero: 7 gives "07" and 23 gives "23". The
// value must not be negative, or the characters would fall below '0'.
WString TwoDigits(int32 value)
{
    const char16_t text[] = {char16_t(u'0' + value / 10 % 10), char16_t(u'0' + value % 10), 0};
    return WString(text);
}

// Converts seconds to whole host ticks, rounding down: with a tick of 0.25 s, 1 second gives 4.
// Without a host or a positive tick length the result is 0, which also avoids dividing by zero.
uint16 ScheduleTimerTicks(float seconds)
{
    const float tick = gui::GuiHost::Get() ? gui::GuiHost::Get()->GetTickLength() : 0.0f;
    return tick > 0.0f ? static_cast<uint16>(static_cast<uint32>(seconds / tick)) : 0;
}

// A copy of a layout text as a child of the window, placed at the text's place inside a cell
// plus the cell's own place, ignoring the mouse.
gui::Text* CopyLabel(gui::Container* window, const gui::Text* label, float x, float y)
{
    gui::Text* copy = label->Clone();
    window->AddChild(copy, false, true);
    copy->SetRelRect(x, y, label->GetRelWidth(), label->GetRelHeight(), true);
    // The copies lie in front of the cells and reach over neighbouring ones, so they must not take
    // the clicks meant for the cells.
    copy->m_bAcceptsClicks = false;
    copy->SetVisible(false);
    copy->SetText(WString(), true);
    return copy;
}
} // namespace

GuiAirplaneinfoSchedule* GUIAIRPLANEINFOSCHEDULE()
{
    return GuiAirplaneinfoSchedule::Instance();
}

GuiAirplaneinfoSchedule::GuiAirplaneinfoSchedule()
    : GuiAppContainer(gui::Container(nullptr, gui::Container::TYPE), u"airplaneinfo_schedule")
{
}

// The registered callbacks point at this object, so they have to go with it when it is destroyed
// without a Hide before. The host is tested because it may already be gone by then.
GuiAirplaneinfoSchedule::~GuiAirplaneinfoSchedule()
{
    if (m_bHandlersRegistered && gui::GuiHost::Get())
    {
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kScheduleUpdateHandler);
        gui::GuiHost::Get()->UnregisterCallback(evtKeyPress, kScheduleDeleteHandler);
    }
}

// Returns false at the first part the layout lacks and leaves m_bInitialised unset, which turns
// Show, OnUpdate and the week buttons into no-ops. A call after success returns true without
// binding anything twice.
bool GuiAirplaneinfoSchedule::BuildControls()
{
    if (m_bInitialised)
        return true;
    using Plain = MethodCallback<GuiAirplaneinfoSchedule, void>;
    using Sender = MethodCallback1Param<GuiAirplaneinfoSchedule, void, gui::Component*>;

    // 1. The texts and pictures, the time bar of the day and the navigation.
    if (!(m_pCaption = FindSchedulePart<gui::Text>(this, u"caption")) ||
        !(m_pTimeMarker = FindSchedulePart<gui::Picture>(this, u"timemarker")) ||
        !(m_pEndPicture = FindSchedulePart<gui::Picture>(this, u"end")) ||
        !(m_pDaysText = FindSchedulePart<gui::Text>(this, u"days")) ||
        !(m_pValueText = FindSchedulePart<gui::Text>(this, u"value")))
        return false;
    auto* bar = FindSchedulePart<gui::Picture>(this, u"timebar");
    if (!bar || !(m_pTimeBar = InitLifeBar(this, u"timebarback", bar, true)))
        return false;
    if (m_pTimeBar->GetSecondBar())
        m_pTimeBar->GetSecondBar()->SetVisible(false);
    m_pTimeBar->m_bAcceptsClicks = false;
    m_pEndPicture->SetVisible(false);
    m_pDaysText->SetText(ScheduleText(u"global", u"days"), true);
    // Each row ties a layout name to the member that receives the button and to its click handler,
    // so a further plain button needs just one more row. The picture "end" bound above and the
    // button "end" here are told apart by type.
    const struct
    {
        const char16_t* name;
        gui::Button** button;
        void (GuiAirplaneinfoSchedule::*handler)();
    } buttons[] = {{u"back", &m_pBackButton, &GuiAirplaneinfoSchedule::OnBack},
                   {u"next", &m_pNextButton, &GuiAirplaneinfoSchedule::OnNext},
                   {u"start", &m_pStartButton, &GuiAirplaneinfoSchedule::OnStart},
                   {u"end", &m_pEndButton, &GuiAirplaneinfoSchedule::OnEnd},
                   {u"deleteselected", &m_pDeleteButton, &GuiAirplaneinfoSchedule::OnDeleteSelected},
                   {u"cleanschedule", &m_pCleanButton, &GuiAirplaneinfoSchedule::OnCleanSchedule},
                   {u"fill", &m_pFillButton, &GuiAirplaneinfoSchedule::OnFill}};
    for (const auto& row : buttons)
        if (!InitButton(this, row.name, *row.button, NewCallback<Plain>(this, row.handler), gui::evtClicked, true))
            return false;
    // Both buttons share one handler, which gets the pressed button as its parameter.
    if (!InitButton1Param(this, u"increase", m_pIncreaseButton,
                          NewCallback<Sender>(this, &GuiAirplaneinfoSchedule::OnPeriodStep)) ||
        !InitButton1Param(this, u"decrease", m_pDecreaseButton,
                          NewCallback<Sender>(this, &GuiAirplaneinfoSchedule::OnPeriodStep)))
        return false;
    m_pPeriodicToggle = InitToggleButton(this, u"periodic", u"periodic_selected", nullptr,
                                         NewCallback<Plain>(this, &GuiAirplaneinfoSchedule::OnPeriodicToggled));
    if (!m_pPeriodicToggle)
        return false;

    // 2. The week indicator with a plain button over each of its pictures.
    if (!InitGuiVector(u"week", m_WeekPictures, this, true, false) ||
        !InitGuiVector(u"selectedbar", m_SelectedBars, this, false, true))
        return false;
    // The buttons are stored in the order of the pictures, and OnWeekPressed works out the week
    // from a button's position in m_WeekButtons, so the two lists must keep the same order.
    for (gui::Picture* picture : m_WeekPictures)
    {
        auto* button = new gui::Button(nullptr, gui::Button::TYPE);
        AddChild(button, false, true);
        button->SetRelRect(picture->GetRelX(), picture->GetRelY(), picture->GetRelWidth(), picture->GetRelHeight(),
                           true);
        button->AddEventCallback1Param(gui::evtReleased,
                                       NewCallback<Sender>(this, &GuiAirplaneinfoSchedule::OnWeekPressed));
        m_WeekButtons.push_back(button);
    }

    // 3. The headers; 4. the grid; 5. the day covers, then what stays on top.
    if (!InitGuiVector(u"tabrowheader", m_HourHeaders, this, true, true) ||
        !InitGuiVector(u"tablineheader", m_DayHeaders, this, false, true) || !MeasureGrid())
        return false;
    // One cover is kept for each of the seven day rows, in row order, as UpdateCovers uses the
    // index as the row. Further ones are taken out of the window before they are deleted, so that
    // it keeps no pointer to them.
    STDvector<gui::Picture*> covers;
    if (!InitGuiVector(u"overlaybar", covers, this, false, false))
        return false;
    for (size_t i = 0; i < covers.size(); ++i)
    {
        if (i < kCoverCount)
        {
            BringToFront(covers[i]);
            m_Covers.push_back(covers[i]);
            continue;
        }
        RemoveChild(covers[i]);
        delete covers[i];
    }
    BringToFront(m_pCaption);
    BringToFront(m_pTimeBar);
    BringToFront(m_pTimeMarker);

    // 6.
    UpdateHeaders(true);
    // Set before OnUpdate, which returns at once while the flag is false.
    m_bInitialised = true;
    OnUpdate();
    return true;
}

// Takes the grid's size from the first placeholder while it still exists, as BuildGrid deletes it
// later. Both lists get their full length here with null entries, so ShowGrid and HideGrid can
// walk them before the cells are built and where the layout has fewer columns or rows.
bool GuiAirplaneinfoSchedule::MeasureGrid()
{
    auto* first = static_cast<gui::Picture*>(Find(u"scheduleentry_0_0", gui::Picture::TYPE, false, false));
    if (!first || first->m_iVectorSizeX <= 0 || first->m_iVectorSizeY <= 0)
        return false;
    // The grid never holds more than the week's cells, whatever the layout declares.
    m_iColumns = std::min(first->m_iVectorSizeX, kColumns);
    m_iCellWidth = first->GetPixelWidth();
    m_iCellHeight = first->GetPixelHeight();
    m_Entries.assign(kCells, nullptr);
    m_LabelPairs.assign(kCells, {nullptr, nullptr});
    return true;
}

void GuiAirplaneinfoSchedule::BuildGrid()
{
    // Hundreds of cells, each a window loaded from its own layout: made when the tab first
    // shows rather than at start-up, which shows only the main menu.
    if (m_bGridBuilt)
        return;
    // Set before the work starts, so the grid is attempted once only, even when the first
    // placeholder is not found.
    m_bGridBuilt = true;
    auto* first = static_cast<gui::Picture*>(Find(u"scheduleentry_0_0", gui::Picture::TYPE, false, false));
    if (!first)
        return;
    // The row count and cell width are read up front, because the first placeholder is itself
    // among those deleted below.
    const int32 rows = std::min(first->m_iVectorSizeY, kRows);
    const float cellWidth = first->GetRelWidth();
    STDvector<gui::Picture*> placeholders;
    for (int32 y = 0; y < rows; ++y)
        for (int32 x = 0; x < m_iColumns; ++x)
        {
            const WString name = u"scheduleentry_" + ToWString(x) + u"_" + ToWString(y);
            auto* placeholder = static_cast<gui::Picture*>(Find(name, gui::Picture::TYPE, false, false));
            if (!placeholder)
                continue;
            placeholders.push_back(placeholder);
            auto* entry = new GuiAirplaneinfoScheduleEntry();
            entry->LoadGuiLayer(false);
            AddChild(entry, false, true);
            entry->SetRelPos(placeholder->GetRelX(), placeholder->GetRelY(), true);
            entry->SetVisible(false);
            // The stride is the fixed 48, not m_iColumns, so that the index matches m_Cells even
            // in a narrower layout: row 2, column 5 is 2 * 48 + 5 = 101.
            const int32 index = y * kColumns + x;
            m_Entries[index] = entry;
            // The labels read across the neighbouring cells: the target's ends at this cell.
            if (entry->m_pTargetPortLabel && entry->m_pStartPortLabel)
            {
                // Moves the target's label one cell to the left, so that its text runs over the
                // cell before and ends at this one. Column 0 has no cell to its left, so its label
                // stays in place.
                const float shift = x > 0 ? cellWidth : 0.0f;
                m_LabelPairs[index] = {CopyLabel(this, entry->m_pTargetPortLabel,
                                                 placeholder->GetRelX() + entry->m_pTargetPortLabel->GetRelX() - shift,
                                                 placeholder->GetRelY() + entry->m_pTargetPortLabel->GetRelY()),
                                       CopyLabel(this, entry->m_pStartPortLabel,
                                                 placeholder->GetRelX() + entry->m_pStartPortLabel->GetRelX(),
                                                 placeholder->GetRelY() + entry->m_pStartPortLabel->GetRelY())};
            }
        }
    for (gui::Picture* placeholder : placeholders)
    {
        RemoveChild(placeholder);
        delete placeholder;
    }
    // The window's text style reaches the new cells and labels as its load gave it to the
    // rest; then the cells lie under what stays on top, as they would had they come with it.
    const auto styled = [this](gui::Component* part)
    {
        part->SetTextColors(m_kTextColor, m_kTextShadowColor);
        part->SetFont(m_sFontName, m_uFontSize);
        part->SetTextAlignment(m_sTextAlignmentHor, m_sTextAlignmentVer, m_sClipping);
        BringToFront(part);
    };
    for (GuiAirplaneinfoScheduleEntry* entry : m_Entries)
        if (entry)
            styled(entry);
    // The labels are brought forward after all the cells, since a label reaches over its neighbour
    // and a cell raised later would cover it.
    for (const auto& [target, start] : m_LabelPairs)
        for (gui::Text* label : {target, start})
            if (label)
                styled(label);
    for (gui::Picture* cover : m_Covers)
        BringToFront(cover);
    BringToFront(m_pCaption);
    BringToFront(m_pTimeBar);
    BringToFront(m_pTimeMarker);
}

// Builds the grid if needed, registers the handlers, loads the focused airplane and then opens the
// window. m_bHandlersRegistered keeps a second Show without a Hide between from registering the
// handlers twice.
void GuiAirplaneinfoSchedule::Show()
{
    if (!m_bInitialised)
        return;
    BuildGrid();
    if (!m_bHandlersRegistered && gui::GuiHost::Get())
    {
        using Handler = MethodCallback1Param<GuiAirplaneinfoSchedule, bool, const EventData&>;
        // Runs OnUpdateEvent about once a second, with the interval given in host ticks.
        gui::GuiHost::Get()->RegisterCallback(kScheduleUpdateHandler,
                                              NewCallback<Handler>(this, &GuiAirplaneinfoSchedule::OnUpdateEvent),
                                              evtTimer, 0, 0, ScheduleTimerTicks(1.0f), 1);
        gui::GuiHost::Get()->RegisterCallback(kScheduleDeleteHandler,
                                              NewCallback<Handler>(this, &GuiAirplaneinfoSchedule::OnDeleteKey),
                                              evtKeyPress, kDeleteKey, 0, 0, 1);
        m_bHandlersRegistered = true;
    }
    // Cleared before the airplane is read, so that a new airplane's nonzero carrier number counts
    // as a change in SelectFlight and opens its window.
    m_iSelectedFlight = 0;
    RefreshAirplane();
    GuiAppContainer::Show();
}

void GuiAirplaneinfoSchedule::Hide()
{
    if (m_bHandlersRegistered && gui::GuiHost::Get())
    {
        gui::GuiHost::Get()->UnregisterCallback(evtTimer, kScheduleUpdateHandler);
        gui::GuiHost::Get()->UnregisterCallback(evtKeyPress, kScheduleDeleteHandler);
        m_bHandlersRegistered = false;
    }
    GuiAppContainer::Hide();
    // Set directly rather than through SelectFlight, which would refresh a grid that is closing.
    // As it is already 0 when the detail windows close, a SelectFlight(0) coming from them finds
    // no change and returns.
    m_iSelectedFlight = 0;
    CloseDetailWindows();
}

// The flight is taken from a window before it is hidden, so it does not keep the number of a
// flight that is no longer selected. SelectFlight(0), by contrast, empties the windows but leaves
// them open.
void GuiAirplaneinfoSchedule::CloseDetailWindows()
{
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    if (host->IsFlightInfoShown())
    {
        host->SetFlightInfoFlight(0);
        host->RefreshFlightInfo();
    }
    host->HideFlightInfo();
    if (host->IsMaintenanceInfoShown())
        host->SetMaintenanceInfoFlight(0);
    host->HideMaintenanceInfo();
}

// Without an airplane, or when the airplane lacks the variable, the plan counts as an ordinary one
// with period 0.
uint16 GuiAirplaneinfoSchedule::GetPeriod() const
{
    if (!m_pAirplane)
        return 0;
    const uint16* period = FindVariable<uint16>(*m_pAirplane, PERIODICSCHEDULE);
    return period ? *period : 0;
}

// Two hours from now, in ticks: at 14:00 the earliest departure is 16:00.
int64 GuiAirplaneinfoSchedule::EarliestDeparture() const
{
    return AITIME()->GetCount() + 120 * CALENDARLOGIC()->GetTicksPerMinute();
}

// With full set, everything is written, even without an airplane. Otherwise only what changed is
// written, since this runs on each refresh; without an airplane the caption is emptied once and
// the rest is skipped.
void GuiAirplaneinfoSchedule::UpdateHeaders(bool full)
{
    // 1. The caption, made again only when the airplane's name changed.
    const WString* name = m_pAirplane ? FindVariable<WString>(*m_pAirplane, OBJECTNAME) : nullptr;
    if (!m_pAirplane && !full)
    {
        if (!m_bCaptionEmpty)
            m_pCaption->SetText(WString(), true);
        m_bCaptionEmpty = true;
        return;
    }
    if (full || m_bCaptionEmpty || !name || *name != m_sCaptionName)
    {
        m_sCaptionName = name ? *name : WString();
        WString caption = ScheduleText(u"airplaneinfo_schedule", u"caption");
        // The language entry holds a "#" where the airplane's name goes; only the first one is
        // replaced.
        ReplaceFirst(caption, u"#", m_sCaptionName);
        m_pCaption->SetText(caption, true);
        m_bCaptionEmpty = false;
    }
    // 2.
    if (full)
        for (size_t i = 0; i < m_HourHeaders.size(); ++i)
            m_HourHeaders[i]->SetText(TwoDigits(int32(i)), true);
    // 3. The rows begin with today's weekday.
    const int32 weekday = int32(CALENDARLOGIC()->m_Date.m_uWeekday % 7);
    // The weekday changes at midnight, and just then the rows need new names. With weekday 5 the
    // seven rows take the weekdays 5, 6, 0, 1, 2, 3, 4.
    if (!full && weekday == m_iCachedWeekday)
        return;
    for (size_t j = 0; j < m_DayHeaders.size(); ++j)
        m_DayHeaders[j]->SetText(ScheduleText(u"global", CalendarLogic::GetWeekdayName(uint32((j + weekday) % 7))),
                                 true);
    m_iCachedWeekday = weekday;
}

// Type 0 is what ShowGrid takes for an empty cell, and flight number 0 is what
// ApplyPeriodicSchedule passes over, so both have to be reset before a new week is filled in.
void GuiAirplaneinfoSchedule::ClearCells()
{
    for (TimetableSlot& cell : m_Cells)
    {
        cell.m_uFlightNumber = 0;
        cell.m_iType = 0;
        cell.m_uFlags = 0;
        cell.m_sStartPort.clear();
        cell.m_sTargetPort.clear();
    }
}

// The timer can fire while the window is closed or closing; the grid is refreshed only when it is
// open or opening.
bool GuiAirplaneinfoSchedule::OnUpdateEvent(const EventData&)
{
    if (m_bInitialised && (IsOpen() || IsOpening()))
        OnUpdate();
    return false;
}

// The order matters: the cells are cleared, filled from the plan, extended by the periodic copies
// and marked before ShowGrid reads them. Marking comes after the copying because the copies are
// written with the selected bit cleared and must stay unmarked.
void GuiAirplaneinfoSchedule::OnUpdate()
{
    if (!m_bInitialised)
        return;
    // 1. and 2.
    UpdateHeaders(false);
    ClearCells();
    if (m_pAirplane)
        m_FlightList.SetAirplane(m_pAirplane);
    // 3. and 4.
    const int64 windowStart =
        AppAI::GetDayStartTick() + int64(m_iWeekOffset) * kWeekMinutes * CALENDARLOGIC()->GetTicksPerMinute();
    if (m_pAirplane)
        m_FlightList.FillTimetable(m_Cells.data(), windowStart);
    // Past weeks show just what the plan holds, without repetitions.
    const uint16 period = GetPeriod();
    if (m_iWeekOffset >= 0 && period != 0)
        ApplyPeriodicSchedule(period);
    // 5. to 12.
    MarkSelectedCells();
    ShowGrid();
    UpdateTimeBar();
    UpdateButtons();
    UpdateCovers(period);
    m_pPeriodicToggle->SetChecked(period != 0);
    for (gui::Component* control : {static_cast<gui::Component*>(m_pIncreaseButton),
                                    static_cast<gui::Component*>(m_pDecreaseButton),
                                    static_cast<gui::Component*>(m_pValueText)})
        control->SetEnabled(period != 0);
    if (period == 0)
    {
        if (!m_pValueText->GetText().empty())
            m_pValueText->SetText(WString(), true);
    }
    else if (m_pValueText->GetText() != ToWString(int32(period)))
        m_pValueText->SetText(ToWString(int32(period)), true);
    m_pCleanButton->SetVisible(period == 0 && !m_FlightList.GetEntries().empty() && m_pAirplane);
    // The pictures run from the first week on, so this week, offset 0, lights picture 0 - (-2) =
    // 2.
    for (size_t j = 0; j < m_WeekPictures.size(); ++j)
        m_WeekPictures[j]->SetVisible(int32(j) == m_iWeekOffset - kFirstWeek);
}

// A periodic copy carries the flight number of its source, so the copy bit is what keeps the
// repetitions from lighting up along with the chosen flight. Cells that do not match lose the
// mark, which clears an earlier selection.
void GuiAirplaneinfoSchedule::MarkSelectedCells()
{
    for (TimetableSlot& cell : m_Cells)
        if (m_iSelectedFlight != 0 && cell.m_uFlightNumber == uint32(m_iSelectedFlight) &&
            !(cell.m_uFlags & kPeriodicCopy))
            cell.m_uFlags |= kSelected;
        else
            cell.m_uFlags &= ~kSelected;
}

// Shows the port with a capital first letter, or hides the label when the port is empty. The
// comparison applies the same capital without building a string: port "berlin" matches a shown
// "Berlin" and nothing is written.
void GuiAirplaneinfoSchedule::SetPortLabel(gui::Text* label, const String& port)
{
    if (port.empty())
    {
        label->SetVisible(false);
        return;
    }
    label->SetVisible(true);
    // The text is written only when it changed: the grid is refreshed every second.
    const WString& shown = label->GetText();
    bool same = shown.size() == port.size();
    for (size_t i = 0; same && i < port.size(); ++i)
    {
        char c = port[i];
        if (i == 0 && c >= 'a' && c <= 'z')
            c = char(c - 'a' + 'A');
        // The step through unsigned char keeps a byte above 127 from being widened as a negative
        // number, which would never match the shown character.
        same = shown[i] == char16_t(static_cast<unsigned char>(c));
    }
    if (same)
        return;
    WString text = ToWide(port.c_str());
    if (!text.empty() && text[0] >= u'a' && text[0] <= u'z')
        text[0] = char16_t(text[0] - u'a' + u'A');
    label->SetText(text, true);
}

// Start and target ports go on a flight's first and last visible cells. A flight one cell long has
// both bits, and the first test wins, so it shows its start port only. Maintenance shows no ports,
// and cells between the ends hide both labels, which may still be visible from another week.
void GuiAirplaneinfoSchedule::ShowGrid()
{
    for (int32 i = 0; i < kCells; ++i)
    {
        GuiAirplaneinfoScheduleEntry* entry = m_Entries[i];
        if (!entry)
            continue;
        const TimetableSlot& cell = m_Cells[i];
        auto [target, start] = m_LabelPairs[i];
        if (cell.m_iType == 0)
        {
            entry->SetVisible(false);
            for (gui::Text* label : {target, start})
                if (label)
                    label->SetVisible(false);
            continue;
        }
        entry->SetVisible(true);
        entry->ShowCell(cell);
        if (!target || !start)
            continue;
        const bool maintenance = cell.m_iType == FlightEntry_t::kMaintenanceFlight;
        if (!maintenance && (cell.m_uFlags & kFirstCell))
        {
            SetPortLabel(start, cell.m_sStartPort);
            target->SetVisible(false);
        }
        else if (!maintenance && (cell.m_uFlags & kLastCell))
        {
            SetPortLabel(target, cell.m_sTargetPort);
            start->SetVisible(false);
        }
        else
        {
            start->SetVisible(false);
            target->SetVisible(false);
        }
    }
}

// Empties the cells as well as hiding them, so GetCells does not go on reporting the flights of a
// grid that is no longer seen.
void GuiAirplaneinfoSchedule::HideGrid()
{
    ClearCells();
    for (GuiAirplaneinfoScheduleEntry* entry : m_Entries)
        if (entry)
            entry->SetVisible(false);
    for (const auto& [target, start] : m_LabelPairs)
        for (gui::Text* label : {target, start})
            if (label)
                label->SetVisible(false);
}

// The bar holds the share of the day that has passed: at 18:00 it is 1080 / 1440 = 0.75. The
// marker is moved back by half its own width so that its centre sits on that point. Both appear in
// the current week only.
void GuiAirplaneinfoSchedule::UpdateTimeBar()
{
    const CalendarDate& now = CALENDARLOGIC()->m_Date;
    const float fraction = float(now.m_uHour * 60 + now.m_uMinute) / 1440.0f;
    const bool thisWeek = m_iWeekOffset == 0;
    m_pTimeBar->SetVisible(thisWeek);
    m_pTimeBar->SetValue(std::clamp(fraction, 0.0f, 1.0f));
    m_pTimeBar->UpdateBars();
    m_pTimeBar->UpdateTooltip();
    // Hidden after the bar's own updates, so it stays out of sight whatever they do to it.
    if (m_pTimeBar->GetSecondBar())
        m_pTimeBar->GetSecondBar()->SetVisible(false);
    m_pTimeMarker->SetVisible(thisWeek);
    m_pTimeMarker->SetRelPos(m_pTimeBar->GetRelX() + m_pTimeBar->GetRelWidth() * fraction -
                                 m_pTimeMarker->GetRelWidth() * 0.5f,
                             m_pTimeMarker->GetRelY(), true);
}

// The limits match the tests in OnNext and OnBack, so a button disappears where its handler would
// do nothing. Deleting and filling need a selected flight and an ordinary plan.
void GuiAirplaneinfoSchedule::UpdateButtons()
{
    const bool editable = m_iSelectedFlight != 0 && !IsPeriodic();
    m_pNextButton->SetVisible(m_iWeekOffset < kLastWeek);
    m_pBackButton->SetVisible(m_iWeekOffset > kFirstWeek);
    m_pDeleteButton->SetVisible(editable);
    m_pFillButton->SetVisible(editable);
    m_pEndPicture->SetVisible(m_iWeekOffset == kLastWeek);
}

void GuiAirplaneinfoSchedule::UpdateCovers(uint16 period)
{
    // An order flight being dragged may go only into the days its order has left.
    constexpr int32 kUnlimited = 0x7FFFFFFF;
    int32 dayLimit = kUnlimited;
    if (GuiAirplaneinfoScheduleEntry::DragEntryExists())
    {
        const GuiAirplaneinfoScheduleEntry* drag = GUIAIRPLANEINFOSCHEDULEENTRY();
        if (drag->m_bDragging && drag->m_iType == FlightEntry_t::kOrderFlight)
        {
            // With 3 days left, rows 0 to 2 stay open this week and rows 3 to 6 are covered. A
            // count of 0 sets no limit on this week's rows.
            dayLimit = drag->m_uOrderDaysLeft != 0 ? int32(drag->m_uOrderDaysLeft) : kUnlimited;
            if (m_iWeekOffset > 0)
                dayLimit = 0;
        }
    }
    for (size_t i = 0; i < m_Covers.size(); ++i)
    {
        const int32 row = int32(i);
        // With a period of 2, this week's rows 2 to 6 are covered, as are all rows of later weeks,
        // because those show repetitions. The selected bars mark the open rows, which are the days
        // being repeated.
        const bool covered = m_iWeekOffset < 0 || row >= dayLimit ||
                             (period != 0 && (row >= int32(period) || m_iWeekOffset > 0));
        m_Covers[i]->SetVisible(covered);
        // Past weeks stay clickable underneath.
        m_Covers[i]->m_bAcceptsClicks = m_iWeekOffset >= 0;
        if (i < m_SelectedBars.size())
            m_SelectedBars[i]->SetVisible(period != 0 && !covered);
    }
    for (size_t i = m_Covers.size(); i < m_SelectedBars.size(); ++i)
        m_SelectedBars[i]->SetVisible(false);
}

// Works on m_Cells after they have been filled. This week copies its own cells forward, while a
// later week draws on a template read from today's start. Period 0, periods of seven or more days
// and past weeks leave the cells as they are.
void GuiAirplaneinfoSchedule::ApplyPeriodicSchedule(uint16 period)
{
    if (period == 0 || period >= kLongestPeriod || m_iWeekOffset < 0)
        return;
    // These marks belong to the source flight alone, so a copy drops them and gets the copy bit
    // instead, by which MarkSelectedCells tells it apart.
    constexpr uint32 kCleared = kInvalid | kSelected | kLocked | kDelay;
    // Empty cells, order flights and auto flights are not repeated.
    const auto repeats = [](const TimetableSlot& cell) {
        return cell.m_uFlightNumber != 0 && cell.m_iType != FlightEntry_t::kOrderFlight &&
               cell.m_iType != FlightEntry_t::kAutoFlight && cell.m_iType != 0;
    };
    const auto copyTo = [&](const TimetableSlot& source, TimetableSlot& target) {
        target = source;
        target.m_uFlags = (source.m_uFlags & ~kCleared) | kPeriodicCopy;
    };
    const int32 span = int32(period) * kColumns;
    if (m_iWeekOffset == 0)
    {
        // Trailing empty cells are skipped, and a week without flights ends here.
        int32 last = kCells - 1;
        while (last >= 0 && m_Cells[last].m_uFlightNumber == 0)
            --last;
        if (last < 0)
            return;
        const int32 times = std::max(1, int32(kLongestPeriod) / int32(period));
        // Going backwards, a copy always lands on a cell already passed, so it is never copied
        // again, and where copies meet, the one from the earlier cell is written last and stays.
        // With period 2 the span is 96 cells: cell 10 is copied to 106, 202 and 298.
        for (int32 i = last; i >= 0; --i)
        {
            if (!repeats(m_Cells[i]))
                continue;
            for (int32 k = 1; k <= times; ++k)
            {
                const int32 target = i + k * span;
                if (target >= kCells)
                    break;
                copyTo(m_Cells[i], m_Cells[target]);
            }
        }
        return;
    }
    // A later week repeats the template of this week's first days.
    m_FlightList.FillTimetable(m_TemplateCells.data(), AppAI::GetDayStartTick());
    for (int32 i = 0; i < kCells; ++i)
    {
        // Counts cells from today and wraps at the period. With period 3 the span is 144, so cell
        // 0 of next week is 336 % 144 = 48, the template's second day, since day 7 is the second
        // day of the third round. A cell whose source does not repeat keeps what the plan put
        // there.
        const int32 source = int32((int64(i) + int64(m_iWeekOffset) * kCells) % span);
        if (repeats(m_TemplateCells[source]))
            copyTo(m_TemplateCells[source], m_Cells[i]);
    }
}

// Follows the selection focus. With nothing in focus the grid is emptied, and a focused object
// that is not an airplane changes nothing. Any airplane, the same one included, brings the view
// back to the current week.
void GuiAirplaneinfoSchedule::RefreshAirplane()
{
    const uint32 focusId = CFocusSystemImpl::Exists() ? FOCUSSYSTEM()->m_uiFocusId : 0;
    GameObjectPtr object;
    if (focusId == 0 || !GameObjectManager::GetInstance()->GetObject(focusId, &object) || !object)
    {
        if (m_bInitialised)
            HideGrid();
        return;
    }
    if (!object->GetBoolVariable(AIRPLANE))
        return;
    m_iWeekOffset = 0;
    if (object == m_pAirplane)
    {
        OnUpdate();
        return;
    }
    m_pAirplane = object;
    // The list has to hold the new airplane's plan before SelectFlight, which looks the flight up
    // in it.
    m_FlightList.SetAirplane(object);
    const int32* carrier = FindVariable<int32>(*object, CARRIERNUMBER);
    SelectFlight(carrier ? *carrier : 0);
}

void GuiAirplaneinfoSchedule::SelectFlight(int32 flightNumber)
{
    if (flightNumber == m_iSelectedFlight)
        return;
    // Stored before any window is opened, because those windows read the flight through
    // GetSelectedFlight.
    m_iSelectedFlight = flightNumber;
    AirplaneWindowsHost* host = AirplaneWindowsHost::Get();
    if (flightNumber == 0)
    {
        if (host->IsFlightInfoShown())
        {
            host->SetFlightInfoFlight(0);
            host->RefreshFlightInfo();
        }
        else if (host->IsMaintenanceInfoShown())
            host->SetMaintenanceInfoFlight(0);
    }
    else
    {
        std::size_t position = 0;
        if (!m_FlightList.IsValid() || !m_FlightList.FindFlight(uint32(flightNumber), position))
            return;
        // The flight's type decides which window opens, and the other is hidden first so that the
        // two are not shown together.
        if (m_FlightList.GetEntries()[position].m_iType == FlightEntry_t::kMaintenanceFlight)
        {
            host->HideFlightInfo();
            host->ShowMaintenanceInfo(uint32(flightNumber));
        }
        else
        {
            host->HideMaintenanceInfo();
            host->ShowFlightInfo(flightNumber);
        }
    }
    OnUpdate();
}

// Like the other week handlers, it acts only when the window is fully open, and it refreshes the
// grid only when the week really changes.
void GuiAirplaneinfoSchedule::OnBack()
{
    if (m_bInitialised && IsOpen() && m_iWeekOffset >= kFirstWeek + 1)
    {
        --m_iWeekOffset;
        OnUpdate();
    }
}

void GuiAirplaneinfoSchedule::OnNext()
{
    if (m_bInitialised && IsOpen() && m_iWeekOffset < kLastWeek)
    {
        ++m_iWeekOffset;
        OnUpdate();
    }
}

void GuiAirplaneinfoSchedule::OnStart()
{
    if (m_bInitialised && IsOpen() && m_iWeekOffset != kFirstWeek)
    {
        m_iWeekOffset = kFirstWeek;
        OnUpdate();
    }
}

void GuiAirplaneinfoSchedule::OnEnd()
{
    if (m_bInitialised && IsOpen() && m_iWeekOffset != kLastWeek)
    {
        m_iWeekOffset = kLastWeek;
        OnUpdate();
    }
}

void GuiAirplaneinfoSchedule::OnWeekPressed(gui::Component* sender)
{
    if (!m_bInitialised || !IsOpen() || !sender)
        return;
    const auto at = std::find(m_WeekButtons.begin(), m_WeekButtons.end(), sender);
    if (at == m_WeekButtons.end())
        return;
    // The button's position plus -2 gives the week: button 0 is two weeks back, button 2 this
    // week, button 6 four weeks ahead. The clamp keeps the offset in range if the layout has more
    // pictures than weeks.
    const int16 offset = int16(std::clamp<int32>(int32(at - m_WeekButtons.begin()) + kFirstWeek, kFirstWeek, kLastWeek));
    if (offset == m_iWeekOffset)
        return;
    m_iWeekOffset = offset;
    OnUpdate();
}
