// The start airplane's flights on the path. Day 1: bkk->sin and back, traced tick by tick
// near every phase change (its phases and the countdowns they start with, the bookings of the
// departure, the evaluation after landing, the world map's list); the airplane's plan renews
// itself every night (a periodic schedule of one day). Day 3: worn below the take-off minimum,
// the airplane gets an emergency maintenance in front of its first flight; after the day's
// flights an auto flight to sin is saved a game minute before its touch-down; a new process
// continues that save, saves it again to the same bytes and lands at sin.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <tuple>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace airlinepath
{
namespace
{
// The first process's HOME, handed to the process that continues its save.
constexpr char kFlightsHome[] = "SKYROUTE_AIRLINE_FLIGHTS_HOME";
// AI ticks a timer event while no phase change is near.
constexpr int32 kFlightsSpeed = 100;
constexpr int32 kIdle = 0, kEmbark = 1, kTakeoff = 2, kFly = 4, kTouchdown = 6, kDisembark = 7, kMaintain = 8;
const char* const kFlightAccounts[] = {"fuel", "catering", "routeincome", "maintenance"};

template <class T> T AirplaneValue(const Path& path, HashKey key)
{
    return path.airplane->HasVariable<T>(key) ? path.airplane->GetVariable<T>(key) : T();
}

int32 PhaseOf(const Path& path)
{
    return AirplaneValue<int32>(path, SCHEDULESTATE);
}

int64 TicksPerMinute()
{
    return CALENDARLOGIC()->GetTicksPerMinute();
}

int64 DayStart()
{
    return AppAI::GetDayStartTick();
}

FlightEntry_t* Entry(const Path& path, uint32 number)
{
    return FLIGHTPLANMANAGER()->GetFlightEntry(number, path.player);
}

const STDvector<uint32>& PlanNumbers(const Path& path)
{
    static const STDvector<uint32> kNone;
    return path.airplane->HasVariable<STDvector<uint32>>(FLIGHTENTRYLIST)
               ? path.airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST)
               : kNone;
}

// The plan's entry after the current one (the first without one); null at the plan's end.
FlightEntry_t* NextEntry(const Path& path)
{
    const STDvector<uint32>& plan = PlanNumbers(path);
    const uint32 current = static_cast<uint32>(AirplaneValue<int32>(path, CARRIERNUMBER));
    auto next = plan.begin();
    if (current != 0)
    {
        next = std::find(plan.begin(), plan.end(), current);
        if (next != plan.end())
            ++next;
    }
    return next == plan.end() ? nullptr : Entry(path, *next);
}

// The plan's numbers of that type and route departing within [from, to), in plan order.
std::vector<uint32> FlightsOf(const Path& path, int32 type, const char* start, const char* target, int64 from,
                              int64 to)
{
    std::vector<uint32> numbers;
    for (const uint32 number : PlanNumbers(path))
        if (const FlightEntry_t* entry = Entry(path, number))
            if (entry->m_iType == type && entry->m_sStartPort == start && entry->m_sTargetPort == target &&
                entry->m_iDeparture >= from && entry->m_iDeparture < to)
                numbers.push_back(number);
    return numbers;
}

// The ticks until the airplane's phase may change next: the next flight's departure when idle,
// the distance left in flight, else the countdown.
int64 TicksToChange(const Path& path)
{
    const int64 now = AITIME()->GetCount();
    switch (PhaseOf(path))
    {
    case kIdle:
    {
        const FlightEntry_t* next = NextEntry(path);
        return next ? next->m_iDeparture - now : kFlightsSpeed;
    }
    case kFly:
    {
        const float speed = AirplaneValue<float>(path, TRAVELSPEED) + AirplaneValue<float>(path, TRAVELSPEEDMODIFIER);
        const double hours = speed > 0.0f ? double(AirplaneValue<float>(path, TARGETPORTDISTANCE)) / speed : 0.0;
        return int64(hours * 60.0 * double(TicksPerMinute()));
    }
    default:
        return AirplaneValue<int32>(path, SCHEDULESTATECOUNTDOWN);
    }
}

// A phase the airplane entered, with the countdown it started with, what the tick of the
// change booked on the flight accounts, whether the airplane was then on the world map and
// the current flight's catering and ticket income then.
struct PhaseChange
{
    int32 phase = 0;
    int32 countdown = 0;
    std::vector<int64> booked;
    bool onMap = false;
    int64 catering = 0;
    int64 ticketIncome = 0;
};

std::vector<int64> FlightAccounts(const Path& path)
{
    std::vector<int64> amounts;
    for (const char* account : kFlightAccounts)
        amounts.push_back(economytest::BookedOn(path.player, account));
    return amounts;
}

bool OnWorldMap(const Path& path)
{
    const STDvector<uint32>& list = AirplaneController::GetWorldMapList();
    return std::find(list.begin(), list.end(), path.airplane->GetId()) != list.end();
}

// Frames until done holds, at most frames of them: at the harness's speed while the next phase
// change is far, one AI tick a frame near it, so that each change is seen with the countdown
// it starts with. The changes in order.
std::vector<PhaseChange> FlyTraced(Path& path, const std::function<bool()>& done, int32 frames = 4000)
{
    std::vector<PhaseChange> changes;
    for (int32 frame = 0; frame < frames && !done(); ++frame)
    {
        AITIME()->SetTimeSpeed(int32(std::clamp<int64>(TicksToChange(path) - 5, 1, kFlightsSpeed)));
        const int32 before = PhaseOf(path);
        const std::vector<int64> accounts = FlightAccounts(path);
        path.Frame();
        if (PhaseOf(path) == before)
            continue;
        PhaseChange change{PhaseOf(path), AirplaneValue<int32>(path, SCHEDULESTATECOUNTDOWN), FlightAccounts(path),
                           OnWorldMap(path)};
        for (std::size_t i = 0; i < accounts.size(); ++i)
            change.booked[i] -= accounts[i];
        if (const FlightEntry_t* entry = Entry(path, static_cast<uint32>(AirplaneValue<int32>(path, CARRIERNUMBER))))
        {
            change.catering = entry->m_iCatering;
            change.ticketIncome = entry->m_iTicketIncome;
        }
        changes.push_back(change);
    }
    AITIME()->SetTimeSpeed(kFlightsSpeed);
    return changes;
}

std::string Describe(const std::vector<PhaseChange>& changes)
{
    std::string text;
    for (const PhaseChange& change : changes)
    {
        text += "\n  " + std::to_string(change.phase) + " countdown " + std::to_string(change.countdown) + " booked";
        for (const int64 amount : change.booked)
            text += " " + std::to_string(amount);
        text += change.onMap ? " on the map" : "";
    }
    return text;
}

// What the steps of the first process share.
struct FlightsRun
{
    uint32 outbound = 0;
    uint32 inbound = 0;
    // The arrivals of the flights the night is to renew.
    std::vector<int64> renewable;
} g_run;

// A flight of that type added to the airplane's plan, departing at departure (up to the half
// hour; down to it when down) and taking as long as the airplane takes; its number, 0 when
// refused.
uint32 AddPlannedFlight(const Path& path, int32 type, const char* start, const char* target, int64 departure,
                        bool down = false)
{
    const bool ground = type != FlightEntry_t::kAutoFlight;
    FlightEntry_t entry;
    entry.Set(start, target, departure,
              departure + AirplaneController::CalcFlightDuration(path.airplane, start, !ground, target), type, down);
    AirplaneFlightList list;
    list.SetAirplane(path.airplane);
    uint32 number = 0;
    return list.AddFlight(entry, &number) ? number : 0;
}

// bkk->sin at 09:30, after the morning meeting, and back half an hour after it arrives; the
// plan renews itself every day. The half-hour grid lies a tick before the calendar's.
void PlanTheDay(Path& path)
{
    AITIME()->SetTimeSpeed(kFlightsSpeed);
    const int64 hh = 30 * TicksPerMinute();
    ASSERT_LT(AITIME()->GetCount(), DayStart() + 18 * hh + hh / 2) << "the free game starts at 09:00";
    ASSERT_EQ(PlanNumbers(path).size(), 0u) << "a new airplane has no plan";
    g_run.outbound = AddPlannedFlight(path, FlightEntry_t::kRouteFlight, "bkk", "sin", DayStart() + 18 * hh + hh / 2);
    ASSERT_NE(g_run.outbound, 0u);
    g_run.inbound =
        AddPlannedFlight(path, FlightEntry_t::kRouteFlight, "sin", "bkk", Entry(path, g_run.outbound)->m_iArrival + hh);
    ASSERT_NE(g_run.inbound, 0u);
    EXPECT_EQ(PlanNumbers(path), (STDvector<uint32>{g_run.outbound, g_run.inbound}));
    path.airplane->GetVariable<uint16>(PERIODICSCHEDULE) = 1;
}

// One route flight from idle to idle, as the transitions go, with its bookings at departure
// and its evaluation after the landing.
void FlyRouteFlight(Path& path, uint32 number, const char* start, const char* target)
{
    ASSERT_EQ(PhaseOf(path), kIdle);
    ASSERT_EQ(AirplaneValue<String>(path, LASTPORTNAME), start);
    const FlightEntry_t* entry = Entry(path, number);
    ASSERT_TRUE(entry);
    EXPECT_FALSE(entry->m_bEvaluated);
    const int32 hh = int32(30 * TicksPerMinute());
    const int32 flight = int32(AirplaneController::CalcFlightDuration(path.airplane, start, true, target));
    const bool tankFull = AirplaneValue<float>(path, FUEL) >= float(AirplaneValue<int32>(path, MAXFUEL));
    bool departed = false;
    const std::vector<PhaseChange> changes = FlyTraced(path, [&] {
        departed = departed || PhaseOf(path) != kIdle;
        return departed && PhaseOf(path) == kIdle;
    });
    ASSERT_EQ(changes.size(), 6u) << Describe(changes);
    entry = Entry(path, number);
    ASSERT_TRUE(entry);
    // The phases, the countdowns they start with and the world map's list; idle is stepped
    // again at once, its countdown one tick on.
    const std::vector<std::tuple<int32, int32, bool>> expected = {
        {kEmbark, hh, false},   {kTakeoff, 10, false},   {kFly, flight - 20, true},
        {kTouchdown, 10, true}, {kDisembark, hh, false}, {kIdle, -1, false},
    };
    std::vector<std::tuple<int32, int32, bool>> seen;
    for (const PhaseChange& change : changes)
        seen.emplace_back(change.phase, change.countdown, change.onMap);
    EXPECT_EQ(seen, expected) << Describe(changes);
    // The departure: the tank filled, the catering and the tickets booked.
    const std::vector<int64>& booked = changes[0].booked;
    if (tankFull)
        EXPECT_EQ(booked[0], 0) << Describe(changes);
    else
        EXPECT_LT(booked[0], 0) << Describe(changes);
    EXPECT_EQ(booked[1], -changes[0].catering) << Describe(changes);
    EXPECT_EQ(booked[2], changes[0].ticketIncome) << Describe(changes);
    for (std::size_t i = 1; i + 1 < changes.size(); ++i)
        EXPECT_EQ(changes[i].booked, std::vector<int64>(std::size(kFlightAccounts), 0)) << Describe(changes);
    EXPECT_TRUE(entry->m_bEvaluated) << "evaluated after the landing";
    EXPECT_EQ(AirplaneValue<String>(path, LASTPORTNAME), target);
    EXPECT_EQ(AirplaneValue<int32>(path, CARRIERNUMBER), int32(number));
}

void FlyOutbound(Path& path)
{
    FlyRouteFlight(path, g_run.outbound, "bkk", "sin");
}

void FlyInbound(Path& path)
{
    FlyRouteFlight(path, g_run.inbound, "sin", "bkk");
}

// The arrivals of the plan's route and maintenance flights departing today: the night renews
// those one day later.
void NoteRenewable(Path& path)
{
    g_run.renewable.clear();
    const int64 day = 1440 * TicksPerMinute();
    for (const uint32 number : PlanNumbers(path))
        if (const FlightEntry_t* entry = Entry(path, number))
            if ((entry->m_iType == FlightEntry_t::kRouteFlight || entry->m_iType == FlightEntry_t::kMaintenanceFlight) &&
                entry->m_iDeparture >= DayStart() && entry->m_iDeparture < DayStart() + day)
                g_run.renewable.push_back(entry->m_iArrival);
    EXPECT_GE(g_run.renewable.size(), 2u);
}

// After the night, the day's plan holds a copy of each of yesterday's flights, a day later.
void CheckRenewed(Path& path)
{
    const int64 day = 1440 * TicksPerMinute();
    std::vector<int64> today;
    for (const uint32 number : PlanNumbers(path))
        if (const FlightEntry_t* entry = Entry(path, number))
            if (entry->m_iDeparture >= DayStart() && entry->m_iDeparture < DayStart() + day)
                today.push_back(entry->m_iArrival - day);
    EXPECT_EQ(today, g_run.renewable) << "the night renewed yesterday's flights a day later";
    EXPECT_EQ(FlightsOf(path, FlightEntry_t::kRouteFlight, "bkk", "sin", DayStart(), DayStart() + day).size(), 1u);
    EXPECT_EQ(FlightsOf(path, FlightEntry_t::kRouteFlight, "sin", "bkk", DayStart(), DayStart() + day).size(), 1u);
}

void RunTheDayToTheMeeting(Path& path)
{
    NoteRenewable(path);
    for (void (*step)(Path&) : {RunWorkingDay, AnswerClosingTime, RunNight, BackToTheAirport})
    {
        step(path);
        if (testing::Test::HasFatalFailure())
            return;
    }
    AITIME()->SetTimeSpeed(kFlightsSpeed);
    CheckRenewed(path);
}

// Worn to below the take-off minimum, by a quarter hour of maintenance: the first flight of
// the day is put behind an emergency maintenance of half an hour at twice the rate.
void WornAirplane(Path& path)
{
    const float minimum = AirlineHost::Get()->GetMinTakeoffMaintenance();
    const float speed = AirplaneValue<float>(path, MAINTENANCESPEED);
    ASSERT_GT(minimum, 0.0f);
    ASSERT_GT(speed, 0.0f) << "the start airplane has a maintenance speed";
    float& condition = path.airplane->GetVariable<float>(MAINTENANCECONDITION);
    const float before = condition;
    condition = std::max(0.0f, minimum - speed / 4.0f);
    const int64 day = 1440 * TicksPerMinute();
    const std::vector<uint32> out = FlightsOf(path, FlightEntry_t::kRouteFlight, "bkk", "sin", DayStart(), DayStart() + day);
    ASSERT_EQ(out.size(), 1u);
    const int64 due = Entry(path, out[0])->m_iDeparture;

    const int64 maintained = economytest::BookedOn(path.player, "maintenance");
    const std::vector<PhaseChange> changes = FlyTraced(path, [&] { return PhaseOf(path) == kEmbark; });
    const int32 hh = int32(30 * TicksPerMinute());
    // The maintenance's end may start the flight in the same tick.
    ASSERT_GE(changes.size(), 2u) << Describe(changes);
    EXPECT_EQ(changes.front().phase, kMaintain) << Describe(changes);
    EXPECT_EQ(changes.front().countdown, hh) << "half an hour";
    EXPECT_EQ(changes.back().phase, kEmbark) << Describe(changes);
    EXPECT_LT(economytest::BookedOn(path.player, "maintenance"), maintained) << "the maintenance booked";
    EXPECT_GE(AirplaneValue<float>(path, MAINTENANCECONDITION), minimum);
    // The maintenance stands in front of the flight, which departs behind it.
    const STDvector<uint32>& plan = PlanNumbers(path);
    const auto flight = std::find(plan.begin(), plan.end(), out[0]);
    ASSERT_NE(flight, plan.end());
    ASSERT_NE(flight, plan.begin());
    const FlightEntry_t* maintenance = Entry(path, *(flight - 1));
    ASSERT_TRUE(maintenance);
    EXPECT_EQ(maintenance->m_iType, FlightEntry_t::kMaintenanceFlight);
    EXPECT_EQ(maintenance->m_uCostMultiplier, 2);
    EXPECT_EQ(maintenance->m_iDeparture, due);
    EXPECT_GE(Entry(path, out[0])->m_iDeparture, maintenance->m_iArrival);
    EXPECT_EQ(AirplaneValue<int32>(path, CARRIERNUMBER), int32(out[0]));
    // The news of it, for the first player's airplanes.
    int32 announced = 0;
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
        if (message.m_sLabel == u"airplaneemergencymaintenance")
        {
            ++announced;
            EXPECT_EQ(message.m_Parameters, WStringList{AirplaneValue<WString>(path, OBJECTNAME)});
        }
    EXPECT_EQ(announced, path.player == 0 ? 1 : 0) << "player " << path.player;
    // Close to the minimum, the day's flights would wear it below again.
    path.airplane->GetVariable<float>(MAINTENANCECONDITION) = before;
}

// The plan's days are timed from the plan alone: which random event strikes, and which
// flight it holds back, follows every draw of the game, the computer airlines' too.
void StartFreeGameWithoutEvents(Path& path)
{
    GUIFREEPLAYSELECTION()->m_bEvents = false;
    StartFreeGame(path);
    EXPECT_TRUE(path.avatar->GetVariable<bool>(NORANDOMEVENTS));
}

// The day's flights flown: back at bkk, idle.
void FinishTheDaysFlights(Path& path)
{
    ASSERT_TRUE(path.RunUntil(
        [&path] {
            const STDvector<uint32>& plan = PlanNumbers(path);
            const FlightEntry_t* next = NextEntry(path);
            return PhaseOf(path) == kIdle && !plan.empty() &&
                   (!next || next->m_iDeparture >= DayStart() + 1440 * TicksPerMinute());
        },
        1000));
    EXPECT_EQ(AirplaneValue<String>(path, LASTPORTNAME), "bkk");
}

// An auto flight to sin, due at once: the game is saved, paused, a game minute before it
// touches down.
void SaveBeforeTouchdown(Path& path)
{
    const uint32 transfer =
        AddPlannedFlight(path, FlightEntry_t::kAutoFlight, "bkk", "sin", AITIME()->GetCount(), true);
    ASSERT_NE(transfer, 0u);
    FlyTraced(path, [&] {
        return PhaseOf(path) == kFly && AirplaneValue<int32>(path, CARRIERNUMBER) == int32(transfer) &&
               TicksToChange(path) <= TicksPerMinute();
    });
    ASSERT_EQ(PhaseOf(path), kFly);
    EXPECT_GT(TicksToChange(path), 0);
    EXPECT_TRUE(OnWorldMap(path));
    // The program that continues the save (tests/e2e/airline_continue.sh) saves it again
    // some game minutes later, before closing time.
    const CalendarLogic* calendar = CALENDARLOGIC();
    EXPECT_LE(calendar->m_Date.m_uHour * 60 + calendar->m_Date.m_uMinute, 17u * 60 + 30) << "before 17:30";
    Pause(path);
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"midflight"));
}

