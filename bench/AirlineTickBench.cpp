// The airline's AI step on the running game (the sample data, headless, a free game at bkk),
// each row against its reference in the same run:
//  - HarnessGameDay: the airline path's frames (100 AI ticks a timer event, a game minute
//    each) through four hours of the free game's morning with its start airplane: the game
//    days per wall second (reported, "game_days_per_s").
//  - TickWith200Airplanes: one UpdateAITime with 200 airplanes flying plans among the six
//    airports, against the same 200 flight steps called in a flat loop (no AI system,
//    calendar or plan update); "path_us", "plain_us" and their ratio. The fleet is copies of
//    the start airplane without crew minima, each on a chain of route flights, and is in the
//    air before the timing starts.
//
// One game runs on through both rows, so a repetition meets a later hour of the game (the
// evening, the night): compare the first round of each row, on a quiet core.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include <unistd.h>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/SingletonRegistry.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/SampleDataCopy.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/app/Game.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "tests/game/app/TestClockGame.h"

namespace
{
namespace fs = std::filesystem;

constexpr int32 kFleet = 200;
constexpr int32 kDaySpeed = 100;
// A round trip over the sample's network: every airport, every hop a pair of it.
const char* const kRoundTrip[] = {"bkk", "fra", "lhr", "ord", "jfk", "bkk", "sin"};
constexpr int32 kHops = 7;

struct RunningGame
{
    RunningGame()
    {
        root = fs::temp_directory_path() / ("airlinetickbench_" + std::to_string(::getpid()));
        bench::EnterSampleDataCopy(root);
        game = std::make_unique<apptest::TestClockGame>();
        ready = game->Initialize();
        game->m_bRunning = ready;
        ready = ready && RunUntilState("mainmenu") && StartFreeGame();
    }
    ~RunningGame()
    {
        fleet.clear();
        if (game)
            game->Shutdown();
        game.reset();
        SingletonRegistry::DestroyAll();
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }

    void Frame()
    {
        if (!game->PumpOneMessage())
            game->Tick();
    }
    bool RunUntilState(const char* state)
    {
        for (int32 pass = 0; pass < 400 && game->GetCurrentState() != state; ++pass)
            Frame();
        return game->GetCurrentState() == state;
    }
    // As the main menu, the avatar creation, its intro and the free-play selection go on.
    bool StartFreeGame()
    {
        GUIMAINMENU()->OnFreeplay();
        if (!RunUntilState("newgame"))
            return false;
        GUIAVATARCREATE()->OnContinue();
        for (int32 page = 0; page < 20 && GUIAVATARINTRO()->IsShown(); ++page)
            GUIAVATARINTRO()->ShowNextPage();
        GUIFREEPLAYSELECTION()->StartFreePlay();
        if (!RunUntilState("airport"))
            return false;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
            if (avatar && airplane->GetName() == u"a486dx2")
                start = airplane;
        return avatar && start;
    }

    bool MakeFleet();

