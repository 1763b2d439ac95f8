// Thirty game days of the free game with its three computer airlines, the user with a loan,
// a spy and a personnel advisor, and a steward taken off the start airplane. Each computer
// airline rents its first pair, buys an airplane, crews it and flies it, and keeps its ticket
// prices within their bounds; the spy tells of their routes and airplanes, the personnel
// advisor of the short crew at half past the hour. Two runs write the same profile. A save
// while the rivals fly holds their routes, airplanes and plans and loads in a new process to
// save the same bytes; so does the month's last save, each rival as it stood.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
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
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/objects/IndexedObjects.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
// Helpers of common names: the file's own namespace in the unity build.
namespace rivalspath
{
namespace
{
constexpr char kRivalsHome[] = "SKYROUTE_AIRLINE_RIVALS_HOME";
// Thirty days twice are some 36,000 frames, beyond the test's time under the sanitizers:
// there the path plays three days once, time for every rival's first pair and flight.
constexpr int32 kDays = kUnderSanitizers ? 3 : 30;
// By then every rival flies its first pair; later in the month the shared pair stops paying
// and they move on.
constexpr int32 kFirstDays = 3;
constexpr bool kRepeatTheRun = !kUnderSanitizers;
constexpr int32 kRivals[] = {1, 2, 3};
// The home routes' rents use up the start money in the first week.
constexpr int64 kLoan = 400000000;
constexpr int32 kWorkingSpeed = 300;
constexpr int32 kEmbarking = 1;

std::string NameOf(int32 player)
{
    const GameObjectPtr avatar = AvatarOf(player);
    return avatar && avatar->HasVariable<WString>(OBJECTNAME)
               ? Narrow(avatar->GetVariable<WString>(OBJECTNAME))
               : "";
}

std::vector<GameObjectPtr> AirplanesOf(int32 player)
{
    std::vector<GameObjectPtr> airplanes;
    for (const GameObjectPtr& airplane : GetIndexedObjects(AIRPLANE))
    {
        int32 owner = -1;
        if (AirplaneController::GetOwnerPlayerNumber(airplane, owner) && owner == player)
            airplanes.push_back(airplane);
    }
    return airplanes;
}

template <class T> T ValueOf(const GameObjectPtr& object, HashKey key)
{
    return object->HasVariable<T>(key) ? object->GetVariable<T>(key) : T();
}

bool Crewed(const GameObjectPtr& airplane)
{
    const auto holds = [&airplane](HashKey crew, HashKey least)
    {
        return int64(ValueOf<STDvector<uint32>>(airplane, crew).size()) >=
               int64(ValueOf<int32>(airplane, least));
    };
    return !ValueOf<STDvector<uint32>>(airplane, PILOTIDLIST).empty() && holds(PILOTIDLIST, MINNUMPILOT) &&
           holds(STEWARDIDLIST, MINNUMSTEWARD);
}

// What the watcher of the days keeps.
struct RivalsRun
{
    int32 lastMessage = 0;
    int32 personnelWords = 0;
    // The spy's labels heard, by the airline they name.
    std::map<std::string, std::set<std::string>> spied;
    // The rivals' airplanes seen, and their departures with the least crew aboard.
    std::map<int32, std::set<uint32>> fleet;
    std::map<int32, int32> crewedDepartures;
    std::map<uint32, int32> phases;
} g_rivals;

// Every frame: the news since the last frame (the personnel advisor's only at half past the
// hour, the spy's by airline) and the rivals' airplanes, bought and leaving.
void WatchRivalsFrame(const std::function<void()>& frame)
{
    frame();
    int32 newest = g_rivals.lastMessage;
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
    {
        if (message.m_iMessageId <= g_rivals.lastMessage)
            continue;
        newest = std::max(newest, message.m_iMessageId);
        if (message.m_sReporter == u"advisor_personnel")
        {
            ++g_rivals.personnelWords;
            EXPECT_EQ(CALENDARLOGIC()->m_Date.m_uMinute, 30u) << Narrow(message.m_sLabel);
        }
        if (message.m_sReporter == u"advisor_spy" && !message.m_Parameters.empty())
            g_rivals.spied[Narrow(message.m_Parameters.front())].insert(Narrow(message.m_sLabel));
    }
    g_rivals.lastMessage = newest;
    for (const int32 rival : kRivals)
        for (const GameObjectPtr& airplane : AirplanesOf(rival))
        {
            g_rivals.fleet[rival].insert(airplane->GetId());
            const int32 phase = ValueOf<int32>(airplane, SCHEDULESTATE);
            int32& was = g_rivals.phases[airplane->GetId()];
            if (phase == kEmbarking && was != kEmbarking && Crewed(airplane))
                ++g_rivals.crewedDepartures[rival];
            was = phase;
        }
}

// A loan as the loan dialog takes it, a spy and a personnel advisor hired, and a steward
// taken off the start airplane so that the personnel advisor has a crew to speak of.
void HireTheAdvisors(Path& path)
{
    g_rivals = RivalsRun();
    for (const int32 rival : kRivals)
    {
        const GameObjectPtr avatar = AvatarOf(rival);
        ASSERT_TRUE(avatar) << "rival " << rival;
        EXPECT_TRUE(ValueOf<bool>(avatar, NPC));
    }
    BALANCE()->TakeCredit(kLoan, path.player);
    HireStaff(path, u"advisor_spy");
    HireStaff(path, u"advisor_personnel");
    ASSERT_TRUE(StaffAIController::FindStaff(path.player, "advisor_spy"));
    ASSERT_TRUE(StaffAIController::FindStaff(path.player, "advisor_personnel"));
    const STDvector<uint32> stewards = ValueOf<STDvector<uint32>>(path.airplane, STEWARDIDLIST);
    ASSERT_FALSE(stewards.empty());
    GameObjectPtr steward;
    ASSERT_TRUE(GameObjectManager::GetInstance()->GetObject(stewards.front(), &steward));
    ASSERT_TRUE(StaffAIController::UnassignFromAirplane(steward));
}

// The days to the morning meeting that many days on, back at the airport after each.
void RunDays(Path& path, int32 days)
{
    path.aroundFrame = WatchRivalsFrame;
    AITIME()->SetTimeSpeed(kWorkingSpeed);
    const uint32 last = CALENDARLOGIC()->m_uElapsedDays + uint32(days);
    for (int32 frame = 0; frame < 1200 * days && !testing::Test::HasFatalFailure(); ++frame)
    {
        path.Frame();
        if (path.game->GetCurrentState() != "meeting")
            continue;
        if (CALENDARLOGIC()->m_uElapsedDays >= last)
            break;
        BackToTheAirport(path);
        AITIME()->SetTimeSpeed(kWorkingSpeed);
    }
    path.aroundFrame = nullptr;
    ASSERT_EQ(CALENDARLOGIC()->m_uElapsedDays, last);
    BackToTheAirport(path);
}

// Every rented route's price between 1 and distance x "ticketpricefactor".
void CheckPrices(const GameObjectPtr& avatar)
{
    for (const RouteManager::Route_t& route : ROUTEMANAGER()->GetPlayerRoutes(avatar))
    {
        if (!route.isrented)
            continue;
        const int32 cap = int32(std::trunc(ROUTEMANAGER()->GetMainRoute(route.mainrouteindex).distance *
                                           BALANCE()->m_Settings.ticketpricefactor));
        EXPECT_GE(route.ticketprice, 1) << route.startport.c_str() << "->" << route.targetport.c_str();
        EXPECT_LE(route.ticketprice, cap) << route.startport.c_str() << "->" << route.targetport.c_str();
    }
}

// Every rival flies: its pair, an airplane and a plan, and prices within bounds. The save
// taken now is the one that shows them after a load.
void SaveTheRivalsFlying(Path&)
{
    for (const int32 rival : kRivals)
    {
        SCOPED_TRACE("rival " + std::to_string(rival));
        const GameObjectPtr avatar = AvatarOf(rival);
        ASSERT_TRUE(avatar);
        EXPECT_GE(PlayerController::CountRentedRoutes(avatar), 2) << "a first pair";
        EXPECT_FALSE(AirplanesOf(rival).empty()) << "an airplane";
        const FlightPlanManager::PlayerFlightPlan* plan = FLIGHTPLANMANAGER()->GetPlayerPlan(rival);
        EXPECT_TRUE(plan && !plan->empty()) << "a flight plan";
        CheckPrices(avatar);
    }
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"rivals_flying"));
}

