// The airline path with random events and sabotage: after the free game's start the user
// books security checks as the countermeasure dialog does, has player 1's airplane tampered
// with at its next boarding and runs a campaign on its own route; ten game days pass with the
// random turns. The bookings and the checks' daily upkeep go to "sabotage", the tampering
// strikes at that airplane's boarding, and the news tell of random events and of the
// sabotage. A second game played to the third day saves the same bytes as the first; the
// save, holding the bookings, the pending lists, the airports' running events and the
// flights' event lists, loads in a new process and saves to the same bytes.
#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <string>
#include <utility>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/events/MessageSystem.h"
#include "game/events/RandomEventController.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/objects/IndexedObjects.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace airlinepath
{
namespace
{
// The first process's HOME, handed to the process that continues its save.
constexpr char kEventsHome[] = "SKYROUTE_AIRLINE_EVENTS_HOME";
constexpr int32 kEventsSpeed = 100;
constexpr int32 kEventDays = 10;
// A second game repeats the first three days, the tampering's boarding within the first.
constexpr int32 kRepeatedDays = 3;
constexpr int32 kSabotagedRival = 1;
constexpr int32 kRivalBoarding = 1;
// The sample's security checks and tampering.
constexpr int64 kChecksPrice = 5000;
constexpr int64 kChecksUpkeep = 100;
constexpr int64 kTamperingPrice = 15000;

template <class T> T EventsValue(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<T>(key) ? object->GetVariable<T>(key) : T();
}

int64 SabotageBooked(int32 player)
{
    return economytest::BookedOn(player, "sabotage");
}

int64 UserAirplaneCount(int32 player)
{
    int64 count = 0;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
        count += EventsValue<int32>(airplane, PLAYERNUMBER) == player ? 1 : 0;
    return count;
}

int32 CountNews(const char16_t* reporter, const WString& label = WString())
{
    int32 count = 0;
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
        if (message.m_sReporter == reporter && (label.empty() || message.m_sLabel == label))
            ++count;
    return count;
}

// What the watcher of the ten days keeps.
struct EventsRun
{
    GameObjectPtr rivalAirplane;
    int32 midnights = 0;
    int32 boardingsStruck = 0;
} g_events;

// Every frame: each midnight charges the checks' upkeep for every airplane of the user; the
// tampering leaves the rival's pending list at the boarding of its flight, delays the
// departure by an hour and wears the airplane by 0.6.
void WatchEventsFrame(const Path& path, const std::function<void()>& frame)
{
    const GameObjectPtr& airplane = g_events.rivalAirplane;
    const uint32 day = CALENDARLOGIC()->m_uElapsedDays;
    const int64 sabotage = SabotageBooked(path.player);
    const std::size_t pending = EventsValue<STDvector<String>>(airplane, SABOTAGEEVENTLIST).size();
    const float condition = EventsValue<float>(airplane, MAINTENANCECONDITION);
    frame();
    if (CALENDARLOGIC()->m_uElapsedDays != day)
    {
        ++g_events.midnights;
        EXPECT_EQ(SabotageBooked(path.player) - sabotage, -kChecksUpkeep * UserAirplaneCount(path.player)) << "day " << day;
    }
    if (pending == 0 || !EventsValue<STDvector<String>>(airplane, SABOTAGEEVENTLIST).empty())
        return;
    ++g_events.boardingsStruck;
    EXPECT_EQ(EventsValue<int32>(airplane, SCHEDULESTATE), kRivalBoarding) << "handled at the boarding";
    EXPECT_EQ(EventsValue<int32>(airplane, FLIGHTSTARTDELAY), 60 * CALENDARLOGIC()->GetTicksPerMinute());
    EXPECT_NEAR(EventsValue<float>(airplane, MAINTENANCECONDITION), std::max(0.0f, condition - 0.6f), 1e-5f);
    const FlightEntry_t* entry =
        FLIGHTPLANMANAGER()->GetFlightEntry(uint32(EventsValue<int32>(airplane, CARRIERNUMBER)), kSabotagedRival);
    ASSERT_TRUE(entry) << "the boarding's flight";
    EXPECT_EQ(entry->m_AirportEvents, STDvector<String>{"tampering"});
}

// Player 1 buys an airplane as a computer airline does, rents a pair from where it stands
// and plans a flight on it an hour from now.
void GiveTheRivalAFlight(Path& path)
{
    ASSERT_NE(path.player, kSabotagedRival);
    GameObjectPtr airplane;
    AirplaneCtrl::RandomPurchaseAirplane(airplane, kSabotagedRival, 0.0f, 0, 500, 0.0f, 1.0f, 0, true);
    ASSERT_TRUE(airplane) << "no variant bought";
    const String from = EventsValue<String>(airplane, LASTPORTNAME);
    const GameObjectPtr avatar = AvatarOf(kSabotagedRival);
    ASSERT_TRUE(avatar);
    String to;
    for (const RouteManager::MainRoute_t& pair : ROUTEMANAGER()->GetNetwork())
        if (to.empty() && (pair.startport == from || pair.targetport == from))
            to = pair.startport == from ? pair.targetport : pair.startport;
    ASSERT_FALSE(to.empty()) << "no route from " << from.c_str();
    // Both ways and given to the airplane, or the airline's own review would suspend and
    // sell it.
    for (const auto& [start, target] : {std::pair{from, to}, std::pair{to, from}})
    {
        if (!ROUTEMANAGER()->IsRouteRented(avatar, start, target))
        {
            ASSERT_TRUE(ROUTEMANAGER()->RentRoute(avatar, start, target)) << start.c_str() << "->" << target.c_str();
        }
    }
    airplane->GetVariable<String>(PORTNAME1) = from;
    airplane->GetVariable<String>(PORTNAME2) = to;

    AirplaneFlightList list;
    list.SetAirplane(airplane);
    ASSERT_TRUE(list.IsValid());
    const int64 departure = AITIME()->GetCount() + 60 * CALENDARLOGIC()->GetTicksPerMinute();
    FlightEntry_t flight;
    flight.Set(from, to, departure,
               departure + AirplaneController::CalcFlightDuration(airplane, from, false, to),
               FlightEntry_t::kRouteFlight, false);
    ASSERT_TRUE(list.InsertFlight(flight));
    g_events.rivalAirplane = airplane;
}

// As the countermeasure, sabotage and marketing dialogs will: the checks booked, the
// tampering waiting on the rival's airplane, a campaign on bkk-fra.
void BookAndCommission(Path& path)
{
    const int64 before = SabotageBooked(path.player);
    ASSERT_TRUE(RandomEventController::BookCountermeasure(path.player, "securitycheck"));
    EXPECT_TRUE(RandomEventController::IsCountermeasureBooked(path.player, "securitycheck"));
    EXPECT_EQ(SabotageBooked(path.player) - before, -kChecksPrice);

    const GameObjectPtr& airplane = g_events.rivalAirplane;
    ASSERT_TRUE(RandomEventController::PlanSabotage("tampering", path.player, kSabotagedRival, airplane));
    EXPECT_EQ(airplane->GetVariable<uint16>(SABOTAGED), uint16(1u << path.player));
    EXPECT_EQ(airplane->GetVariable<STDvector<String>>(SABOTAGEEVENTLIST), STDvector<String>{"tampering"});
    EXPECT_EQ(SabotageBooked(path.player) - before, -kChecksPrice - kTamperingPrice);

    const RouteManager::Route_t* route = ROUTEMANAGER()->GetRoute("bkk", path.player, "fra");
    ASSERT_TRUE(route);
    const float image = route->image;
    const int64 campaign = 2 * int64(PortController::GetMaxRoutePassengers("bkk", "fra"));
    ASSERT_TRUE(RandomEventController::StartMarketingCampaign(path.player, u"adcampaign", "bkk", "fra", path.player));
    EXPECT_NEAR(ROUTEMANAGER()->GetRoute("bkk", path.player, "fra")->image, std::min(1.0f, image + 0.1f), 1e-5f);
    EXPECT_EQ(SabotageBooked(path.player) - before, -kChecksPrice - kTamperingPrice - campaign);
    EXPECT_EQ(CountNews(u"sabotage"), 0) << "a campaign that helps says nothing";
}

// The days to the morning meeting that many days on, every frame watched.
void RunEventDays(Path& path, int32 days)
{
    path.aroundFrame = [&path](const std::function<void()>& frame) { WatchEventsFrame(path, frame); };
    AITIME()->SetTimeSpeed(kEventsSpeed);
    const uint32 last = CALENDARLOGIC()->m_uElapsedDays + uint32(days);
    for (int32 frame = 0; frame < 1200 * days && !testing::Test::HasFatalFailure(); ++frame)
    {
        path.Frame();
        if (path.game->GetCurrentState() != "meeting")
            continue;
        BackToTheAirport(path);
        AITIME()->SetTimeSpeed(kEventsSpeed);
        if (CALENDARLOGIC()->m_uElapsedDays >= last)
            break;
    }
    path.aroundFrame = nullptr;
    EXPECT_EQ(CALENDARLOGIC()->m_uElapsedDays, last);
}

// The first days, saved for the second game to compare.
void RunTheFirstDays(Path& path)
{
    g_events.midnights = 0;
    g_events.boardingsStruck = 0;
    RunEventDays(path, kRepeatedDays);
    Pause(path);
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"events_repeated"));
    path.game->SetTimeScale(1.0f);
}

