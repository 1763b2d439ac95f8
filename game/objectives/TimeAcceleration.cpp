/*
 * Drives the AI clock in one of two ways, chosen by IsSkip from the loaded days and hours. An
 * acceleration gets its end tick and speed in LoadParameters, and polling resets the speed at the
 * end. A skip is only stored on loading; its first poll computes the end tick and starts it. Both
 * share m_iEndTick and are done when the clock reaches it.
 */
#include "game/objectives/TimeAcceleration.h"

#include <algorithm>
#include <limits>

#include "base/QuestSystem/BoundQuestNumber.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/utils/ToWString.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AppAI.h"
#include "game/objectives/ObjectivesHost.h"

TimeAcceleration::TimeAcceleration() : Objective(kObjTimeAcceleration) {}

bool TimeAcceleration::IsFulfilled()
{
    return IsSkip() ? PollSkip() : PollAcceleration();
}

// The speed goes back to 1 once: a quest still waiting for its other objectives must not
// hold every later acceleration, or the night, at normal speed.
bool TimeAcceleration::PollAcceleration()
{
    // An end tick of 0 counts as no end set and finishes at once.
    if (!m_bFullfilled && (m_iEndTick == 0 || AITIME()->GetCount() >= m_iEndTick))
    {
        AITIME()->SetTimeSpeed(1);
        m_bFullfilled = true;
    }
    return m_bFullfilled;
}

bool TimeAcceleration::PollSkip()
{
    const int64 now = AITIME()->GetCount();
    if (!m_bSkipStarted)
    {
        m_bSkipStarted = true;
        // Widened before multiplying, so the product is formed in 64 bits. Two days and -12 hours
        // make 36 hours, or 2160 minutes, times the ticks per minute.
        const int64 duration = (int64(m_iSkipDays) * 24 + m_iSkipHours) * 60 * CALENDARLOGIC()->GetTicksPerMinute();
        m_iEndTick = now + duration;
        // Only a skip that runs shows its screen: nothing would close it otherwise.
        if (m_iEndTick > now)
            StartSkip(now);
    }
    // Also reached in the starting poll, so a duration of 0 or less is fulfilled immediately.
    if (now >= m_iEndTick)
        m_bFullfilled = true;
    return m_bFullfilled;
}

void TimeAcceleration::StartSkip(int64 now)
{
    // The skip itself starts even when a load screen is already up; only the second screen is left
    // out.
    AppAI::StartTimeSkip(m_iEndTick);
    ObjectivesHost* host = ObjectivesHost::Get();
    if (host->IsLoadScreenShown())
        return;
    const WString label =
        u"Speed up time for" + ToWString(m_iSkipDays) + u"days and" + ToWString(m_iSkipHours) + u"hours.";
    host->ShowLoadScreen(label, u"loadscreen", now, m_iEndTick);
}

bool TimeAcceleration::Check(const Objective& /*event*/)
{
    return false;
}

bool TimeAcceleration::LoadParameters(XMLFile& reader)
{
    // Negative days or hours shorten the other; a negative speed pauses the AI.
    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    if (reader.Read("skiphours", &m_iSkipHours, true))
        m_iSkipHours =
            int32(BoundQuestNumber(reader, "skiphours", m_iSkipHours, -kMostDays * 24, kMostDays * 24));
    if (reader.Read("skipdays", &m_iSkipDays, true))
        m_iSkipDays = int32(BoundQuestNumber(reader, "skipdays", m_iSkipDays, -kMostDays, kMostDays));
    // The upper bound is two game minutes in ticks, held within int32 because m_iSpeed is stored
    // as one.
    if (reader.Read("value", &m_iSpeed, true))
        m_iSpeed = int32(BoundQuestNumber(reader, "value", m_iSpeed, std::numeric_limits<int32>::min(),
                                          std::min<int64>(2 * minute, std::numeric_limits<int32>::max())));
    // Tested after both numbers are bounded; a skip leaves the clock speed and the end tick
    // untouched here.
    if (IsSkip())
        return true;
    int64 time = 0;
    if (!reader.Read("time", &time, true))
        return false;
    const int64 longest = kMostDays * 1440 * minute;
    time = BoundQuestNumber(reader, "time", time, -longest, longest);
    // The file gives a length, the clock needs a point: 500 ticks loaded at tick 2000 end at 2500.
    m_iEndTick = time + AITIME()->GetCount();
    AITIME()->SetTimeSpeed(std::max(m_iSpeed, 0));
    return true;
}
