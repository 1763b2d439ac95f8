// The build catalogue against what it must read: a category of 500 data objects in 20
// sub-folders, grouped, set and listed by GuiBuildData (forced, so that the cache is read
// again) against reading the same parameters of the same objects through Config in a flat
// loop. Both times are reported ("path_ms", "plain_ms") with their ratio. Beside it, the shop's
// refill of 60 items on the sample layout: "allocations_per_refill" counts the heap allocations
// of one refill after the first (aim 0: the cells, pictures and texts are pooled and kept), and
// "refill_us" its time.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/Types.h"
#include "bench/AllocationCount.h"
#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "game/economy/EcoSimImpl.h"
#include "game/hud/GuiBuildoptionsData.h"
#include "game/hud/GuiShop.h"
#include "game/users/UserManager.h"
#include "tests/game/hud/HudFixture.h"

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

constexpr int kShopItems = 60;

// The shop of a seller whose stock folder holds 60 items, on the sample layout.
class ShopFixture : public hudtest::HudFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        std::vector<std::pair<std::string, std::string>> data = {
            {"special/souvenirseller.ini", "kontor = souvenir\n"},
            {"user/anne.ini", "inventory = 1\nactor = 1\n"},
            {"menucontrollers/shopping.ini", "guiitemsresizetime = 120\nguiitemsresizover = 1.05\n"
                                             "guiitemsresizepressed = 1.0\nguiitemsshowing = 100\n"}};
        std::string texts = "shopping\tnoitem\tNothing\t\t\ninventory\tnoitem\tNo item\t\t\n"
                            "special\tsouvenirseller\tSouvenirs\t\t\n";
        for (int i = 0; i < kShopItems; ++i)
        {
            const std::string name = "item" + std::to_string(i);
            data.push_back({"souvenir/" + name + ".ini", "price = " + std::to_string(10 + i) + "\n"});
            texts += "souvenir\t" + name + "\tItem " + std::to_string(i) + "\tA souvenir\t\n";
        }
        Language(texts);
        UseData(data);
        WriteRaw("init/menu/shopping.txt",
                 testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/menu/shopping.txt"));
        IndexMenus();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        avatar = Object(u"anne", u"user", 1);
        avatar->AddVariable<bool>("avatar", true);
        seller = Object(u"souvenirseller", u"special", 2);
        ECOSIM()->SetDeposit(100000);
        if (USERMANAGER()->GetCurrentUserAvatarId() != 1)
            return false;
        GUISHOP()->OpenShop(2, 1);
        Tick(30);
        return GUISHOP()->IsBuilt() && GUISHOP()->GetShownItems().size() == static_cast<size_t>(kShopItems);
    }
    void Stop()
    {
        GUISHOP()->Destroy();
        avatar = seller = GameObjectPtr();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        TearDown();
    }
    GameObjectPtr Object(const char16_t* name, const char16_t* folder, uint32 id)
    {
        GameObjectPtr object(new GameObject(name, folder, true));
        object->SetId(id);
        object->AddVariable<uint32>("questlevel", 0u);
        object->AddVariable<uint32>("ownerid", 0u);
        object->AddVariable<STDvector<uint32>>("inventorylist", STDvector<uint32>());
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    GameObjectPtr avatar, seller;
};

void BM_ShopRefill(benchmark::State& state)
{
    ShopFixture shop;
    if (!shop.Start())
    {
        std::fprintf(stderr, "shop built %d with %zu items\n", GUISHOP()->IsBuilt(), GUISHOP()->GetShownItems().size());
        state.SkipWithError("the shop was not built or did not list its 60 items");
        shop.Stop();
        return;
    }
    // The first refill after the opening may still grow what the pools keep.
    GUISHOP()->RefillItems();
    double refill = 0.0;
    std::uint64_t allocations = 0;
    for (auto _ : state)
    {
        const std::uint64_t before = benchsupport::AllocationCount();
        const auto start = bench::Clock::now();
        GUISHOP()->RefillItems();
        refill += bench::Seconds(start);
        allocations += benchsupport::AllocationCount() - before;
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["refill_us"] = refill / runs * 1e6;
    state.counters["allocations_per_refill"] = static_cast<double>(allocations) / runs;
    state.counters["items"] = double(GUISHOP()->GetShownItems().size());
    shop.Stop();
}
BENCHMARK(BM_ShopRefill)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
