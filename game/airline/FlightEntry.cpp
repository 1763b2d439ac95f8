/*
 * Fills in flight entries and snaps their departures to a half-hour grid. The order and
 * maintenance setters go through Set, which clears the booking data and then aligns. Entries and
 * plain times share one helper for the grid point, and the grid is computed from the calendar on
 * each call.
 */
#include "game/airline/FlightEntry.h"

#include "base/ai/CalendarLogic.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/Order.h"

int64 GetHalfHourGrid()
{
    // The product wraps at 32 bits and is read as signed: 1,000 ticks per minute give 30,000, but
    // 100,000,000 give -1,294,967,296, a grid that aligns nothing.
    const uint32 perMinute = static_cast<uint32>(CALENDARLOGIC()->GetTicksPerMinute());
    return static_cast<int32>(30u * perMinute);
}

namespace
{
// The grid point for time with its remainder; a grid of 0 or below aligns nothing.
int64 GridPointOf(int64 time, bool down, int64& remainder)
{
    const int64 grid = GetHalfHourGrid();
    remainder = grid > 0 ? time % grid : 0;
    if (remainder == 0)
        return time;
    // With a grid of 30,000, time 70,000 leaves 10,000 and goes to 60,000 when down, otherwise to
    // 90,000.
    return time - remainder + (down ? 0 : grid);
}
} // namespace

int64 AlignTimeToGrid(int64 time, bool down)
{
    int64 remainder = 0;
    return GridPointOf(time, down, remainder);
}

void FlightEntry_t::Set(const String& startPort, const String& targetPort, int64 departure, int64 arrival,
                        int32 type, bool down)
{
    m_sStartPort = startPort;
    m_sTargetPort = targetPort;
    m_iType = type;
    m_iDeparture = departure;
    m_iArrival = arrival;
    m_uOrderId = 0;
    // Cleared before AlignDeparture below, which would leave a locked entry off the grid.
    m_bLocked = false;
    m_bPlaneWasSold = false;
    m_uPlaneInstanceId = 0;
    m_uCostMultiplier = 1;
    ResetBookingData();
    AlignDeparture(false, down);
}

void FlightEntry_t::SetOrderFlight(const Order& order, int64 departure, int64 arrival)
{
    Set(order.startport, order.targetport, departure, arrival, kOrderFlight, false);
    // Has to follow Set, which zeroes the order number.
    m_uOrderId = static_cast<uint64>(order.ordernumber);
}

void FlightEntry_t::SetMaintenance(int64 departure, int64 arrival)
{
    Set(String(), String(), departure, arrival, kMaintenanceFlight, false);
}

void FlightEntry_t::ResetBookingData()
{
    m_iBookedSeats = 0;
    m_iTicketIncome = 0;
    m_iFuelCost = 0;
    m_iStartDelay = 0;
    m_iDelay = 0;
    m_fSatisfaction = 0.0f;
    m_iCatering = 0;
    m_bEvaluated = false;
    m_iRevenue = 0;
    m_iProfit = 0;
    m_uEmergencyLandings = 0;
    m_iOrderRevenue = 0;
    m_FlightEvents.clear();
    m_PassedFlightEvents.clear();
    m_FlightEventTimes.clear();
    m_AirportEvents.clear();
    m_AirportEventTimes.clear();
}

int64 FlightEntry_t::AlignDeparture(bool force, bool down)
{
    int64 remainder = 0;
    const int64 aligned = GridPointOf(m_iDeparture, down, remainder);
    if (remainder != 0 && (!m_bLocked || force))
    {
        // The arrival moves first, while m_iDeparture still holds the old time, so the flight
        // keeps its duration.
        m_iArrival += aligned - m_iDeparture;
        m_iDeparture = aligned;
    }
    return remainder;
}

int64 FlightEntry_t::GetTakeoffTime() const
{
    return GetTakeoffTime(AirplaneController::GetBoardingTime());
}
