#pragma once
// Scoped timing of one slot of the statistics log: measures from construction to destruction
// (also when an exception leaves the block) on the frame profiler's clock and counts the span
// in the slot (PerformanceSlots). The frame's main steps are timed so; the slots no code
// times stay at zero.
#include "base/utils/Types.h"

class SlotTimer
{
public:
    explicit SlotTimer(int32 slot);
    ~SlotTimer();
    SlotTimer(const SlotTimer&) = delete;
    SlotTimer& operator=(const SlotTimer&) = delete;

private:
    int32 m_iSlot;
    int64 m_iStart;
};