// --- the process that continues the save ---

void ContinueMidFlight(Path& path)
{
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    EXPECT_EQ(PhaseOf(path), kFly);
    EXPECT_EQ(AirplaneValue<String>(path, TARGETPORTNAME), "sin");
    EXPECT_TRUE(OnWorldMap(path)) << "a flying airplane is on the world map after a load";
}

void SaveAgainAndCompare(Path& path)
{
    ExpectSavedAgainTheSame(path, "midflight");
}

void LandAtSin(Path& path)
{
    path.game->SetTimeScale(1.0f);
    const uint32 number = static_cast<uint32>(AirplaneValue<int32>(path, CARRIERNUMBER));
    const std::vector<PhaseChange> changes =
        FlyTraced(path, [&path] { return AirplaneValue<String>(path, LASTPORTNAME) == "sin"; }, 200);
    ASSERT_EQ(AirplaneValue<String>(path, LASTPORTNAME), "sin") << Describe(changes);
    ASSERT_FALSE(changes.empty());
    EXPECT_EQ(changes[0].phase, kTouchdown) << Describe(changes);
    EXPECT_FALSE(AirplaneController::IsFlying(path.airplane));
    EXPECT_FALSE(OnWorldMap(path));
    const FlightEntry_t* entry = Entry(path, number);
    ASSERT_TRUE(entry);
    EXPECT_EQ(entry->m_iType, FlightEntry_t::kAutoFlight);
    EXPECT_TRUE(entry->m_bEvaluated);
}
} // namespace

