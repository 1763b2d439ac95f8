// The texture list's refill, which every click on it runs: an object of 60 data entries (30
// paint layers, 30 logos of its "pattern" slot) and 20 textures on the sample layout
// ("fill_us"); its floor, same run: the data walk alone, each entry's attachment check and
// parameter tests, and the 80 icon look-ups ("floor_us"); "fill_vs_floor" is the ratio (aim
// at most 2), the two taking turns at going first. "allocations_per_fill" counts the heap
// allocations of one refill after the first (aim 0). The attachment window's fill of the same
// object is reported beside it ("attachment_fill_us").
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

#include "AllocationCount.h"
#include "BenchClock.h"

#include "base/gameobject/Config.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectSubordinator.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/gui/Picture.h"
#include "base/utils/DataImpl.h"
#include "game/airplanewindows/GuiAttachment.h"
#include "game/airplanewindows/GuiTextureList.h"
#include "game/frontend/GuiGlobals.h"
#include "tests/game/hud/HudFixture.h"

namespace
{
constexpr int kLayers = 30;
constexpr int kLogos = 30;
constexpr int kTextures = 20;

class LookObject : public hudtest::HudFixture
{
public:
    void TestBody() override {}
    bool Start()
    {
        SetUp();
        UseSampleMenusAndIcons();
        std::vector<std::pair<std::string, std::string>> data;
        const std::string style = testsupport::ReadFile(SKYROUTE_SOURCE_DIR "/data/init/menucontrollers/texturelist.ini");
        data.push_back({"menucontrollers/texturelist.ini", style});
        data.push_back({"menucontrollers/attachment.ini", style});
        data.push_back({"looks/thing.ini", ""});
        for (int i = 0; i < kLayers; ++i)
            data.push_back({"looks/thing_paint" + std::to_string(i) + ".ini", "texturelayer = paint\nparentslotlist = skin\n"});
        for (int i = 0; i < kLogos; ++i)
            data.push_back({"looks/thing_logo" + std::to_string(i) + ".ini", "texturelayer = logo\nparentslotlist = pattern\n"});
        UseData(data);
        target = GameObjectPtr(new GameObject(u"thing", u"looks", false));
        target->SetId(7);
        STDvector<String> textures;
        for (int i = 0; i < kTextures; ++i)
            textures.push_back(String("paint") + std::to_string(i).c_str());
        target->AddVariable<STDvector<String>>("texturelist", textures);
        target->AddVariable<int32>("textureindex", 0);
        // The child lists every game object has: without them each fill's walk of the
        // children would write a missing-variable record and count its allocations.
        for (const char* list : {"limbidlist", "childidlist", "layeridlist"})
            target->AddVariable<STDvector<uint32>>(list, STDvector<uint32>());
        GameObjectManager::GetInstance()->AddObject(target);
        FOCUSSYSTEM()->m_uiFocusId = 7;
        list = GUITEXTURELIST();
        list->LoadGuiLayer(false);
        list->Open();
        Tick(30);
        attachment = GUIATTACHMENT();
        attachment->LoadGuiLayer(false);
        attachment->SetCategory(GuiAttachmentWindow::kObjectMode);
        list->FillLists();
        return list->IsBuilt() && attachment->IsBuilt() &&
               // Without a default texture the list ends with its "default" item.
               list->GetTextureList().GetItems().size() == static_cast<size_t>(kLayers + kTextures + 1) &&
               list->GetLogoList().GetItems().size() == static_cast<size_t>(kLogos);
    }
    void Stop()
    {
        target = GameObjectPtr();
        GUITEXTURELIST()->Destroy();
        GUIATTACHMENT()->Destroy();
        TearDown();
    }

    // What a refill cannot do without: the folder's entries with their attachment check and
    // parameter tests, and one icon look-up per listed item.
    int Floor()
    {
        int found = 0;
        const DataFolderName folder(u"looks");
        const uint32 count = DATA()->GetEntryCount(folder);
        Config config;
        for (uint32 i = 0; i < count; ++i)
        {
            const WString name = DATA()->GetEntryName(folder, i);
            if (ObjectSubordinator::GetInstance()->CheckAttachment(u"looks", target, config, name) &&
                !config.HasValue<bool>("notcustomizeable") && config.HasValue<String>("texturelayer") &&
                !config.HasValue<uint16>("achievementid"))
                ++found;
        }
        for (int i = 0; i < kLayers + kLogos + kTextures; ++i)
            if (CreateIconPicture(&scratch, nullptr, u"looks", u"thing_paint0", nullptr, u"icon"))
                ++found;
        return found;
    }

    GameObjectPtr target;
    GuiTextureList* list = nullptr;
    GuiAttachment* attachment = nullptr;
    gui::Picture scratch;
};

void BM_TextureListFill(benchmark::State& state)
{
    LookObject object;
    if (!object.Start())
    {
        std::fprintf(stderr, "built %d %d, listed %zu textures and %zu logos\n", object.list->IsBuilt(),
                     object.attachment->IsBuilt(), object.list->GetTextureList().GetItems().size(),
                     object.list->GetLogoList().GetItems().size());
        state.SkipWithError("the texture list was not built or did not list the object");
        object.Stop();
        return;
    }
    double fill = 0.0;
    double floor = 0.0;
    double attachmentFill = 0.0;
    std::uint64_t allocations = 0;
    int sink = 0;
    bool fillFirst = true;
    for (auto _ : state)
    {
        bench::TimeRound(fillFirst, fill, floor,
            [&] {
                const std::uint64_t before = benchsupport::AllocationCount();
                object.list->FillLists();
                allocations += benchsupport::AllocationCount() - before;
            },
            [&] { sink += object.Floor(); });
        const bench::Clock::time_point start = bench::Clock::now();
        object.attachment->FillGrid();
        attachmentFill += bench::Seconds(start);
    }
    benchmark::DoNotOptimize(sink);
    const double runs = static_cast<double>(state.iterations());
    state.counters["fill_us"] = fill / runs * 1e6;
    state.counters["floor_us"] = floor / runs * 1e6;
    state.counters["fill_vs_floor"] = floor > 0.0 ? fill / floor : 0.0;
    state.counters["allocations_per_fill"] = static_cast<double>(allocations) / runs;
    state.counters["attachment_fill_us"] = attachmentFill / runs * 1e6;
    object.Stop();
}
BENCHMARK(BM_TextureListFill)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
