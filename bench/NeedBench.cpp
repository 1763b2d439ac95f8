// The needs of 10,000 animals with six needs each, both passes on every update (the
// satisfaction of the need being served, the fall of every need and the urgency step),
// through NeedController::OnUpdate against a flat loop of the same arithmetic on plain
// arrays. One function per figure; each times both of its sides by hand.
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
#include "game/people/NeedController.h"

namespace
{
constexpr uint32 kAnimals = 10'000;
constexpr int32 kPasses = 20;
constexpr int32 kNeedCount = 6;
constexpr AnimCode kEating = AnimCode(201);
// Eat (served while eating), drink, relax, rest, watch, water.
const int32 kNeeds[kNeedCount] = {36, 37, 38, 10, 40, 16};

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

NeedController* SetUpAnimals()
{
    ERROR()->m_bDebugLog = false;
    AnimCodes::InitializeTables();
    NeedCodes::InitializeTables();
    AISYSTEM()->m_bInitialized = true;
    auto* controller = new NeedController;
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
    if (NeedCodes::IsPressingNeed(need) && level < 0.6f)
        level -= 1.0f;
    if (((need >= 16 && need <= 32) || need == 36 || need == 37 || (need >= 54 && need <= 68)) && level < 0.6f)
        level -= 1.0f;
    return level;
}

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
        float previous = 0.0f;
        for (int32 i = 0; i < kNeedCount; ++i)
        {
            const float before = animal.level[i];
            float amount = needScale * animal.rate[i] * seconds;
            if (animal.needs[i] == served && served != 10)
                amount = 0.0f;
            if (before > 0.0f && amount > 0.0f)
                animal.level[i] = std::max(0.0f, before - amount);
            if (i > 0 && Urgency(animal.needs[i - 1], previous) > Urgency(animal.needs[i], before))
            {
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
            AITIME()->IncCount();
            for (const GameObjectPtr& animal : animals)
                controller->OnUpdate(animal);
        }
        updated = bench::Seconds(start) / kPasses;

        const bench::Clock::time_point flatStart = bench::Clock::now();
        for (int32 pass = 0; pass < kPasses; ++pass)
            FlatPass(flat, controller->m_fSecondsPerDecrease, controller->m_fNeedScale, controller->m_fSpeedScale);
        direct = bench::Seconds(flatStart) / kPasses;
        benchmark::DoNotOptimize(flat.data());
    }
    state.counters["need_ms_per_pass"] = updated * 1e3;
    state.counters["flat_ms_per_pass"] = direct * 1e3;
    state.counters["ratio"] = direct > 0.0 ? updated / direct : 0.0;
}
BENCHMARK(BM_NeedUpdate)->Iterations(1)->Unit(benchmark::kMillisecond);
} // namespace

BENCHMARK_MAIN();
