/*
 * Times a scope with two counter readings and books the seconds in a numbered slot.
 */
#include "base/application/profiling/SlotTimer.h"

#include "base/application/profiling/FrameProfiler.h"
#include "base/application/profiling/PerformanceSlots.h"

SlotTimer::SlotTimer(int32 slot) : m_iSlot(slot), m_iStart(FrameProfiler::ReadCounter()) {}

SlotTimer::~SlotTimer()
{
    const int64 frequency = FrameProfiler::ReadFrequency();
    // Without a usable frequency the division has no meaning, so nothing is counted.
    if (frequency <= 0)
        return;
    const double elapsed = double(FrameProfiler::ReadCounter() - m_iStart) / double(frequency);
    PerformanceSlots::Get().AddMeasurement(m_iSlot, static_cast<float>(elapsed));
}
