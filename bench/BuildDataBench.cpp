// The build catalogue against what it must read: a category of 500 data objects in 20
// sub-folders, grouped, set and listed by GuiBuildData (forced, so that the cache is read
// again) against reading the same parameters of the same objects through Config in a flat
// loop. Both times are reported ("path_ms", "plain_ms") with their ratio.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/gameobject/Config.h"
#include "base/utils/Types.h"
#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "game/hud/GuiBuildoptionsData.h"

namespace
{
namespace fs = std::filesystem;

constexpr int kFolders = 20;
constexpr int kPerFolder = 25;

struct CatalogueEntry
{
    WString folder;
    WString name;
};

const std::vector<CatalogueEntry>& Catalogue()
{
    static const std::vector<CatalogueEntry> entries = [] {
        const fs::path root = fs::temp_directory_path() / "skyroute-builddatabench";
        fs::remove_all(root);
        fs::create_directories(root / "data");
        std::ofstream(root / "data/datatypes.ini")
            << "buildindex = ulong\ncategorylist = string_vector\nattractiveness = float\nnotbuildable = bool\n"
               "parentnodename = string\nsourcenodename = string\ntexturelayer = string\nimport = string\n";
        std::vector<CatalogueEntry> list;
        for (int f = 0; f < kFolders; ++f)
        {
            const std::string folder = "shop" + std::to_string(f);
            fs::create_directories(root / "data/catalogue" / folder);
            for (int i = 0; i < kPerFolder; ++i)
            {
                const std::string name = "item" + std::to_string(i);
                std::ofstream(root / "data/catalogue" / folder / (name + ".ini"))
                    << "buildindex = " << (i * 7) % 25 << "\ncategorylist = kind" << i % 4 << ", size" << i % 3
                    << "\nattractiveness = " << 0.5 + 0.1 * (i % 10) << "\n";
                list.push_back({u"catalogue\\" + WString(folder.begin(), folder.end()), WString(name.begin(), name.end())});
            }
        }
        bench::OpenDataRoot(root);
        return list;
    }();
    return entries;
}

// What the catalogue reads of every object, read flatly.
void ReadFlat(const std::vector<CatalogueEntry>& entries, BuildoptionsCategories& categories, uint32& sum)
{
    for (const CatalogueEntry& entry : entries)
    {
        Config config(entry.name, entry.folder);
        for (const char* part : {"parentnodename", "sourcenodename", "texturelayer", "import"})
            sum += config.HasValue<String>(part);
        if (const STDvector<String>* list = config.FindValue<STDvector<String>>("categorylist"))
            for (const String& category : *list)
                categories.insert(WString(category.begin(), category.end()));
        if (const bool* notBuildable = config.FindValue<bool>("notbuildable"))
            sum += *notBuildable;
        if (const float* attractiveness = config.FindValue<float>("attractiveness"))
            sum += *attractiveness > 1.0f;
        if (const uint32* index = config.FindValue<uint32>("buildindex"))
            sum += *index;
    }
}

void BM_GroupedCategory(benchmark::State& state)
{
    const std::vector<CatalogueEntry>& entries = Catalogue();
    GuiBuildData data;
    BuildoptionsEntries list;
    BuildoptionsCategories categories;
    double path = 0.0, plain = 0.0;
    uint32 sum = 0;
    bool flags = false;
    for (auto _ : state)
    {
        // Alternating the grouping forces a reload, as a change of the menu's flags does.
        flags = !flags;
        auto start = bench::Clock::now();
        data.SetCategory(u"catalogue", true, flags);
        data.FillList(list, categories, String(), {});
        path += bench::Seconds(start);

        BuildoptionsCategories flat;
        start = bench::Clock::now();
        ReadFlat(entries, flat, sum);
        plain += bench::Seconds(start);
        benchmark::DoNotOptimize(sum);
    }
    bench::ReportAgainst(state, path, plain);
    state.counters["entries"] = double(list.size());
}
BENCHMARK(BM_GroupedCategory)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