    fs::path root;
    std::unique_ptr<apptest::TestClockGame> game;
    GameObjectPtr avatar;
    GameObjectPtr start;
    STDvector<GameObjectPtr> fleet;
    bool ready = false;
};

// Started by main before the rows run, ended after them.
std::unique_ptr<RunningGame> s_running;

// The airplane's plan: its share of the round trip from its own airport, flights back to back
// from its departure on.
bool PlanRoundTrip(const GameObjectPtr& airplane, int32 first, int64 departure)
{
    AirplaneFlightList list;
    list.SetAirplane(airplane);
    for (int32 hop = 0; hop < kHops; ++hop)
    {
        const String from = kRoundTrip[(first + hop) % kHops];
        const String to = kRoundTrip[(first + hop + 1) % kHops];
        const int64 duration = AirplaneController::CalcFlightDuration(airplane, from, false, to);
        if (duration <= 0)
            return false;
        FlightEntry_t entry;
        entry.Set(from, to, departure, departure + duration, FlightEntry_t::kRouteFlight, false);
        if (!list.InsertFlight(entry))
            return false;
        departure += duration;
    }
    return true;
}

bool RunningGame::MakeFleet()
{
    const int32 player = avatar->GetVariable<int32>(PLAYERNUMBER);
    const int64 now = AITIME()->GetCount();
    for (int32 i = 0; i < kFleet; ++i)
    {
        GameObjectPtr airplane = AirplaneController::CloneAirplane(start);
        if (!airplane || !USERMANAGER()->AddUserObject(avatar->GetId(), airplane->GetId(), false))
            return false;
        airplane->GetVariable<int32>(PLAYERNUMBER) = player;
        for (HashKey key : {MINNUMPILOT, MINNUMSTEWARD})
        {
            if (airplane->HasVariable<uint16>(key))
                airplane->GetVariable<uint16>(key) = 0;
            if (airplane->HasVariable<int32>(key))
                airplane->GetVariable<int32>(key) = 0;
        }
        airplane->GetVariable<String>(LASTPORTNAME) = kRoundTrip[i % (kHops - 1)];
        AppGameObject::Deactivate(airplane, true);
        AppGameObject::MoveToLocation(airplane, "worldmap", u"worldmap");
        // Departures spread over the first game hour.
        if (!PlanRoundTrip(airplane, i % (kHops - 1), now + (i % 20) * 3 * CALENDARLOGIC()->GetTicksPerMinute()))
            return false;
        fleet.push_back(airplane);
    }
    return true;
}

void BM_HarnessGameDay(benchmark::State& state)
{
    RunningGame& running = *s_running;
    if (!running.ready)
    {
        state.SkipWithError("the free game did not start");
        return;
    }
    AITIME()->SetTimeSpeed(kDaySpeed);
    const int64 ticks = AITIME()->GetCount();
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = bench::Clock::now();
        running.Frame();
        seconds += bench::Seconds(start);
    }
    const double days = double(AITIME()->GetCount() - ticks) / double(1440 * CALENDARLOGIC()->GetTicksPerMinute());
    state.counters["game_days_per_s"] = seconds > 0.0 ? days / seconds : 0.0;
    state.counters["game_minutes"] = double(AITIME()->GetCount() - ticks) / double(CALENDARLOGIC()->GetTicksPerMinute());
}

// Airplanes in the air: between take-off and touch-down.
int32 Flying(const STDvector<GameObjectPtr>& fleet)
{
    int32 flying = 0;
    for (const GameObjectPtr& airplane : fleet)
        flying += AirplaneController::IsFlying(airplane) ? 1 : 0;
    return flying;
}

void BM_TickWith200Airplanes(benchmark::State& state)
{
    RunningGame& running = *s_running;
    if (!running.ready || (running.fleet.empty() && !running.MakeFleet()))
    {
        state.SkipWithError("no fleet");
        return;
    }
    // The game runs on until the whole fleet has taken off, a game minute a frame.
    AITIME()->SetTimeSpeed(kDaySpeed);
    for (int32 frame = 0; frame < 200 && Flying(running.fleet) < kFleet; ++frame)
        running.Frame();
    AITIME()->SetTimeSpeed(1);
    if (Flying(running.fleet) < kFleet)
    {
        state.SkipWithError("the fleet did not take off");
        return;
    }
    AppAI* ai = APPAI();
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        ai->UpdateAITime();
        const double tick = bench::Seconds(start);
        start = bench::Clock::now();
        for (const GameObjectPtr& airplane : running.fleet)
            AirplaneController::UpdateObject(airplane, 1);
        plain += bench::Seconds(start);
        path += tick;
        state.SetIterationTime(tick);
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
    state.counters["flying"] = double(Flying(running.fleet));
}
} // namespace

BENCHMARK(BM_HarnessGameDay)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(BM_TickWith200Airplanes)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    s_running = std::make_unique<RunningGame>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_running.reset();
    return 0;
}
