// Quest commands of the mission flow and the airlines against the services they call,
// done directly, in the same run; each row reports both times ("path_us", "plain_us") and
// their ratio.
//  - FreePlayQuest: the free game's quest file given to the user (read, its pre-commands run:
//    the new game of four airlines, their rules and leanings, the rivals to the computer, the
//    marketplace's and the order market's first day, the next state) on the sample data at
//    the free-play selection, against the same services called directly in the same order.
//    Each round removes the quest again (untimed), so the next round reads it anew; the
//    rounds are few, as each new game adds its rivals and start airplane.
//  - LockUnlockRoute: the route-lock command ("lockall" true, one pair opened) on a network
//    of 1,000 pairs (50 airports, each linked to its 20 successors on a ring), against
//    setting the same flags in a loop over the network and finding the pair in a second one.
//
// Pin to the measuring cores (taskset -c 0-1) and compare the "min" rows of
// --benchmark_repetitions=5.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <unistd.h>

#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "bench/SampleDataCopy.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "game/airline/OrderManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/MarketplaceController.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/frontend/MissionAccess.h"
#include "game/quests/AppQuestSystem.h"
#include "game/quests/LockUnlockRoute.h"
#include "game/users/UserManager.h"
#include "tests/game/app/TestClockGame.h"

namespace
{
constexpr int kPorts = 50;
constexpr int kLinks = 20;

std::string PortName(int i)
{
    return "p" + std::to_string(i % kPorts);
}

// The ring's airports in a data folder of the benchmark's own; the network built from it.
RouteManager* RingNetwork()
{
    static RouteManager* routes = [] {
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "missioncommandbench";
        std::filesystem::create_directories(root / "data" / "port");
        std::ofstream(root / "data" / "datatypes.ini")
            << "port = bool\nglobeposition = vec3float\ntargetportnamelist = string_vector\n";
        for (int i = 0; i < kPorts; ++i)
        {
            std::ofstream file(root / "data" / "port" / (PortName(i) + ".ini"));
            file << "port = 1\nglobeposition = " << (i % 10) * 5 << ", " << (i / 10) * 30 << ", 0\ntargetportnamelist = ";
            for (int k = 1; k <= kLinks; ++k)
                file << (k > 1 ? ", " : "") << PortName(i + k);
            file << "\n";
        }
        bench::OpenDataRoot(root);
        RouteManager* made = ROUTEMANAGER();
        made->InitRouteNetwork();
        return made;
    }();
    return routes;
}

namespace fs = std::filesystem;

// The sample game at the free-play selection, its avatar made; gone again with the row.
struct FreePlaySelection
{
    FreePlaySelection()
    {
        // The ring network's services go first: the game makes its own.
        SingletonRegistry::DestroyAll();
        root = fs::temp_directory_path() / ("missioncommandbench_" + std::to_string(::getpid()));
        bench::EnterSampleDataCopy(root);
        game = std::make_unique<apptest::TestClockGame>();
        game->m_bRunning = game->Initialize();
        if (!game->m_bRunning || !RunUntilState("mainmenu"))
            return;
        GUIMAINMENU()->OnFreeplay();
        if (!RunUntilState("newgame"))
            return;
        GUIAVATARCREATE()->OnContinue();
        for (int32 page = 0; page < 20 && GUIAVATARINTRO()->IsShown(); ++page)
            GUIAVATARINTRO()->ShowNextPage();
        ready = (GUIFREEPLAYSELECTION()->IsOpening() || GUIFREEPLAYSELECTION()->IsOpen()) &&
                USERMANAGER()->GetCurrentUserAvatarId() != 0;
    }
    ~FreePlaySelection()
    {
        game->Shutdown();
        game.reset();
        SingletonRegistry::DestroyAll();
        std::error_code ignored;
        fs::current_path(fs::temp_directory_path(), ignored);
        fs::remove_all(root, ignored);
    }
    bool RunUntilState(const char* state)
    {
        for (int32 pass = 0; pass < 400 && game->GetCurrentState() != state; ++pass)
            if (!game->PumpOneMessage())
                game->Tick();
        return game->GetCurrentState() == state;
    }

