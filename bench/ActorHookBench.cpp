// The actor hooks, one run each.
#include "bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <chrono>
#include <string>
#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "bench/FixtureWorld.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/DirectCameraControllerImpl.h"

namespace
{
using Clock = std::chrono::steady_clock;

double Seconds(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}
} // namespace

// --- part 2: the camera frame ------------------------------------------------------------------
// BM_CameraFrame: the player's camera on the collision tests' fixture ground (a 257 x 257
// terrain of cell size 100), a walking camera actor chasing and looking at a walker, its view
// between the near and the far distance with the zoom running out; per frame
// DirectCameraControllerImpl::UpdateCamera (heights, the movement step, the clamp to the
// world, the zoom, following, looking at, the zoom blend). Against it: the movement step of
// the camera object alone (AdvanceMoveTime and UpdateMovement). Counters: both times per
// frame, the ratio, and the heap allocations per camera frame after the first; any
// allocation there fails the run.
namespace
{
constexpr int kCameraTiles = 16;
constexpr int kCameraTileVertices = 17;
constexpr int kCameraFrames = 20000;
constexpr uint32 kCameraId = 1;
constexpr uint32 kCameraWalkerId = 2;

GameObjectPtr MakeCameraActor(const NiPoint3& at)
{
    GameObjectPtr object = bench::NewWalker(kCameraId, at);
    GameObject& o = *object;
    o.AddVariable<String>("collisiontype", String("visitor"));
    for (const char* flag : {"camera", "gravitymode", "chasemode", "lookatmode", "slidemode", "divemode", "indoor",
                             "colliding", "lockmove", "lockzoom", "lockdirection", "locktakeoff", "locktouchdown",
                             "directmode", "rotatemode", "forceanimupdate", "setanimdirect", "watermode"})
        o.AddVariable<bool>(flag, false);
    for (const char* flag : {"camera", "gravitymode", "chasemode", "lookatmode", "locktakeoff"})
        o.GetVariable<bool>(flag) = true;
    o.AddVariable<AnimCode>("animation", AnimCode(110));
    o.AddVariable<AnimCode>("targetanim", AnimCode(110));
    o.AddVariable<AnimCode>("onactionanim", AnimCode(0));
    o.AddVariable<cPosition>("targetpos", cPosition(0, 0, -1));
    o.AddVariable<cPosition>("interactorpos", cPosition(0, 0, -1));
    o.AddVariable<uint16>("moveinterpolation", 0);
    o.AddVariable<uint16>("smoothmode", 0);
    o.AddVariable<uint32>("walkanimation", 114u);
    o.AddVariable<uint32>("interactorid", kCameraWalkerId);
    o.AddVariable<uint32>("lookatid", kCameraWalkerId);
    o.AddVariable<int32>("interactordiff", -1);
    o.AddVariable<String>("interactornodename", String());
    o.AddVariable<String>("lookatnode", String());
    for (const char* name : {"targetdir", "curveradius", "interactordir", "animtime", "movetime", "blendtime",
                             "pitch", "twistangle", "defaultdirection", "minheight", "maxheight"})
        o.AddVariable<float>(name, 0.0f);
    o.GetVariable<float>(TARGETDIR) = -1.0f;
    o.AddVariable<float>("mindistance", 20.0f);
    o.AddVariable<float>("maxdistance", 300.0f);
    o.AddVariable<float>("defaultpitch", -35.0f);
    o.AddVariable<float>("viewheight", 5.0f);
    o.AddVariable<float>("zoom", 1.0f);
    o.AddVariable<float>("zoomegoview", 1.0f);
    o.AddVariable<float>("zoomgodview", 0.8f);
    for (const char* name : {"movetranslation", "moverotation", "lastmovetranslation", "lastmoverotation",
                             "basetranslation", "baserotation", "targettranslation", "targetrotation",
                             "pivotrotation", "targetmovetranslation", "targetmoverotation", "heading", "standspace"})
        o.AddVariable<NiPoint3>(name, NiPoint3::ZERO);
    o.AddVariable<NiPoint3>("offset", NiPoint3(-100.0f, 0.0f, 5.0f));
    o.AddVariable<NiPoint3>("movewalk", NiPoint3(2.0f, 0.0f, 0.0f));
    COLLISIONSYSTEM()->AddObject(object);
    return object;
}

void BM_CameraFrame(benchmark::State& state)
{
    AnimCodes::InitializeTables();
    bench::FixtureWorld fixture;
    if (!fixture.Load(state, "skyroute-actor-hook-camera-bench", kCameraTiles, kCameraTileVertices))
        return;
    CollisionSystemImpl* world = fixture.world;
    const NiPoint3 place(1200.5f, 1200.5f, 10.0f);
    GameObjectPtr walker = bench::NewWalker(kCameraWalkerId, place);
    world->AddObject(walker);
    GameObjectPtr camera = MakeCameraActor(NiPoint3(place.x - 100.0f, place.y, place.z));
    CAMERASYSTEM()->SetMaster(kCameraId);
    DirectCameraControllerImpl* control = DIRECTCAMERACONTROLLER();
    control->m_fZoomSpeed = 0.05f;
    control->m_fZoomAttenuation = 0.0f;

    for (auto _ : state)
    {
        // The zoom runs between the limits back and forth, never reaching them.
        const auto zoom = [&](int frame) { control->m_fZoomVelocity = (frame / 500) % 2 == 0 ? -0.1f : 0.1f; };
        zoom(0);
        control->UpdateCamera();
        std::uint64_t allocations = 0;
        const std::uint64_t before = benchsupport::AllocationCount();
        Clock::time_point start = Clock::now();
        for (int frame = 1; frame < kCameraFrames; ++frame)
        {
            zoom(frame);
            control->UpdateCamera();
        }
        const double framed = Seconds(start);
        allocations = benchsupport::AllocationCount() - before;

        const std::uint64_t stepBefore = benchsupport::AllocationCount();
        start = Clock::now();
        for (int frame = 1; frame < kCameraFrames; ++frame)
        {
            ActorController::AdvanceMoveTime(camera);
            ActorController::UpdateMovement(camera);
        }
        const double stepped = Seconds(start);
        const std::uint64_t stepAllocations = benchsupport::AllocationCount() - stepBefore;

        const double frames = kCameraFrames - 1;
        state.counters["frame_us"] = framed * 1e6 / frames;
        state.counters["step_us"] = stepped * 1e6 / frames;
        state.counters["ratio"] = framed / stepped;
        state.counters["allocations_per_frame"] = static_cast<double>(allocations) / frames;
        state.counters["step_allocations_per_frame"] = static_cast<double>(stepAllocations) / frames;
        if (camera->GetVariable<NiPoint3>(OFFSET).x >= -20.0f || !camera->GetBoolVariable(GRAVITYMODE))
            state.SkipWithError("the view left the walking view between its limits");
        if (allocations != 0)
        {
            const std::string message =
                "heap allocations after the first camera frame: " + std::to_string(allocations);
            state.SkipWithError(message.c_str());
        }
    }
    control->Destroy();
    CAMERASYSTEM()->Destroy();
    world->RemoveObject(kCameraId);
    world->RemoveObject(kCameraWalkerId);
    camera = GameObjectPtr();
    walker = GameObjectPtr();
    fixture.Release();
}
} // namespace

BENCHMARK(BM_CameraFrame)->Iterations(1)->Unit(benchmark::kMillisecond);
// --- end of part 2 -----------------------------------------------------------------------------

BENCHMARK_MAIN();
