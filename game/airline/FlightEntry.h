#pragma once
// One scheduled flight of one airplane. So far where and when it flies and the seats booked
// on it; the money, delays and events come with the flight plans.
#include "base/utils/Types.h"

struct FlightEntry_t
{
    virtual ~FlightEntry_t() = default;

    // The key of the entry in its player's plan.
    uint32 m_uFlightNumber = 0;
    String m_sStartPort;
    String m_sTargetPort;
    // 1 route, 2 order, 3 auto, 4 maintenance flight.
    int32 m_iType = 0;
    // AI ticks.
    int64 m_iDeparture = 0;
    int64 m_iArrival = 0;
    int32 m_iBookedSeats = 0;
};
