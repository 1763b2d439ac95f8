// A free game's month, headless on the recording device, as the airline path plays it: the
// sample data as shipped, the start airplane flying bkk->sin at 10:00 and back every day, the
// working day at three game minutes a timer event, the closing-time box answered with its
// headless default, the night as the game runs it, back to the airport after each morning
// meeting; every AI tick simulated.
//
// The floor, in the same run after the month: the month's frames again with the AI clock
// paused (the frame, its GUI, scene and events without a tick), plus a plain loop of the
// month's AI ticks over its airplanes and walkers: each airplane's flight step
// (AirplaneController::UpdateObject) and each walker's position moved a step in a local copy,
// as many airplane and walker steps as the month simulated.
//
// BENCH_MONTH_DAYS sets the days (default 30), for a profile of a few of them.
// Counters: "month_s", "floor_s" (its "frames_s" and "plain_s"), "ratio", the days, frames,
// AI ticks and the mean airplanes and walkers.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <memory>
#include <string>


#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "bench/BenchClock.h"
#include "bench/HeadlessFreeGame.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "platform/pathengine/cPosition.h"
#include "tests/game/app/TestClockGame.h"

namespace
{

// AI ticks a timer event in the working day: three game minutes.
constexpr int32 kWorkingSpeed = 300;

struct MonthGame : bench::HeadlessFreeGame
{
    MonthGame() : HeadlessFreeGame("monthbench")
    {
        ready = ready && StartFreeGame() && PlanDailyFlights();
    }
    bool StartFreeGame()
    {
        if (!bench::StartFreeGame(*game))
            return false;
        USERMANAGER()->GetCurrentUserAvatar(avatar);
        const int32 player = avatar ? avatar->GetVariable<int32>(PLAYERNUMBER) : -1;
        for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        {
            int32 owner = -1;
            if (AirplaneController::GetOwnerPlayerNumber(airplane, owner) && owner == player &&
                airplane->GetName() == u"a486dx2")
                start = airplane;
        }
        return avatar && start;
    }
    bool Plan(const char* from, const char* to, int64 departure, int64& arrival)
    {
        AirplaneFlightList list;
        list.SetAirplane(start);
        const int64 duration = AirplaneController::CalcFlightDuration(start, from, false, to);
        FlightEntry_t entry;
        entry.Set(from, to, departure, departure + duration, FlightEntry_t::kRouteFlight, false);
        arrival = departure + duration;
        uint32 number = 0;
        return duration > 0 && list.AddFlight(entry, &number);
    }
    bool PlanDailyFlights()
    {
        const int64 hour = 60 * CALENDARLOGIC()->GetTicksPerMinute();
        int64 arrival = 0, back = 0;
        if (!Plan("bkk", "sin", AppAI::GetDayStartTick() + 10 * hour, arrival) ||
            !Plan("sin", "bkk", arrival + hour, back))
            return false;
        start->GetVariable<uint16>(PERIODICSCHEDULE) = 1;
        return true;
    }

