/*
 * Gives each economy test a small airline world and a host it can read afterwards. SetUp builds on
 * the airport fixture: it sets the clock's scale, the route network and the airports, then
 * installs m_host and names the accounts. A test first calls AddAirline, which makes the player's
 * avatar known to the host and opens the accounts. It may then add airplanes, rented routes and
 * stored flights for that player number. Bookings are read back by account name through Booked,
 * while messages and VIP results collect as text lines in m_host.records.
 */
#pragma once
// The economy tests' airline world: the four airports of the airline tests with their route
// network, two ticks a game minute, the economy's host written down, avatars keeping their
// accounts, airplanes, rented routes and flight entries.
#include <map>
#include <string>
#include <vector>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "game/airline/FlightEntry.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/RouteManager.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "tests/game/airline/AirportFixture.h"
#include "tests/game/airline/FlightTestClock.h"

namespace economytest
{
// Times are counted in ticks: an hour is 120 and a day 2880. SetUp hands kMinute to the calendar,
// so both follow from this one value.
constexpr int64 kMinute = 2;
constexpr int64 kHour = 60 * kMinute;
constexpr int64 kDay = 1440 * kMinute;

// What the economy hands up: messages as "label reporter id p1|p2", VIP results as
// "vip <success> <number>".
struct EconomyDouble : EconomyHost
{
    std::map<int32, GameObjectPtr> avatars;
    int32 user = 0;
    // Added to the satisfaction at a flight's end; the zeros leave it unchanged until a test sets
    // them.
    float events[5] = {0.0f, 0.0f, 0.0f, 0.0f, 0.0f};
    std::vector<std::string> records;

    GameObjectPtr GetAvatarByPlayerNumber(int32 player) override
    {
        const auto found = avatars.find(player);
        return found == avatars.end() ? GameObjectPtr() : found->second;
    }
    GameObjectPtr GetCurrentUserAvatar() override { return GetAvatarByPlayerNumber(user); }
    // The user counts only once an avatar is entered under that number; before that the answer is
    // -1 and the user's avatar is null.
    int32 GetCurrentUserPlayerNumber() override { return avatars.count(user) ? user : -1; }
    int32 GetPlayerCount() override { return 4; }
    void AddMessageWithParameters(const WString& label, const WString& reporter, uint32 objectId,
                                  const STDvector<WString>& parameters) override
    {
        // The std::string in the middle turns the sum into string addition, as two character
        // pointers cannot be added.
        std::string line = ToNarrow(label).c_str() + std::string(" ") + ToNarrow(reporter).c_str() + " " +
                           std::to_string(objectId);
        // A space goes before the first parameter and a bar before the later ones, so a and b give
        // " a|b". Without parameters the line ends at the object id.
        for (std::size_t i = 0; i < parameters.size(); ++i)
            line += (i ? "|" : " ") + std::string(ToNarrow(parameters[i]).c_str());
        records.push_back(line);
    }
    void SendVIPOrderInProgress(bool success, int64 orderNumber) override
    {
        // The flag is written as a number, 1 for success and 0 for failure.
        records.push_back("vip " + std::to_string(success) + " " + std::to_string(orderNumber));
    }
    void ApplyFlightEndEvents(const GameObjectPtr&, const FlightEntry_t&, float (&satisfaction)[5]) override
    {
        for (int i = 0; i < 5; ++i)
            satisfaction[i] += events[i];
    }
};

class EconomyFixture : public airporttest::AirportFixture
{
protected:
    EconomyDouble m_host;

    void SetUp() override
    {
        AirportFixture::SetUp();
        // Must agree with kMinute, or times built from kHour and kDay would mean other hours to
        // the calendar.
        CALENDARLOGIC()->SetTicksPerMinute(kMinute);
        AITIME()->SetCount(0);
        ROUTEMANAGER()->InitRouteNetwork();
        AddAllPorts();
        EconomyHost::Install(&m_host);
        // Booked finds an account by its name, so a test can use only the names listed here.
        BALANCE()->SetAccountTypes({"salary", "routerent", "loaninterest", "routeincome", "catering",
                                    "transportation", "contractincome", "contractpenalty", "planesale",
                                    "planepurchase", "planeupgrades", "maintenance", "fuel", "emergencies",
                                    "sabotage", "shopping", "misc"});
    }
    void TearDown() override
    {
        // The host is a member of the fixture and dies with it, so it is taken out before the rest
        // is torn down.
        EconomyHost::Remove(&m_host);
        AirportFixture::TearDown();
    }

    // What was booked on the player's account of that name.
    static int64 Booked(int32 player, const char* account)
    {
        STDvector<int64> day;
        int64 total = 0, income = 0, outgo = 0;
        // A player without day accounts reads as 0, the same as an account on which nothing was
        // booked.
        if (!BALANCE()->GetDayAccounts(player, 0, day, total, income, outgo))
            return 0;
        // at() throws for an index outside the day's list, so a misspelt account cannot pass as 0.
        return day.at(std::size_t(BALANCE()->GetAccountIndex(account)));
    }
    // The player's avatar with empty accounts, known to the host.
    GameObjectPtr AddAirline(int32 player)
    {
        const GameObjectPtr avatar = AddAvatar(player, "bkk");
        // Both lists and the host's entry are in place before the finances are reset, so the reset
        // already finds the avatar complete.
        avatar->AddVariable<STDvector<int64>>("deposit", {});
        avatar->AddVariable<STDvector<int64>>("account", {});
        m_host.avatars[player] = avatar;
        BALANCE()->ResetPlayerFinances(avatar, player, 0);
        return avatar;
    }
    static GameObjectPtr AddAirplane(int32 player)
    {
        GameObject* airplane = GameObject::New(u"airplane", u"test", false);
        airplane->AddVariable<bool>("airplane", true);
        airplane->AddVariable<int32>("playernumber", player);
        airplane->AddVariable<STDvector<uint32>>("flightentrylist", {});
        return AddObject(airplane);
    }
    // A rented route of the network pair, its record in the player's list.
    static RouteManager::Route_t& Rent(int32 player, const char* start, const char* target)
    {
        RouteManager::Route_t route;
        route.startport = start;
        route.targetport = target;
        // The index comes from the route network SetUp has initialized, so the pair should be one
        // of its routes.
        route.mainrouteindex = ROUTEMANAGER()->GetMainRouteIndex(start, target);
        route.isrented = true;
        RouteManager::Routes& routes = ROUTEMANAGER()->m_PlayerRoutes[player];
        routes.push_back(route);
        // Refers to the record in the player's list and not to the local route, so a test's
        // changes reach the route manager.
        return routes.back();
    }
    static FlightEntry_t* Store(int32 player, uint32 number, const FlightEntry_t& entry)
    {
        // Numbering a copy leaves the caller's entry as it was, so one entry can be stored under
        // several numbers.
        FlightEntry_t copy = entry;
        copy.m_uFlightNumber = number;
        return FLIGHTPLANMANAGER()->StoreFlightEntry(player, copy);
    }
    static FlightEntry_t Flight(const char* start, const char* target, int32 type, int64 departure, int64 arrival)
    {
        // The type moves from third place here to last place there.
        return airlinetest::FlightOf(start, target, departure, arrival, type);
    }
};
} // namespace economytest
