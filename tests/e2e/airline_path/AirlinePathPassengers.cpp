// The passengers' journey on the player's path: a free game at bkk plans the start airplane's
// route flight to sin at 11:00; from 09:00 in the public hall the AI runs tick by tick. The
// port books passengers on the flight; they come in at the entrance, check in their luggage
// at the airline's own desk and walk into the lounge. In the lounge they wait until the
// airplane embarks, walk to the gangway and fly; at sin they arrive, leave and are gone. The
// game is saved at 10:00 for the real program to continue; two runs give the same trace and
// the same save at 10:30.
#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/MTRand.h"
#include "engine/main/NiPoint3.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
constexpr int32 kJourneyLeaving = 8;
constexpr int32 kJourneyPlaneTakeoff = 2;
constexpr int32 kJourneyPlaneFly = 4;
constexpr int32 kJourneyPlaneDisembark = 7;
constexpr int32 kJourneyCheckIn = 437;
// The passengers' schedule runs every ten ticks: what follows a change is seen within it.
constexpr int64 kJourneyInterval = 10;
constexpr int64 kJourneyTraceEvery = 50;
// How far from its entrance a passenger may first be seen: its first step.
constexpr float kJourneyEntranceReach = 4.0f;

template <class T> T JourneyValue(const GameObjectPtr& object, HashKey key, T fallback = T())
{
    return object && object->HasVariable<T>(key) ? object->GetVariable<T>(key) : fallback;
}

int64 JourneyMinutes(int64 minutes)
{
    return minutes * CALENDARLOGIC()->GetTicksPerMinute();
}

uint32 JourneyClock()
{
    return CALENDARLOGIC()->m_Date.m_uHour * 60 + CALENDARLOGIC()->m_Date.m_uMinute;
}

GameObjectPtr JourneyObject(const char16_t* folder, const char16_t* name)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->FindObject(&object, folder, name);
    return object;
}

// The current location's entrance of that marker.
GameObjectPtr JourneyEntrance(const char16_t* marker)
{
    for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
        if (object && object->GetFolder() == u"entrance" && JourneyValue<WString>(object, OBJECTMARKER) == marker)
            return object;
    return GameObjectPtr();
}

