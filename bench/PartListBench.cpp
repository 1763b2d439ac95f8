// The cabin part list's refill with 100 parts in the cabin's two folders ("fill_us") against its
// floor, same run: the same data walk with CheckAttachment and 100 row layouts loaded and
// deleted ("floor_us"); "fill_vs_floor" is the ratio, the two taking turns at going first.
// And the inventory's equip of an item that replaces one worn item and gives two freed slots
// their default items back ("equip_us") against three plain ObjectSubordinator::Attach calls
// ("attach_us"), reported as "equip_vs_attach".
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include "BenchClock.h"

#include "base/gameobject/Config.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "game/objects/Inventory.h"
#include "tests/game/airplanewindows/PartListFixture.h"

namespace
{
constexpr int kParts = 100;

class PartListWorld : public partlisttest::PartListFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        // 100 seat rows, half in the cabin's further folder.
        for (int i = 0; i < kParts; ++i)
            airlinetest::WriteTestFile(m_data,
                                       std::string("data/") + (i % 2 ? "cabin" : "cabinextra") + "/seat_bench" +
                                           std::to_string(i) + ".ini",
                                       "kind = cabinpart\nparentslotlist = seatrow\nparentnodename = Row\nprice = " +
                                           std::to_string(100 + i) + "\nattractiveness = 1\n");
        if (!airlinetest::RestartTestData(m_data))
            return false;
        list = OpenCabinList(SeatRow());
        list->FillList();
        return list->m_bInitialised && list->m_Entries.size() >= size_t(kParts);
    }
    void Stop() { TearDown(); }
    // The fixture without the list, for the wardrobe.
    void StartBare() { SetUp(); }
    // The least a refill does: every entry of the two folders checked against the cabin, and a
    // row layout loaded for each part.
    size_t Floor()
    {
        size_t rows = 0;
        ObjectSubordinator* links = ObjectSubordinator::GetInstance();
        for (const char16_t* folder : {u"cabinextra", u"cabin"})
            for (uint32 i = 0, count = DATA()->GetEntryCount(DataFolderName(folder)); i < count; ++i)
            {
                const WString name = DATA()->GetEntryName(DataFolderName(folder), i);
                Config config;
                if (!links->CheckAttachment(folder, cabin, config, name) ||
                    name.compare(0, 10, u"seat_bench") != 0)
                    continue;
                auto* row = new GuiCabinPartListEntry(list);
                row->LoadGuiLayer(false);
                delete row;
                ++rows;
            }
        return rows;
    }

    GuiCabinPartList* list = nullptr;
};

void BM_CabinPartListFill(benchmark::State& state)
{
    PartListWorld world;
    if (!world.Start())
    {
        state.SkipWithError("the list or its rows were not made");
        world.Stop();
        return;
    }
    double fill = 0.0;
    double floor = 0.0;
    size_t sink = 0;
    bool fillFirst = true;
    for (auto _ : state)
        bench::TimeRound(
            fillFirst, fill, floor, [&] { world.list->FillList(); sink += world.list->m_Entries.size(); },
            [&] { sink += world.Floor(); });
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["fill_us"] = fill / runs * 1e6;
    state.counters["floor_us"] = floor / runs * 1e6;
    state.counters["fill_vs_floor"] = floor > 0.0 ? fill / floor : 0.0;
    world.Stop();
}
BENCHMARK(BM_CabinPartListFill)->Unit(benchmark::kMicrosecond);

// A holder with four slots and two default items, an item worn over three of them and one that
// takes only the first; loose pieces for the plain attaches.
struct Wardrobe
{
    static GameObjectPtr Add(const WString& name, std::initializer_list<String> slots)
    {
        GameObjectPtr object(new GameObject(name, u"gear", false));
        object->SetId(GameObjectManager::GetInstance()->NextId());
        for (const char* list : {"childidlist", "limbidlist", "layeridlist", "inventorylist"})
            object->AddVariable<STDvector<uint32>>(list, STDvector<uint32>());
        object->AddVariable<uint32>("parentid", 0u);
        object->AddVariable<uint32>("ownerid", 0u);
        object->AddVariable<bool>("active", false);
        if (slots.size() != 0)
        {
            object->AddVariable<STDvector<String>>("parentslotlist", STDvector<String>(slots));
            object->AddVariable<String>("parentnodename", String("body"));
        }
        GameObjectManager::GetInstance()->AddObject(object);
        return object;
    }
    bool Start()
    {
        holder = Add(u"holder", {});
        holder->AddVariable<STDvector<String>>("slotlist", STDvector<String>{"a", "b", "c", "d"});
        holder->AddVariable<WStringList>("defaultbaseattachmentlist", WStringList{u"gear\\shirt", u"gear\\belt"});
        const uint32 id = holder->GetId();
        for (const GameObjectPtr& item : {overall = Add(u"overall", {"a", "b", "c"}), apron = Add(u"apron", {"a"}),
                                          Add(u"shirt", {"b"}), Add(u"belt", {"c"})})
            if (!Inventory::AddItemToInventory(id, item->GetId(), false))
                return false;
        for (int i = 0; i < 3; ++i)
            loose.push_back(Add(u"piece", {"x"}));
        plain = Add(u"plain", {});
        // The apron over the overall brings the shirt and the belt back; the overall takes all.
        if (!Inventory::EquipItem(id, overall->GetId(), 0, false, false, false) ||
            !Inventory::EquipItem(id, apron->GetId(), 0, false, false, false))
            return false;
        STDvector<uint32> worn;
        Inventory::GetEquippedItems(id, worn, 0);
        return worn.size() == 3 && Inventory::EquipItem(id, overall->GetId(), 0, false, false, false);
    }

    GameObjectPtr holder, overall, apron, plain;
    std::vector<GameObjectPtr> loose;
};

void BM_EquipItemWithDefaults(benchmark::State& state)
{
    PartListWorld world;
    world.StartBare();
    Wardrobe wardrobe;
    if (!wardrobe.Start())
    {
        state.SkipWithError("the wardrobe was not made");
        world.Stop();
        return;
    }
    ObjectSubordinator* links = ObjectSubordinator::GetInstance();
    const uint32 holder = wardrobe.holder->GetId();
    double equip = 0.0;
    double attach = 0.0;
    for (auto _ : state)
    {
        bench::Clock::time_point start = bench::Clock::now();
        Inventory::EquipItem(holder, wardrobe.apron->GetId(), 0, false, false, false);
        equip += bench::Seconds(start);
        Inventory::EquipItem(holder, wardrobe.overall->GetId(), 0, false, false, false);
        start = bench::Clock::now();
        for (const GameObjectPtr& piece : wardrobe.loose)
            links->Attach(wardrobe.plain->GetId(), piece->GetId());
        attach += bench::Seconds(start);
        for (const GameObjectPtr& piece : wardrobe.loose)
            links->Detach(piece->GetId());
    }
    const double runs = static_cast<double>(state.iterations());
    state.counters["equip_us"] = equip / runs * 1e6;
    state.counters["attach_us"] = attach / runs * 1e6;
    state.counters["equip_vs_attach"] = attach > 0.0 ? equip / attach : 0.0;
    world.Stop();
}
BENCHMARK(BM_EquipItemWithDefaults)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
