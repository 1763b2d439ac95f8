// The schedule tab's changes to the airplane's plan: a dragged flight placed at the time under
// the drag entry, a flight appended behind the plan, the selected flight deleted or
// duplicated, the plan cleared, and the plan made periodic or ordinary. A periodic plan is
// changed only in its period. Each change goes through the flight plans at once.
#include <algorithm>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airplanewindows/GuiAirplaneinfoSchedule.h"
#include "game/airplanewindows/GuiAirplaneinfoScheduleEntry.h"
#include "game/objects/FindVariable.h"

namespace
{
constexpr int32 kAnswerYes = 3;
constexpr int32 kAnswerNo = 4;
constexpr int32 kNoButton = 11;
constexpr int32 kAnswerOk = 0;

int64 ScheduleHalfHour()
{
    return 30 * CALENDARLOGIC()->GetTicksPerMinute();
}

// Half-hour cells a flight covers, at least one.
int64 FlightCells(const FlightEntry_t& flight)
{
    const int64 half = ScheduleHalfHour();
    const int64 length = flight.m_iArrival - flight.m_iDeparture;
    if (half <= 0 || length <= 0)
        return 1;
    return (length + half - 1) / half;
}

// The flight leaves at start (unless locked) with its length, then up to the half hour.
void MoveFlightTo(FlightEntry_t& flight, int64 start)
{
    if (flight.m_bLocked)
        return;
    flight.m_iArrival = start + (flight.m_iArrival - flight.m_iDeparture);
    flight.m_iDeparture = start;
    flight.AlignDeparture(false, false);
}
} // namespace

int64 GuiAirplaneinfoSchedule::PlanDays() const
{
    const int64 dayStart = AppAI::GetDayStartTick();
    const int64 day = 1440 * CALENDARLOGIC()->GetTicksPerMinute();
    const int64 last = m_FlightList.GetLastArrival();
    if (m_FlightList.GetEntries().empty() || last <= dayStart || day <= 0)
        return 0;
    return (last - dayStart + day - 1) / day;
}

bool GuiAirplaneinfoSchedule::DropFlightAt(int32 x, int32 y, FlightEntry_t flight)
{
    if (!m_bInitialised || !IsOpen())
        return false;
    // 1.
    OnUpdate();
    if (!m_pAirplane || IsPeriodic())
        return false;
    // 2. The grid's pixel bounds from its first and last entries.
    const GuiAirplaneinfoScheduleEntry* first = m_Entries.empty() ? nullptr : m_Entries.front();
    const GuiAirplaneinfoScheduleEntry* last = m_Entries.size() < size_t(kCells) ? nullptr : m_Entries[kCells - 1];
    if (!first || !last || m_iCellWidth <= 0 || m_iCellHeight <= 0)
        return false;
    const int32 left = first->GetPixelX();
    const int32 top = first->GetPixelY();
    const int32 right = last->GetPixelX() + m_iCellWidth;
    const int32 bottom = last->GetPixelY() + m_iCellHeight;
    const int32 halfW = m_iCellWidth / 2;
    const int32 halfH = m_iCellHeight / 2;
    // 3. and 4. Either end of the dragged flight over the grid, half a cell of slack.
    const int64 cells = FlightCells(flight);
    const auto inside = [](int64 v, int64 low, int64 high) { return v >= low && v <= high; };
    const int64 endX = int64(x) + int64(m_iCellWidth) * cells;
    if (!(inside(x, left - halfW, right + halfW) || inside(endX, left - halfW, right + halfW)) ||
        !(inside(y, top - halfH, bottom + halfH) || inside(int64(y) + m_iCellHeight, top - halfH, bottom + halfH)))
        return false;
    // 5. Left of the grid is the end of the day before.
    int32 row = (halfH - top + y) / m_iCellHeight;
    const int32 c = halfW - left + x;
    int32 column = 0;
    if (c < 0)
    {
        column = (kColumns * m_iCellWidth + c) / m_iCellWidth;
        --row;
    }
    else
        column = std::min(c / m_iCellWidth, kColumns - 1);
    if (row < 0 || row >= kRows || column < 0)
        return false;
    // 6. and 7.
    int64 slot = int64(row) * kColumns + column;
    if (m_iWeekOffset > 0)
        slot += int64(m_iWeekOffset) * kCells;
    else if (m_iWeekOffset < 0)
        slot = 0;
    int64 start = AppAI::GetDayStartTick() + slot * ScheduleHalfHour();
    if (EarliestDeparture() >= start)
        start = EarliestDeparture();
    // 8. and 9.
    MoveFlightTo(flight, start);
    const bool inserted = m_FlightList.InsertFlight(flight, false, 0);
    OnUpdate();
    return inserted;
}