void RunTheOtherDays(Path& path)
{
    RunEventDays(path, kEventDays - kRepeatedDays);
    EXPECT_EQ(g_events.midnights, kEventDays);
    EXPECT_EQ(g_events.boardingsStruck, 1);
    EXPECT_EQ(CountNews(u"sabotage", u"tamperingsucceeded"), 1);
    EXPECT_GT(CountNews(u"randomevent"), 0);
}

// A second tampering, by player 2, waits on the rival's airplane in the save; the first
// one's flight keeps its event list; the booking stands.
void SaveWithTheEvents(Path& path)
{
    ASSERT_TRUE(RandomEventController::PlanSabotage("tampering", 2, kSabotagedRival, g_events.rivalAirplane));
    Pause(path);
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"events"));
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    const std::string saved = ReadBytes(path.saves + "/events.qv2");
    for (const char* held : {"bookedcountermeasures", "securitycheck", "sabotageeventlist", "porteventlist",
                             "airportevents", "tampering"})
        EXPECT_NE(saved.find(held), std::string::npos) << held;
    g_events.rivalAirplane = GameObjectPtr();
}

const std::vector<Step> kFirstEventDays = {
    {"the main menu", ReachMainMenu},
    {"a free game at bkk", StartFreeGame},
    {"player 1's airplane on a route", GiveTheRivalAFlight},
    {"the checks booked, a tampering and a campaign commissioned", BookAndCommission},
    {"the first days", RunTheFirstDays},
};

