// The needs of 10,000 animals with six needs each, both passes on every update (the
// satisfaction of the need being served, the fall of every need and the urgency step),
// through NeedController::OnUpdate against a flat loop of the same arithmetic on plain
// arrays; and the staff statistics of an airline of 1,000 employees against a loop summing
// the same variables of the same objects. One function per figure; each times both of its
// sides by hand.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <array>
#include <utility>
#include <vector>

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/AnimCodes.h"
#include "base/ai/NeedCodes.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorImpl.h"
#include "bench/BenchClock.h"
#include "game/objects/FindVariable.h"
#include "game/people/NeedController.h"
#include "game/people/StaffAIController.h"

namespace
{
// Each timed side does kAnimals times kPasses, 200,000 animal updates, and the elapsed time is
// divided by kPasses to give the cost of one pass.
constexpr uint32 kAnimals = 10'000;
constexpr int32 kPasses = 20;
constexpr int32 kNeedCount = 6;
constexpr AnimCode kEating = AnimCode(201);
// Eat (served while eating), drink, relax, rest, watch, water.
const int32 kNeeds[kNeedCount] = {36, 37, 38, 10, 40, 16};

// One animal as parallel arrays: index i names the same need in all four, so a reordering has to
// move all four entries together. The order of the entries is the animal's current ranking, which
// FlatPass changes as it runs.
struct FlatAnimal
{
    std::array<NeedCode, kNeedCount> needs;
    std::array<float, kNeedCount> level;
    std::array<float, kNeedCount> speed;
    std::array<float, kNeedCount> rate;
    AnimCode animation;
};

float StartLevel(uint32 id, int32 i)
{
    return 0.3f + 0.1f * static_cast<float>((id + static_cast<uint32>(i)) % 5);
}

// Builds the animals as game objects and registers each one twice: with the object manager, where
// the benchmark looks it up by id, and with the controller. The values must stay equal to those in
// FlatCopy, or the two sides no longer do the same arithmetic.
NeedController* SetUpAnimals()
{
    ERROR()->m_bDebugLog = false;
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    AISYSTEM()->m_bInitialized = true;
    auto* controller = new NeedController;
    // The AI system gets the controller under its name, while the returned pointer lets the
    // benchmark call OnUpdate directly, without the rest of an AI tick.
    AISYSTEM()->AddController("need", controller);
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (uint32 id = 1; id <= kAnimals; ++id)
    {
        GameObjectPtr animal(GameObject::New(u"pony", u"animals", false));
        animal->SetId(id);
        STDvector<NeedCode> list;
        for (int32 i = 0; i < kNeedCount; ++i)
        {
            const NeedCode need = NeedCode(kNeeds[i]);
            // Three variables per need, under key names derived from its code: the level, the
            // speed at which serving raises it, and the rate at which it falls. The rate grows
            // with the position, from 0.001 for need 36 to 0.006 for need 16.
            animal->AddVariable<float>(NeedCodes::SatisfactionKeyName(need).c_str(), StartLevel(id, i));
            animal->AddVariable<float>(NeedCodes::SpeedKeyName(need).c_str(), 0.05f);
            animal->AddVariable<float>(NeedCodes::NeedKeyName(need).c_str(), 0.001f * static_cast<float>(i + 1));
            list.push_back(need);
        }
        animal->AddVariable<STDvector<NeedCode>>("needlist", list);
        animal->AddVariable<AnimCode>("animation", kEating);
        manager->AddObject(animal);
        controller->AddObject(id);
    }
    return controller;
}

std::vector<FlatAnimal> FlatCopy()
{
    std::vector<FlatAnimal> animals;
    animals.reserve(kAnimals);
    for (uint32 id = 1; id <= kAnimals; ++id)
    {
        FlatAnimal animal{};
        for (int32 i = 0; i < kNeedCount; ++i)
        {
            animal.needs[i] = NeedCode(kNeeds[i]);
            animal.level[i] = StartLevel(id, i);
            animal.speed[i] = 0.05f;
            animal.rate[i] = 0.001f * static_cast<float>(i + 1);
        }
        animal.animation = kEating;
        animals.push_back(animal);
    }
    return animals;
}

// Urgency as the need base ranks it: lower first, low pressing and food needs lower still.
float Urgency(NeedCode need, float level)
{
    // Both tests can apply to one need, since a level already lowered by the first is still under
    // 0.6 for the second. A need that passes both at 0.5 ends at -1.5, one that passes a single
    // test at -0.5, and at 0.7 neither changes anything.
    if (NeedCodes::IsPressingNeed(need) && level < 0.6f)
        level -= 1.0f;
    if (((need >= 16 && need <= 32) || need == 36 || need == 37 || (need >= 54 && need <= 68)) && level < 0.6f)
        level -= 1.0f;
    return level;
}

// One update of every animal: first the served need rises, then a single walk lowers the needs and
// moves less urgent ones back by swapping neighbours. With seconds and both scales at 1, a served
// level of 0.4 becomes 0.45, and a level of 0.5 with rate 0.002 becomes 0.498.
void FlatPass(std::vector<FlatAnimal>& animals, float seconds, float needScale, float speedScale)
{
    for (FlatAnimal& animal : animals)
    {
        const NeedCode served = NeedCodes::GetNeedOfAnimation(animal.animation);
        for (int32 i = 0; i < kNeedCount; ++i)
            if (animal.needs[i] == served && animal.level[i] < 1.0f)
            {
                animal.level[i] = std::min(1.0f, animal.level[i] + speedScale * animal.speed[i] * seconds);
                break;
            }
        // Holds the level, before its fall, of the need now at i - 1. Neighbours are thus ranked
        // by their levels from before this walk's decrease, not by one lowered and one unlowered
        // value.
        float previous = 0.0f;
        for (int32 i = 0; i < kNeedCount; ++i)
        {
            const float before = animal.level[i];
            float amount = needScale * animal.rate[i] * seconds;
            // A need being served does not fall in the same pass, except need 10, which keeps
            // falling while it is served.
            if (animal.needs[i] == served && served != 10)
                amount = 0.0f;
            if (before > 0.0f && amount > 0.0f)
                animal.level[i] = std::max(0.0f, before - amount);
            if (i > 0 && Urgency(animal.needs[i - 1], previous) > Urgency(animal.needs[i], before))
            {
                // The lowered level travels with its need. previous is left alone here because the
                // need it belongs to has just moved to i, where the next step compares it again;
                // one walk can so carry a need to the end, but does not sort the whole list.
                std::swap(animal.needs[i - 1], animal.needs[i]);
                std::swap(animal.level[i - 1], animal.level[i]);
                std::swap(animal.speed[i - 1], animal.speed[i]);
                std::swap(animal.rate[i - 1], animal.rate[i]);
            }
            else
                previous = before;
        }
    }
}

void BM_NeedUpdate(benchmark::State& state)
{
    NeedController* controller = SetUpAnimals();
    std::vector<FlatAnimal> flat = FlatCopy();
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // The objects are resolved before the clock starts, so the id lookups are not part of the
    // measured update.
    std::vector<GameObjectPtr> animals;
    for (uint32 id = 1; id <= kAnimals; ++id)
    {
        GameObjectPtr animal;
        manager->GetObject(id, &animal);
        animals.push_back(animal);
    }
    double updated = 0.0;
    double direct = 0.0;
    for (auto _ : state)
    {
        const bench::Clock::time_point start = bench::Clock::now();
        for (int32 pass = 0; pass < kPasses; ++pass)
        {
            // The AI clock advances one tick per pass, so all animals of a pass are updated at the
            // same count.
            AITIME()->IncCount();
            for (const GameObjectPtr& animal : animals)
                controller->OnUpdate(animal);
        }
        updated = bench::Seconds(start) / kPasses;

        const bench::Clock::time_point flatStart = bench::Clock::now();
        // The controller's own interval and scales go in, so the flat loop follows any change to
        // them.
        for (int32 pass = 0; pass < kPasses; ++pass)
            FlatPass(flat, controller->m_fSecondsPerDecrease, controller->m_fNeedScale, controller->m_fSpeedScale);
        direct = bench::Seconds(flatStart) / kPasses;
        benchmark::DoNotOptimize(flat.data());
    }
    // The framework's own time for the iteration covers both sides together; these counters carry
    // the separate figures.
    state.counters["need_ms_per_pass"] = updated * 1e3;
    state.counters["flat_ms_per_pass"] = direct * 1e3;
    state.counters["ratio"] = direct > 0.0 ? updated / direct : 0.0;
}
// One iteration is enough because the passes do the averaging. A further one would continue from
// the levels and order the previous one left.
BENCHMARK(BM_NeedUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);
// --- the staff's statistics ---
constexpr uint32 kStaff = 1'000;
constexpr uint32 kStaffAirplanes = 100;
// Staff take ids 100,001 to 101,000 and airplanes 101,001 to 101,100, clear of the animals' 1 to
// 10,000, which share the same object manager when both benchmarks run in one process.
constexpr uint32 kFirstStaffId = 100'001;
constexpr int32 kStatisticsPasses = 200;

// Player 0's pilots and stewards, every other one on one of the airplanes, with a few
// advisors and rivals' members among them.
void SetUpStaff()
{
    GameObjectManager* manager = GameObjectManager::GetInstance();
    // As the game keeps them.
    manager->AddIndexKey(STAFF);
    manager->AddIndexKey(AIRPLANE);
    for (uint32 i = 0; i < kStaffAirplanes; ++i)
    {
        GameObjectPtr airplane(GameObject::New(u"jet", u"airplane", false));
        airplane->SetId(kFirstStaffId + kStaff + i);
        airplane->AddVariable<bool>("airplane", true);
        manager->AddObject(airplane);
    }
    for (uint32 i = 0; i < kStaff; ++i)
    {
        GameObjectPtr staff(GameObject::New(u"pilot", u"staff\\employees", false));
        staff->SetId(kFirstStaffId + i);
        staff->AddVariable<bool>("staff", true);
        // One in ten, those with i ending in 9, belongs to player 1, which leaves 900 for player
        // 0.
        staff->AddVariable<int32>("playernumber", i % 10 == 9 ? 1 : 0);
        // The 40 multiples of 25 become advisors, all of them player 0's; otherwise odd i is a
        // pilot and even i a steward. Player 0 therefore has 860 counted members, 380 pilots and
        // 480 stewards.
        staff->AddVariable<String>("kind", i % 25 == 0 ? "advisor_route" : i % 2 ? "pilot" : "steward");
        staff->AddVariable<uint16>("skilllevel", static_cast<uint16>(1 + i % 5));
        staff->AddVariable<float>("motivation", 0.1f * static_cast<float>(i % 10));
        staff->AddVariable<float>("stresslevel", 0.05f * static_cast<float>(i % 7));
        staff->AddVariable<float>("quality", 0.02f * static_cast<float>(i % 13));
        staff->AddVariable<int32>("salary", 1000 + static_cast<int32>(i % 17) * 100);
        STDvector<uint32> links;
        // Even i gets an airplane, so the stewards are assigned and the pilots idle: 380 idle for
        // player 0. The remainder binds before the additions, so i = 102 links to 101,001 + 2 =
        // 101,003.
        if (i % 2 == 0)
            links.push_back(kFirstStaffId + kStaff + i % kStaffAirplanes);
        staff->AddVariable<STDvector<uint32>>("linkedobjects", links);
        manager->AddObject(staff);
    }
}

struct StaffSums
{
    int32 count = 0, idle = 0, salaries = 0;
    float motivation = 0.0f, quality = 0.0f, stress = 0.0f, skill = 0.0f;
};

// The same sums read straight from the objects' variables, the staff's list kept.
StaffSums SumStaff(const std::vector<GameObject*>& staff, int32 player)
{
    StaffSums sums;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    int64 salaries = 0;
    for (GameObject* member : staff)
    {
        // The variables are dereferenced without a null check, which holds because SetUpStaff
        // gives every member all of them.
        if (*FindVariable<int32>(*member, PLAYERNUMBER) != player)
            continue;
        const String& kind = *FindVariable<String>(*member, KIND);
        // Salaries are added before the test of the kind, so advisors count towards the pay but
        // not towards the count or the means.
        salaries += *FindVariable<int32>(*member, SALARY);
        if (kind != "pilot" && kind != "steward")
            continue;
        sums.skill += *FindVariable<uint16>(*member, SKILLLEVEL);
        sums.motivation += *FindVariable<float>(*member, MOTIVATION);
        sums.stress += *FindVariable<float>(*member, STRESSLEVEL);
        sums.quality += *FindVariable<float>(*member, QUALITY);
        bool assigned = false;
        for (const uint32 id : *FindVariable<STDvector<uint32>>(*member, LINKEDOBJECTS))
        {
            GameObjectPtr linked;
            // A member is idle unless some linked id resolves to an object whose airplane variable
            // is true; the first such link settles it.
            if (manager->GetObject(id, &linked) && linked->GetBoolVariable(AIRPLANE))
            {
                assigned = true;
                break;
            }
        }
        sums.idle += assigned ? 0 : 1;
        ++sums.count;
    }
    // With nobody counted the factor is 0, so the means come out as 0 rather than dividing by
    // zero.
    const float mean = sums.count ? 1.0f / static_cast<float>(sums.count) : 0.0f;
    sums.motivation *= mean;
    sums.quality *= mean;
    sums.stress *= mean;
    sums.skill *= mean;
    sums.salaries = static_cast<int32>(salaries);
    return sums;
}

void BM_StaffStatistics(benchmark::State& state)
{
    ERROR()->m_bDebugLog = false;
    SetUpStaff();
    // Plain pointers, with no reference of their own: they rely on the manager keeping the
    // objects, and nothing here removes one.
    std::vector<GameObject*> staff;
    GameObjectManager* manager = GameObjectManager::GetInstance();
    for (uint32 i = 0; i < kStaff; ++i)
    {
        GameObjectPtr member;
        manager->GetObject(kFirstStaffId + i, &member);
        staff.push_back(member.Get());
    }
    double statistics = 0.0;
    double direct = 0.0;
    StaffSums game, flat;
    for (auto _ : state)
    {
        const bench::Clock::time_point start = bench::Clock::now();
        for (int32 pass = 0; pass < kStatisticsPasses; ++pass)
            StaffAIController::GetStaffStatistics(0, game.count, &game.idle, &game.motivation, &game.quality,
                                                  &game.stress, &game.skill, &game.salaries, false);
        statistics = bench::Seconds(start) / kStatisticsPasses;

        const bench::Clock::time_point flatStart = bench::Clock::now();
        for (int32 pass = 0; pass < kStatisticsPasses; ++pass)
        {
            flat = SumStaff(staff, 0);
            // Keeps the compiler from dropping passes whose result the next pass overwrites.
            benchmark::DoNotOptimize(flat);
        }
        direct = bench::Seconds(flatStart) / kStatisticsPasses;
    }
    // Only the integer results are compared, since float sums can differ slightly with the order
    // of the additions.
    if (game.count != flat.count || game.idle != flat.idle || game.salaries != flat.salaries)
        state.SkipWithError("the two sides disagree");
    state.counters["statistics_us_per_call"] = statistics * 1e6;
    state.counters["loop_us_per_call"] = direct * 1e6;
    state.counters["ratio"] = direct > 0.0 ? statistics / direct : 0.0;
}
BENCHMARK(BM_StaffStatistics)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
