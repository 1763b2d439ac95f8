// What a scene object costs to make beside what its model alone costs: 1,000 scene objects
// set up by the graphics system from one model entry (factory, load, clone, shader choice
// and first update) against 1,000 bare clones of the same model, each updated once. The
// model is the sample textured cube under a two-level LOD node. Both report microseconds
// per object; the aim is a scene object at no more than twice its bare clone.
//
// On a shared machine run with --benchmark_repetitions=10
// --benchmark_enable_random_interleaving=true and compare the medians.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/graphics/GraphicData.h"
#include "base/graphics/GraphicObject.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "base/utils/StringConversion.h"
#include "engine/main/Engine.h"
#include "engine/main/NiCloneContext.h"
#include "engine/main/NiLODNode.h"
#include "engine/main/NiNode.h"
#include "engine/main/NiRangeLODData.h"
#include "engine/main/NiSceneStream.h"
#include "platform/win32/Win32.h"
#include "tools/scenegen/SceneBuilders.h"

namespace
{
constexpr int kObjects = 1000;

// The cast folder with the model, scanned once; the model stays loaded for both runs.
void PrepareCast()
{
    static const bool s_ready = [] {
        EngineStartup();
        const std::filesystem::path folder = std::filesystem::temp_directory_path() / "skyroute_graphicobject_bench";
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder / "objects");
        NiRefPtr<NiNode> root = new NiNode;
        auto* lod = new NiLODNode;
        auto* ranges = new NiRangeLODData;
        ranges->SetRangeCount(2);
        ranges->SetRange(0, 0, 100);
        ranges->SetRange(1, 100, 1000);
        lod->SetLODData(ranges);
        lod->AttachChild(scenegen::BuildTexturedCube());
        lod->AttachChild(scenegen::BuildTexturedCube());
        root->AttachChild(lod);
        NiSceneStream stream;
        stream.AddTopLevelObject(root);
        stream.Save((folder / "objects" / "model.nif").string().c_str());
        const std::u16string cast = win32::FromFileSystemPath(folder.string());
        GRAPHICDATA()->m_CastFolders = {WString(cast.begin(), cast.end())};
        GRAPHICDATA()->Initialize(false);
        GRAPHICDATA()->LoadResource(u"objects", u"model", false);
        return true;
    }();
    (void)s_ready;
}

void SceneObjects(benchmark::State& state)
{
    PrepareCast();
    GraphicSystemImpl system;
    std::vector<GameObjectPtr> objects;
    for (int i = 0; i < kObjects; ++i)
    {
        objects.emplace_back(GameObject::New(u"model", u"objects", false));
        objects.back()->SetId(static_cast<uint32>(i + 1));
        objects.back()->AddVariable<NiPoint3>("translation", NiPoint3(static_cast<float>(i), 0, 0));
    }
    std::vector<GraphicObject*> made(kObjects);
    int built = 0;
    for (auto _ : state)
    {
        for (int i = 0; i < kObjects; ++i)
            made[i] = system.SetUpGraphicObject(objects[i]);
        state.PauseTiming();
        built = 0;
        for (GraphicObject* object : made)
        {
            built += object && object->m_spRoot ? 1 : 0;
            system.ReleaseGraphicObject(object);
        }
        state.ResumeTiming();
    }
    state.counters["us_per_object"] = benchmark::Counter(
        static_cast<double>(kObjects) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
    state.counters["built"] = built;
}
BENCHMARK(SceneObjects)->Unit(benchmark::kMillisecond);

void BareClones(benchmark::State& state)
{
    PrepareCast();
    NiAVObject* model = GRAPHICDATA()->FindEntry(u"objects", u"model")->GetRoot();
    std::vector<NiRefPtr<NiAVObject>> clones(kObjects);
    for (auto _ : state)
    {
        for (int i = 0; i < kObjects; ++i)
        {
            NiCloneContext context;
            context.m_iNameMode = NiCloneContext::NAME_COPY;
            clones[i] = static_cast<NiAVObject*>(model->CloneInContext(context));
            clones[i]->SetTranslate(NiPoint3(static_cast<float>(i), 0, 0));
            clones[i]->Update(0.0f);
        }
        state.PauseTiming();
        for (auto& clone : clones)
            clone = nullptr;
        state.ResumeTiming();
    }
    state.counters["us_per_object"] = benchmark::Counter(
        static_cast<double>(kObjects) * 1e-6, benchmark::Counter::kIsIterationInvariantRate | benchmark::Counter::kInvert);
}
BENCHMARK(BareClones)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