    fs::path root;
    std::unique_ptr<apptest::TestClockGame> game;
    bool ready = false;
};

// The leanings freeplay.qst gives the presets playing rivals.
struct Leanings
{
    const char16_t* name;
    float aggression, investment, quality, redemption;
};
constexpr Leanings kLeanings[] = {{u"morostin", 0.7f, 0.4f, 0.3f, 0.2f},
                                  {u"brenwick", 0.3f, 0.6f, 0.5f, 0.4f},
                                  {u"valdane", 0.5f, 0.3f, 0.8f, 0.1f},
                                  {u"tarrabo", 0.2f, 0.8f, 0.4f, 0.6f}};

template <class T> void SetWhenPresent(const GameObjectPtr& avatar, HashKey key, const T& value)
{
    if (avatar && avatar->HasVariable<T>(key))
        avatar->GetVariable<T>(key) = value;
}

// What the quest's pre-commands do, called directly.
void StartFreeGameDirectly(Game& game)
{
    const GuiFreeplaySelection* selection = GUIFREEPLAYSELECTION();
    UserManager* users = USERMANAGER();
    MissionAccess::s_bMissionStarted = false;
    MissionAccess::s_sCurrentBriefing = u"meetingstandard";
    MissionAccess::s_bMissionIsTutorial = false;
    MissionAccess::SetNoDayChange(false);
    MissionAccess::s_bIsFreePlay = true;
    users->StartNewGame(ToNarrow(selection->GetSelectedPort()), true, true);
    APPQUESTSYSTEM()->SetGenerateRandomQuests(true);

    GameObjectPtr player;
    users->GetCurrentUserAvatar(player);
    for (HashKey key : {NOLOCATIONJUMP, NOMARKETING, NOORDERS, NOORDERGENERATION})
        SetWhenPresent(player, key, false);
    SetWhenPresent<uint16>(player, DIFFICULTYLEVEL, selection->m_uLevel);
    SetWhenPresent(player, NORANDOMEVENTS, !selection->m_bEvents);
    SetWhenPresent(player, NOSABOTAGE, !selection->m_bSabotage);
    SetWhenPresent<uint32>(player, QUESTLEVEL, selection->m_bSabotage ? 0u : 11u);
    for (const Leanings& leanings : kLeanings)
    {
        GameObjectPtr rival;
        users->GetAvatarByName(rival, leanings.name);
        if (!rival || rival == player)
            continue;
        for (HashKey key : {NOLOCATIONJUMP, NOMARKETING, NOORDERS, NOORDERGENERATION})
            SetWhenPresent(rival, key, false);
        SetWhenPresent<uint16>(rival, DIFFICULTYLEVEL, selection->m_uLevel);
        SetWhenPresent(rival, NORANDOMEVENTS, !selection->m_bEvents);
        SetWhenPresent(rival, NOSABOTAGE, !selection->m_bSabotage);
        SetWhenPresent<uint32>(rival, QUESTLEVEL, selection->m_bSabotage ? 0u : 11u);
        SetWhenPresent(rival, ADDICTIONAGGRESSION, leanings.aggression);
        SetWhenPresent(rival, ADDICTIONINVESTMENT, leanings.investment);
        SetWhenPresent(rival, ADDICTIONQUALITY, leanings.quality);
        SetWhenPresent(rival, ADDICTIONREDEMPTION, leanings.redemption);
    }
    for (int32 number = 1; number < 4; ++number)
    {
        GameObjectPtr rival;
        users->GetAvatarByPlayernumber(rival, number);
        SetWhenPresent(rival, NPC, true);
    }
    if (MarketplaceController* market = MARKETPLACE())
        market->OnDayChange();
    ORDERMANAGER()->OnDayChange(true);
    game.SetStateAndLocation("airport", u"airport_public");
}

void BM_FreePlayQuestAgainstDirectCalls(benchmark::State& state)
{
    FreePlaySelection selection;
    if (!selection.ready)
    {
        state.SkipWithError("the free-play selection did not open");
        return;
    }
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        uint32 id = 0;
        const bool created =
            USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u"freeplay"), DataEntryName(u"freeplay"), true, id);
        path += bench::Seconds(start);
        if (!created)
        {
            state.SkipWithError("freeplay.qst was not created");
            return;
        }
        USERMANAGER()->RemoveQuestFromUser(id, true);

        start = bench::Clock::now();
        StartFreeGameDirectly(*selection.game);
        plain += bench::Seconds(start);
    }
    bench::ReportAgainst(state, path, plain, 1e3, "path_ms", "plain_ms");
}

void BM_LockUnlockRouteAgainstFlagLoop(benchmark::State& state)
{
    RouteManager* routes = RingNetwork();
    if (routes->GetNetwork().size() != kPorts * kLinks)
    {
        state.SkipWithError("the ring did not make 1,000 pairs");
        return;
    }
    LockUnlockRoute command;
    command.m_bLockAll = true;
    command.m_bLock = false;
    command.m_sStartPort = PortName(37);
    command.m_sTargetPort = PortName(23);
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        benchmark::DoNotOptimize(command.Execute());
        path += bench::Seconds(start);

        start = bench::Clock::now();
        STDvector<RouteManager::MainRoute_t>& network = routes->GetNetwork();
        for (RouteManager::MainRoute_t& pair : network)
            pair.locked = true;
        for (RouteManager::MainRoute_t& pair : network)
            if ((pair.startport == command.m_sStartPort && pair.targetport == command.m_sTargetPort) ||
                (pair.startport == command.m_sTargetPort && pair.targetport == command.m_sStartPort))
            {
                pair.locked = false;
                break;
            }
        benchmark::ClobberMemory();
        plain += bench::Seconds(start);
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}
BENCHMARK(BM_LockUnlockRouteAgainstFlagLoop)->Unit(benchmark::kMicrosecond);
// Last: the game it starts leaves services the ring network would find taken.
BENCHMARK(BM_FreePlayQuestAgainstDirectCalls)->Unit(benchmark::kMillisecond)->Iterations(20);
} // namespace

BENCHMARK_MAIN();
