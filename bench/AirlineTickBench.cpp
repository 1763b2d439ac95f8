// The airline's AI step on the running game (the sample data, headless, a free game at bkk),
// each row against its reference in the same run:
//  - HarnessGameDay: the airline path's frames (100 AI ticks a timer event, a game minute
//    each) through four hours of the free game's morning with its start airplane: the game
//    days per wall second (reported, "game_days_per_s").
//  - TickWith200Airplanes: one UpdateAITime with 200 airplanes flying plans among the six
//    airports, against the same 200 flight steps called in a flat loop (no AI system,
//    calendar or plan update); "path_us", "plain_us" and their ratio. The fleet is copies of
//    the start airplane without crew minima, each on a chain of route flights, and is in the
//    air before the timing starts.
//  - TickOverTheDays/N: N airplanes (9, 18, 36, 108) flying out and back once a day on a
//    one-day periodic schedule; AI ticks at the airport in the morning and in the night, on
//    the fleet's day 1 and day 10, each against the fleet's flight steps in a flat loop after
//    it ("_plain_us"); "planned" counts the fleet's flights, "airplanes" every airline's
//    airplanes at night, "night_flying" the fleet's airplanes in the air then and
//    "airport_passengers" the passengers in the morning. Day 10 against day 1 is the
//    "airport_ratio" and "night_ratio"; the rivals buy airplanes as the days pass, so
//    "night_ratio_per_airplane" compares the night tick per airplane of the game, and the
//    airport tick follows the public airport's people above all. The rows run one after
//    another in the one game.
//
// One game runs on through the rows (a second game in one process crashes in its start), so a
// repetition meets a later hour of the game (the evening, the night): compare the first round
// of each row, on a quiet core. Each row makes its own fleet and takes it out of the game, with
// its flights, when it ends, so the next row meets none of it.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <fstream>
#include <memory>
#include <sstream>
#include <string>
#include <vector>


#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/BenchClock.h"
#include "bench/BenchReport.h"
#include "bench/HeadlessFreeGame.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/app/Game.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "tests/game/app/TestClockGame.h"

namespace
{

constexpr int32 kFleet = 200;
constexpr int32 kDaySpeed = 100;
// A round trip over the sample's network: every airport, every hop a pair of it.
const char* const kRoundTrip[] = {"bkk", "fra", "lhr", "ord", "jfk", "bkk", "sin"};
constexpr int32 kHops = 7;

struct RunningGame : bench::HeadlessFreeGame
{
    RunningGame() : HeadlessFreeGame("airlinetickbench") { ready = ready && StartFreeGame(); }
    bool StartFreeGame()
    {
        if (!bench::StartFreeGame(*game))
            return false;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
            if (avatar && airplane->GetName() == u"a486dx2")
                start = airplane;
        return avatar && start;
    }

    // A copy of the start airplane at the airport, without crew minima, on the world map.
    GameObjectPtr AddFleetAirplane(const char* port);
    bool MakeFleet();
    // The fleet sold as it stands (in the air or not), and its flights gone with it.
    void RemoveFleet();

