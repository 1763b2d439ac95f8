#pragma once
// One half-hour cell of an airplane's week in the schedule view, as the flight list editor
// fills it.
#include "base/utils/Types.h"

struct TimetableSlot
{
    static constexpr int32 kSlots = 336; // 7 days of 48 half hours
    static constexpr uint32 kStartsInView = 0x02;
    static constexpr uint32 kEndsInView = 0x04;
    static constexpr uint32 kFirstVisible = 0x08;
    static constexpr uint32 kLastVisible = 0x10;
    static constexpr uint32 kCannotFly = 0x20;
    static constexpr uint32 kLocked = 0x80;
    static constexpr uint32 kDelay = 0x100;
    static constexpr uint32 kEvent = 0x400;

    uint32 m_uFlightNumber = 0;
    int32 m_iType = 0;
    uint32 m_uFlags = 0;
    String m_sStartPort;
    String m_sTargetPort;
};
