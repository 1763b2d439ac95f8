#pragma once
// The whole game, headless on the recording device, for the benchmarks that time what runs
// inside it. The game looks for its data beside its executable (the menu layouts among
// them), as an installed copy has it: main runs the benchmark again as a copy of itself
// inside a copy of the build's data (RunFromDataCopy), a variable of the benchmark's own
// naming the folder of both. Needs SKYROUTE_BINARY_DIR.
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include <system_error>

#include <benchmark/benchmark.h>
#include <unistd.h>

#include "base/utils/SingletonRegistry.h"
#include "game/app/Game.h"

namespace bench
{
// The game in the main menu; ready is false when it did not get there.
struct RunningGame
{
    explicit RunningGame(const char* rootVariable)
    {
        const std::filesystem::path root = std::getenv(rootVariable);
        ::setenv("HOME", (root / "home").c_str(), 1);
        ::setenv("SKYROUTE_HEADLESS", "1", 1);
        ::unsetenv("XDG_DOCUMENTS_DIR");
        ::unsetenv("XDG_DATA_HOME");
        std::filesystem::current_path(root / "data");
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

// The copy of the data with the start-up definition named after the executable, and the
// executable beside them; then this program again from there. Returns only on failure.
inline int RunFromDataCopy(char** argv, const char* rootVariable, const std::string& prefix)
{
    namespace fs = std::filesystem;
    const fs::path root = fs::temp_directory_path() / (prefix + "_" + std::to_string(::getpid()));
    fs::remove_all(root);
    fs::create_directories(root / "home");
    fs::copy(fs::path(SKYROUTE_BINARY_DIR) / "data", root / "data", fs::copy_options::recursive);
    const fs::path self = fs::read_symlink("/proc/self/exe");
    fs::copy_file(root / "data" / "skyroute.def", root / "data" / (self.stem().string() + ".def"));
    const fs::path copy = root / "data" / self.filename();
    fs::copy_file(self, copy);
    ::setenv(rootVariable, root.c_str(), 1);
    ::execv(copy.c_str(), argv);
    std::perror("execv");
    fs::remove_all(root);
    return 1;
}
// A benchmark's main: outside the data copy it starts itself there; inside it runs the
// benchmarks, lets release drop the game and removes the copy.
template <class Release>
int RunInDataCopy(int argc, char** argv, const char* rootVariable, const std::string& prefix, Release release)
{
    if (!std::getenv(rootVariable))
        return RunFromDataCopy(argv, rootVariable, prefix);
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    release();
    std::error_code ignored;
    std::filesystem::remove_all(std::getenv(rootVariable), ignored);
    return 0;
}
} // namespace bench
