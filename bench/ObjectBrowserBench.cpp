// The object browser's refresh of a folder of 10,000 objects among 20,000, on the GUI
// renderer of the recording device ("BM_BrowserRefresh"). Against it, in the same run: the
// same objects collected into a std::multimap by name and 10,000 texts of one container set
// to their rows' captions ("BM_MultimapAndTexts"), the least a refresh must do. Each reports
// "allocations" per iteration after the first (the pools grow once, then nothing).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ValueConversion.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/Container.h"
#include "base/gui/Manager.h"
#include "base/gui/ScrollableContainer.h"
#include "base/gui/Text.h"
#include "bench/AllocationCount.h"
#include "bench/RecordingGui.h"

namespace
{
constexpr uint32 kObjects = 20000;

struct Setup
{
    bench::RecordingGui application{800, 600};
    bool ready = false;

    Setup()
    {
        if (!application.Start(u"DejaVu Sans", 12))
            return;
        GUIMANAGER()->Initialize(u"Verdana", 800, 600);
        // Every other object in the listed folder, names in no order.
        for (uint32 id = 1; id <= kObjects; ++id)
        {
            const WString name = u"crate" + ToWString<uint32>((id * 7919u) % kObjects);
            GameObjectPtr object(new GameObject(name, id % 2 ? u"scenery" : u"staff", false));
            object->SetId(id);
            GameObjectManager::GetInstance()->AddObject(object);
        }
        ready = GUIBROWSEROBJECT()->Initialize();
        GUIBROWSEROBJECT()->Open();
    }
};

Setup& TheSetup()
{
    static Setup setup;
    return setup;
}

void BM_BrowserRefresh(benchmark::State& state)
{
    Setup& setup = TheSetup();
    if (!setup.ready)
    {
        state.SkipWithError("no renderer");
        return;
    }
    gui::BrowserObject* browser = GUIBROWSEROBJECT();
    browser->SetFolder(u"scenery");
    const std::uint64_t before = benchsupport::AllocationCount();
    for (auto _ : state)
        browser->Refresh();
    state.counters["allocations"] =
        static_cast<double>(benchsupport::AllocationCount() - before) / static_cast<double>(state.iterations());
    state.counters["rows"] = static_cast<double>(browser->GetRowPool().GetUsed());
}
BENCHMARK(BM_BrowserRefresh)->Unit(benchmark::kMillisecond);

void BM_MultimapAndTexts(benchmark::State& state)
{
    if (!TheSetup().ready)
    {
        state.SkipWithError("no renderer");
        return;
    }
    gui::Container holder(nullptr, gui::Container::TYPE);
    std::vector<std::unique_ptr<gui::Text>> texts;
    for (uint32 i = 0; i < kObjects / 2; ++i)
    {
        texts.push_back(std::make_unique<gui::Text>());
        texts.back()->m_bOwnedByParent = false;
    }
    WString caption;
    for (auto _ : state)
    {
        std::multimap<WString, GameObject*> byName;
        for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
            byName.emplace(object->GetName(), object.Get());
        holder.DeleteChildren();
        size_t used = 0;
        for (const auto& [name, object] : byName)
        {
            if (object->GetFolder() != u"scenery")
                continue;
            caption = name;
            caption += u" IID: ";
            caption += ToWString<uint32>(object->GetId());
            gui::Text* text = texts[used++].get();
            text->SetText(caption, false);
            holder.AddChild(text, true, true);
        }
        benchmark::DoNotOptimize(used);
    }
    holder.DeleteChildren();
}
BENCHMARK(BM_MultimapAndTexts)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