    GameObjectPtr avatar;
    GameObjectPtr start;
    STDvector<GameObjectPtr> fleet;
};

// Started by main before the rows run, ended after them.
std::unique_ptr<RunningGame> s_running;

// The airplane's plan: its share of the round trip from its own airport, flights back to back
// from its departure on.
bool PlanRoundTrip(const GameObjectPtr& airplane, int32 first, int64 departure)
{
    AirplaneFlightList list;
    list.SetAirplane(airplane);
    for (int32 hop = 0; hop < kHops; ++hop)
    {
        const String from = kRoundTrip[(first + hop) % kHops];
        const String to = kRoundTrip[(first + hop + 1) % kHops];
        const int64 duration = AirplaneController::CalcFlightDuration(airplane, from, false, to);
        if (duration <= 0)
            return false;
        FlightEntry_t entry;
        entry.Set(from, to, departure, departure + duration, FlightEntry_t::kRouteFlight, false);
        if (!list.InsertFlight(entry))
            return false;
        departure += duration;
    }
    return true;
}

GameObjectPtr RunningGame::AddFleetAirplane(const char* port)
{
    GameObjectPtr airplane = AirplaneController::CloneAirplane(start);
    if (!airplane || !USERMANAGER()->AddUserObject(avatar->GetId(), airplane->GetId(), false))
        return GameObjectPtr();
    airplane->GetVariable<int32>(PLAYERNUMBER) = avatar->GetVariable<int32>(PLAYERNUMBER);
    for (HashKey key : {MINNUMPILOT, MINNUMSTEWARD})
    {
        if (airplane->HasVariable<uint16>(key))
            airplane->GetVariable<uint16>(key) = 0;
        if (airplane->HasVariable<int32>(key))
            airplane->GetVariable<int32>(key) = 0;
    }
    airplane->GetVariable<String>(LASTPORTNAME) = port;
    AppGameObject::Deactivate(airplane, true);
    AppGameObject::MoveToLocation(airplane, "worldmap", u"worldmap");
    return airplane;
}

bool RunningGame::MakeFleet()
{
    const int64 now = AITIME()->GetCount();
    // The airplanes start from the airports that hold no departures back at the time (an
    // event's delay can last the whole wait for the take-off), from all if every one does.
    STDvector<int32> starts;
    for (int32 first = 0; first < kHops - 1; ++first)
        if (PortController::GetPortDepartureDelay(kRoundTrip[first], avatar->GetVariable<int32>(PLAYERNUMBER),
                                                  nullptr) == 0)
            starts.push_back(first);
    for (int32 first = 0; starts.empty() && first < kHops - 1; ++first)
        starts.push_back(first);
    for (int32 i = 0; i < kFleet; ++i)
    {
        const int32 first = starts[std::size_t(i) % starts.size()];
        GameObjectPtr airplane = AddFleetAirplane(kRoundTrip[first]);
        // Departures spread over the first game hour.
        const int64 departure = now + (i % 20) * 3 * CALENDARLOGIC()->GetTicksPerMinute();
        if (!airplane || !PlanRoundTrip(airplane, first, departure))
            return false;
        fleet.push_back(airplane);
    }
    return true;
}

void RunningGame::RemoveFleet()
{
    const int32 owner = avatar ? avatar->GetVariable<int32>(PLAYERNUMBER) : 0;
    for (const GameObjectPtr& airplane : fleet)
    {
        const STDvector<uint32> numbers = airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
        if (AirplaneController::IsFlying(airplane))
            AirplaneController::HideFromWorldMap(airplane, 1);
        for (HashKey key : {SCHEDULESTATE, CARRIERNUMBER})
            if (airplane->HasVariable<int32>(key))
                airplane->GetVariable<int32>(key) = 0;
        AirplaneController::SellAirplane(airplane);
        // The flights under way stay as records of a sold airplane; these rows keep none.
        for (uint32 number : numbers)
            FLIGHTPLANMANAGER()->DeleteFlightEntry(owner, number);
    }
    fleet.clear();
}

bool PlayToNextMorning(RunningGame& running);

// The working day at the airport: a row after the night of another plays on to the morning.
bool AtTheAirport(RunningGame& running)
{
    if (AppAI::IsNightRunning() || running.game->GetCurrentState() == "meeting")
        return PlayToNextMorning(running);
    return running.RunUntilState("airport");
}

// A row's fleet, taken out of the game when the row ends.
struct RowFleet
{
    explicit RowFleet(RunningGame& game) : running(game) {}
    ~RowFleet() { running.RemoveFleet(); }
    RunningGame& running;
};

void BM_HarnessGameDay(benchmark::State& state)
{
    RunningGame& running = *s_running;
    if (!running.ready || !AtTheAirport(running))
    {
        state.SkipWithError("the free game did not start");
        return;
    }
    AITIME()->SetTimeSpeed(kDaySpeed);
    const int64 ticks = AITIME()->GetCount();
    double seconds = 0.0;
    for (auto _ : state)
    {
        const auto start = bench::Clock::now();
        running.Frame();
        seconds += bench::Seconds(start);
    }
    const double days = double(AITIME()->GetCount() - ticks) / double(1440 * CALENDARLOGIC()->GetTicksPerMinute());
    state.counters["game_days_per_s"] = seconds > 0.0 ? days / seconds : 0.0;
    state.counters["game_minutes"] = double(AITIME()->GetCount() - ticks) / double(CALENDARLOGIC()->GetTicksPerMinute());
}

// Airplanes in the air: between take-off and touch-down.
int32 Flying(const STDvector<GameObjectPtr>& fleet)
{
    int32 flying = 0;
    for (const GameObjectPtr& airplane : fleet)
        flying += AirplaneController::IsFlying(airplane) ? 1 : 0;
    return flying;
}

void BM_TickWith200Airplanes(benchmark::State& state)
{
    RunningGame& running = *s_running;
    const RowFleet own(running);
    if (!running.ready || !AtTheAirport(running) || !running.MakeFleet())
    {
        state.SkipWithError("no fleet");
        return;
    }
    // The game runs on until the whole fleet has taken off, a game minute a frame.
    AITIME()->SetTimeSpeed(kDaySpeed);
    for (int32 frame = 0; frame < 200 && Flying(running.fleet) < kFleet; ++frame)
        running.Frame();
    AITIME()->SetTimeSpeed(1);
    if (Flying(running.fleet) < kFleet)
    {
        state.SkipWithError("the fleet did not take off");
        return;
    }
    AppAI* ai = APPAI();
    double path = 0.0, plain = 0.0;
    for (auto _ : state)
    {
        auto start = bench::Clock::now();
        ai->UpdateAITime();
        const double tick = bench::Seconds(start);
        start = bench::Clock::now();
        for (const GameObjectPtr& airplane : running.fleet)
            AirplaneController::UpdateObject(airplane, 1);
        plain += bench::Seconds(start);
        path += tick;
        state.SetIterationTime(tick);
    }
    bench::ReportAgainst(state, path, plain, 1e6, "path_us", "plain_us");
    state.counters["flying"] = double(Flying(running.fleet));
}

// --- the tick over the days: a periodic fleet ---

constexpr int32 kLaterDay = 10;
constexpr int32 kTimedTicks = 400;
// Short hops, so that each airplane's day (out, back) fits its one-day period.
constexpr const char* kPairs[][2] = {{"bkk", "sin"}, {"fra", "lhr"}, {"ord", "jfk"}};

// Each airplane flies out and back once a day from 10:00 on (departures spread over six
// hours), its plan renewed every day.
bool MakePeriodicFleet(RunningGame& running, int32 size)
{
    const int64 tpm = CALENDARLOGIC()->GetTicksPerMinute();
    const int64 dayStart = AppAI::GetDayStartTick();
    for (int32 i = 0; i < size; ++i)
    {
        const char* const* pair = kPairs[i % 3];
        GameObjectPtr airplane = running.AddFleetAirplane(pair[0]);
        if (!airplane)
            return false;
        AirplaneFlightList list;
        list.SetAirplane(airplane);
        int64 departure = dayStart + (10 * 60 + (i % 12) * 30) * tpm;
        for (int32 leg = 0; leg < 2; ++leg)
        {
            const int64 duration = AirplaneController::CalcFlightDuration(airplane, pair[leg], false, pair[1 - leg]);
            FlightEntry_t entry;
            entry.Set(pair[leg], pair[1 - leg], departure, departure + duration, FlightEntry_t::kRouteFlight, false);
            if (duration <= 0 || !list.InsertFlight(entry))
                return false;
            departure += duration + 30 * tpm;
        }
        airplane->GetVariable<uint16>(PERIODICSCHEDULE) = 1;
        running.fleet.push_back(airplane);
    }
    return true;
}

// The day and its closing time at three game minutes a frame, the night as the game runs it
// (the closing-time box answered with its default headless), until the morning meeting.
bool PlayUntilNight(RunningGame& running)
{
    AITIME()->SetTimeSpeed(300);
    for (int32 frame = 0; frame < 3000 && !AppAI::IsNightRunning(); ++frame)
        running.Frame();
    return AppAI::IsNightRunning();
}
bool PlayToNextMorning(RunningGame& running)
{
    AITIME()->SetTimeSpeed(300);
    for (int32 frame = 0; frame < 3000 && running.game->GetCurrentState() != "meeting"; ++frame)
        running.Frame();
    running.game->SetStateAndLocation("airport", u"airport_public");
    return running.RunUntilState("airport");
}

// Mean seconds of one AI tick at the game's own speed of one tick a step, and of the
// fleet's flight steps alone in a flat loop after it.
// What the tick's cost follows besides the days: every airline's airplanes and the people.
struct GameSize
{
    std::size_t airplanes = 0;
    std::size_t passengers = 0;
    // The fleet's airplanes in the air: the renewed plans drift with the maintenances and
    // delays, so a later day's same hour may find more of them flying.
    int32 flying = 0;
};
GameSize SizeOfGame(const RunningGame& running)
{
    return {GetIndexedObjects(AIRPLANE).size(), GetIndexedObjects(PASSENGER).size(), Flying(running.fleet)};
}

struct TickTimes
{
    double path = 0.0;
    double plain = 0.0;
    // Taken before the ticks.
    GameSize size;
};
TickTimes TimeTicks(const RunningGame& running)
{
    const int64 speed = AITIME()->GetTimeSpeed();
    AITIME()->SetTimeSpeed(1);
    TickTimes times;
    times.size = SizeOfGame(running);
    for (int32 tick = 0; tick < kTimedTicks; ++tick)
    {
        auto start = bench::Clock::now();
        APPAI()->UpdateAITime();
        times.path += bench::Seconds(start);
        start = bench::Clock::now();
        for (const GameObjectPtr& airplane : running.fleet)
            AirplaneController::UpdateObject(airplane, 1);
        times.plain += bench::Seconds(start);
    }
    AITIME()->SetTimeSpeed(speed);
    times.path /= kTimedTicks;
    times.plain /= kTimedTicks;
    return times;
}

std::size_t PlannedFlights(const RunningGame& running)
{
    std::size_t planned = 0;
    for (const GameObjectPtr& airplane : running.fleet)
        planned += airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST).size();
    return planned;
}