float JourneyDistance(const GameObjectPtr& a, const GameObjectPtr& b)
{
    const NiPoint3 p = JourneyValue<NiPoint3>(a, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    const NiPoint3 q = JourneyValue<NiPoint3>(b, TRANSLATION, NiPoint3(0.0f, 0.0f, 0.0f));
    return std::hypot(p.x - q.x, p.y - q.y);
}

bool JourneyCarriesLuggage(const GameObjectPtr& passenger)
{
    GameObjectPtr luggage;
    AppGameObject::GetItemInSlot(&luggage, passenger, "lefthand");
    return static_cast<bool>(luggage);
}

// What one booked passenger did while watched.
struct Traveller
{
    std::set<int32> schedules;
    bool luggageOnEntry = false;
    bool enteredHall = false;
    bool enteredLounge = false;
    bool atOwnDesk = false;
    bool atOtherDesk = false;
    bool checkedIn = false;
    bool luggageAfterCheckIn = true;
    bool intoLoungeDoor = false;
    bool late = false;
    bool toGangway = false;
    // Waiting in the lounge on a bench or at the information point.
    bool seatedOrReading = false;
    int64 leavingSince = -1;
    int64 goneAt = -1;
    // The last sample's schedule, state and whether it was active; the interactor it last had
    // while active.
    int32 schedule = 0;
    String appState;
    bool seenActive = false;
    uint32 activeInteractor = 0;
};

struct JourneyWatch
{
    uint32 flight = 0;
    GameObjectPtr airplane;
    GameObjectPtr ownDesk, ownDeskDoor, otherDesk, otherDeskDoor, loungeDoor, gangway;
    GameObjectPtr entrance;
    // The lounge's benches and information point.
    std::set<uint32> waitingPlaces;
    std::map<uint32, Traveller> travellers;
    int32 planePhase = 0;
    int64 takeoffTick = -1;
    bool checkedAtTakeoff = false;
    float satisfactionAtStart = 0.0f;
    int64 lastTraced = -1;
    String lastState;
    std::string trace;

    // The airport's stations of the location the game is in.
    void FindStations(bool lounge)
    {
        entrance = JourneyEntrance(u"locationentrance");
        if (lounge)
        {
            gangway = JourneyObject(u"door", u"locationexit_gangway");
            waitingPlaces.clear();
            for (const auto& [id, object] : GameObjectManager::GetInstance()->m_Objects)
                if (object && (object->GetName() == u"bench" || object->GetName() == u"infopoint"))
                    waitingPlaces.insert(id);
            return;
        }
        ownDesk = JourneyObject(u"service", u"checkin");
        otherDesk = JourneyObject(u"service", u"checkin1");
        loungeDoor = JourneyObject(u"door", u"locationexit_lounge");
        STDvector<GameObjectPtr> doors;
        GameObjectManager::GetInstance()->GetFlaggedObjects(doors, DOOR);
        ownDeskDoor = otherDeskDoor = GameObjectPtr();
        for (const GameObjectPtr& door : doors)
        {
            if (door->GetName() != u"checkindoor")
                continue;
            if (ownDesk && JourneyDistance(ownDesk, door) < 10.0f)
                ownDeskDoor = door;
            if (otherDesk && JourneyDistance(otherDesk, door) < 10.0f)
                otherDeskDoor = door;
        }
    }

    bool IsOurs(const GameObjectPtr& passenger) const
    {
        return JourneyValue<int32>(passenger, PLAYERNUMBER, -1) == 0 &&
               static_cast<uint32>(JourneyValue<int32>(passenger, CARRIERNUMBER)) == flight &&
               JourneyValue<int32>(passenger, SCHEDULESTATE) != 0;
    }

    void Sample(const String& state)
    {
        // A new location: its stations.
        if (state != lastState)
        {
            lastState = state;
            FindStations(state == "lounge");
        }
        const int64 now = AITIME()->GetCount();
        std::set<uint32> alive;
        for (const GameObjectPtr& passenger : GetIndexedObjects(PASSENGER))
        {
            if (!IsOurs(passenger))
                continue;
            alive.insert(passenger->GetId());
            SampleTraveller(passenger, travellers[passenger->GetId()], state, now);
        }
        for (auto& [id, traveller] : travellers)
            if (!alive.count(id) && traveller.goneAt < 0)
                traveller.goneAt = now;
        SamplePlane(now);
        if (now / kJourneyTraceEvery != lastTraced)
        {
            lastTraced = now / kJourneyTraceEvery;
            TraceActors(now);
        }
    }

    void SampleTraveller(const GameObjectPtr& passenger, Traveller& traveller, const String& state, int64 now)
    {
        const int32 schedule = JourneyValue<int32>(passenger, SCHEDULESTATE);
        const uint32 interactor = JourneyValue<uint32>(passenger, INTERACTORID);
        const bool active = AppGameObject::IsActive(passenger);
        traveller.schedules.insert(schedule);
        if (active && !traveller.seenActive)
        {
            // The lounge's placement spreads the waiting ones about its entrance.
            const float reach = state == "lounge" ? JourneyValue<float>(passenger, MAXINFLUENCERADIUS)
                                                  : kJourneyEntranceReach;
            const bool near = entrance && JourneyDistance(passenger, entrance) <= reach;
            (state == "lounge" ? traveller.enteredLounge : traveller.enteredHall) = near;
            if (state == "airport" && schedule == 1)
                traveller.luggageOnEntry = JourneyCarriesLuggage(passenger);
        }
        if (active && state == "airport" && schedule == 1)
        {
            const auto is = [interactor](const GameObjectPtr& object)
            { return object && object->GetId() == interactor; };
            traveller.atOwnDesk = traveller.atOwnDesk || is(ownDesk) || is(ownDeskDoor);
            traveller.atOtherDesk = traveller.atOtherDesk || is(otherDesk) || is(otherDeskDoor);
            traveller.checkedIn =
                traveller.checkedIn ||
                (is(ownDesk) && JourneyValue<AnimCode>(passenger, ANIMATION) == AnimCode(kJourneyCheckIn));
        }
        if (schedule == 2 && traveller.schedule == 1)
            traveller.luggageAfterCheckIn = JourneyCarriesLuggage(passenger);
        // Into the lounge by walking through its door: the last interactor before the move.
        const String appState = JourneyValue<String>(passenger, APPSTATE);
        if (appState == "lounge" && traveller.appState == "airport" && state == "airport" && loungeDoor)
            traveller.intoLoungeDoor = traveller.activeInteractor == loungeDoor->GetId();
        // By its boarding lead, 30 to 44 minutes before take-off, it is in the lounge.
        const int32 countdown = JourneyValue<int32>(passenger, SCHEDULESTATECOUNTDOWN);
        if (schedule < 4 && countdown < JourneyMinutes(30 + passenger->GetId() % 15) - kJourneyInterval)
            traveller.late = true;
        // Boarding, it walks to the gangway, or stands near it as its station counts near: within
        // half its influence radius.
        if (active && state == "lounge" && schedule == 5 && gangway &&
            (interactor == gangway->GetId() ||
             JourneyDistance(passenger, gangway) < JourneyValue<float>(passenger, MAXINFLUENCERADIUS) / 2.0f))
            traveller.toGangway = true;
        if (active && state == "lounge" && schedule == 4 && waitingPlaces.count(interactor))
            traveller.seatedOrReading = true;
        if (schedule == kJourneyLeaving && traveller.leavingSince < 0)
            traveller.leavingSince = now;
        traveller.schedule = schedule;
        traveller.appState = appState;
        traveller.seenActive = active;
        if (active)
            traveller.activeInteractor = interactor;
    }

    // One schedule interval after the take-off every passenger is on board, out of the
    // locations.
    void SamplePlane(int64 now)
    {
        planePhase = JourneyValue<int32>(airplane, SCHEDULESTATE);
        if (takeoffTick < 0 && (planePhase == kJourneyPlaneTakeoff || planePhase == kJourneyPlaneFly))
            takeoffTick = now;
        if (takeoffTick < 0 || checkedAtTakeoff || now < takeoffTick + kJourneyInterval)
            return;
        checkedAtTakeoff = true;
        for (const GameObjectPtr& passenger : GetIndexedObjects(PASSENGER))
            if (IsOurs(passenger))
            {
                EXPECT_EQ(JourneyValue<int32>(passenger, SCHEDULESTATE), 6) << passenger->GetId();
                EXPECT_EQ(JourneyValue<String>(passenger, APPSTATE), "") << passenger->GetId();
                EXPECT_FALSE(AppGameObject::IsActive(passenger)) << passenger->GetId();
            }
    }

    void TraceActors(int64 now)
    {
        trace += std::to_string(now) + ":";
        GameObjectManager::GetInstance()->VisitFlaggedObjects(
            ACTOR,
            [&](GameObject& actor)
            {
                const NiPoint3 at = actor.HasVariable<NiPoint3>(TRANSLATION) ? actor.GetVariable<NiPoint3>(TRANSLATION)
                                                                            : NiPoint3(0.0f, 0.0f, 0.0f);
                const auto value = [&actor](HashKey key)
                { return actor.HasVariable<int32>(key) ? actor.GetVariable<int32>(key) : -1; };
                char text[120];
                std::snprintf(text, sizeof text, " %u[%d/%d %.2f,%.2f %d]", actor.GetId(), value(AISTATE),
                              value(SCHEDULESTATE), at.x, at.y,
                              actor.HasVariable<AnimCode>(ANIMATION) ? int(actor.GetVariable<AnimCode>(ANIMATION)) : -1);
                trace += text;
            });
        trace += "\n";
    }
};
JourneyWatch g_journey;

// Frames of single AI ticks, each watched, until done holds or the frames run out.
bool JourneyRun(Path& path, const std::function<bool()>& done, int32 frames, int32 speed = 1)
{
    AITIME()->SetTimeSpeed(speed);
    for (int32 frame = 0; frame < frames && !done(); ++frame)
    {
        path.Frame();
        g_journey.Sample(path.game->GetCurrentState());
    }
    return done();
}

void StartQuietFreeGame(Path& path)
{
    GUIFREEPLAYSELECTION()->m_bEvents = false;
    StartFreeGame(path);
}

// bkk->sin at 11:00 on the half-hour grid (a tick before the calendar's), in the hall at 09:00.
void PlanTheFlightToSin(Path& path)
{
    g_journey = JourneyWatch();
    ASSERT_EQ(path.game->GetCurrentState(), "airport");
    WString location;
    ASSERT_TRUE(path.game->GetLocationName(location));
    ASSERT_EQ(location, u"airport_public");
    ASSERT_EQ(JourneyClock(), 9u * 60);
    MTRAND()->Seed(134);
    const int64 departure = AppAI::GetDayStartTick() + JourneyMinutes(11 * 60);
    FlightEntry_t entry;
    entry.Set("bkk", "sin", departure,
              departure + AirplaneController::CalcFlightDuration(path.airplane, "bkk", true, "sin"),
              FlightEntry_t::kRouteFlight, false);
    AirplaneFlightList list;
    list.SetAirplane(path.airplane);
    ASSERT_TRUE(list.AddFlight(entry, &g_journey.flight));
    g_journey.airplane = path.airplane;
    g_journey.FindStations(false);
    ASSERT_TRUE(g_journey.ownDesk && g_journey.ownDeskDoor && g_journey.otherDesk && g_journey.otherDeskDoor &&
                g_journey.loungeDoor && g_journey.entrance);
}

const FlightEntry_t* JourneyEntry()
{
    return FLIGHTPLANMANAGER()->GetFlightEntry(g_journey.flight, 0);
}

// The flight's booked seats are its passengers'.
void ExpectBookedSeatsAreThePassengers()
{
    int64 seats = 0;
    for (const GameObjectPtr& passenger : GetIndexedObjects(PASSENGER))
        if (g_journey.IsOurs(passenger))
            seats += JourneyValue<int32>(passenger, REPRESENTATIONCOUNT);
    const FlightEntry_t* entry = JourneyEntry();
    ASSERT_TRUE(entry);
    EXPECT_GT(seats, 0);
    EXPECT_EQ(entry->m_iBookedSeats, seats);
}

void CheckInUntilTen(Path& path)
{
    ASSERT_TRUE(JourneyRun(path, [] { return JourneyClock() >= 10 * 60; }, 7000));
    ExpectBookedSeatsAreThePassengers();
    EXPECT_FALSE(g_journey.travellers.empty());
}

// The game at 10:00 for the real program to continue (tests/e2e/people.sh), with the user's
// profile; every link a saved passenger holds names an object of the save or of the location.
void SaveAtTen(Path& path)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"passengers"));
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    ASSERT_FALSE(ReadBytes(path.saves + "/passengers.qv2").empty());
    ExportSaves("passengers", path);
    // The passengers stand at the desks' and the lounge's doors: their links to the location's
    // objects go through its mappings, each to an object the load finds again.
    EXPECT_EQ(ReadBytes(path.logs + "/console.log").find("couldn't find the id"), std::string::npos);
}

