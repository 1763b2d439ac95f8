#pragma once
// "perftest": an unattended benchmark over a reference location. One schedule step per
// state tick from a process-wide counter (3010 down, never reset): warm-up, a measured
// stretch with the simulation paused, its reports ("noAI_"), a measured stretch with the
// simulation running, its reports ("wiAI_"), then the program quits. Report files lie in
// the log folder, named after the location, the mode and the local time.
#include <ctime>

#include "base/application/ApplicationState.h"

class StatePerfTest : public ApplicationState
{
public:
    static constexpr int32 kScheduleStart = 3010;
    static constexpr int32 kStatisticsStart = 2510;
    static constexpr int32 kReportNoAI = 1510;
    static constexpr int32 kAIStart = 1010;
    static constexpr int32 kReportWithAI = 10;

    StatePerfTest() : ApplicationState("perftest") {}

    void Tick() override;
    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    void SetLocation(const WString& location) override;

    const WString& GetLocation() const { return m_sLocation; }
    // "<location>_<noAI_|wiAI_><yyyy>_<MM>_<dd>_<hhmmss>.log"
    static WString BuildRunName(const WString& location, bool aiPaused, const std::tm& local);

    using Clock = std::time_t (*)();
    // Tests fix the time; null: the system clock.
    static void SetClock(Clock clock);
    static int32 s_iCounter;

private:
    void ResetStatistics();
    void WriteReports();

    WString m_sLocation;
};
