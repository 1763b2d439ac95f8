// The end of the working day: the announcement an hour before the player's airport closes,
// the closing-time box, and the night fast-forwarded to 09:00 next morning with the
// day-change window shown. What it asks of the application goes through the airline's host.
#include <algorithm>
#include <limits>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AppAI.h"
#include "game/objects/AppGameObject.h"

namespace
{
// From the day's start to 09:00 next morning.
constexpr int64 kNightEndMinutes = 33 * 60;
// A speed past the 32-bit range would wrap, perhaps to 0, and the night would never end.
void SetFastSpeed(int64 speed)
{
    AITIME()->SetTimeSpeed(static_cast<int32>(std::clamp<int64>(speed, 0, std::numeric_limits<int32>::max())));
}
} // namespace

int64 AppAI::GetDayStartTick()
{
    const CalendarLogic* calendar = CALENDARLOGIC();
    const int64 minutes = int64(calendar->m_Date.m_uHour) * 60 + calendar->m_Date.m_uMinute;
    return AITIME()->GetCount() - minutes * calendar->GetTicksPerMinute() - calendar->m_iTicksInMinute;
}

void AppAI::CheckEndOfDay()
{
    AirlineHost* host = AirlineHost::Get();
    if (!host->IsGameState())
        return;
    const String state = host->GetStateName();
    if (state == "newgame" || state == "meeting" || host->GetRequestedState() == "meeting")
        return;
    if (s_bNightRunning)
        return StepNight();

    const GameObjectPtr avatar = host->GetCurrentAvatar();
    const uint32 hour = CALENDARLOGIC()->m_Date.m_uHour;
    if (!s_bEndOfDayAnnounced && avatar && avatar->HasVariable<uint32>(OPENINGENDHOUR))
    {
        const uint32 end = avatar->GetVariable<uint32>(OPENINGENDHOUR);
        if (hour >= (end == 0 ? 23 : end - 1))
        {
            host->AddMessage("reporter", "endofday", {});
            s_bEndOfDayAnnounced = true;
        }
    }
    if (AppGameObject::IsOpen(avatar) || s_bEndOfDayBoxShown)
        return;
    OnClosingTime(state, host->GetLocationName());
}

void AppAI::OnClosingTime(const String& state, const String& location)
{
    AirlineHost* host = AirlineHost::Get();
    s_bEndOfDayBoxShown = true;
    const bool developer = host->IsDeveloperMode();
    const bool shown = host->ShowEndOfDayBox(developer);
    // The developer's box has a Cancel: the night waits for the quest command.
    if (!developer || !shown)
    {
        s_bNightRunning = true;
        s_iNightEnd = GetDayStartTick() + kNightEndMinutes * CALENDARLOGIC()->GetTicksPerMinute();
        host->ShowNightWindow(AITIME()->GetCount(), s_iNightEnd);
        if (state != "room" || location != "office")
            host->RequestLocation("room", "office");
    }
    RenewPeriodicSchedules();
    if (s_bNightRunning)
        StepNight();
}

void AppAI::StepNight()
{
    AirlineHost* host = AirlineHost::Get();
    const int64 now = AITIME()->GetCount();
    if (now >= s_iNightEnd)
    {
        AITIME()->SetTimeSpeed(1);
        ClearDayCycle();
        host->OnNightEnded();
        if (host->GetLocationName() != "meetingroom" || host->GetStateName() != "meeting")
            host->RequestLocation("meeting", "meetingroom");
        return;
    }
    host->ShowNightProgress(now);
    // One game minute per timer event from 08:58, so that the night ends close to 09:00.
    const CalendarLogic* calendar = CALENDARLOGIC();
    const bool lastMinutes = calendar->m_Date.m_uHour == 8 && 60 - calendar->m_Date.m_uMinute <= 2;
    SetFastSpeed((lastMinutes ? 1 : 2) * calendar->GetTicksPerMinute());
}

void AppAI::StepTimeSkip()
{
    AirlineHost* host = AirlineHost::Get();
    const int64 now = AITIME()->GetCount();
    if (now >= s_iSkipTarget)
    {
        s_bSkipRunning = false;
        AITIME()->SetTimeSpeed(1);
        host->OnNightEnded();
        return;
    }
    host->ShowNightProgress(now);
    // As fast as the night, but never past the target.
    SetFastSpeed(std::min(2 * CALENDARLOGIC()->GetTicksPerMinute(), s_iSkipTarget - now));
}

void AppAI::StartNight()
{
    s_iNightEnd = GetDayStartTick() + kNightEndMinutes * CALENDARLOGIC()->GetTicksPerMinute();
    s_bNightRunning = true;
    AirlineHost* host = AirlineHost::Get();
    if (host->GetStateName() != "room" || host->GetLocationName() != "office")
        host->RequestLocation("room", "office");
    RenewPeriodicSchedules();
}

void AppAI::EndNight()
{
    ClearDayCycle();
    GoToMeeting();
}

void AppAI::GoToMeeting()
{
    AirlineHost* host = AirlineHost::Get();
    host->OnNightEnded();
    AITIME()->SetTimeSpeed(1);
    host->RequestLocation("meeting", "meetingroom");
}

void AppAI::ClearDayCycle()
{
    s_bEndOfDayBoxShown = false;
    s_bNightRunning = false;
    s_bEndOfDayAnnounced = false;
}

void AppAI::RenewPeriodicSchedules()
{
    AirplaneCtrl::RenewPeriodicSchedules();
}
