// The random events against flat loops in the same run; each row reports both times
// ("path_ms", "plain_ms") and their ratio.
//  - RandomTurnDay: a game day of random turns (every 100 ticks at 100 ticks a minute) of
//    four airlines with 200 airplanes in flight and 50 airports, each drawn event executed:
//    flight events wait on their airplane, airport events start, are reported and evaluated
//    for every airline, airline events take money. Against a flat loop of the same draws and
//    variable reads (the turn, the type and event draws, the chance, the target's draw).
//  - AirportEvaluation: ApplyAirportEvents for 50 airports with two running delays each and
//    four airlines, against reading their lists flat and summing the same delays.
//
// On a shared machine run with --benchmark_repetitions=5 and compare the "min" rows.
#include <benchmark/benchmark.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "bench/BenchClock.h"
#include "bench/BenchDataRoot.h"
#include "bench/BenchReport.h"
#include "game/airline/PortController.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/events/EventsHost.h"
#include "game/events/MessageSystem.h"
#include "game/events/RandomEventController.h"

namespace
{
constexpr int32 kPlayers = 4;
constexpr int32 kAirplanes = 200;
constexpr int32 kAirports = 50;
constexpr int64 kTicksPerMinute = 100;
constexpr int32 kInterval = 100;
// 1,440 minutes of 100 ticks are 144,000 ticks. At one update every 100 ticks that makes 1,440
// turns a day, 360 for each of the four airlines.
constexpr int64 kDayTicks = 1440 * kTicksPerMinute;

// Answers the event code's questions about players from a plain vector. The index is the player
// number, so the avatars must be stored in player order and be in place before the first lookup; a
// number outside 0 to 3 gives an empty pointer.
struct BenchEventsHost : EventsHost
{
    std::vector<GameObjectPtr> avatars;
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        return player >= 0 && player < kPlayers ? avatars[std::size_t(player)] : GameObjectPtr();
    }
    GameObjectPtr GetCurrentUserAvatar() override { return avatars[0]; }
    int32 GetPlayerCount() override { return kPlayers; }
};

// Passes avatar lookups on to the events host, so both hosts name the same objects. The pointer
// has to be set before the economy asks for an avatar.
struct BenchEconomyHost : EconomyHost
{
    BenchEventsHost* events = nullptr;
    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override { return events->GetAvatarByPlayerNumber(player); }
    int32 GetPlayerCount() override { return kPlayers; }
};