void Report(benchmark::State& state, const char* day, const TickTimes& airport, const TickTimes& night,
            std::size_t planned)
{
    const std::string prefix = std::string(day) + "_";
    state.counters[prefix + "airport_us"] = 1e6 * airport.path;
    state.counters[prefix + "airport_plain_us"] = 1e6 * airport.plain;
    state.counters[prefix + "night_us"] = 1e6 * night.path;
    state.counters[prefix + "night_plain_us"] = 1e6 * night.plain;
    state.counters[prefix + "planned"] = double(planned);
    state.counters[prefix + "airplanes"] = double(night.size.airplanes);
    state.counters[prefix + "airport_passengers"] = double(airport.size.passengers);
    state.counters[prefix + "night_flying"] = double(night.size.flying);
}

void BM_TickOverTheDays(benchmark::State& state)
{
    RunningGame& running = *s_running;
    const RowFleet own(running);
    if (!running.ready || !AtTheAirport(running) || !MakePeriodicFleet(running, int32(state.range(0))))
    {
        state.SkipWithError("no periodic fleet");
        return;
    }
    for (auto _ : state)
    {
        // The first morning, with the fleet just planned, then its night.
        AITIME()->SetTimeSpeed(300);
        const TickTimes firstAirport = TimeTicks(running);
        if (!PlayUntilNight(running))
            return state.SkipWithError("no first night");
        const TickTimes firstNight = TimeTicks(running);
        const std::size_t firstPlanned = PlannedFlights(running);
        for (int32 day = 1; day < kLaterDay; ++day)
            if (!PlayToNextMorning(running) || (day + 1 < kLaterDay && !PlayUntilNight(running)))
                return state.SkipWithError("a day did not end");
        const TickTimes laterAirport = TimeTicks(running);
        if (!PlayUntilNight(running))
            return state.SkipWithError("no later night");
        const TickTimes laterNight = TimeTicks(running);
        Report(state, "day1", firstAirport, firstNight, firstPlanned);
        Report(state, "day10", laterAirport, laterNight, PlannedFlights(running));
        state.counters["airport_ratio"] = laterAirport.path / firstAirport.path;
        state.counters["night_ratio"] = laterNight.path / firstNight.path;
        state.counters["night_ratio_per_airplane"] =
            (laterNight.path / double(std::max<std::size_t>(laterNight.size.airplanes, 1))) /
            (firstNight.path / double(std::max<std::size_t>(firstNight.size.airplanes, 1)));
        state.counters["night_vs_plain"] = laterNight.path / laterNight.plain;
    }
}
} // namespace

BENCHMARK(BM_TickOverTheDays)->Arg(9)->Arg(18)->Arg(36)->Arg(108)->Iterations(1)->Unit(benchmark::kSecond);

BENCHMARK(BM_HarnessGameDay)->Unit(benchmark::kMillisecond)->Iterations(240);
BENCHMARK(BM_TickWith200Airplanes)->UseManualTime()->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    s_running = std::make_unique<RunningGame>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_running.reset();
    return 0;
}