    GameObjectPtr avatar;
    GameObjectPtr start;
};

std::unique_ptr<MonthGame> s_month;

const STDvector<uint32>& ControlledBy(const char* controller)
{
    static const STDvector<uint32> none;
    const AIController* found = AISYSTEM()->FindController(controller);
    return found ? found->GetObjectIds() : none;
}

// Every airplane the AI's keyed update walks, the market's among them.
std::size_t Airplanes()
{
    const GameObjectManager* manager = GameObjectManager::GetInstance();
    const auto kind = manager->m_HashKeyIndex.find(AIRPLANE);
    return kind == manager->m_HashKeyIndex.end() ? 0 : kind->second.size();
}

// What the month simulated, for the floor to do again.
struct MonthTally
{
    int64 frames = 0;
    int64 ticks = 0;
    double airplaneSteps = 0.0;
    double walkerSteps = 0.0;
};

// The days to the morning meeting that many days on, back at the airport after each meeting.
bool PlayDays(MonthGame& month, uint32 days, MonthTally& tally)
{
    const uint32 last = CALENDARLOGIC()->m_uElapsedDays + days;
    AITIME()->SetTimeSpeed(kWorkingSpeed);
    for (int64 frame = 0; frame < 1200 * int64(days); ++frame)
    {
        const int64 before = AITIME()->GetCount();
        month.Frame();
        ++tally.frames;
        const int64 ticks = AITIME()->GetCount() - before;
        tally.ticks += ticks;
        tally.airplaneSteps += double(ticks) * double(Airplanes());
        tally.walkerSteps += double(ticks) * double(ControlledBy("navigation").size());
        if (month.game->GetCurrentState() != "meeting")
            continue;
        if (CALENDARLOGIC()->m_uElapsedDays >= last)
            break;
        month.game->SetStateAndLocation("airport", u"airport_public");
        if (!month.RunUntilState("airport"))
            return false;
        AITIME()->SetTimeSpeed(kWorkingSpeed);
    }
    return CALENDARLOGIC()->m_uElapsedDays >= last;
}

// The plain loop: that many steps over the objects in turn.
template <class Step>
void PlainSteps(const STDvector<GameObjectPtr>& objects, double steps, Step&& step)
{
    if (objects.empty())
        return;
    for (int64 done = 0; done < int64(steps);)
        for (const GameObjectPtr& object : objects)
            if (done++ < int64(steps))
                step(object);
}

STDvector<GameObjectPtr> ObjectsOf(const char* controller)
{
    STDvector<GameObjectPtr> objects;
    for (uint32 id : ControlledBy(controller))
    {
        GameObjectPtr object;
        if (GameObjectManager::GetInstance()->GetObject(id, &object))
            objects.push_back(object);
    }
    return objects;
}

double PlainLoop(const MonthTally& tally)
{
    const STDvector<GameObjectPtr> airplanes = GetIndexedObjects(AIRPLANE);
    const STDvector<GameObjectPtr> walkers = ObjectsOf("navigation");
    const auto start = bench::Clock::now();
    PlainSteps(airplanes, tally.airplaneSteps,
               [](const GameObjectPtr& airplane) { AirplaneController::UpdateObject(airplane, 1); });
    volatile int32 sink = 0;
    PlainSteps(walkers, tally.walkerSteps,
               [&sink](const GameObjectPtr& walker)
               {
                   cPosition position = walker->GetVariable<cPosition>(POSITION);
                   position.x += 1;
                   sink = sink + position.x;
               });
    return bench::Seconds(start);
}

// The same frames with the AI clock paused.
double PausedFrames(MonthGame& month, int64 frames)
{
    AITIME()->m_bPaused = true;
    const auto start = bench::Clock::now();
    for (int64 frame = 0; frame < frames; ++frame)
        month.Frame();
    const double seconds = bench::Seconds(start);
    AITIME()->m_bPaused = false;
    return seconds;
}

uint32 Days()
{
    const char* days = std::getenv("BENCH_MONTH_DAYS");
    return days && std::atoi(days) > 0 ? uint32(std::atoi(days)) : 30u;
}

void BM_FreeGameMonth(benchmark::State& state)
{
    MonthGame& month = *s_month;
    if (!month.ready)
        return state.SkipWithError("the free game did not start");
    const uint32 days = Days();
    for (auto _ : state)
    {
        MonthTally tally;
        const auto start = bench::Clock::now();
        if (!PlayDays(month, days, tally))
            return state.SkipWithError("the days did not pass");
        const double played = bench::Seconds(start);
        const double frames = PausedFrames(month, tally.frames);
        const double plain = PlainLoop(tally);
        const double floor = frames + plain;
        state.SetIterationTime(played);
        state.counters["month_s"] = played;
        state.counters["floor_s"] = floor;
        state.counters["frames_s"] = frames;
        state.counters["plain_s"] = plain;
        state.counters["ratio"] = floor > 0.0 ? played / floor : 0.0;
        state.counters["days"] = days;
        state.counters["frames"] = double(tally.frames);
        state.counters["ai_ticks"] = double(tally.ticks);
        state.counters["airplanes"] = tally.ticks ? tally.airplaneSteps / double(tally.ticks) : 0.0;
        state.counters["walkers"] = tally.ticks ? tally.walkerSteps / double(tally.ticks) : 0.0;
    }
}
} // namespace

BENCHMARK(BM_FreeGameMonth)->UseManualTime()->Iterations(1)->Unit(benchmark::kSecond);

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    s_month = std::make_unique<MonthGame>();
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    s_month.reset();
    return 0;
}