bool JourneyAllInLounge()
{
    for (const auto& [id, traveller] : g_journey.travellers)
        if (traveller.schedule < 4)
            return false;
    return true;
}

// Every booked passenger checks in and walks into the lounge; then the game follows them
// there.
void IntoTheLounge(Path& path)
{
    ASSERT_TRUE(JourneyRun(path, JourneyAllInLounge, 8000));
    ExpectBookedSeatsAreThePassengers();
    for (const auto& [id, t] : g_journey.travellers)
    {
        SCOPED_TRACE("passenger " + std::to_string(id));
        EXPECT_TRUE(t.luggageOnEntry) << "luggage in hand when it comes in";
        EXPECT_TRUE(t.enteredHall) << "at the entrance";
        EXPECT_TRUE(t.atOwnDesk);
        EXPECT_FALSE(t.atOtherDesk);
        EXPECT_TRUE(t.checkedIn) << "checking in at its desk";
        EXPECT_TRUE(t.schedules.count(2));
        EXPECT_FALSE(t.luggageAfterCheckIn);
        EXPECT_TRUE(t.intoLoungeDoor);
        EXPECT_FALSE(t.late);
    }
    path.game->SetStateAndLocation("lounge", u"lounge");
    ASSERT_TRUE(JourneyRun(path, [&path] { return path.game->GetCurrentState() == "lounge"; }, 400));
    g_journey.FindStations(true);
    ASSERT_TRUE(g_journey.entrance && g_journey.gangway);
}

