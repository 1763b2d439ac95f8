#pragma once
// One flight of an airplane's plan: where and when it flies, what kind of flight it is, and
// what is booked against it while and after it flies. Entries of a plan live in the flight
// plans' pool; templates and copies are plain values. The half-hour grid of departures is
// here too.
#include "base/utils/Types.h"

class Order;

struct FlightEntry_t
{
    virtual ~FlightEntry_t() = default;

    static constexpr int32 kRouteFlight = 1;
    static constexpr int32 kOrderFlight = 2;
    static constexpr int32 kAutoFlight = 3;
    static constexpr int32 kMaintenanceFlight = 4;

    // Ports, type and times as given, every booking cleared, then aligned (not forced).
    void Set(const String& startPort, const String& targetPort, int64 departure, int64 arrival, int32 type,
             bool down);
    // The order's ports and number, type 2, aligned up (not forced).
    void SetOrderFlight(const Order& order, int64 departure, int64 arrival);
    // A ground stay: no ports, type 4.
    void SetMaintenance(int64 departure, int64 arrival);
    // Seats, money, delays, evaluation, landings and the event lists back to none.
    void ResetBookingData();
    // Moves the departure to the next (previous when down) half hour and the arrival with it;
    // a locked entry only with force. Returns the departure's distance past the grid point.
    int64 AlignDeparture(bool force, bool down);

    // Boarding for route and order flights, plus the start delay.
    int64 GetTakeoffTime() const;
    // The same with the boarding time read once by a caller walking many flights.
    int64 GetTakeoffTime(int64 boardingTime) const
    {
        const bool boards = m_iType == kRouteFlight || m_iType == kOrderFlight;
        return m_iDeparture + m_iStartDelay + (boards ? boardingTime : 0);
    }
    // Arrival plus both delays (their sum wraps in 32 bits, as stored).
    int64 GetEndTime() const
    {
        return m_iArrival +
               static_cast<int32>(static_cast<uint32>(m_iStartDelay) + static_cast<uint32>(m_iDelay));
    }

    // The key of the entry in its player's plan; 0 in a template.
    uint32 m_uFlightNumber = 0;
    // What the day end reads of every flight comes first, in two cache lines.
    int32 m_iType = 0;
    String m_sStartPort;
    String m_sTargetPort;
    // AI ticks; for route and order flights the departure is the start of boarding.
    int64 m_iDeparture = 0;
    int32 m_iStartDelay = 0;
    int32 m_iBookedSeats = 0;
    int32 m_iRevenue = 0;
    int32 m_iProfit = 0;
    int64 m_iArrival = 0;
    uint64 m_uOrderId = 0;
    bool m_bLocked = false;
    bool m_bPlaneWasSold = false;
    uint32 m_uPlaneInstanceId = 0;
    // 2 for an emergency maintenance; not saved.
    uint16 m_uCostMultiplier = 1;
    int32 m_iTicketIncome = 0;
    int32 m_iFuelCost = 0;
    int32 m_iDelay = 0;
    // The sum over the booked passengers.
    float m_fSatisfaction = 0.0f;
    int32 m_iCatering = 0;
    bool m_bEvaluated = false;
    uint16 m_uEmergencyLandings = 0;
    int32 m_iOrderRevenue = 0;
    STDvector<String> m_FlightEvents;
    // '0' recorded, '1' passed; one per flight event.
    STDvector<int8> m_PassedFlightEvents;
    STDvector<int64> m_FlightEventTimes;
    STDvector<String> m_AirportEvents;
    STDvector<int64> m_AirportEventTimes;
};

// 30 game minutes in AI ticks, as the grid takes it: a 32-bit product of the calendar's
// ticks per minute (low 32 bits).
int64 GetHalfHourGrid();
// The time on the next (previous when down) half hour; unchanged on the grid.
int64 AlignTimeToGrid(int64 time, bool down);
