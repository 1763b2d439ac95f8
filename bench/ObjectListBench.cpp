// The object list's timed refresh with nothing changed: 1,000 accepted objects among 5,000,
// sorted by name, rows already made ("refresh_us"); its floor, same run: the same objects
// scanned into a std::set of accepted ids and 1,000 texts of one container set to their
// names, the least a refresh does ("floor_us"); "refresh_vs_floor" is the ratio, the two
// taking turns at going first. "allocations_per_refresh" counts the heap allocations of one
// refresh once the rows exist.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <set>

#include "AllocationCount.h"
#include "BenchClock.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Text.h"
#include "game/frontend/GuiObjectList.h"
#include "game/frontend/GuiObjectListEntry.h"
#include "game/objects/FindVariable.h"
#include "tests/game/frontend/FrontendFixture.h"

namespace
{
constexpr int kObjects = 5000;
constexpr int kAccepted = 1000;

const char* const kHeader = "Type|Parent|Name|Texture|PixelPosX|PixelPosY|PixelSizeX|PixelSizeY|VecNumX|VecNumY|"
                            "VecUVOffsetX|VecUVOffsetY|VecPixelOffsetX|VecPixelOffsetY\n";

bool Accepted(const GameObject& object)
{
    return object.GetFolder() == u"animals";
}

class BenchEntry : public GuiObjectListEntry
{
public:
    explicit BenchEntry(GuiObjectList* list) : GuiObjectListEntry(u"benchlistentry", list) {}
    bool BuildEntryControls() override { return true; }
    void Select(bool) override {}
    void Deselect() override {}
    void FillValues(const GameObjectPtr&) override {}
};

class BenchList : public GuiObjectList
{
public:
    BenchList() : GuiObjectList(u"benchlist") {}
    bool BuildListControls() override { return true; }
    bool AcceptObject(const GameObjectPtr& object, const GameObjectPtr&) override { return Accepted(*object); }
    GuiObjectListEntry* CreateEntry() override { return new BenchEntry(this); }
};

// The game windows' test fixture, set up by hand: a list layout of one column, its row
// layout, and the objects.
class ListLocation : public frontendtest::FrontendFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        Table("benchlistentry", std::string(kHeader) + "Picture||infoback||0|0|280|30||||||\n"
                                                       "Picture||icon||2|2|26|26||||||\n"
                                                       "Text||name||32|2|200|26||||||\n");
        Table("benchlist", std::string(kHeader) + "ScrollableContainer||list||100|100|300|240||||||\n"
                                                  "Picture||scrollitem_top||400|100|16|16||||||\n"
                                                  "Picture||scrollitem_bottom||400|324|16|16||||||\n"
                                                  "Picture||scrollitem_back||400|100|16|240||||||\n"
                                                  "Picture||scrollitem_thumb||400|116|16|20||||||\n"
                                                  "Picture_Vector||listentry||110|110|280|30|1|6|||0|35\n");
        // Accepted ones every fifth id; names out of id order, so the sort has work.
        for (uint32 i = 0; i < kObjects; ++i)
        {
            GameObjectPtr object(new GameObject(u"thing", i % 5 == 0 ? u"animals" : u"plants", false));
            object->SetId(30001 + i);
            object->AddVariable<WString>("objectname", u"Name " + ToWString(static_cast<int>((i * 7919) % 10007)));
            GameObjectManager::GetInstance()->AddObject(object);
        }
        list = new BenchList();
        list->LoadGuiLayer(false);
        list->Open();
        floorBox = new gui::Container(manager, gui::Container::TYPE);
        for (int i = 0; i < kAccepted; ++i)
            floorTexts.push_back(new gui::Text(floorBox));
        return list->m_bInitialised && list->GetEntries().size() == kAccepted;
    }
    void Stop()
    {
        delete list;
        TearDown();
    }

    // The least a refresh does: the accepted ids into an ordered set, each one's name into a text.
    size_t Floor()
    {
        accepted.clear();
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            if (object && Accepted(*object))
                accepted.insert(id);
        size_t i = 0;
        for (const uint32 id : accepted)
            floorTexts[i++]->SetText(GameObjectManager::GetInstance()->PeekObject(id)->GetVariable<WString>(OBJECTNAME),
                                     true);
        return accepted.size();
    }

    BenchList* list = nullptr;
    gui::Container* floorBox = nullptr;
    std::vector<gui::Text*> floorTexts;
    std::set<uint32> accepted;
};

void BM_ObjectListRefresh(benchmark::State& state)
{
    ListLocation location;
    if (!location.Start())
    {
        state.SkipWithError("the list or its rows were not made");
        location.Stop();
        return;
    }
    double refresh = 0.0;
    double floor = 0.0;
    std::uint64_t allocations = 0;
    size_t sink = 0;
    bool refreshFirst = true;
    // The first refresh after the build may still size the list's buffers.
    location.list->UpdateEntries();
    for (auto _ : state)
    {
        bench::TimeRound(refreshFirst, refresh, floor,
            [&] {
                const std::uint64_t before = benchsupport::AllocationCount();
                location.list->UpdateEntries();
                allocations += benchsupport::AllocationCount() - before;
            },
            [&] { sink += location.Floor(); });
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["refresh_us"] = refresh / runs * 1e6;
    state.counters["floor_us"] = floor / runs * 1e6;
    state.counters["refresh_vs_floor"] = floor > 0.0 ? refresh / floor : 0.0;
    state.counters["allocations_per_refresh"] = static_cast<double>(allocations) / runs;
    location.Stop();
}
BENCHMARK(BM_ObjectListRefresh)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
