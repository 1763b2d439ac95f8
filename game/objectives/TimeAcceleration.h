#pragma once
// Runs the AI faster until a number of AI ticks has passed, or skips game days and hours
// behind the load screen. The skip starts once, at the first poll, and the objective is
// fulfilled when the AI clock reaches its target.
#include "base/QuestSystem/Objective.h"
#include "base/utils/Types.h"

class TimeAcceleration : public Objective
{
public:
    // The longest acceleration or skip: a year of the calendar.
    static constexpr int64 kMostDays = 366;

    TimeAcceleration();

    bool IsFulfilled() override;
    bool Check(const Objective& event) override;
    // Acceleration ("time", and "value" as the speed) unless "skipdays" or "skiphours" is
    // positive; the acceleration's speed is set at once. Each is cut to what the game runs:
    // no longer than kMostDays either way, no faster than the night (two game minutes a frame).
    bool LoadParameters(XMLFile& reader) override;

    bool IsSkip() const { return m_iSkipDays > 0 || m_iSkipHours > 0; }
    // The tick the acceleration ends at, or the skip's target from its first poll on.
    int64 GetEndTick() const { return m_iEndTick; }

private:
    bool PollAcceleration();
    bool PollSkip();
    void StartSkip(int64 now);

    int64 m_iEndTick = 0;
    int32 m_iSpeed = 100;
    int32 m_iSkipDays = 0;
    int32 m_iSkipHours = 0;
    bool m_bSkipStarted = false;
};
