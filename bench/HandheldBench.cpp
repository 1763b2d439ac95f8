// The handheld file of a 1,000-object location with ten ways of ten waypoints: the export and
// the import against the ini class writing and reading the same sections and keys flat, with
// no object touched. The objects are crates of the sample data's handheld folder. Each import
// round is alike: it clears the objects of the round before and makes the file's.
#include <benchmark/benchmark.h>

#include <filesystem>

#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/IniFile.h"
#include "bench/BenchDataRoot.h"
#include "game/actors/WayManagerVariables.h"
#include "game/editor/DSManager.h"
#include "game/objects/AppGameObject.h"

namespace
{
constexpr int kObjects = 1000;
constexpr int kWays = 10;
constexpr int kPointsPerWay = 10;

std::filesystem::path Folder()
{
    static const std::filesystem::path folder = [] {
        std::filesystem::path path = std::filesystem::temp_directory_path() / "skyroute_handheld_bench";
        std::filesystem::create_directories(path);
        return path;
    }();
    return folder;
}

WString FileOf(const char* name)
{
    return ToWString16(win32::FromFileSystemPath((Folder() / name).string()));
}

GameObjectPtr Make(const char16_t* name, float x, float y)
{
    GameObjectPtr object;
    AppGameObject::CreateObject(object, name, name == std::u16string_view(u"crate") ? u"ds\\scenery" : u"ds\\special",
                                NiPoint3(0, 0, 0), -1.0f, true, 0, 0, 0);
    if (object)
    {
        bool added = false;
        object->AddVariable<NiPoint3>("translation", &added) = NiPoint3(x, y, 0.0f);
        object->AddVariable<NiPoint3>("rotation", &added) = NiPoint3(0.0f, 0.0f, 0.5f);
    }
    return object;
}

bool BuildScene()
{
    static const bool opened = [] {
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(ToWString16(win32::FromFileSystemPath(std::string(SKYROUTE_SOURCE_DIR) + "/data")));
        data->m_scanPaths = {u"init"};
        data->m_typePaths = {u"init"};
        return data->Init();
    }();
    if (!opened)
        return false;
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    const int crates = kObjects - kWays * (kPointsPerWay + 1);
    for (int i = 0; i < crates; ++i)
        if (!Make(u"crate", static_cast<float>(i % 40) * 8.0f, static_cast<float>(i / 40) * 8.0f))
            return false;
    for (int w = 0; w < kWays; ++w)
    {
        GameObjectPtr way = Make(u"way", 0.0f, 0.0f);
        if (!way)
            return false;
        STDvector<uint32> list;
        for (int p = 0; p < kPointsPerWay; ++p)
        {
            GameObjectPtr point = Make(u"waypoint", static_cast<float>(p) * 4.0f, static_cast<float>(w) * 4.0f);
            if (!point)
                return false;
            waydata::Write(point, WAYPARENTID, way->GetId());
            list.push_back(point->GetId());
        }
        waydata::Write(way, WAYPOINTLIST, list);
        waydata::Write(way, OBJECTNAME, WString(u"way"));
    }
    return DSManager::ExportLocation(FileOf("scene.loc"));
}

bool Ready(benchmark::State& state)
{
    if (BuildScene())
        return true;
    state.SkipWithError("no scene");
    return false;
}

// The exported file's sections and keys, held as text for the flat reference.
struct Flat
{
    STDvector<std::pair<String, STDvector<std::pair<String, STDvector<String>>>>> sections;
};
Flat ReadFlat()
{
    Flat flat;
    IniFile ini(true);
    ini.Open(FileOf("scene.loc"), false, true, false);
    String section, key;
    while (ini.NextSection(section))
    {
        flat.sections.push_back({section, {}});
        while (ini.NextKey(key))
            flat.sections.back().second.push_back({key, ini.GetItems()});
    }
    return flat;
}

void BM_ExportLocation(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state)
        benchmark::DoNotOptimize(DSManager::ExportLocation(FileOf("export.loc")));
}
BENCHMARK(BM_ExportLocation)->Unit(benchmark::kMillisecond);

void BM_IniWriteFlat(benchmark::State& state)
{
    if (!Ready(state))
        return;
    const Flat flat = ReadFlat();
    for (auto _ : state)
    {
        IniFile ini(true);
        for (const auto& [section, keys] : flat.sections)
        {
            ini.AddSection(section);
            for (const auto& [key, items] : keys)
            {
                ini.AddKey(key);
                ini.GetItems() = items;
            }
        }
        benchmark::DoNotOptimize(ini.Save(FileOf("flat.loc"), false));
    }
}
BENCHMARK(BM_IniWriteFlat)->Unit(benchmark::kMillisecond);

void BM_ImportLocation(benchmark::State& state)
{
    if (!Ready(state))
        return;
    // The mode on before the first round: an import clears the scene only when the mode is
    // already on, so that every round clears the last one's objects and makes its own.
    DSManager::SetDSMode(true);
    for (auto _ : state)
        benchmark::DoNotOptimize(DSManager::ImportLocation(FileOf("scene.loc")));
}
BENCHMARK(BM_ImportLocation)->Unit(benchmark::kMillisecond);

void BM_IniReadFlat(benchmark::State& state)
{
    if (!Ready(state))
        return;
    for (auto _ : state)
    {
        IniFile ini(true);
        ini.Open(FileOf("scene.loc"), false, true, false);
        String section, key;
        std::size_t items = 0;
        while (ini.NextSection(section))
            while (ini.NextKey(key))
                items += ini.GetItems().size() + ini.GetItem(0).size();
        benchmark::DoNotOptimize(items);
    }
}
BENCHMARK(BM_IniReadFlat)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
