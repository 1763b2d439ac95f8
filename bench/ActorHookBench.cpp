// The actor hooks, one run each.
#include "bench/AllocationCount.h"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

#include "base/ai/AnimCodes.h"
#include "base/ai/CollisionSystemImpl.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/graphics/CameraSystemImpl.h"
#include "bench/BenchClock.h"
#include "bench/FixtureWorld.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/DirectCameraControllerImpl.h"
#include "platform/pathengine/PathEnginePath.h"

namespace
{
using bench::Clock;
using bench::Seconds;
} // namespace

// --- part 1: the need choice ---------------------------------------------------------------
// BM_ChooseNeedTarget: 1,000 idle actors on the collision tests' fixture ground (a 257 x 257
// terrain of cell size 100), each hungry, with a 20-entry eat list whose first four entries
// offer nothing and whose fifth is a reachable object of its own beside it; the base
// ChooseNeedTarget rates the entries and walks to the fifth. Against it: FindPathTo alone
// from the same starts to the places the choice walked to (goal: at most 1.3x). Both sides
// run under the idle state's query square (the influence radius round the actor). A third
// side walks each actor by GoToInteractor straight to its fifth entry: what the choice adds
// to the walk it starts. Sides that find a different number of paths fail the run.
namespace
{
constexpr int kChoiceTiles = 16;
constexpr int kChoiceTileVertices = 17;
constexpr int kChoiceActors = 1000;
constexpr int kChoiceRounds = 5;
constexpr int kChoiceListLength = 20;
constexpr int kChoiceReachable = 4;
constexpr NeedCode kChoiceNeed = NeedCode(36);

GameObjectPtr MakeChooser(uint32 id, const NiPoint3& at)
{
    GameObjectPtr object = bench::NewNeedyWalker(id, at, kChoiceNeed, 500.0f);
    object->AddVariable<bool>("staff", false);
    return object;
}

// An object to eat from at the point; offering nothing when offer is 0.
GameObjectPtr MakeFood(uint32 id, const NiPoint3& at, float offer)
{
    return bench::NewOffer(id, at, kChoiceNeed, offer);
}

void BM_ChooseNeedTarget(benchmark::State& state)
{
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    bench::FixtureWorld fixture;
    if (!fixture.Load(state, "skyroute-actor-hook-bench", kChoiceTiles, kChoiceTileVertices))
        return;
    CollisionSystemImpl* world = fixture.world;
    ActorController controller;
    controller.SetName("actor");

    // Four shared objects that offer nothing lead every list; the fifth entry is the actor's
    // own food 150 units ahead; the rest are never reached.
    uint32 next = 1;
    std::vector<uint32> idle;
    for (int i = 0; i < kChoiceReachable; ++i)
        idle.push_back(MakeFood(next++, NiPoint3(100.5f, 100.5f, 10.0f), 0.0f)->GetId());
    std::vector<GameObjectPtr> actors;
    std::vector<GameObjectPtr> foods;
    std::vector<cPosition> starts;
    for (int i = 0; i < kChoiceActors; ++i)
    {
        const NiPoint3 at = bench::CrowdPlace(i);
        GameObjectPtr actor = MakeChooser(next++, at);
        foods.push_back(MakeFood(next++, NiPoint3(at.x + 150.0f, at.y, at.z), 1.0f));
        const uint32 food = foods.back()->GetId();
        STDvector<uint32> list(idle.begin(), idle.end());
        while (static_cast<int>(list.size()) < kChoiceListLength)
            list.push_back(food);
        actor->AddVariable<STDvector<uint32>>(NeedCodes::ListKeyName(kChoiceNeed).c_str(), list);
        actor->AddVariable<STDvector<float>>(NeedCodes::ListValueKeyName(kChoiceNeed).c_str(),
                                             STDvector<float>(kChoiceListLength, 1.0f));
        actor->AddVariable<uint32>(NeedCodes::ListPositionKeyName(kChoiceNeed).c_str(), 0u);
        starts.push_back(actor->GetVariable<cPosition>(POSITION));
        actors.push_back(actor);
    }
    const auto reset = [&] { fixture.ResetWalkers(actors, starts); };
    // The idle state's bounds: the influence square round the actor.
    const auto bound = [world](const GameObjectPtr& actor)
    {
        world->m_iQueryRadius = static_cast<int32>(actor->GetVariable<float>(INFLUENCERADIUS));
        world->m_kQueryCentre = actor->GetVariable<cPosition>(POSITION);
    };
    bool restricted = false;
    const String type = ActorController::GetCommandCollisionType(actors.front(), restricted);

    for (auto _ : state)
    {
        double chosen = 0.0;
        double walked = 0.0;
        double direct = 0.0;
        int chosenFound = 0;
        int walkedFound = 0;
        int directFound = 0;
        for (int round = 0; round < kChoiceRounds; ++round)
        {
            reset();
            Clock::time_point start = Clock::now();
            for (const GameObjectPtr& actor : actors)
            {
                bound(actor);
                int32 need = 0;
                chosenFound += controller.ChooseNeedTarget(actor, need, false);
            }
            chosen += Seconds(start);

            std::vector<cPosition> targets;
            for (const GameObjectPtr& actor : actors)
                targets.push_back(actor->GetVariable<cPosition>(TARGETPOS));

            reset();
            start = Clock::now();
            for (std::size_t i = 0; i < actors.size(); ++i)
            {
                bound(actors[i]);
                walkedFound += ActorController::GoToInteractor(actors[i], foods[i], AnimCode(201), false);
            }
            walked += Seconds(start);
            reset();
            start = Clock::now();
            for (std::size_t i = 0; i < actors.size(); ++i)
            {
                bound(actors[i]);
                PathEnginePath* path = world->FindPathTo(type, targets[i], actors[i], restricted);
                if (!path)
                    continue;
                ++directFound;
                actors[i]->SetPath(path);
            }
            direct += Seconds(start);
        }
        world->m_iQueryRadius = 0;
        state.counters["choose_us_per_tick"] = chosen * 1e6 / kChoiceRounds;
        state.counters["walk_us_per_tick"] = walked * 1e6 / kChoiceRounds;
        state.counters["direct_us_per_tick"] = direct * 1e6 / kChoiceRounds;
        state.counters["ratio"] = chosen / direct;
        state.counters["ratio_to_walk"] = chosen / walked;
        state.counters["walks_per_tick"] = static_cast<double>(chosenFound) / kChoiceRounds;
        if (chosenFound != directFound || chosenFound != walkedFound)
            state.SkipWithError("the two sides found different paths");
    }
    fixture.RemoveWalkers(actors);
    foods.clear();
    fixture.Release();
    NeedCodes::Release();
}
} // namespace

BENCHMARK(BM_ChooseNeedTarget)->Iterations(1)->Unit(benchmark::kMillisecond);
// --- end of part 1 -----------------------------------------------------------------------------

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
    o.AddVariable<int16>("moveinterpolation", 0);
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
