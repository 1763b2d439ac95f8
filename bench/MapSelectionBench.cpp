// The map selection's level headers and a level's fresh copy against plain file work in the
// same run; each row reports both times ("path_ms", "plain_ms") and their ratio.
//  - FillEntries: GuiMapSelection::FillEntries over 50 maps of the level access, each a copy
//    of the sample's perftest.loc in the level folder, against opening each file with XMLFile
//    and reading the same header tags. Aim: 1.2 or below.
//  - FreshCopy: a level's fresh copy as StartLevel makes it (the start file copied over the
//    user's copy, its location source written into it) against a plain file copy.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include <unistd.h>

#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/frontend/GuiMapSelection.h"
#include "game/users/LevelAccess.h"
#include "game/users/LevelSettings.h"
#include "platform/win32/Win32.h"
#include "tests/base/application/TestApplication.h"

namespace
{
constexpr int kLevels = 50;

struct Levels
{
    Levels()
    {
        folder = std::filesystem::temp_directory_path() / ("skyroute-mapbench-" + std::to_string(::getpid()));
        std::filesystem::create_directories(folder / "levels");
        const std::filesystem::path sample = std::filesystem::path(SKYROUTE_SOURCE_DIR) / "data/levels/perftest.loc";
        for (int i = 0; i < kLevels; ++i)
        {
            const std::string name = "level" + std::to_string(i) + ".loc";
            std::filesystem::copy_file(sample, folder / "levels" / name,
                                       std::filesystem::copy_options::overwrite_existing);
            LevelAccess::FreeplayMaps()[String(name.c_str())] = {static_cast<uint16>(i), LevelAccess::kUnlocked};
            paths.push_back(ToWString16(win32::FromFileSystemPath((folder / "levels" / name).string())));
        }
        app.m_levelFolders = {ToWString16(win32::FromFileSystemPath((folder / "levels").string()))};
    }
    ~Levels()
    {
        LevelAccess::Reset();
        std::error_code ignored;
        std::filesystem::remove_all(folder, ignored);
    }
    std::filesystem::path folder;
    std::vector<WString> paths;
    apptest::TestApplication app;
};

// The tags the header read takes, read straight.
int64 ReadTagsPlain(const WString& path)
{
    XMLFile file;
    if (!file.Open(path, XMLFile::MODE_READ))
        return 0;
    String game;
    int32 version = 0;
    int64 sum = file.Read<String>("game", &game, true) + file.Read<int32>("version", &version, true);
    if (file.EnterTag("ground", true))
        file.LeaveTag();
    if (file.EnterTag("ecosim", true))
        file.LeaveTag();
    if (file.EnterTag("monthdata", true))
    {
        uint32 size = 0;
        int32 level = 0;
        file.Read<uint32>("monthdatasize", &size, true);
        file.Read<int32>("parklevel", &level, true);
        sum += level;
        file.LeaveTag();
    }
    LocationFlags flags;
    sum += LevelSettings::ReadFlags(file, flags);
    file.Close();
    return sum;
}

void FillEntries(benchmark::State& state)
{
    Levels levels;
    GuiMapSelection window;
    double path = 0.0;
    double plain = 0.0;
    bool pathFirst = true;
    for (auto _ : state)
        bench::TimeRound(
            pathFirst, path, plain,
            [&] {
                window.FillEntries();
                benchmark::DoNotOptimize(window.GetEntries().size());
            },
            [&] {
                int64 sum = 0;
                for (const WString& file : levels.paths)
                    sum += ReadTagsPlain(file);
                benchmark::DoNotOptimize(sum);
            });
    bench::ReportAgainst(state, path, plain);
}
BENCHMARK(FillEntries)->Unit(benchmark::kMillisecond)->MinTime(1.0);

void FreshCopy(benchmark::State& state)
{
    Levels levels;
    const WString source = levels.paths.front();
    const WString copy = ToWString16(win32::FromFileSystemPath((levels.folder / "copy.sav").string()));
    const std::string plainCopy = (levels.folder / "plain.sav").string();
    const std::string sourcePath = (levels.folder / "levels" / "level0.loc").string();
    double path = 0.0;
    double plain = 0.0;
    bool pathFirst = true;
    for (auto _ : state)
        bench::TimeRound(
            pathFirst, path, plain,
            [&] {
                benchmark::DoNotOptimize(win32::CopyFileReplace(source, copy) &&
                                         LevelSettings::WriteLocationSource(source, copy));
            },
            [&] {
                benchmark::DoNotOptimize(std::filesystem::copy_file(
                    sourcePath, plainCopy, std::filesystem::copy_options::overwrite_existing));
            });
    bench::ReportAgainst(state, path, plain);
}
BENCHMARK(FreshCopy)->Unit(benchmark::kMillisecond)->MinTime(1.0);
} // namespace

BENCHMARK_MAIN();
