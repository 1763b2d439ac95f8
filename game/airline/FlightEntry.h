#pragma once
// One flight of an airplane's plan. So far the fields the world map draws from; the rest of
// the record comes with the flight plans.
#include "base/utils/Types.h"

struct FlightEntry_t
{
    virtual ~FlightEntry_t() = default;

    static constexpr int32 kRouteFlight = 1;
    static constexpr int32 kOrderFlight = 2;
    static constexpr int32 kAutoFlight = 3;
    static constexpr int32 kMaintenanceFlight = 4;

    uint32 m_uFlightNumber = 0;
    String m_sStartPort;
    String m_sTargetPort;
    int32 m_iType = kRouteFlight;
};
