// A new object's standard variables: AppGameObject::AddStandardVariables for a passenger and
// for an airplane, against replaying the same declarations (recorded once from a first run)
// through GameObject::AddVariable in a flat loop per variable type. Objects are made with
// their data outside the timed part, in batches. The "standard_vs_replay" column of each
// standard row is the ratio of the two mean times per object (aim: at most 1.5).
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <functional>
#include <tuple>
#include <utility>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/ErrorImpl.h"
#include "game/objects/AppGameObject.h"

namespace
{
// Compares declaring an object's standard variables with replaying a recording of them. Record
// runs the real declaration once and keeps what it added, sorted by variable type; Replay adds
// those entries to a fresh object. Standard times the real call and then the replay over equally
// many objects to form the ratio, while Replayed times the replay as a row of its own. Both call
// Prepare before recording, and work in batches of this size so that building and freeing objects
// stays outside the timing.
constexpr std::size_t kBatch = 256;

using Fill = void (*)(GameObject&);

// The starting data is added before the standard variables. Since Record leaves out keys that were
// already there, needrest, for example, is not replayed.
void PassengerData(GameObject& object)
{
    for (const char* flag : {"actor", "passenger"})
        object.AddVariable<bool>(flag, true);
    for (const char* need : {"needrest", "needeat", "needdrink", "needtoilet", "needshopping", "needinfo"})
        object.AddVariable<float>(need, 0.5f);
    object.AddVariable<STDvector<String>>("defaultidleanimlist", STDvector<String>{"look", "yawn"});
}

void AirplaneData(GameObject& object)
{
    object.AddVariable<bool>("airplane", true);
    object.AddVariable<bool>("inventory", true);
    object.AddVariable<float>("defaultmaintenancespeed", 0.05f);
    object.AddVariable<String>("kind", "narrowbody");
}

// Both benchmark bodies call this, possibly many times in one process; the flag lets the setup run
// once. The fixed date gives the runs the same calendar day to start from.
void Prepare()
{
    static bool s_prepared = false;
    if (s_prepared)
        return;
    s_prepared = true;
    ERROR()->m_bDebugLog = false;
    NeedCodes::InitializeTables();
    CALENDARLOGIC()->SetDate(2031, 1, 1);
}

// The declarations of one run, per variable type: (name, value) in declaration order.
template <class Sequence> struct RecordedTables;
template <std::size_t... I> struct RecordedTables<std::index_sequence<I...>>
{
    using type = std::tuple<std::vector<std::pair<String, VariableStorageT<VariableType(I)>>>...>;
};
using Recorded = RecordedTables<std::make_index_sequence<VAR_TYPE_COUNT>>::type;

GameObjectPtr MakeObject(Fill fill)
{
    GameObjectPtr object(GameObject::New(u"subject", u"bench", false));
    fill(*object);
    return object;
}

// Builds two objects with the same data, runs the standard declaration on one, and keeps the
// variables the other lacks. A variable that was already present is skipped even if its value has
// changed.
Recorded Record(Fill fill)
{
    GameObjectPtr before = MakeObject(fill);
    GameObjectPtr after = MakeObject(fill);
    AppGameObject::AddStandardVariables(after.Get());
    Recorded recorded;
    // The fold over the comma operator runs the inner lambda once per variable type, in index
    // order. The type has to be a compile-time constant because it is a template argument.
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (
            [&]
            {
                constexpr VariableType kind = VariableType(I);
                for (const auto& [key, variable] : after->GetTable<kind>())
                    if (!before->HasVariable<VariableStorageT<kind>, kind>(key))
                        std::get<I>(recorded).emplace_back(HashKeyCache::GetName(key), variable.m_Value);
            }(),
            ...);
    }
    (std::make_index_sequence<VAR_TYPE_COUNT>());
    return recorded;
}

