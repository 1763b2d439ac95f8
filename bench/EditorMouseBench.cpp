// The editor's hover test on the debug location with 1,000 extra crates (recording device):
// TestImpl::UpdateMouseCursor with the pointer over a crate (the pick, the hover walk, the
// build system's hover object) against GraphicSystemImpl::PickObject at the same point.
// Counters: each side's time per call and the ratio.
#include <benchmark/benchmark.h>

#include <chrono>

#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "base/graphics/GraphicSystemImpl.h"
#include "bench/BenchClock.h"
#include "bench/RunningGame.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "engine/main/NiCamera.h"
#include "engine/main/NiNode.h"
#include "game/devtools/TestImpl.h"

namespace
{
using bench::Clock;
using bench::Seconds;

constexpr const char* kRootVariable = "SKYROUTE_EDITORMOUSEBENCH_ROOT";
constexpr int kCrates = 1000;

std::unique_ptr<bench::RunningGame> s_running;

// The debug location with its camera and the extra crates in a grid before it; false when
// the game got nowhere.
bool InDebugLocationWithCrates()
{
    if (!s_running)
        s_running = std::make_unique<bench::RunningGame>(kRootVariable);
    Game& game = *s_running->game;
    if (!s_running->ready)
        return false;
    if (game.GetCurrentState() == "debug")
        return CAMERASYSTEM()->GetMasterCamera() != nullptr;
    // The recording device reads no colours back: both sides pick along the ray instead, whose
    // scene takes the objects as the location makes them.
    GRAPHICSYSTEM()->m_bColorPicking = false;
    game.SetStateAndLocation("debug", WString());
    game.StringStateMachine::Update();
    for (int pass = 0; pass < 400 && !CAMERASYSTEM()->GetMasterCamera(); ++pass)
        if (!game.PumpOneMessage())
            game.Tick();
    if (!CAMERASYSTEM()->GetMasterCamera())
        return false;
    for (int i = 0; i < kCrates; ++i)
    {
        GameObjectPtr crate;
        GameObjectManager::GetInstance()->CreateObject(&crate, u"crate", u"scenery", 0);
        if (!crate)
            continue;
        if (crate->HasVariable<NiPoint3>(TRANSLATION))
            crate->GetVariable<NiPoint3>(TRANSLATION) =
                NiPoint3(static_cast<float>(-200 + (i % 40) * 20), static_cast<float>(100 + (i / 40) * 20), 0.0f);
        GRAPHICSYSTEM()->AddObject(crate);
    }
    for (int pass = 0; pass < 20; ++pass)
        game.Tick();
    // Every crate must have joined the picking scene, or the pick would not see them.
    return GRAPHICSYSTEM()->m_spRayPickingScene->GetChildCount() >= static_cast<uint32>(kCrates);
}

// A point of the window where the pick finds a crate; false when none is seen.
bool FindCratePoint(int32& x, int32& y)
{
    auto* renderer = NiDynamicCast<NiDX9Renderer>(NiRenderer::GetRenderer());
    if (!renderer)
        return false;
    const D3DPRESENT_PARAMETERS& screen = renderer->GetPresentParameters();
    GameObjectManager* objects = GameObjectManager::GetInstance();
    for (int32 py = 8; py < static_cast<int32>(screen.BackBufferHeight); py += 16)
        for (int32 px = 8; px < static_cast<int32>(screen.BackBufferWidth); px += 16)
        {
            const uint32 id = GRAPHICSYSTEM()->PickObject(px, py);
            const GameObject* hit = objects->PeekObject(id);
            if (hit && hit->GetName() == u"crate")
            {
                x = px;
                y = py;
                return true;
            }
        }
    return false;
}

void BM_HoverVsPick(benchmark::State& state)
{
    int32 x = 0, y = 0;
    if (!InDebugLocationWithCrates())
    {
        state.SkipWithError("the game did not reach the debug location with its camera");
        return;
    }
    if (!FindCratePoint(x, y))
    {
        state.SkipWithError("no crate under any point of the window");
        return;
    }
    EventData move;
    move.type = evtMouseMove;
    move.value = static_cast<int32>((static_cast<uint32>(y) << 16) | static_cast<uint32>(x));
    EVENTSYSTEM()->PostEvent(move);
    s_running->game->Tick();
    TestImpl* test = TestImpl::Instance();
    double hover = 0.0;
    double pick = 0.0;
    uint32 picked = 0;
    for (auto _ : state)
    {
        auto start = Clock::now();
        test->UpdateMouseCursor(EventData());
        hover += Seconds(start);
        start = Clock::now();
        picked += GRAPHICSYSTEM()->PickObject(x, y);
        pick += Seconds(start);
    }
    benchmark::DoNotOptimize(picked);
    const double n = static_cast<double>(state.iterations());
    state.counters["hover_us"] = hover / n * 1e6;
    state.counters["pick_us"] = pick / n * 1e6;
    state.counters["hover_vs_pick"] = pick > 0.0 ? hover / pick : 0.0;
}
BENCHMARK(BM_HoverVsPick)->Unit(benchmark::kMicrosecond)->Iterations(200);
} // namespace

int main(int argc, char** argv)
{
    return bench::RunInDataCopy(argc, argv, kRootVariable, "editormousebench", [] { s_running.reset(); });
}
