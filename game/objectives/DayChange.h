#pragma once
// The calendar's day, both as the event the clock sends each game day (its check flag set)
// or on an object's activation (clear), and as the base of the objectives checked once a
// day. A listener notes the event in its flags; the derived class checks in IsFulfilled
// while the check flag is set and clears it, so between two days a poll costs a flag test.
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/Types.h"

class DayChange : public Objective
{
public:
    // Derived classes pass their own code as the code they are saved under.
    explicit DayChange(int32 subType = kObjDayChange);
    // The event as the clock (check set) or an activation (clear) sends it. It draws no
    // delay: only a waiting objective needs one, and a draw per activated object would shift
    // every later draw of the game's generator (the market's among them) with the number of
    // objects made.
    static DayChange Event(bool check);

    WString GetProgressText() const override { return m_sProgressText; }
    // Never fulfils: the flags only say what the next poll has to do.
    bool Check(const Objective& event) override;

    bool m_bCheck = false;
    // An object was activated: only the amount objectives look again.
    bool m_bRecheck = false;
    WString m_sProgressText;
    // AI ticks since the last day event.
    int32 m_iElapsedTicks = 0;
    // AI ticks the amount objectives wait after a day event, 0 up to half a game minute.
    int32 m_iCheckDelay = 0;

private:
    struct NoDelay
    {
    };
    DayChange(NoDelay, bool check);
};
