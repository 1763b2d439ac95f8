#pragma once
// Fulfilled once a number of AI ticks has passed since the countdown started: at its load
// from the quest file, or, for a game continued from a profile, at the start saved there
// as "creationtime" (the profile's reader sets it).
#include "base/QuestSystem/Objective.h"
#include "base/utils/Types.h"

class Countdown : public Objective
{
public:
    Countdown();

    bool IsFulfilled() override;
    // Elapsed and wanted ticks in units of 500 (five game minutes at normal speed).
    WString GetProgressText() const override;
    bool Check(const Objective& event) override;
    // The text label with the wanted ticks in units of 500.
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;
    bool SaveParameters(XMLFile& writer) const override;

    void SetStartTick(int64 tick) { m_iStartTick = tick; }
    int64 GetStartTick() const { return m_iStartTick; }
    int64 GetDuration() const { return m_iDuration; }

private:
    int64 m_iDuration = 0;
    int64 m_iStartTick = 0;
    int64 m_iElapsedTicks = 0;
    int64 m_iCurrentTick = 0;
};
