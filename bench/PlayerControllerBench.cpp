// The four-hourly finance check of four airlines (the user's and three computer airlines,
// all solvent, none with credit to repay) against a flat loop reading the same variables and
// balance figures and writing the same credit limits.
#include <benchmark/benchmark.h>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorImpl.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/events/EventsHost.h"
#include "game/events/PlayerController.h"

namespace
{
constexpr int32 kAirlines = 4;

struct BenchAirlines : EconomyHost, EventsHost
{
    GameObjectPtr avatars[kAirlines];

    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        return player >= 0 && player < kAirlines ? avatars[player] : GameObjectPtr();
    }
    GameObjectPtr GetCurrentUserAvatar() override { return avatars[0]; }
    int32 GetPlayerCount() override { return kAirlines; }
};

BenchAirlines& Setup()
{
    static BenchAirlines host;
    static const bool done = []
    {
        ERROR()->m_bDebugLog = false;
        GameObjectManager* manager = GameObjectManager::GetInstance();
        manager->AddIndexKey(STAFF);
        for (int32 player = 0; player < kAirlines; ++player)
        {
            GameObjectPtr avatar(GameObject::New(u"avatar", u"bench", false));
            avatar->SetId(manager->NextId());
            avatar->AddVariable<int32>("playernumber", player);
            avatar->AddVariable<bool>("npc", player != 0);
            avatar->AddVariable<WString>("objectname", u"Airline");
            avatar->AddVariable<STDvector<int64>>("deposit", {int64(player + 1) * 2345678});
            avatar->AddVariable<int64>("credit", 0);
            avatar->AddVariable<int64>("creditlimit", 0);
            avatar->AddVariable<float>("addictionredemption", 0.5f);
            avatar->AddVariable<bool>("insolvent", false);
            avatar->AddVariable<int64>("insolventtime", -1);
            avatar->AddVariable<bool>("bankrupt", false);
            manager->AddObject(avatar);
            host.avatars[player] = avatar;
        }
        return true;
    }();
    (void)done;
    EconomyHost::Install(&host);
    EventsHost::Install(&host);
    BALANCE()->m_Settings.creditlinepercentage = 20;
    return host;
}

// What the check reads and writes for a solvent airline with nothing to repay.
int64 FlatCheck(GameObject& avatar)
{
    Balance* balance = BALANCE();
    const int32 number = avatar.GetVariable<int32>(PLAYERNUMBER);
    avatar.GetVariable<int64>(CREDITLIMIT) = balance->GetCreditLine(number);
    int64 seen = 0;
    if (avatar.GetVariable<bool>(NPC))
        seen += balance->GetDeposit(number) + balance->GetCredit(number) +
                int64(avatar.GetVariable<float>(ADDICTIONREDEMPTION));
    seen += balance->GetDeposit(number) + avatar.GetVariable<bool>(INSOLVENT) + avatar.GetVariable<int64>(INSOLVENTTIME);
    return seen;
}

void BM_UpdateFinances(benchmark::State& state)
{
    BenchAirlines& host = Setup();
    double path = 0.0;
    double flat = 0.0;
    for (auto _ : state)
    {
        bench::Clock::time_point start = bench::Clock::now();
        for (const GameObjectPtr& avatar : host.avatars)
            PlayerController::UpdateFinances(avatar, 13);
        path += bench::Seconds(start);
        start = bench::Clock::now();
        for (const GameObjectPtr& avatar : host.avatars)
            benchmark::DoNotOptimize(FlatCheck(*avatar));
        flat += bench::Seconds(start);
    }
    for (const GameObjectPtr& avatar : host.avatars)
        if (PlayerController::IsInsolvent(avatar))
            return state.SkipWithError("a solvent airline became insolvent");
    bench::ReportAgainst(state, path, flat, 1e6, "path_us", "plain_us");
}
} // namespace

BENCHMARK(BM_UpdateFinances);
BENCHMARK_MAIN();