void RunTheMonth(Path& path)
{
    if (kDays > kFirstDays)
        RunDays(path, kDays - kFirstDays);
    EXPECT_GT(g_rivals.personnelWords, 0) << "the personnel advisor said nothing";
}

// A rival at the month's end: still the computer's, or bankrupt and renting nothing.
void CheckStanding(const GameObjectPtr& avatar)
{
    if (PlayerController::IsBankrupt(avatar))
        EXPECT_EQ(PlayerController::CountRentedRoutes(avatar), 0) << "a bankrupt airline's routes";
    else
        EXPECT_TRUE(ValueOf<bool>(avatar, NPC));
}

// Each rival rented a pair, bought an airplane and flew it crewed, prices its routes within
// bounds, and the spy told of it. What it holds at the month's end is its business's: the
// shared first pair stops paying, and a start deposit may not last the month.
void CheckTheRivals(Path&)
{
    for (const int32 rival : kRivals)
    {
        const std::string name = NameOf(rival);
        SCOPED_TRACE("rival " + std::to_string(rival) + " " + name);
        const GameObjectPtr avatar = AvatarOf(rival);
        ASSERT_TRUE(avatar);
        CheckStanding(avatar);
        CheckPrices(avatar);
        EXPECT_FALSE(g_rivals.fleet[rival].empty()) << "an airplane bought";
        EXPECT_GT(g_rivals.crewedDepartures[rival], 0) << "a crewed departure";
        for (const char* label : {"advisor_spy_route_new", "advisor_spy_plane_new", "advisor_spy_flyroute"})
            EXPECT_EQ(g_rivals.spied[name].count(label), 1u) << label;
    }
}