// The game at 10:30, the same bytes on every run.
void SaveAtHalfPastTen(Path& path)
{
    ASSERT_TRUE(JourneyRun(path, [] { return JourneyClock() >= 10 * 60 + 30; }, 4000));
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"passengers_1030"));
}

// They walk to the gangway when the airplane embarks and are on board at the take-off.
void BoardAndTakeOff(Path& path)
{
    if (const FlightEntry_t* entry = JourneyEntry())
        g_journey.satisfactionAtStart = entry->m_fSatisfaction;
    ASSERT_TRUE(JourneyRun(path, [] { return g_journey.checkedAtTakeoff; }, 12000));
    for (const auto& [id, t] : g_journey.travellers)
    {
        SCOPED_TRACE("passenger " + std::to_string(id));
        EXPECT_TRUE(t.enteredLounge) << "at the lounge's entrance";
        EXPECT_TRUE(t.toGangway);
        EXPECT_FALSE(t.late);
    }
    std::size_t waited = 0;
    for (const auto& [id, t] : g_journey.travellers)
        waited += t.seatedOrReading;
    EXPECT_GT(waited, 0u) << "waiting on a bench or at the information point";
}

// The flight, out of the locations: at sin they arrive, leave half an hour later and are gone
// half an hour after that.
void ArriveAtSin(Path& path)
{
    ASSERT_TRUE(JourneyRun(path, [] { return g_journey.planePhase == kJourneyPlaneDisembark; }, 4000,
                           int32(kJourneyInterval)));
    EXPECT_EQ(JourneyValue<String>(path.airplane, TARGETPORTNAME), "sin");
    const auto allGone = []
    {
        for (const auto& [id, t] : g_journey.travellers)
            if (t.goneAt < 0)
                return false;
        return true;
    };
    ASSERT_TRUE(JourneyRun(path, allGone, 1000, int32(kJourneyInterval)));
    for (const auto& [id, t] : g_journey.travellers)
    {
        SCOPED_TRACE("passenger " + std::to_string(id));
        EXPECT_TRUE(t.schedules.count(7));
        ASSERT_GE(t.leavingSince, 0);
        EXPECT_NEAR(double(t.goneAt - t.leavingSince), double(JourneyMinutes(30)), double(2 * kJourneyInterval));
    }
    const FlightEntry_t* entry = JourneyEntry();
    ASSERT_TRUE(entry);
    EXPECT_GT(entry->m_fSatisfaction, g_journey.satisfactionAtStart);
}