TEST(AirlinePath, TheStartAirplaneFliesItsRenewedPlanForThreeDaysAndLandsAfterALoad)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    Path path;
    {
        const apptest::SampleDataFolder data("airline_flights_first", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        RunPath(data, path,
                {
                    {"the main menu", ReachMainMenu},
                    {"a free game at bkk without random events", StartFreeGameWithoutEvents},
                    {"the day's plan, renewed daily", PlanTheDay},
                    {"bkk->sin", FlyOutbound},
                    {"sin->bkk", FlyInbound},
                    {"the first day to the meeting", RunTheDayToTheMeeting},
                    {"the second day's flights", FinishTheDaysFlights},
                    {"the second day to the meeting", RunTheDayToTheMeeting},
                    {"a worn airplane's emergency maintenance", WornAirplane},
                    {"the third day's flights", FinishTheDaysFlights},
                    {"saved before a touch-down", SaveBeforeTouchdown},
                    {"no error record", CheckErrorLogEmpty},
                });
    }
    if (HasFailure())
        return;

    ASSERT_EQ(RunInOwnProcess(kFlightsHome, path, "AirlinePath.AGameSavedInFlightLandsInAProcessOfItsOwn"), 0)
        << "the continued game";
    // The save and the profile for the real program to continue (tests/e2e/airline_continue.sh).
    ExportSaves("flights", path);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, AGameSavedInFlightLandsInAProcessOfItsOwn)
{
    RunContinued(kFlightsHome, "airline_flights_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the mid-flight save continued", ContinueMidFlight},
                     {"saved again, the same bytes", SaveAgainAndCompare},
                     {"landed at sin", LandAtSin},
                     {"no error record", CheckErrorLogEmpty},
                 });
}
} // namespace airlinepath