// Registers the object under a new id; the callers add its variables afterwards.
GameObjectPtr AddBenchObject(const char16_t* name)
{
    GameObjectPtr object(new GameObject(name, u"bench", false));
    object->SetId(GameObjectManager::GetInstance()->NextId());
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

void WriteText(const std::filesystem::path& path, const std::string& text)
{
    std::filesystem::create_directories(path.parent_path());
    std::ofstream(path, std::ios::binary) << text;
}

// Writes an action with its type and one parameter, whose tag name is given by key. The path is
// relative, so the working directory must already be the bench root and the action folder must
// exist.
void WriteAction(const char* name, const char* type, const char* key, int32 value)
{
    XMLFile file;
    file.Open(ToWide(std::string("init\\events\\action\\") + name + ".act"), XMLFile::MODE_WRITE);
    file.EnterTag("action");
    XML::Write<String>("type", file, type);
    XML::Write<int32>(key, file, value);
    file.LeaveTag();
    file.Close();
}

// The addresses of both hosts are handed to the game, so this object must stay where it is for as
// long as they are installed.
struct EventWorld
{
    BenchEventsHost events;
    BenchEconomyHost economy;
    RandomEventController controller;
    std::vector<GameObjectPtr> airplanes;
    std::vector<GameObjectPtr> airports;
};

// Builds the world on the first call and returns the same one to both benchmarks, so state left by
// one is seen by the other until ResetDay clears it. The steps depend on each other: files first,
// then the data root, then the registries, then hosts and objects.
EventWorld& GetEventWorld()
{
    static EventWorld* world = [] {
        auto* w = new EventWorld;
        const std::filesystem::path root = std::filesystem::temp_directory_path() / "skyroute_randomeventbench";
        // Starts from an empty folder, so event or action files of an earlier run cannot be
        // loaded.
        std::filesystem::remove_all(root);
        std::filesystem::create_directories(root / "data");
        std::filesystem::copy_file(SKYROUTE_SOURCE_DIR "/data/init/datatypes.ini", root / "data/datatypes.ini");
        // One event for each of the three types, so drawing a type already settles the event. The
        // action lists name the "queue" and "hack" actions written below.
        WriteText(root / "data/events/storm.ini", "eventtype = airportevent\nrandomtriggered = 1\nprobability = 0.05\n"
                                                  "duration = 600\nactionlist = queue\n");
        WriteText(root / "data/events/engine.ini", "eventtype = flightevent\nrandomtriggered = 1\nprobability = 0.05\n"
                                                   "triggeredonembark = 1\nactionlist = queue\n");
        WriteText(root / "data/events/theft.ini", "eventtype = magnateevent\nrandomtriggered = 1\nprobability = 0.05\n"
                                                  "actionlist = hack\n");
        // WriteAction uses relative paths, so this comes before its calls.
        std::filesystem::current_path(root);
        std::filesystem::create_directories(root / "init/events/action");
        WriteAction("queue", "airportdelay", "minutes", 20);
        WriteAction("hack", "accounthacked", "value", 10);
        bench::OpenDataRoot(root);
        // Turns the 20 minutes of the "queue" action into 2,000 ticks, the amount the flat loop of
        // AirportEvaluation adds for each delay.
        CALENDARLOGIC()->SetTicksPerMinute(kTicksPerMinute);
        w->controller.m_iBasicUpdateInterval = kInterval;
        // Empties the registries before filling them from the files written above.
        RandomEventController::ClearRegistries();
        RandomEventController::LoadEvents();
        RandomEventController::LoadCountermeasures();
        RandomEventController::LoadActions();

        for (HashKey key : {AVATAR, AIRPLANE, PORT})
            GameObjectManager::GetInstance()->AddIndexKey(key);
        // Connected before the economy host is installed, since its avatar lookup goes through
        // this pointer.
        w->economy.events = &w->events;
        EventsHost::Install(&w->events);
        EconomyHost::Install(&w->economy);
        BALANCE()->SetAccountTypes({"sabotage", "misc"});
        for (int32 player = 0; player < kPlayers; ++player)
        {
            GameObjectPtr avatar = AddBenchObject(u"avatar");
            avatar->AddVariable<bool>("avatar", true);
            avatar->AddVariable<int32>("playernumber", player);
            avatar->AddVariable<STDvector<int64>>("deposit", {});
            avatar->AddVariable<STDvector<int64>>("account", {});
            BALANCE()->ResetPlayerFinances(avatar, player, 0);
            // Added in player order, which keeps avatars[n] the avatar with player number n.
            w->events.avatars.push_back(avatar);
        }
        for (int32 i = 0; i < kAirplanes; ++i)
        {
            GameObjectPtr airplane = AddBenchObject(u"airplane");
            airplane->AddVariable<bool>("airplane", true);
            // Deals the airplanes out in turn, 50 to each airline; airplane 7 belongs to player 3.
            airplane->AddVariable<int32>("playernumber", i % kPlayers);
            // The state FlatDay tests for when it counts candidates for a flight event.
            airplane->AddVariable<int32>("schedulestate", 4);
            w->airplanes.push_back(airplane);
        }
        for (int32 i = 0; i < kAirports; ++i)
        {
            GameObjectPtr airport = AddBenchObject(ToWide("p" + std::to_string(i)).c_str());
            airport->AddVariable<bool>("port", true);
            // Two parallel lists: entry i of the second is the end time of the event named by
            // entry i of the first. They are created here because ResetDay and FlatDay read them
            // without asking whether they exist.
            airport->AddVariable<STDvector<String>>("porteventlist", {});
            airport->AddVariable<STDvector<int64>>("porteventendtimelist", {});
            w->airports.push_back(airport);
        }
        return w;
    }();
    return *world;
}

// The airports quiet and the airplanes without pending events again, outside the timing.
void ResetDay(EventWorld& world)
{
    for (const GameObjectPtr& airport : world.airports)
    {
        // Both lists are emptied together, as their entries belong together by index.
        airport->GetVariable<STDvector<String>>(PORTEVENTLIST).clear();
        airport->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST).clear();
    }
    // The airplanes are made without these variables, so one that has had no event may lack them.
    // The test of the first list stands for all three.
    for (const GameObjectPtr& airplane : world.airplanes)
        if (airplane->HasVariable<STDvector<String>>(SABOTAGEEVENTLIST))
        {
            airplane->GetVariable<STDvector<String>>(SABOTAGEEVENTLIST).clear();
            airplane->GetVariable<STDvector<int32>>(SABOTAGEPLAYERLIST).clear();
            airplane->GetVariable<uint16>(SABOTAGED) = 0;
        }
    // Keeps the messages of one day from piling up into the next.
    MESSAGESYSTEM()->ClearMessages();
    AITIME()->SetCount(0);
    // The same seed for each day gives each round the same sequence of random numbers.
    MTRAND()->Seed(5);
}

