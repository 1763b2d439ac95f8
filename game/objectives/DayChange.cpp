/*
 * Turns a day event into flags that a derived objective acts on at its next poll. The same class
 * serves as event and as listener, and Check copies the meaning of the event's check flag into the
 * listener.
 */
#include "game/objectives/DayChange.h"

#include <algorithm>
#include <limits>

#include "base/ai/CalendarLogic.h"
#include "base/utils/MTRand.h"

DayChange::DayChange(int32 subType) : Objective(kObjDayChange)
{
    SetSubType(subType);
    // Below 0 (one tick per minute) counts as 0 rather than wrapping to the full 32-bit range.
    const int64 bound = std::clamp<int64>(CALENDARLOGIC()->GetTicksPerMinute() / 2 - 1, 0,
                                          std::numeric_limits<int32>::max());
    m_iCheckDelay = static_cast<int32>(MTRAND()->RandIntMax(static_cast<uint32>(bound)));
}

DayChange::DayChange(NoDelay, bool check) : Objective(kObjDayChange), m_bCheck(check)
{
    SetSubType(kObjDayChange);
}

DayChange DayChange::Event(bool check)
{
    return DayChange(NoDelay{}, check);
}

bool DayChange::Check(const Objective& event)
{
    const auto* day = dynamic_cast<const DayChange*>(&event);
    if (!day)
        return false;
    if (day->m_bCheck)
    {
        m_bCheck = true;
        // The wait for the check delay starts anew with each day event.
        m_iElapsedTicks = 0;
    }
    else
        m_bRecheck = true;
    return false;
}
