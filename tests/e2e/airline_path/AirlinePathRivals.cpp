// The three computer airlines in the free game's month (AirlinePathMonth.cpp), the user with
// a spy and a personnel advisor. Each computer airline rents its first pair, buys an
// airplane, crews it and flies it, and keeps its ticket prices within their bounds; the spy
// tells of their routes and airplanes, the personnel advisor of a short crew at half past the
// hour. A save while the rivals fly holds their routes, airplanes and plans.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/objects/IndexedObjects.h"
#include "game/people/StaffAIController.h"
#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePathMonth.h"

namespace airlinepath
{
// Helpers of common names: the file's own namespace in the unity build.
namespace rivalspath
{
namespace
{
constexpr int32 kRivals[] = {1, 2, 3};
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

// A rival at the month's end: still the computer's, or bankrupt and renting nothing.
void CheckStanding(const GameObjectPtr& avatar)
{
    if (PlayerController::IsBankrupt(avatar))
        EXPECT_EQ(PlayerController::CountRentedRoutes(avatar), 0) << "a bankrupt airline's routes";
    else
        EXPECT_TRUE(ValueOf<bool>(avatar, NPC));
}

// The rival flies: its pair, an airplane and a plan.
void CheckFlying(int32 rival)
{
    const GameObjectPtr avatar = AvatarOf(rival);
    ASSERT_TRUE(avatar);
    EXPECT_TRUE(ValueOf<bool>(avatar, NPC));
    EXPECT_GE(PlayerController::CountRentedRoutes(avatar), 2) << "a first pair";
    EXPECT_FALSE(AirplanesOf(rival).empty()) << "an airplane";
    const FlightPlanManager::PlayerFlightPlan* plan = FLIGHTPLANMANAGER()->GetPlayerPlan(rival);
    EXPECT_TRUE(plan && !plan->empty()) << "a flight plan";
}
} // namespace

void WatchRivals(const std::function<void()>& frame)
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

int32 PersonnelWords()
{
    return g_rivals.personnelWords;
}

void HireTheAdvisors(Path& path)
{
    g_rivals = RivalsRun();
    for (const int32 rival : kRivals)
    {
        const GameObjectPtr avatar = AvatarOf(rival);
        ASSERT_TRUE(avatar) << "rival " << rival;
        EXPECT_TRUE(ValueOf<bool>(avatar, NPC));
    }
    HireStaff(path, u"advisor_spy");
    HireStaff(path, u"advisor_personnel");
    ASSERT_TRUE(StaffAIController::FindStaff(path.player, "advisor_spy"));
    ASSERT_TRUE(StaffAIController::FindStaff(path.player, "advisor_personnel"));
}

void CheckTheRivalsFlying(Path&)
{
    for (const int32 rival : kRivals)
    {
        SCOPED_TRACE("rival " + std::to_string(rival));
        CheckFlying(rival);
        CheckPrices(AvatarOf(rival));
    }
}

void CheckTheRivals(Path&)
{
    EXPECT_GT(g_rivals.personnelWords, 0) << "the personnel advisor said nothing";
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

void CheckTheRivalsStanding(Path&)
{
    for (const int32 rival : kRivals)
    {
        SCOPED_TRACE("rival " + std::to_string(rival));
        const GameObjectPtr avatar = AvatarOf(rival);
        ASSERT_TRUE(avatar);
        CheckStanding(avatar);
    }
}

void LoadTheRivalsFlying(Path& path, const char* name)
{
    WString folder;
    ASSERT_TRUE(USERMANAGER()->GetCurrentUserSaveFolder(folder));
    ASSERT_TRUE(USERMANAGER()->LoadSaveGame(folder + u"\\" + ToWide(name) + u".qv2"));
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    for (const int32 rival : kRivals)
    {
        SCOPED_TRACE("rival " + std::to_string(rival));
        CheckFlying(rival);
    }
    ExpectSavedAgainTheSame(path, name);
}
} // namespace rivalspath
} // namespace airlinepath
