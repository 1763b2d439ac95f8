// The game's change between two location states on the sample locations (the hooks, the load
// bar, the location, the user, the queued scene changes) against the location loads alone, in
// the same run; and one main-menu frame of the game (Update and Render on the recording device
// in counting mode), to set beside GuiFrameBench's main-menu row.
// Then the debug location's load as the debug state runs it against a plain read of the files
// that load opens (seen through inotify on one load before the timing, each read once, whole),
// and the debug state entered from the main menu up to its first frame against that load.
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
#include <set>
#include <string>
#include <system_error>
#include <utility>
#include <vector>

#include <sys/inotify.h>
#include <unistd.h>

#include "base/application/ApplicationState.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/gui/LoadBar.h"
#include "base/gui/Manager.h"
#include "base/utils/SingletonRegistry.h"
#include "bench/PlainRead.h"
#include "bench/RunningGame.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "game/app/Game.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/LoadSaveImpl.h"
#include "platform/d3d9/RecordingDevice.h"

namespace
{
namespace fs = std::filesystem;

constexpr const char* kRootVariable = "SKYROUTE_STATECHANGEBENCH_ROOT";

struct RunningGame : bench::RunningGame
{
    RunningGame() : bench::RunningGame(kRootVariable) {}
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

// The files opened under folder while load runs, each once, in name order.
template <class Load> std::vector<std::string> FilesOpenedBy(const fs::path& folder, Load&& load)
{
    const int watch = ::inotify_init1(IN_NONBLOCK | IN_CLOEXEC);
    if (watch < 0)
        return {};
    std::vector<std::pair<int, fs::path>> folders;
    const auto add = [&](const fs::path& path) {
        const int id = ::inotify_add_watch(watch, path.c_str(), IN_OPEN);
        if (id >= 0)
            folders.emplace_back(id, path);
    };
    add(folder);
    for (const auto& entry : fs::recursive_directory_iterator(folder))
        if (entry.is_directory())
            add(entry.path());
    load();
    std::set<std::string> files;
    alignas(inotify_event) char buffer[64 * 1024];
    for (ssize_t got; (got = ::read(watch, buffer, sizeof buffer)) > 0;)
        for (ssize_t at = 0; at < got;)
        {
            const auto* event = reinterpret_cast<const inotify_event*>(buffer + at);
            const auto found = std::find_if(folders.begin(), folders.end(),
                                            [&](const auto& entry) { return entry.first == event->wd; });
            if (event->len > 0 && !(event->mask & IN_ISDIR) && found != folders.end())
                files.insert((found->second / event->name).string());
            at += static_cast<ssize_t>(sizeof(inotify_event) + event->len);
        }
    ::close(watch);
    return {files.begin(), files.end()};
}

// Reads every file whole; the bytes read, or 0 when one could not be read.
std::size_t PlainReadAll(const std::vector<std::string>& files, std::vector<std::uint8_t>& bytes)
{
    std::size_t total = 0;
    for (const std::string& file : files)
    {
        if (!bench::PlainRead(file, bytes))
            return 0;
        benchmark::DoNotOptimize(bytes.data());
        total += bytes.size();
    }
    return total;
}

const char16_t kDebugLocation[] = u"perftest.loc";

// Enters state at once, the way a state change runs within a frame.
void Enter(Game& game, const char* state)
{
    game.SetStateAndLocation(state, WString());
    game.StringStateMachine::Update();
}

// The debug state's own load of its location.
bool LoadDebugLocation(Game& game)
{
    return LOADSAVE()->LoadLocation(game.m_levelIndex.FindFolder(kDebugLocation), false, kDebugLocation);
}

// The game in the debug state, on its location with a camera; false (skipped) otherwise.
bool InDebugLocation(benchmark::State& state, RunningGame& running)
{
    if (!running.ready)
    {
        state.SkipWithError("the game did not reach the main menu");
        return false;
    }
    Game& game = *running.game;
    if (game.GetCurrentState() != "debug")
        Enter(game, "debug");
    for (int pass = 0; pass < 400 && !CAMERASYSTEM()->GetMasterCamera(); ++pass)
        if (!game.PumpOneMessage())
            game.Tick();
    if (game.GetCurrentState() != "debug" || !CAMERASYSTEM()->GetMasterCamera())
    {
        state.SkipWithError("the debug state has no camera");
        return false;
    }
    return true;
}

void BM_LoadLocationVsPlainRead(benchmark::State& state)
{
    RunningGame& running = Running();
    if (!InDebugLocation(state, running))
        return;
    // A load as the timed ones run (the location loaded already), watched for the files it opens.
    LoadDebugLocation(*running.game);
    bool loaded = false;
    const std::vector<std::string> files = FilesOpenedBy(fs::current_path(), [&] { loaded = LoadDebugLocation(*running.game); });
    std::vector<std::uint8_t> bytes;
    const std::size_t size = PlainReadAll(files, bytes);
    if (!loaded || files.empty() || size == 0)
    {
        state.SkipWithError("the location did not load, or its files could not be read");
        return;
    }
    double load = 0.0;
    double read = 0.0;
    for (auto _ : state)
    {
        auto start = std::chrono::steady_clock::now();
        loaded = LoadDebugLocation(*running.game) && loaded;
        load += Seconds(start);
        start = std::chrono::steady_clock::now();
        // The floor reads the same bytes each time; a file that changed size fails the run.
        const bool same = PlainReadAll(files, bytes) == size;
        read += Seconds(start);
        if (!same || !loaded)
        {
            state.SkipWithError("a load failed or the files changed");
            return;
        }
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["files"] = static_cast<double>(files.size());
    state.counters["bytes"] = static_cast<double>(size);
    state.counters["load_ms"] = load / n * 1e3;
    state.counters["read_ms"] = read / n * 1e3;
    state.counters["load_vs_read"] = read > 0.0 ? load / read : 0.0;
}
BENCHMARK(BM_LoadLocationVsPlainRead)->Unit(benchmark::kMillisecond)->Iterations(20);

void BM_DebugFirstFrameVsLoad(benchmark::State& state)
{
    RunningGame& running = Running();
    if (!InDebugLocation(state, running))
        return;
    double frame = 0.0;
    double load = 0.0;
    for (auto _ : state)
    {
        state.PauseTiming();
        Enter(*running.game, "mainmenu");
        state.ResumeTiming();
        auto start = std::chrono::steady_clock::now();
        Enter(*running.game, "debug");
        running.game->Update();
        running.game->Render();
        frame += Seconds(start);
        state.PauseTiming();
        start = std::chrono::steady_clock::now();
        const bool loaded = LoadDebugLocation(*running.game);
        load += Seconds(start);
        if (running.game->GetCurrentState() != "debug" || !CAMERASYSTEM()->GetMasterCamera() || !loaded)
        {
            state.SkipWithError("the debug state was not entered with its camera");
            return;
        }
        state.ResumeTiming();
    }
    const double n = static_cast<double>(state.iterations());
    state.counters["frame_ms"] = frame / n * 1e3;
    state.counters["load_ms"] = load / n * 1e3;
    state.counters["frame_vs_load"] = load > 0.0 ? frame / load : 0.0;
}
BENCHMARK(BM_DebugFirstFrameVsLoad)->Unit(benchmark::kMillisecond)->Iterations(10);

} // namespace

int main(int argc, char** argv)
{
    return bench::RunInDataCopy(argc, argv, kRootVariable, "statechangebench", [] { s_running.reset(); });
}
