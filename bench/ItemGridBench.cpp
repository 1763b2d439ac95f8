// The item grids' refills. The inventory window's refresh over 200 held items on the sample
// layout ("refresh_us") against its floor, same run: constructing and destroying the same 200
// buttons, each with its picture and its two markers, added to the same list ("floor_us");
// "refresh_vs_floor" is the ratio (aim at most 0.5: the pools make a refill cheaper than
// building the buttons), the two taking turns at going first. "allocations_per_refresh"
// counts the heap allocations of one refresh after the first (aim 0). Beside it, reported
// only: the build menu's refill of 300 entries sorted by their build index ("fill_300_us").
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "AllocationCount.h"
#include "BenchClock.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gui/Picture.h"
#include "base/gui/ScrollableContainer.h"
#include "base/utils/ToWString.h"
#include "game/hud/GuiBuildoptions.h"
#include "game/hud/GuiInventory.h"
#include "game/objects/Inventory.h"
#include "game/users/UserManager.h"
#include "tests/game/hud/HudFixture.h"

namespace
{
constexpr int kItems = 200;
constexpr int kEntries = 300;
using Ids = STDvector<uint32>;

// Lists the same entries on every fill.
class FixedProvider : public GuiBuildoptionsDataProvider
{
public:
    void ShowEntryInfo(const BuildoptionsEntry_t&) override {}
    void ActivateEntry(const BuildoptionsEntry_t&, bool& done) override { done = false; }
    void FillList(BuildoptionsEntries& out, BuildoptionsCategories&, const String&, const STDvector<String>&) override
    {
        out = entries;
    }
    bool GetCurrentObject(GameObjectPtr&) override { return false; }
    BuildoptionsEntries entries;
};

class ItemGrids : public hudtest::HudFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        UseSampleMenusAndIcons();
        UseData({{"user/anne.ini", "inventory = 1\n"},
                 {"menucontrollers/inventory.ini", "guiitemsresizetime = 120\nguiitemsresizover = 1.1\n"
                                                   "guiitemsresizepressed = 0.95\nguiitemsshowing = 100\n"},
                 {"menucontrollers/buildoptions.ini", "guiitemsresizetime = 120\nguiitemsresizover = 1.1\n"
                                                      "guiitemsresizepressed = 0.95\nguiitemsshowing = 100\n"}});
        SampleTables({"inventory", "buildoptions"});
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        GameObjectPtr avatar = Object(u"anne", u"user", 1);
        avatar->AddVariable<bool>("avatar", true);
        avatar->AddVariable<STDvector<String>>("slotlist", STDvector<String>{"hand"});
        for (int i = 0; i < kItems; ++i)
        {
            GameObjectPtr item = Object(u"pill", u"item", 10 + static_cast<uint32>(i));
            item->AddVariable<String>("parentnodename", String("hand"));
            item->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>{"hand"});
            Inventory::AddItemToInventory(1, item->GetId(), false);
        }
        // The user manager finds the avatar it holds from now on.
        if (USERMANAGER()->GetCurrentUserAvatarId() != 1)
            return false;
        inventory = GUIINVENTORY();
        inventory->OpenCategory(0);
        Tick(30);

        for (int i = 0; i < kEntries; ++i)
        {
            const WString name = u"thing" + ToWString(i);
            // Build indices in a scrambled order, so that the sort has work to do.
            provider.entries.push_back(BuildoptionsEntry_t(u"decoration\\" + name, WString(), name, u"decoration", 0,
                                                           false, false, 2, false, (i * 7919) % kEntries, 1.0f));
        }
        menu = GUIBUILDOPTIONS();
        for (auto& slot : menu->m_modeProviders)
            if (slot.first == GuiBuildoptions::kShopBuy)
                slot.second = &provider;
        menu->SetMode(GuiBuildoptions::kShopBuy, false);
        menu->OpenCategory(u"decoration", false, false);
        Tick(30);
        return inventory->IsBuilt() && inventory->GetGridItems().size() == static_cast<size_t>(kItems) &&
               menu->IsBuilt() && menu->GetShownItems().size() == static_cast<size_t>(kEntries);
    }
    void Stop()
    {
        GUIINVENTORY()->Destroy();
        GUIBUILDOPTIONS()->Destroy();
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        TearDown();
    }
    GameObjectPtr Object(const char16_t* name, const char16_t* folder, uint32 id)
    {
        GameObjectPtr object(new GameObject(name, folder, true));
        object->SetId(id);
        for (const char* list : {"inventorylist", "childidlist"})
            object->AddVariable<Ids>(list, Ids());
        for (const char* link : {"ownerid", "parentid"})
            object->AddVariable<uint32>(link, 0u);
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }

    // What a refill without pools would do: the buttons made and dropped, each with its
    // picture and its two markers, in the same list.
    void Floor(gui::ScrollableContainer& list)
    {
        for (int i = 0; i < kItems; ++i)
        {
            auto* item = new GuiInventoryItem();
            auto* picture = new gui::Picture();
            item->SetStatePictures(picture);
            for (int marker = 0; marker < 2; ++marker)
                item->AddChild(new gui::Picture(), true, false);
            item->SetName(ToWString(10 + i));
            list.AddToGrid(item, false, false);
        }
        list.OnContentChanged();
        list.DeleteChildren();
        list.ResetGrid();
    }

    GuiInventory* inventory = nullptr;
    GuiBuildoptions* menu = nullptr;
    FixedProvider provider;
    gui::ScrollableContainer scratch;
};

void BM_InventoryRefresh(benchmark::State& state)
{
    ItemGrids grids;
    if (!grids.Start())
    {
        std::fprintf(stderr, "inventory built %d with %zu items, build menu built %d with %zu\n",
                     grids.inventory->IsBuilt(), grids.inventory->GetGridItems().size(), grids.menu->IsBuilt(),
                     grids.menu->GetShownItems().size());
        state.SkipWithError("the item grids were not built or did not list the items");
        grids.Stop();
        return;
    }
    grids.scratch.SetPixelRect(0, 0, 400, 400, true);
    double refresh = 0.0;
    double floor = 0.0;
    double fill = 0.0;
    std::uint64_t allocations = 0;
    bool refreshFirst = true;
    for (auto _ : state)
    {
        bench::TimeRound(refreshFirst, refresh, floor,
            [&] {
                const std::uint64_t before = benchsupport::AllocationCount();
                grids.inventory->Refresh();
                allocations += benchsupport::AllocationCount() - before;
            },
            [&] { grids.Floor(grids.scratch); });
        const bench::Clock::time_point start = bench::Clock::now();
        grids.menu->FillLists(false);
        fill += bench::Seconds(start);
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["refresh_us"] = refresh / runs * 1e6;
    state.counters["floor_us"] = floor / runs * 1e6;
    state.counters["refresh_vs_floor"] = floor > 0.0 ? refresh / floor : 0.0;
    state.counters["allocations_per_refresh"] = static_cast<double>(allocations) / runs;
    state.counters["fill_300_us"] = fill / runs * 1e6;
    grids.Stop();
}
BENCHMARK(BM_InventoryRefresh)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
