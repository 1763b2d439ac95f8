// The graphic data's start-up scan and its lookup, each beside a yardstick: Initialize over
// a generated cast tree of 10,000 files in 100 folders against the seven bare recursive
// listings (one per scanned extension) that std::filesystem makes of the same tree, and
// FindEntry of every entry against a std::unordered_map of the same keys (folder, a
// backslash and name), both in one shuffled order.
//
// On a shared machine run with --benchmark_repetitions=10
// --benchmark_enable_random_interleaving=true and compare the medians.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <filesystem>
#include <numeric>
#include <random>
#include <string>
#include <unordered_map>
#include <vector>

#include "base/graphics/GraphicData.h"
#include "base/utils/StringConversion.h"
#include "engine/main/Engine.h"
#include "platform/win32/Win32.h"

namespace
{
constexpr int kFiles = 10000;
constexpr int kFolders = 100;
const char* const kExtensions[] = {"kfm", "nif", "kf", "bmp", "tga", "png", "dds"};

struct Tree
{
    std::string folder;
    WString castFolder;
    // Folder key and name of every file, in creation order.
    std::vector<std::pair<WString, WString>> keys;
    // The order both lookups go through the keys: shuffled, since resources are asked for
    // in no relation to the order they were listed or stored.
    std::vector<std::size_t> lookupOrder;
};

const Tree& GetTree()
{
    static const Tree s_tree = [] {
        Tree tree;
        tree.folder = (std::filesystem::temp_directory_path() / "skyroute_graphicdata_bench").string();
        std::filesystem::remove_all(tree.folder);
        for (int i = 0; i < kFiles; ++i)
        {
            const std::string folder = "Folder" + std::to_string(i % kFolders);
            const std::string name = "Item" + std::to_string(i);
            const std::string path = tree.folder + "/" + folder + "/" + name + "." + kExtensions[i % 7];
            std::filesystem::create_directories(tree.folder + "/" + folder);
            std::FILE* file = std::fopen(path.c_str(), "wb");
            std::fclose(file);
            tree.keys.emplace_back(ToLowerAZ(ToWide(folder)), ToLowerAZ(ToWide(name)));
        }
        tree.lookupOrder.resize(kFiles);
        std::iota(tree.lookupOrder.begin(), tree.lookupOrder.end(), std::size_t{0});
        std::shuffle(tree.lookupOrder.begin(), tree.lookupOrder.end(), std::mt19937(7));
        const std::u16string cast = win32::FromFileSystemPath(tree.folder);
        tree.castFolder.assign(cast.begin(), cast.end());
        EngineStartup();
        return tree;
    }();
    return s_tree;
}

void Initialize(benchmark::State& state)
{
    const Tree& tree = GetTree();
    GraphicData* data = GRAPHICDATA();
    data->m_CastFolders = {tree.castFolder};
    for (auto _ : state)
        benchmark::DoNotOptimize(data->Initialize(false));
    state.counters["folders"] = static_cast<double>(data->GetFolderCount());
}
BENCHMARK(Initialize)->Unit(benchmark::kMillisecond);

void FilesystemListings(benchmark::State& state)
{
    const Tree& tree = GetTree();
    std::size_t found = 0;
    for (auto _ : state)
    {
        found = 0;
        for (const char* extension : kExtensions)
        {
            std::vector<std::string> paths;
            const std::string wanted = std::string(".") + extension;
            for (const auto& entry : std::filesystem::recursive_directory_iterator(tree.folder))
            {
                if (!entry.is_regular_file())
                    continue;
                std::string ext = entry.path().extension().string();
                std::transform(ext.begin(), ext.end(), ext.begin(), [](char c) { return char(std::tolower(c)); });
                if (ext == wanted)
                    paths.push_back(entry.path().string());
            }
            found += paths.size();
        }
        benchmark::DoNotOptimize(found);
    }
    state.counters["files"] = static_cast<double>(found);
}
BENCHMARK(FilesystemListings)->Unit(benchmark::kMillisecond);

void FindEntry(benchmark::State& state)
{
    const Tree& tree = GetTree();
    GraphicData* data = GRAPHICDATA();
    data->m_CastFolders = {tree.castFolder};
    data->Initialize(false);
    for (auto _ : state)
        for (const std::size_t i : tree.lookupOrder)
            benchmark::DoNotOptimize(data->FindEntry(tree.keys[i].first, tree.keys[i].second));
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(FindEntry);

void UnorderedMapFind(benchmark::State& state)
{
    const Tree& tree = GetTree();
    struct Hash
    {
        std::size_t operator()(const WString& key) const { return std::hash<std::u16string_view>{}(key); }
    };
    std::unordered_map<WString, int, Hash> map;
    std::vector<WString> keys;
    for (const auto& [folder, name] : tree.keys)
    {
        keys.push_back(folder + u"\\" + name);
        map.emplace(keys.back(), 0);
    }
    for (auto _ : state)
        for (const std::size_t i : tree.lookupOrder)
            benchmark::DoNotOptimize(map.find(keys[i]));
    state.SetItemsProcessed(state.iterations() * kFiles);
}
BENCHMARK(UnorderedMapFind);
} // namespace

BENCHMARK_MAIN();