void SaveTheRivals(Path& path)
{
    Pause(path);
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(u"rivals"));
    ASSERT_TRUE(USERMANAGER()->SaveCurrentUser());
    ASSERT_FALSE(ReadBytes(path.saves + "/rivals.qv2").empty());
}

const std::vector<Step> kRivalsPath = {
    {"the main menu", ReachMainMenu},
    {"a free game at bkk", StartFreeGame},
    {"a loan, a spy and a personnel advisor", HireTheAdvisors},
    {"the first days", [](Path& path) { RunDays(path, kFirstDays); }},
    {"saved while the rivals fly", SaveTheRivalsFlying},
    {"the rest of the month", RunTheMonth},
    {"the rivals' routes, airplanes, flights and prices", CheckTheRivals},
    {"saved", SaveTheRivals},
    {"no error record", CheckErrorLogEmpty},
};

std::string ProfileOf(const Path& path)
{
    return ReadBytes(path.saves + "-1.usr");
}

// --- the process that continues the save ---

// A save loaded and saved again gives the same bytes.
void ExpectSavedAgainAlike(Path& path, const char* name, const char16_t* again)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(again));
    const std::string first = ReadBytes(path.saves + "/" + name + ".qv2");
    const std::string second = ReadBytes(path.saves + "/" + Narrow(WString(again)) + ".qv2");
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(first == second) << name << " saved again differs " << FirstDifference(first, second);
}

// The month's last save continues with each rival as it stood, and saves the same bytes
// again.
void ContinueTheRivals(Path& path)
{
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    for (const int32 rival : kRivals)
    {
        SCOPED_TRACE("rival " + std::to_string(rival));
        const GameObjectPtr avatar = AvatarOf(rival);
        ASSERT_TRUE(avatar);
        CheckStanding(avatar);
    }
    ExpectSavedAgainAlike(path, "rivals", u"rivals_again");
}

// The save taken while they flew, loaded from the main menu as the load dialog does, holds
// each rival's routes, airplanes and flight plan.
void LoadTheRivalsFlying(Path& path)
{
    WString folder;
    ASSERT_TRUE(USERMANAGER()->GetCurrentUserSaveFolder(folder));
    ASSERT_TRUE(USERMANAGER()->LoadSaveGame(folder + u"\\rivals_flying.qv2"));
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    for (const int32 rival : kRivals)
    {
        SCOPED_TRACE("rival " + std::to_string(rival));
        const GameObjectPtr avatar = AvatarOf(rival);
        ASSERT_TRUE(avatar);
        EXPECT_TRUE(ValueOf<bool>(avatar, NPC));
        EXPECT_GE(PlayerController::CountRentedRoutes(avatar), 2);
        EXPECT_FALSE(AirplanesOf(rival).empty());
        const FlightPlanManager::PlayerFlightPlan* plan = FLIGHTPLANMANAGER()->GetPlayerPlan(rival);
        EXPECT_TRUE(plan && !plan->empty()) << "the rival's flight plan";
    }
    ExpectSavedAgainAlike(path, "rivals_flying", u"rivals_flying_again");
}
} // namespace

TEST(AirlinePath, ThreeComputerAirlinesBuildTheirBusinessForThirtyDaysAndTheirSaveLoadsByteForByte)
{
    Path path;
    std::string profile;
    {
        const apptest::SampleDataFolder data("airline_rivals_first");
        RunPath(data, path, kRivalsPath);
        profile = ProfileOf(path);
    }
    if (HasFailure())
        return;
    ASSERT_FALSE(profile.empty());
    if (kRepeatTheRun)
    {
        Path again;
        const apptest::SampleDataFolder data("airline_rivals_again");
        RunPath(data, again, kRivalsPath);
        const std::string repeated = ProfileOf(again);
        EXPECT_TRUE(profile == repeated)
            << "the second run's profile differs " << FirstDifference(profile, repeated);
    }
    if (HasFailure())
        return;
    EXPECT_EQ(RunInOwnProcess(kRivalsHome, path, "AirlinePath.TheRivalsSaveContinuesInAProcessOfItsOwn"), 0)
        << "the continued game";
    EXPECT_EQ(
        RunInOwnProcess(kRivalsHome, path, "AirlinePath.TheRivalsSaveWhileFlyingLoadsInAProcessOfItsOwn"), 0)
        << "the save while flying";
    // The saves, for comparing the runs of two builds.
    ExportSaves("SKYROUTE_AIRLINE_RIVALS_RESULTS", path);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, TheRivalsSaveContinuesInAProcessOfItsOwn)
{
    RunContinued(kRivalsHome, "airline_rivals_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the month's save continued and saved again", ContinueTheRivals},
                     {"no error record", CheckErrorLogEmpty},
                 });
}

// Run by the test above in a process of its own.
TEST(AirlinePath, TheRivalsSaveWhileFlyingLoadsInAProcessOfItsOwn)
{
    RunContinued(kRivalsHome, "airline_rivals_flying",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the save while flying loaded and saved again", LoadTheRivalsFlying},
                     {"no error record", CheckErrorLogEmpty},
                 });
}
} // namespace rivalspath
} // namespace airlinepath