bool GuiAirplaneinfoSchedule::AppendFlight(FlightEntry_t flight)
{
    if (!m_bInitialised || !IsOpen())
        return false;
    OnUpdate();
    if (!m_pAirplane)
        return false;
    const int64 earliest = m_FlightList.GetEntries().empty()
                               ? EarliestDeparture()
                               : std::max(EarliestDeparture(), m_FlightList.GetLastArrival());
    if (flight.m_iDeparture <= earliest)
        MoveFlightTo(flight, earliest);
    const bool inserted = m_FlightList.InsertFlight(flight, false, 0);
    OnUpdate();
    return inserted;
}

bool GuiAirplaneinfoSchedule::OnDeleteKey(const EventData&)
{
    if (!m_bInitialised || !IsOpen() || m_iSelectedFlight == 0)
        return false;
    OnDeleteSelected();
    // The key was the selected flight's: the developer's Delete, below this window's level,
    // would take the selected airplane itself out of the game.
    return true;
}

void GuiAirplaneinfoSchedule::OnDeleteSelected()
{
    if (!m_bInitialised || m_iSelectedFlight == 0 || !m_pAirplane || IsPeriodic())
        return;
    // Kept here: the box below lets time pass, and the selection may change meanwhile.
    const GameObjectPtr airplane = m_pAirplane;
    const uint32 number = uint32(m_iSelectedFlight);
    const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, 0);
    if (!entry)
        return;
    if (entry->m_bLocked)
    {
        GUIMANAGER()->ShowMessageBox(u"captionflightlocked", u"textflightlocked", kAnswerOk, kNoButton, kNoButton);
        return;
    }
    // A box closed without a choice keeps the flight as No does.
    if (entry->m_iBookedSeats > 0 &&
        GUIMANAGER()->ShowMessageBox(u"captiondeletebookedflight", u"textdeletebookedflight", kAnswerYes, kNoButton,
                                     kAnswerNo) != kAnswerYes)
        return;
    if (FLIGHTPLANMANAGER()->RemoveFlight(airplane, number, false, false))
    {
        if (m_iSelectedFlight == int32(number))
            SelectFlight(0);
        OnUpdate();
    }
}

void GuiAirplaneinfoSchedule::OnCleanSchedule()
{
    if (!m_bInitialised || !m_pAirplane || IsPeriodic())
        return;
    STDvector<uint32>* plan = FindVariable<STDvector<uint32>>(*m_pAirplane, FLIGHTENTRYLIST);
    if (!plan)
        return;
    // Re-planning may add transfer flights behind a removal: the walk is bounded.
    const size_t bound = plan->size() * 2 + 2;
    size_t removals = 0;
    while (!plan->empty())
    {
        if (removals >= bound)
        {
            ErrorAt(u"GuiAirplaneinfoSchedule", __LINE__)
                ->DebugFormat(u"the plan did not empty within # removals", int32(bound));
            break;
        }
        if (!FLIGHTPLANMANAGER()->RemoveFlight(m_pAirplane, plan->back(), true, false))
            break;
        ++removals;
        // The removal may have replaced the list.
        plan = FindVariable<STDvector<uint32>>(*m_pAirplane, FLIGHTENTRYLIST);
        if (!plan)
            break;
    }
    OnUpdate();
}

void GuiAirplaneinfoSchedule::OnFill()
{
    if (!m_bInitialised || !m_pAirplane || IsPeriodic() || m_iSelectedFlight == 0)
        return;
    const FlightEntry_t* selected = FLIGHTPLANMANAGER()->GetFlightEntry(uint32(m_iSelectedFlight), 0);
    if (!selected || selected->m_iType != FlightEntry_t::kRouteFlight)
        return;
    FlightEntry_t copy;
    copy.Set(selected->m_sStartPort, selected->m_sTargetPort, selected->m_iDeparture, selected->m_iArrival,
             selected->m_iType, false);
    OnUpdate();
    m_FlightList.InsertFlight(copy, false, 0);
    OnUpdate();
}

void GuiAirplaneinfoSchedule::OnPeriodicToggled()
{
    if (!m_bInitialised || !m_pAirplane)
        return;
    uint16* period = FindVariable<uint16>(*m_pAirplane, PERIODICSCHEDULE);
    if (!period)
        return;
    if (*period != 0)
    {
        *period = 0;
        return;
    }
    m_FlightList.SetAirplane(m_pAirplane);
    const int64 days = PlanDays();
    *period = days > kLongestPeriod ? 0 : uint16(std::max<int64>(days, 1));
}

void GuiAirplaneinfoSchedule::OnPeriodStep(gui::Component* sender)
{
    if (!m_bInitialised || !m_pAirplane || !sender)
        return;
    uint16* period = FindVariable<uint16>(*m_pAirplane, PERIODICSCHEDULE);
    if (!period || *period == 0)
        return;
    // A saved period past a week steps from a week.
    const uint16 current = std::min(*period, kLongestPeriod);
    if (sender == m_pIncreaseButton)
        *period = std::min<uint16>(current + 1, kLongestPeriod);
    else if (sender == m_pDecreaseButton)
    {
        m_FlightList.SetAirplane(m_pAirplane);
        const int64 days = PlanDays();
        if (days <= 0 || days < int64(current))
            *period = std::max<uint16>(current - 1, 1);
    }
}
