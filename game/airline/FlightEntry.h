#pragma once
// One flight of an airplane's plan: where and when it flies and the seats booked on it;
// the money, delays and events come with the flight plans.
#include "base/utils/Types.h"

struct FlightEntry_t
{
    virtual ~FlightEntry_t() = default;

    static constexpr int32 kRouteFlight = 1;
    static constexpr int32 kOrderFlight = 2;
    static constexpr int32 kAutoFlight = 3;
    static constexpr int32 kMaintenanceFlight = 4;

    // The key of the entry in its player's plan.
    uint32 m_uFlightNumber = 0;
    String m_sStartPort;
    String m_sTargetPort;
    int32 m_iType = kRouteFlight;
    // AI ticks.
    int64 m_iDeparture = 0;
    int64 m_iArrival = 0;
    int32 m_iBookedSeats = 0;
};