// Adds the recorded entries by name through AddVariable, type after type. The object should come
// from the same fill as the recording, so that the names are new to it.
void Replay(const Recorded& recorded, GameObject& object)
{
    [&]<std::size_t... I>(std::index_sequence<I...>)
    {
        (
            [&]
            {
                constexpr VariableType kind = VariableType(I);
                for (const auto& [name, value] : std::get<I>(recorded))
                    benchmark::DoNotOptimize(
                        object.AddVariable<VariableStorageT<kind>, kind>(name.c_str(), value));
            }(),
            ...);
    }
    (std::make_index_sequence<VAR_TYPE_COUNT>());
}

// Mean seconds per object of declare over fresh objects, runs objects in all.
double MeanSeconds(Fill fill, std::int64_t runs, const std::function<void(GameObject&)>& declare)
{
    double total = 0.0;
    std::vector<GameObjectPtr> batch;
    // Works in whole batches, so the last one may go beyond runs.
    for (std::int64_t done = 0; done < runs;)
    {
        // Frees the previous batch before the clock starts.
        batch.clear();
        for (std::size_t i = 0; i < kBatch; ++i)
            batch.push_back(MakeObject(fill));
        const auto start = std::chrono::steady_clock::now();
        for (GameObjectPtr& object : batch)
            declare(*object);
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        done += static_cast<std::int64_t>(kBatch);
    }
    // Divides by the objects really handled: runs of 300 takes two batches, so the divisor is 512.
    return total / static_cast<double>(((runs + kBatch - 1) / kBatch) * kBatch);
}

void Standard(benchmark::State& state, Fill fill)
{
    Prepare();
    const Recorded recorded = Record(fill);
    std::int64_t objects = 0;
    double total = 0.0;
    std::vector<GameObjectPtr> batch;
    for (auto _ : state)
    {
        state.PauseTiming();
        batch.clear();
        for (std::size_t i = 0; i < kBatch; ++i)
            batch.push_back(MakeObject(fill));
        state.ResumeTiming();
        // A clock of its own, used in the same way as in MeanSeconds, so that both sides of the
        // ratio are measured alike and the cost of pausing the library's timer stays out.
        const auto start = std::chrono::steady_clock::now();
        for (GameObjectPtr& object : batch)
            benchmark::DoNotOptimize(AppGameObject::AddStandardVariables(object.Get()));
        total += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        objects += static_cast<std::int64_t>(kBatch);
    }
    const double standard = total / static_cast<double>(objects);
    // Runs after the benchmark loop, so it adds nothing to the row's own time. The count is a
    // multiple of the batch size, so no rounding occurs.
    const double replay =
        MeanSeconds(fill, objects, [&recorded](GameObject& object) { Replay(recorded, object); });
    state.SetItemsProcessed(objects);
    state.counters["ns_per_object"] = standard * 1e9;
    state.counters["replay_ns_per_object"] = replay * 1e9;
    // 3 microseconds against 2 give 1.5.
    state.counters["standard_vs_replay"] = standard / replay;
}

// Gives the replay its own row, with the same batches as Standard. The reported time is per
// iteration, that is for 256 objects; the item rate is per object.
void Replayed(benchmark::State& state, Fill fill)
{
    Prepare();
    const Recorded recorded = Record(fill);
    std::int64_t objects = 0;
    std::vector<GameObjectPtr> batch;
    for (auto _ : state)
    {
        state.PauseTiming();
        batch.clear();
        for (std::size_t i = 0; i < kBatch; ++i)
            batch.push_back(MakeObject(fill));
        state.ResumeTiming();
        for (GameObjectPtr& object : batch)
            Replay(recorded, *object);
        objects += static_cast<std::int64_t>(kBatch);
    }
    state.SetItemsProcessed(objects);
}
} // namespace

BENCHMARK_CAPTURE(Replayed, Passenger, &PassengerData)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Standard, Passenger, &PassengerData)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Replayed, Airplane, &AirplaneData)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(Standard, Airplane, &AirplaneData)->Unit(benchmark::kMicrosecond);
