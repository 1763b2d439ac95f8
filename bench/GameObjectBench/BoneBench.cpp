// The bone bending step of one walking actor whose path has 20 points, all of them within
// its body length, so that each update walks the whole path; the head turns towards a
// target beside it. The time per update is the controller's cost per actor.
#include <benchmark/benchmark.h>

#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorImpl.h"
#include "engine/main/NiPoint3.h"
#include "game/objects/BoneModificationController.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
// Times one bone bending update on a single prepared actor. BenchPath supplies fixed points
// through the path interface; MakeWalker gives the actor its variables and that path, then
// registers it with the controller. The benchmark switches off debug logging and fills the
// animation tables before building the actor, then updates the same actor on each iteration, so
// its state carries over from one to the next.
constexpr int32 kBonePathPoints = 20;

class BenchPath : public PathEnginePath
{
public:
    BenchPath()
    {
        // Point 3 is (30, 2, 1) and the last, point 19, is (190, 4, 1): x grows steadily while y
        // wavers between 0 and 4, so the path is not straight.
        for (int32 i = 0; i < kBonePathPoints; ++i)
            m_points.emplace_back(i * 10, (i * i) % 7, 1);
    }
    // The path deletes itself here, so an instance has to come from new, as in MakeWalker.
    void destroy() override { delete this; }
    std::int32_t size() override { return static_cast<std::int32_t>(m_points.size()); }
    cPosition position(std::int32_t index) override { return m_points[static_cast<std::size_t>(index)]; }
    std::uint32_t length() override { return 0; }

private:
    std::vector<cPosition> m_points;
};

GameObjectPtr MakeWalker(BoneModificationController& controller)
{
    GameObjectPtr actor(GameObject::New(u"walker", u"people", false));
    actor->AddVariable<bool>("actor", true);
    actor->AddVariable<STDvector<String>>("bendspine", STDvector<String>{"spine1", "spine2"});
    actor->AddVariable<STDvector<String>>("bendhead", STDvector<String>{"head"});
    actor->AddVariable<NiPoint3>("movetranslation", NiPoint3(1.0f, 0.0f, 0.0f));
    actor->AddVariable<NiPoint3>("dimension", NiPoint3(1000.0f, 0.5f, 2.0f));
    actor->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.3f));
    actor->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    actor->AddVariable<cPosition>("position", cPosition(0, 0, 1));
    actor->AddVariable<cPosition>("targetpos", cPosition(30, -40, 1));
    actor->AddVariable<AnimCode>("animation", static_cast<AnimCode>(114));
    actor->AddVariable<int32>("aistatetarget", 0);
    actor->SetPath(new BenchPath);
    // Registered last, once the variables and the path are in place.
    controller.OnAddObject(actor);
    return actor;
}

void BM_BoneModificationUpdate(benchmark::State& state)
{
    ERROR()->m_bDebugLog = false;
    AnimCodes::InitializeTables();
    BoneModificationController controller;
    GameObjectPtr actor = MakeWalker(controller);
    for (auto _ : state)
    {
        controller.OnUpdate(actor);
        // Reading the result keeps the compiler from discarding the work.
        benchmark::DoNotOptimize(actor->GetVariable<NiPoint3>(BENDSPINEROTATION));
    }
    AnimCodes::Release();
}
BENCHMARK(BM_BoneModificationUpdate);
} // namespace
