// Reading and writing one variable of each common type on 100,000 objects: through the
// objects' own tables by HashKey, and through one std::unordered_map per object from
// the variable's name to its value, the way a store without interned names would do it.
// The same on the first 1,000 objects shows the cost of the lookups themselves, once
// the tables stay in the processor's caches.
#include <benchmark/benchmark.h>

#include <string>
#include <unordered_map>
#include <variant>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/utils/ErrorImpl.h"

namespace
{
constexpr std::size_t kObjects = 100'000;
// Per object: one read and one write of each of the five types.
constexpr std::size_t kAccessesPerObject = 10;
// Besides the measured ones, every object holds a few more variables of each type, as
// game objects do.
constexpr int kFillers = 6;

const HashKey kMoney("money");
const HashKey kSpeed("speed");
const HashKey kOpen("open");
const HashKey kLabel("label");
const HashKey kTranslation("translation");

const std::string kMoneyName = "money";
const std::string kSpeedName = "speed";
const std::string kOpenName = "open";
const std::string kLabelName = "label";
const std::string kTranslationName = "translation";

std::string Filler(int i)
{
    return "filler" + std::to_string(i);
}

std::vector<GameObjectPtr>& Objects()
{
    static std::vector<GameObjectPtr> objects = []
    {
        ERROR()->m_bDebugLog = false;
        std::vector<GameObjectPtr> out;
        out.reserve(kObjects);
        for (std::size_t i = 0; i < kObjects; ++i)
        {
            GameObjectPtr object(GameObject::New(u"crate", u"props", false));
            object->AddVariable<int32>("money", static_cast<int32>(i));
            object->AddVariable<float>("speed", 1.0f);
            object->AddVariable<bool>("open", false);
            object->AddVariable<String>("label", String("crate"));
            object->AddVariable<NiPoint3>("translation", NiPoint3(1, 2, 3));
            for (int f = 0; f < kFillers; ++f)
            {
                const std::string name = Filler(f);
                object->AddVariable<int32>(name.c_str(), f);
                object->AddVariable<float>(name.c_str(), 0.0f);
                object->AddVariable<bool>(name.c_str(), true);
                object->AddVariable<String>(name.c_str(), String());
                object->AddVariable<NiPoint3>(name.c_str(), NiPoint3());
            }
            out.push_back(std::move(object));
        }
        return out;
    }();
    return objects;
}

using NamedValue = std::variant<int32, float, bool, String, NiPoint3>;
using NamedObject = std::unordered_map<std::string, NamedValue>;

template <class T> T& Named(NamedObject& object, const std::string& name)
{
    return std::get<T>(object.find(name)->second);
}

std::vector<NamedObject>& NamedObjects()
{
    static std::vector<NamedObject> objects = []
    {
        std::vector<NamedObject> out(kObjects);
        for (std::size_t i = 0; i < kObjects; ++i)
        {
            NamedObject& object = out[i];
            object[kMoneyName] = static_cast<int32>(i);
            object[kSpeedName] = 1.0f;
            object[kOpenName] = false;
            object[kLabelName] = String("crate");
            object[kTranslationName] = NiPoint3(1, 2, 3);
            // The same extra variables, each type under a name of its own.
            for (int f = 0; f < kFillers; ++f)
            {
                const std::string name = Filler(f);
                object[name + "l"] = f;
                object[name + "f"] = 0.0f;
                object[name + "b"] = true;
                object[name + "s"] = String();
                object[name + "p"] = NiPoint3();
            }
        }
        return out;
    }();
    return objects;
}

void Report(benchmark::State& state)
{
    const auto accesses = static_cast<double>(state.iterations() * state.range(0) * kAccessesPerObject);
    // Seconds per access, printed with its unit prefix ("25.7n" is 25.7 ns).
    state.counters["per_access"] =
        benchmark::Counter(accesses, benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}

void BM_VariablesByHashKey(benchmark::State& state)
{
    std::vector<GameObjectPtr>& all = Objects();
    const auto count = static_cast<std::ptrdiff_t>(state.range(0));
    for (auto _ : state)
    {
        for (auto it = all.begin(); it != all.begin() + count; ++it)
        {
            GameObject& object = **it;
            const int32 money = object.GetVariable<int32>(kMoney);
            object.GetVariable<int32>(kMoney) = money + 1;
            const float speed = object.GetVariable<float>(kSpeed);
            object.GetVariable<float>(kSpeed) = speed * 0.5f;
            const bool open = object.GetVariable<bool>(kOpen);
            object.GetVariable<bool>(kOpen) = !open;
            const std::size_t length = object.GetVariable<String>(kLabel).size();
            object.GetVariable<String>(kLabel)[0] = static_cast<char>('a' + length % 26);
            const NiPoint3 at = object.GetVariable<NiPoint3>(kTranslation);
            object.GetVariable<NiPoint3>(kTranslation).x = at.y;
        }
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK(BM_VariablesByHashKey)->Arg(kObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);

void BM_VariablesByName(benchmark::State& state)
{
    std::vector<NamedObject>& all = NamedObjects();
    const auto count = static_cast<std::ptrdiff_t>(state.range(0));
    for (auto _ : state)
    {
        for (auto it = all.begin(); it != all.begin() + count; ++it)
        {
            NamedObject& object = *it;
            const int32 money = Named<int32>(object, kMoneyName);
            Named<int32>(object, kMoneyName) = money + 1;
            const float speed = Named<float>(object, kSpeedName);
            Named<float>(object, kSpeedName) = speed * 0.5f;
            const bool open = Named<bool>(object, kOpenName);
            Named<bool>(object, kOpenName) = !open;
            const std::size_t length = Named<String>(object, kLabelName).size();
            Named<String>(object, kLabelName)[0] = static_cast<char>('a' + length % 26);
            const NiPoint3 at = Named<NiPoint3>(object, kTranslationName);
            Named<NiPoint3>(object, kTranslationName).x = at.y;
        }
        benchmark::ClobberMemory();
    }
    Report(state);
}
BENCHMARK(BM_VariablesByName)->Arg(kObjects)->Arg(1000)->Unit(benchmark::kMicrosecond);
} // namespace
