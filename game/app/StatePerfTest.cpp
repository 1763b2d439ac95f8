/*
 * Drives the benchmark from a single countdown that Tick lowers by one on each call. Entering
 * loads the location, stops time and opens the scene's windows; after that Tick alone decides when
 * time runs, when the statistics are cleared and when reports are written. The counter is static,
 * so entering again continues where the countdown stood. Report names take their mode from the
 * current time speed, so the speed must be settled before a report is due.
 */
#include "game/app/StatePerfTest.h"

#include <cstdio>

#include "base/ai/AITime.h"
#include "base/application/profiling/CPerformanceStatistics.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/UserFolders.h"
#include "game/app/Game.h"
#include "game/app/StateServices.h"
#include "game/online/ClientConnectionManager.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"

namespace
{
StatePerfTest::Clock g_perfTestClock = nullptr;

// The in-game windows of the benchmark's scene, in opening order.
const char* const kPerfTestWindows[] = {"GuiFrontMenuBuildoptions", "GuiFrontMenu", "GuiRadarMap",
                                        "GuiNewsMenu",              "GuiDeposit",   "GuiTradeShop"};
} // namespace

int32 StatePerfTest::s_iCounter = StatePerfTest::kScheduleStart;

void StatePerfTest::SetClock(Clock clock)
{
    g_perfTestClock = clock;
}

void StatePerfTest::SetLocation(const WString& location)
{
    m_sLocation = WithLocationExtension(location);
}

void StatePerfTest::OnStateEnter(const String& /*previous*/)
{
    if (m_sLocation.empty())
        SetLocation(u"reference.loc");
    // The bar may be null; stepping it copes with that, and the load goes on without it.
    gui::LoadBar* bar = FetchStateLoadBar();
    StepStateLoadBar(bar, u"LoadingLocation");
    // The first level folder only; the loader reports its own failure.
    const Game* game = GetGame();
    if (game && !game->m_levelFolders.empty())
        LOADSAVE()->LoadLocation(game->m_levelFolders.front(), false, m_sLocation);
    // Time stands still before the first Tick, so the warm-up starts with the simulation paused.
    AITIME()->SetTimeSpeed(0);
    for (const char* name : kPerfTestWindows)
        OpenWindowOfClass(name);
    // The windows opened just above could cover the bar, so it is raised last.
    if (bar)
        GUIMANAGER()->BringToFront(bar);
}

void StatePerfTest::OnStateLeave(const String& /*next*/)
{
    StepStateLoadBar(FetchStateLoadBar(), u"SavingUserProfile");
    if (!USERMANAGER()->SaveCurrentUser())
        ErrorAt(u"StatePerfTest", __LINE__)->Debug(u"Could not store user objects");
}

void StatePerfTest::Tick()
{
    int32& counter = s_iCounter;
    // The simulation runs from the second measured stretch on; a faster speed stays.
    AITime* time = AITIME();
    // Counts 3010 to 1011 hold the speed at 0; from 1010 down a speed of 0 becomes 1. This runs
    // before the reset below, so at 1010 the simulation is already on when its statistics start.
    if (counter > kAIStart && time->GetTimeSpeed() != 0)
        time->SetTimeSpeed(0);
    else if (counter <= kAIStart && time->GetTimeSpeed() == 0)
        time->SetTimeSpeed(1);

    if (counter == kStatisticsStart && GraphicSystemImpl::Exists())
        GRAPHICSYSTEM()->ToggleFrameRateView();
    // Each measured stretch is 1000 ticks: 2510 to 1510 paused and 1010 to 10 running. The 500
    // ticks after each change of phase before the next reset stay out of the reports.
    if (counter == kStatisticsStart || counter == kAIStart)
        ResetStatistics();
    else if (counter == kReportNoAI || counter == kReportWithAI)
    {
        WriteReports();
        if (counter == kReportWithAI)
            if (Game* game = GetGame())
                game->RequestQuit(false, false, false);
    }
    // Lowered last, so the tests above see each value once. Below 10 no reset, report or quit
    // request matches again.
    --counter;
}

void StatePerfTest::ResetStatistics()
{
    PERFORMANCESTATISTICS()->Reset();
    CLIENTCONNECTIONMANAGER()->ResetRoundTrips();
}

WString StatePerfTest::BuildRunName(const WString& location, bool aiPaused, const std::tm& local)
{
    char stamp[40];
    // tm_year counts from 1900 and tm_mon from 0, hence the two additions: 5 March 2024, 14:07:09
    // gives "2024_03_05_140709.log".
    std::snprintf(stamp, sizeof stamp, "%04d_%02d_%02d_%02d%02d%02d.log", local.tm_year + 1900, local.tm_mon + 1,
                  local.tm_mday, local.tm_hour, local.tm_min, local.tm_sec);
    WString name = GetFileName(location, true) + u"_" + (aiPaused ? u"noAI_" : u"wiAI_");
    for (const char* at = stamp; *at; ++at)
        name += static_cast<char16_t>(*at);
    return name;
}

void StatePerfTest::WriteReports()
{
    const std::time_t now = g_perfTestClock ? g_perfTestClock() : std::time(nullptr);
    std::tm local{};
    localtime_r(&now, &local);
    // One run name serves both files, so a statistics report and its memory log can be paired even
    // if the second changes between the writes.
    const WString run = BuildRunName(m_sLocation, AITIME()->GetTimeSpeed() == 0, local);
    // The working folder is the data copy: the reports go to the log folder.
    const WString folder = GetUserFolder(kUserFolderLog, true);
    CPerformanceStatistics* statistics = PERFORMANCESTATISTICS();
    statistics->WriteReport(folder + u"PerfTestRun_" + run);
    statistics->WriteMemoryLog(folder + u"MemTestRun_" + run);
}