std::vector<Step> EventDaysSteps()
{
    std::vector<Step> steps = kFirstEventDays;
    steps.insert(steps.end(), {
                                  {"the other days", RunTheOtherDays},
                                  {"saved", SaveWithTheEvents},
                                  {"no error record", CheckErrorLogEmpty},
                              });
    return steps;
}

// --- the process that continues the save ---

void ContinueTheEventsSave(Path& path)
{
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    ExpectSavedAgainTheSame(path, "events");
}
} // namespace

TEST(AirlinePath, TenDaysOfRandomEventsAndSabotageRepeatAndTheirSaveLoadsByteForByte)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    Path path;
    {
        const apptest::SampleDataFolder data("airline_events_first", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        FewerWalkers(data);
        RunPath(data, path, EventDaysSteps());
    }
    if (HasFailure())
        return;
    std::string repeated;
    {
        Path again;
        const apptest::SampleDataFolder data("airline_events_again", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        FewerWalkers(data);
        RunPath(data, again, kFirstEventDays);
        repeated = ReadBytes(again.saves + "/events_repeated.qv2");
    }
    const std::string first = ReadBytes(path.saves + "/events_repeated.qv2");
    ASSERT_FALSE(repeated.empty());
    EXPECT_TRUE(first == repeated) << "the second game's first days differ " << FirstDifference(first, repeated);
    if (HasFailure())
        return;

    ASSERT_EQ(RunInOwnProcess(kEventsHome, path, "AirlinePath.ARandomEventsSaveContinuesInAProcessOfItsOwn"), 0)
        << "the continued game";
    // The saves, for comparing the runs of two builds.
    ExportSaves("events", path);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, ARandomEventsSaveContinuesInAProcessOfItsOwn)
{
    RunContinued(kEventsHome, "airline_events_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the save continued and saved again", ContinueTheEventsSave},
                     {"no error record", CheckErrorLogEmpty},
                 });
}
} // namespace airlinepath