// The flat day: the same turns and draws over the same variables: the user's and the
// airline's for every update, on a fired event its chance and type, the candidates' states
// and one of them drawn.
int64 FlatDay(const EventWorld& world)
{
    const RandomEventController::RandomEventRegistry& registry = RandomEventController::GetRandomEvents();
    const GameObjectPtr& user = world.events.avatars[0];
    int64 fired = 0;
    for (int64 tick = 0; tick < kDayTicks; tick += kInterval)
    {
        // The clock as the path sets it.
        AITIME()->SetCount(tick);
        for (const GameObjectPtr& avatar : world.events.avatars)
        {
            // Of the four airlines one has the turn at each tick. At tick 500 the turn is 500 /
            // 100 = 5 and 5 % 4 = 1, so only player 1 goes on to the draws.
            if (user->GetBoolVariable(NORANDOMEVENTS) ||
                uint64(avatar->GetVariable<int32>(PLAYERNUMBER)) != (uint64(tick) / kInterval) % kPlayers)
                continue;
            // Draws a type and then one of its events by stepping an iterator. The upper bound is
            // size - 1, so the registry and each type in it must hold at least one event.
            auto type = std::next(registry.begin(), std::ptrdiff_t(MTRAND()->RandIntMax(uint32(registry.size() - 1))));
            auto event = std::next(type->second.begin(),
                                   std::ptrdiff_t(MTRAND()->RandIntMax(uint32(type->second.size() - 1))));
            const GameObjectPtr& object = event->second;
            // With a probability of 0.05 about one turn in twenty gets past this, roughly 72 of
            // the 1,440 turns of a day.
            if (MTRAND()->Rand() > double(object->GetVariable<float>(PROBABILITY)))
                continue;
            const String& kind = object->GetVariable<String>(EVENTTYPE);
            // Counts the possible targets by adding up true tests: airplanes in state 4, airports
            // without a listed event, or all four airlines for the remaining type.
            int32 candidates = 0;
            if (kind == "flightevent")
                for (const GameObjectPtr& airplane : world.airplanes)
                    candidates += airplane->GetVariable<int32>(SCHEDULESTATE) == 4;
            else if (kind == "airportevent")
                for (const GameObjectPtr& airport : world.airports)
                    candidates += airport->GetVariable<STDvector<String>>(PORTEVENTLIST).empty();
            else
                candidates = kPlayers;
            // Without candidates the bound would be -1 turned into a huge unsigned number, so the
            // draw is left out. The sum is of the drawn indexes, not of the events; it exists to
            // keep the work from being optimised away.
            if (candidates > 0)
                fired += MTRAND()->RandIntMax(uint32(candidates - 1));
        }
    }
    return fired;
}