// No passenger's nor its stations' variable was missed.
void CheckNoMissingJourneyVariable(Path& path)
{
    ExpectNoMissingVariableAt(path, {"businessman", "tourist", "vip", "checkin", "checkin1", "checkindoor", "suitcase",
                                     "locationexit_lounge", "locationexit_gangway", "lounge_ticketcheck", "infopoint",
                                     "bench", "bin"});
}

// --- the process that continues the 10:00 save ---

constexpr char kPassengersHome[] = "SKYROUTE_AIRLINE_PASSENGERS_HOME";

void ContinueAtTen(Path& path)
{
    ASSERT_TRUE(USERMANAGER()->WriteLastSavedFile(u"passengers"));
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
}

// Waiting, queueing and walking passengers alike stay what they were.
void SaveAtTenAgain(Path& path)
{
    ExpectSavedAgainTheSame(path, "passengers");
}

const std::vector<Step> kJourneyPath = {
    {"the main menu", ReachMainMenu},
    {"a free game at bkk without random events", StartQuietFreeGame},
    {"the flight to sin at 11:00", PlanTheFlightToSin},
    {"booked and checking in until 10:00", CheckInUntilTen},
    {"saved at 10:00", SaveAtTen},
    {"saved at 10:30", SaveAtHalfPastTen},
    {"checked in and into the lounge", IntoTheLounge},
    {"boarded at the take-off", BoardAndTakeOff},
    {"arrived at sin and gone", ArriveAtSin},
    {"no missing variable", CheckNoMissingJourneyVariable},
    {"no error record", CheckErrorLogEmpty},
};
} // namespace

TEST(AirlinePath, BookedPassengersWalkToTheirGateAndFlyToSin)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    const auto continued = [](const Path& first)
    {
        const char* test = "AirlinePath.BookedPassengersContinueInAProcessOfTheirOwn";
        ASSERT_EQ(RunInOwnProcess(kPassengersHome, first, test), 0) << "the continued game";
    };
    const auto save = [](const Path& path) { return ReadBytes(path.saves + "/passengers_1030.qv2"); };
    ExpectTheSameRunTwice("airline_passengers", kJourneyPath,
                          {{"the trace", [](const Path&) { return g_journey.trace; }}, {"the 10:30 save", save}},
                          continued);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, BookedPassengersContinueInAProcessOfTheirOwn)
{
    RunContinued(kPassengersHome, "airline_passengers_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the 10:00 save continued", ContinueAtTen},
                     {"saved again, the same bytes", SaveAtTenAgain},
                     {"no error record", CheckErrorLogEmpty},
                 });
}
} // namespace airlinepath
