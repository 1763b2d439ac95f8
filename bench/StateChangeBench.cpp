// The game's change between two location states on the sample locations (the hooks, the load
// bar, the location, the user, the queued scene changes) against the location loads alone, in
// the same run; and one main-menu frame of the game (Update and Render on the recording device
// in counting mode), to set beside GuiFrameBench's main-menu row.
// The menu frame runs first, on the main menu the game starts in: once a location has been
// entered, its scene stays loaded behind the menu and would be drawn with it. The menu is
// settled first (its fade-in and the loading screen's fade-out run on the game's timer ticks,
// which Update and Render do not give), so that the frame draws the whole menu and only it.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

#include <unistd.h>

#include "base/application/ApplicationState.h"
#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/utils/SingletonRegistry.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "game/app/Game.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/LoadSaveImpl.h"
#include "platform/d3d9/RecordingDevice.h"

namespace
{
namespace fs = std::filesystem;

// The game looks for its data beside its executable (the menu layouts among them), as an
// installed copy has it: main runs the benchmark again as a copy of itself inside a copy of
// the build's data, this variable naming the folder of both.
constexpr const char* kRootVariable = "SKYROUTE_STATECHANGEBENCH_ROOT";

// The game, headless, in the main menu.
struct RunningGame
{
    RunningGame()
    {
        const fs::path root = std::getenv(kRootVariable);
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::setenv("SKYROUTE_HEADLESS", "1", 1);
        ::unsetenv("XDG_DOCUMENTS_DIR");
        ::unsetenv("XDG_DATA_HOME");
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

std::unique_ptr<RunningGame> s_running;

RunningGame& Running()
{
    if (!s_running)
        s_running = std::make_unique<RunningGame>();
    return *s_running;
}

double Seconds(const std::chrono::steady_clock::time_point& start)
{
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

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
    // Timer ticks until the menu has faded in and the loading screen out: before that the
    // menu is skipped as invisible and the loading screen drawn over it.
    GuiMainMenu* menu = GUIMAINMENU();
    const gui::LoadBar* bar = GUIMANAGER()->GetLoadBar();
    const auto settled = [&] { return menu->IsOpen() && !menu->IsOpening() && !(bar && bar->IsVisible()); };
    for (int pass = 0; pass < 2000 && !settled(); ++pass)
        if (!game.PumpOneMessage())
            game.Tick();
    if (!settled())
    {
        state.SkipWithError("the main menu did not settle");
        return;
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
        // A location the player leaves has been on screen: draw the reloaded one once, so that
        // the next change's fade-in does not pay this reload's first draw.
        game.Update();
        game.Render();
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["change_us"] = change / n * 1e6;
    state.counters["load_us"] = load / n * 1e6;
    state.counters["change_vs_load"] = load > 0.0 ? change / load : 0.0;
}
BENCHMARK(BM_LocationStateChange)->Unit(benchmark::kMicrosecond)->Iterations(40);

// The copy of the data with the start-up definition named after the executable, and the
// executable beside them; then this program again from there.
int RunFromDataCopy(char** argv)
{
    const fs::path root = fs::temp_directory_path() / ("statechangebench_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "home");
    fs::copy(fs::path(SKYROUTE_BINARY_DIR) / "data", root / "data", fs::copy_options::recursive);
    const fs::path self = fs::read_symlink("/proc/self/exe");
    fs::copy_file(root / "data" / "skyroute.def", root / "data" / (self.stem().string() + ".def"));
    const fs::path copy = root / "data" / self.filename();
    fs::copy_file(self, copy);
    ::setenv(kRootVariable, root.c_str(), 1);
    ::execv(copy.c_str(), argv);
    std::perror("execv");
    fs::remove_all(root);
    return 1;
}
} // namespace

int main(int argc, char** argv)
{
    if (!std::getenv(kRootVariable))
        return RunFromDataCopy(argv);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_running.reset();
    std::error_code ignored;
    fs::remove_all(std::getenv(kRootVariable), ignored);
    return 0;
}