void RandomTurnDay(benchmark::State& state)
{
    EventWorld& world = GetEventWorld();
    double path = 0.0, plain = 0.0;
    int64 sink = 0;
    for (auto _ : state)
    {
        // Pausing affects the library's own time only. The two reported sides are measured with
        // the bench clock.
        state.PauseTiming();
        ResetDay(world);
        state.ResumeTiming();
        const auto start = bench::Clock::now();
        for (int64 tick = 0; tick < kDayTicks; tick += kInterval)
        {
            // Set before the airlines are updated, so all four see the same tick.
            AITIME()->SetCount(tick);
            // All four avatars are updated at every tick, 5,760 calls a day, just as the flat loop
            // visits all four.
            for (const GameObjectPtr& avatar : world.events.avatars)
                world.controller.UpdateObject(avatar);
        }
        path += bench::Seconds(start);
        state.PauseTiming();
        // Starts the flat day from the same seed. The airport and airplane lists are not reset
        // here, so it reads them as the day before it left them.
        MTRAND()->Seed(5);
        state.ResumeTiming();
        const auto flat = bench::Clock::now();
        sink += FlatDay(world);
        plain += bench::Seconds(flat);
    }
    benchmark::DoNotOptimize(sink);
    bench::ReportAgainst(state, path, plain);
}
BENCHMARK(RandomTurnDay)->Unit(benchmark::kMillisecond);

void AirportEvaluation(benchmark::State& state)
{
    EventWorld& world = GetEventWorld();
    // Sets the clock to 0, where it stays for the whole benchmark.
    ResetDay(world);
    for (const GameObjectPtr& airport : world.airports)
    {
        // Both entries end at tick 144,000, and the clock does not advance here, so the delays are
        // still running in every round.
        airport->GetVariable<STDvector<String>>(PORTEVENTLIST) = {"storm", "storm"};
        airport->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST) = {kDayTicks, kDayTicks};
    }
    const RandomEventController::EventMap& airportEvents = RandomEventController::GetRandomEventsOfType("airportevent");
    double path = 0.0, plain = 0.0;
    int64 sink = 0;
    for (auto _ : state)
    {
        const auto start = bench::Clock::now();
        // 50 airports and four airlines make 200 evaluations a round; the flat side below goes
        // through the same pairs.
        for (const GameObjectPtr& airport : world.airports)
            for (int32 player = 0; player < kPlayers; ++player)
                RandomEventController::ApplyAirportEvents(player, airport);
        path += bench::Seconds(start);
        const auto flat = bench::Clock::now();
        for (const GameObjectPtr& airport : world.airports)
            for (int32 player = 0; player < kPlayers; ++player)
            {
                const STDvector<String>& names = airport->GetVariable<STDvector<String>>(PORTEVENTLIST);
                const STDvector<int64>& ends = airport->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST);
                int64 delay = 0;
                // An entry counts while its end lies after the clock and its name is a known
                // airport event. The draw against 1.0 is there for its cost. Two delays of 2,000
                // ticks give 4,000 for each airport and airline.
                for (std::size_t i = 0; i < names.size(); ++i)
                    if (ends[i] > AITIME()->GetCount() && airportEvents.count(ToWide(names[i])) != 0 &&
                        MTRAND()->Rand() <= 1.0)
                        delay += 20 * kTicksPerMinute;
                sink += delay;
            }
        plain += bench::Seconds(flat);
    }
    benchmark::DoNotOptimize(sink);
    // The factor turns seconds into microseconds, to match the two labels.
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
}
BENCHMARK(AirportEvaluation)->Unit(benchmark::kMicrosecond);
} // namespace

BENCHMARK_MAIN();
