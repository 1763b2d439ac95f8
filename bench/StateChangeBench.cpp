// The game's change between two location states on the sample locations (the hooks, the load
// bar, the location, the user, the queued scene changes) against the location loads alone, in
// the same run; and one main-menu frame of the game (Update and Render on the recording device
// in counting mode), to set beside GuiFrameBench's main-menu row.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "base/application/ApplicationState.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "game/app/Game.h"
#include "game/users/LoadSaveImpl.h"
#include "platform/d3d9/RecordingDevice.h"

namespace
{
namespace fs = std::filesystem;

// The game on a copy of the build's data, headless, in the main menu.
struct RunningGame
{
    RunningGame()
    {
        const fs::path root = fs::temp_directory_path() / ("statechangebench_" + std::to_string(::getpid()));
        fs::remove_all(root);
        fs::create_directories(root / "home");
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::setenv("SKYROUTE_HEADLESS", "1", 1);
        ::unsetenv("XDG_DOCUMENTS_DIR");
        ::unsetenv("XDG_DATA_HOME");
        fs::copy(fs::path(SKYROUTE_BINARY_DIR) / "data", root / "data", fs::copy_options::recursive);
        // The start-up definition is named after the executable.
        const fs::path self = fs::read_symlink("/proc/self/exe");
        fs::copy_file(root / "data" / "skyroute.def", root / "data" / (self.stem().string() + ".def"));
        fs::current_path(root / "data");
        game = std::make_unique<Game>();
        ready = game->Initialize();
        game->m_bRunning = ready;
        for (int pass = 0; ready && pass < 400 && game->GetCurrentState() != "mainmenu"; ++pass)
            if (!game->PumpOneMessage())
                game->Tick();
        ready = ready && game->GetCurrentState() == "mainmenu";
    }
    ~RunningGame()
    {
        if (game)
            game->Shutdown();
        game.reset();
        SingletonRegistry::DestroyAll();
    }
    std::unique_ptr<Game> game;
    bool ready = false;
};

RunningGame& Running()
{
    static RunningGame running;
    return running;
}

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

// Two location states, each on its own sample location, so that every change loads.
struct Change
{
    const char* state;
    const char16_t* location;
    const char16_t* file;
};
const Change kChanges[] = {{"airport", u"avatar", u"avatar.loc"}, {"room", u"mainmenu", u"mainmenu.loc"}};

void BM_LocationStateChange(benchmark::State& state)
{
    RunningGame& running = Running();
    if (!running.ready)
    {
        state.SkipWithError("the game did not reach the main menu");
        return;
    }
    Game& game = *running.game;
    const WString folder = game.m_levelFolders.empty() ? WString() : game.m_levelFolders.front();
    double change = 0.0;
    double load = 0.0;
    std::size_t next = 0;
    for (auto _ : state)
    {
        const Change& row = kChanges[next];
        next = 1 - next;
        auto start = std::chrono::steady_clock::now();
        game.SetStateAndLocation(row.state, row.location);
        game.StringStateMachine::Update();
        change += Seconds(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        LOADSAVE()->LoadLocation(folder, false, row.file);
        load += Seconds(start);
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["change_us"] = change / n * 1e6;
    state.counters["load_us"] = load / n * 1e6;
    state.counters["change_vs_load"] = load > 0.0 ? change / load : 0.0;
}
BENCHMARK(BM_LocationStateChange)->Unit(benchmark::kMicrosecond)->Iterations(40);

void BM_MainMenuFrame(benchmark::State& state)
{
    RunningGame& running = Running();
    if (!running.ready)
    {
        state.SkipWithError("the game did not reach the main menu");
        return;
    }
    Game& game = *running.game;
    if (game.GetCurrentState() != "mainmenu")
    {
        game.SetStateAndLocation("mainmenu", WString());
        game.StringStateMachine::Update();
    }
    auto* recording = dynamic_cast<RecordingDevice*>(game.m_spRenderer->GetD3DDevice());
    if (!recording)
    {
        state.SkipWithError("not the recording device");
        return;
    }
    recording->Transcript().SetMode(D3DTranscript::Mode::Counting);
    double update = 0.0;
    const std::uint64_t callsBefore = recording->Transcript().GetCallCount();
    for (auto _ : state)
    {
        const auto start = std::chrono::steady_clock::now();
        game.Update();
        update += Seconds(start);
        game.Render();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["update_us"] = update / n * 1e6;
    state.counters["device_calls_per_frame"] =
        static_cast<double>(recording->Transcript().GetCallCount() - callsBefore) / n;
}
BENCHMARK(BM_MainMenuFrame)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
