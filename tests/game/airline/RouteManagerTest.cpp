// The route network built from the airports' data, the airlines' rents, cancels and locks by
// its rules, the passengers a route may still take, and the routes' block of the save game.
#include <cmath>
#include <filesystem>
#include <limits>
#include <map>
#include <string>
#include <vector>

#include "AirportFixture.h"
#include "base/ai/CalendarLogic.h"
#include "base/utils/XMLFile.h"
#include "game/airline/FlightPlanManager.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
using airporttest::AirportFixture;
using objecttest::LogCapture;
using Pair = std::pair<std::string, std::string>;

// What renting tells the game, written down.
struct RouteHost : AirlineHost
{
    // Each rent's start and target in call order. The direction is kept, so fra to bkk and bkk to
    // fra are different events.
    std::vector<Pair> events;
    // One entry per message: the reporter, the label, then the airports.
    std::vector<std::vector<std::string>> messages;
    // The player at this machine. Tests give this number to their user and others to rivals, whose
    // rents bring no message.
    int32 currentUser = 0;
    // A fraction, while a route's load is a whole percentage: 0.25 is reached at a load of 25.
    float minLoad = 0.25f;
    float ticketFactor = 0.5f;
    float costFactor = 1.0f;
    float fraction = 1.0f;
    float GetDifficultyCostFactor() override { return costFactor; }
    float GetTicketPriceFactor() override { return ticketFactor; }
    float GetMinRentedRouteLoad() override { return minLoad; }
    float GetRoutePassengerFraction(int32 /*hour*/) override { return fraction; }
    int32 GetCurrentUserPlayerNumber() override { return currentUser; }
    void RouteRentObjective(const String& start, const String& target) override
    {
        // The strings are copied by pointer and length into standard strings, which the
        // expectations can then compare and print.
        events.emplace_back(std::string(start.data(), start.size()), std::string(target.data(), target.size()));
    }
    void AddPortMessage(const String& reporter, const String& label, const STDvector<String>& ports) override
    {
        std::vector<std::string> message{std::string(reporter.data(), reporter.size()),
                                         std::string(label.data(), label.size())};
        for (const String& port : ports)
            message.emplace_back(port.data(), port.size());
        messages.push_back(message);
    }
};

class RouteManagerTest : public AirportFixture
{
protected:
    RouteHost m_host;
    RouteManager* m_routes = nullptr;

    void SetUp() override
    {
        AirportFixture::SetUp();
        AirlineHost::Install(&m_host);
        m_routes = ROUTEMANAGER();
        // The network is built before the airports' objects are added; the tests rely on both
        // being there.
        m_routes->InitRouteNetwork();
        AddAllPorts();
    }
    // Copies the pairs in the network's own order. The position of a pair is its main route index,
    // so comparing the whole list also fixes the indexes.
    std::vector<Pair> Network()
    {
        std::vector<Pair> pairs;
        for (const RouteManager::MainRoute_t& pair : m_routes->GetNetwork())
            pairs.emplace_back(std::string(pair.startport.data(), pair.startport.size()),
                               std::string(pair.targetport.data(), pair.targetport.size()));
        return pairs;
    }
};

TEST_F(RouteManagerTest, TheNetworkHoldsEachListedPairOnceFoundEitherWay)
{
    // Later tests rely on these positions: 0 is bkk and fra, 1 bkk and jfk, 2 bkk and sin, 3 fra
    // and jfk, 4 bos and jfk.
    EXPECT_EQ(Network(), (std::vector<Pair>{{"bkk", "fra"}, {"bkk", "jfk"}, {"bkk", "sin"}, {"fra", "jfk"}, {"bos", "jfk"}}));
    EXPECT_EQ(m_routes->GetMainRouteIndex("fra", "bkk"), 0);
    EXPECT_EQ(m_routes->GetMainRouteIndex("bkk", "fra"), 0);
    EXPECT_EQ(m_routes->GetMainRouteIndex("jfk", "bos"), 4);
    // Both airports are known, but neither lists the other, so there is no pair and the index is
    // -1.
    EXPECT_EQ(m_routes->GetMainRouteIndex("fra", "sin"), -1);
    // A target without a description still makes a pair, measured from (0, 0).
    EXPECT_FLOAT_EQ(m_routes->GetMainRoute("bos", "jfk").distance,
                    PortController::GreatCircleDistance(0.0f, 0.0f, 40.64f, -73.78f));
    EXPECT_NEAR(m_routes->GetMainRoute("bkk", "fra").distance, 8998.0f, 1.0f);
    // No pair: the shared empty record, whatever a caller wrote into it before.
    m_routes->GetMainRoute("fra", "sin").distance = 1.0f;
    EXPECT_TRUE(m_routes->GetMainRoute("fra", "sin").startport.empty());
    // The distance of the empty record is the largest float, so a missing pair lies beyond the
    // range of any airplane. The 1.0 written above is gone.
    EXPECT_EQ(m_routes->GetMainRoute(99).distance, 3.4028235e38f);
    EXPECT_EQ(m_routes->GetMainRoute(-1).maxnumroutepassengers, 0);
    // Building again adds nothing.
    m_routes->InitRouteNetwork();
    // Pairs already in the list are found again and not appended, so the indexes held by rented
    // routes stay valid.
    EXPECT_EQ(m_routes->GetNetwork().size(), 5u);
    // The network's distance is the airports' distance.
    EXPECT_FLOAT_EQ(PortController::GetDistance("jfk", "fra"), m_routes->GetMainRoute("fra", "jfk").distance);
}

TEST_F(RouteManagerTest, ARentedRouteStartsWithItsFormulaValuesAndTellsTheGame)
{
    const GameObjectPtr user = AddAvatar(0, "bkk");
    // Player 2 leaves number 1 without an avatar, so the player numbers in use need not follow one
    // another.
    const GameObjectPtr rival = AddAvatar(2, "fra");
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "fra"));
    const RouteManager::Route_t* route = m_routes->GetRoute("bkk", 0, "fra");
    ASSERT_NE(route, nullptr);
    // The pair is stored once for both directions, so the distance is the same whichever way the
    // route is flown.
    const float km = m_routes->GetMainRoute("bkk", "fra").distance;
    // Passengers times kilometres, rounded to whole thousands. For 180 passengers and 8998 km that
    // is 1619.64, rounded to 1620, so the rent is 1620000.
    EXPECT_EQ(route->rent, static_cast<int32>(std::floor(180.0f * km * 0.001f + 0.5) * 1000));
    // Damaged maxima or distances never make a rent that pays the airline, nor one past 32 bits.
    const struct
    {
        int32 passengers;
        float km;
        int32 rent;
    } rents[] = {{-5, 1000.0f, 0},
                 {100, -1000.0f, 0},
                 {100, std::numeric_limits<float>::quiet_NaN(), 0},
                 {std::numeric_limits<int32>::max(), 1e6f, 2147483000},
                 {0, 1000.0f, 0}};
    // A negative product and a distance that is not a number both give 0. The largest case stops
    // at 2147483000, the last whole thousand that fits a signed 32-bit number.
    for (const auto& r : rents)
        EXPECT_EQ(RouteManager::CalcRent(r.passengers, r.km), r.rent) << r.passengers << " x " << r.km;
    // The fraction is dropped before the halving, and again by it. For 8998 km this is 4499, then
    // 2249.
    EXPECT_EQ(route->ticketprice, static_cast<int32>(0.5f * km) >> 1);
    EXPECT_FLOAT_EQ(route->image, 0.5f);
    EXPECT_EQ(route->mainrouteindex, 0);
    EXPECT_TRUE(route->isrented);
    // The daily maximum belongs to the pair in the network, not to the airline's record, and is
    // the 180 the rent was reckoned with.
    EXPECT_EQ(m_routes->GetMainRoute("bkk", "fra").maxnumroutepassengers, 180);
    EXPECT_EQ(m_routes->GetRoute("fra", 0, "bkk"), nullptr) << "one direction only";

    // The rival's rent sends the event but no message.
    ASSERT_TRUE(m_routes->RentRoute(rival, "fra", "bkk"));
    EXPECT_EQ(m_host.events, (std::vector<Pair>{{"bkk", "fra"}, {"fra", "bkk"}}));
    EXPECT_EQ(m_host.messages, (std::vector<std::vector<std::string>>{{"reporter", "newroute", "bkk", "fra"}}));
    // Renters are counted for one direction. The user flies bkk to fra and the rival fra to bkk,
    // so each direction has one.
    EXPECT_EQ(m_routes->GetNumRenters("bkk", "fra"), 1);
    EXPECT_EQ(m_routes->GetNumRenters("fra", "bkk"), 1);
}

TEST_F(RouteManagerTest, RefusedRentsChangeNothingAndTellNothing)
{
    const GameObjectPtr user = AddAvatar(0, "bkk");
    // An object without the playernumber variable: it exists, but no list of routes can be chosen
    // for it.
    GameObject* bare = GameObject::New(u"nobody", u"test", false);
    const GameObjectPtr numberless = AddObject(bare);
    // Locked with sin first, while the cases try both orders: a lock belongs to the pair and
    // closes both directions.
    m_routes->SetRouteLocked("sin", "bkk", true);
    struct Case
    {
        GameObjectPtr player;
        const char* start;
        const char* target;
        const char* why;
    } cases[] = {
        {user, "bkk", "bkk", "to itself"},      {user, "bkk", "sin", "locked"},
        {user, "sin", "bkk", "locked, other way"}, {user, "fra", "sin", "no pair"},
        {numberless, "bkk", "fra", "no player number"}, {GameObjectPtr(), "bkk", "fra", "no player"},
    };
    for (const Case& c : cases)
        EXPECT_FALSE(m_routes->RentRoute(c.player, c.start, c.target)) << c.why;
    EXPECT_TRUE(m_host.events.empty());
    EXPECT_TRUE(m_host.messages.empty());
    // A refused rent does not leave an unrented record behind either.
    EXPECT_TRUE(m_routes->FindPlayerRoutes(user).empty());
    EXPECT_TRUE(m_routes->IsRouteLocked("bkk", "sin"));
    // A pair that is not in the network counts as not locked, yet it cannot be rented.
    EXPECT_FALSE(m_routes->IsRouteLocked("fra", "sin"));
}

TEST_F(RouteManagerTest, ALockKeepsRentedRoutesUntilCancelledAndACancelledRecordIsReused)
{
    const GameObjectPtr user = AddAvatar(0, "bkk");
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "jfk"));
    // Two figures that no new record would start with, so they tell a reused record from a fresh
    // one below.
    m_routes->GetRoute("bkk", 0, "jfk")->totalpassengers = 77;
    m_routes->GetRoute("bkk", 0, "jfk")->ticketprice = 999;
    m_routes->SetRouteLocked("jfk", "bkk", true);
    // A lock stops new rents and does not end a running one.
    EXPECT_TRUE(m_routes->IsRouteRented(user, "bkk", "jfk"));
    EXPECT_TRUE(m_routes->CancelRoute(user, "bkk", "jfk"));
    EXPECT_FALSE(m_routes->CancelRoute(user, "bkk", "jfk")) << "no longer rented";
    EXPECT_FALSE(m_routes->RentRoute(user, "bkk", "jfk")) << "locked";
    m_routes->SetRouteLocked("bkk", "jfk", false);
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "jfk"));
    // Renting again switches the old record back on, so the list does not grow with each cancel
    // and rent.
    ASSERT_EQ(m_routes->FindPlayerRoutes(user).size(), 1u);
    EXPECT_EQ(m_routes->GetRoute("bkk", 0, "jfk")->totalpassengers, 77);
    // The price the player had set stays; the formula's starting price applies to a new record
    // alone.
    EXPECT_EQ(m_routes->GetRoute("bkk", 0, "jfk")->ticketprice, 999);
    // Reset clears the lists and the locks.
    m_routes->SetRouteLocked("bkk", "fra", true);
    m_routes->Reset();
    EXPECT_FALSE(m_routes->IsRouteLocked("bkk", "fra"));
    EXPECT_TRUE(m_routes->m_PlayerRoutes.empty());
}

TEST_F(RouteManagerTest, CancellingOneDirectionRemovesOnlyItsRouteFlights)
{
    const GameObjectPtr user = AddAvatar(0, "bkk");
    user->AddVariable<int32>("lastcarriernumber", 0);
    GameObject* made = GameObject::New(u"plane", u"test", false);
    made->AddVariable<bool>("airplane", true);
    made->AddVariable<int32>("playernumber", 0);
    // The airplane's own list of flight numbers. It is read at the end to see which flights the
    // cancelling left.
    made->AddVariable<STDvector<uint32>>("flightentrylist", {});
    const GameObjectPtr airplane = AddObject(made);
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "sin"));
    ASSERT_TRUE(m_routes->RentRoute(user, "sin", "bkk"));
    // Returns the new flight's number, by which the flights that must stay are recognised later.
    const auto add = [&](const char* start, const char* target, int32 type)
    {
        FlightEntry_t entry;
        entry.m_sStartPort = start;
        entry.m_sTargetPort = target;
        entry.m_iType = type;
        return FLIGHTPLANMANAGER()->AddFlight(entry, airplane, 99);
    };
    add("bkk", "sin", FlightEntry_t::kRouteFlight);
    const uint32 back = add("sin", "bkk", FlightEntry_t::kRouteFlight);
    add("bkk", "sin", FlightEntry_t::kRouteFlight);
    // An order flight in the very direction that is cancelled: the type decides, not the airports
    // alone.
    const uint32 order = add("bkk", "sin", FlightEntry_t::kOrderFlight);
    ASSERT_TRUE(m_routes->CancelRoute(user, "bkk", "sin"));
    // The other direction and the order flight stay (the plan's repair may add its auto flights).
    std::vector<uint32> kept;
    for (const uint32 number : airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST))
    {
        // Each number left in the airplane's list must still have its entry, so a flight has to
        // leave both places together.
        const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, 0);
        ASSERT_NE(entry, nullptr);
        EXPECT_FALSE(entry->m_iType == FlightEntry_t::kRouteFlight && entry->m_sStartPort == "bkk")
            << "route flight " << number << " of the cancelled direction";
        if (number == back || number == order)
            kept.push_back(number);
    }
    // Compared in the order of the airplane's list, so the kept flights have also not changed
    // places.
    EXPECT_EQ(kept, (std::vector<uint32>{back, order}));
    EXPECT_TRUE(m_routes->IsRouteRented(0, "sin", "bkk"));
    EXPECT_FALSE(m_routes->IsRouteRented(0, "bkk", "sin"));
}

TEST_F(RouteManagerTest, RentabilityFollowsTheHomeAirportAndLoadedNeighbours)
{
    // The home airport is sin, so the pair of bkk and sin is open from the start, and the others
    // need a rented neighbour.
    const GameObjectPtr user = AddAvatar(0, "sin");
    struct Case
    {
        // In percent, set around the host's least load of 0.25: 24 falls short, and 25 is already
        // enough.
        int32 load;
        bool fraRentable;
    } cases[] = {{24, false}, {25, true}, {100, true}};
    for (const Case& c : cases)
    {
        m_routes->Reset();
        EXPECT_TRUE(m_routes->IsRouteRentable(user, "bkk", "sin")) << "touches home";
        EXPECT_FALSE(m_routes->IsRouteRentable(user, "bkk", "fra")) << "no rented route yet";
        ASSERT_TRUE(m_routes->RentRoute(user, "sin", "bkk"));
        // Set by hand after the rent, since what opens the neighbours is the load and not the rent
        // alone.
        m_routes->GetRoute("sin", 0, "bkk")->load = c.load;
        EXPECT_EQ(m_routes->IsRouteRentable(user, "bkk", "fra"), c.fraRentable) << "load " << c.load;
        // The pair shares no airport with home or with the rented route; one rented route opens
        // just the pairs that touch it.
        EXPECT_FALSE(m_routes->IsRouteRentable(user, "fra", "jfk")) << "touches neither";
    }
    // In network order, the pairs not rented in that direction and rentable.
    STDvector<int32> rentable{42};
    m_routes->GetRentableRoutes(user, rentable);
    // Index 2 is in the list although sin to bkk is rented, because the opposite direction is
    // still free. Indexes 0 and 1 come in through bkk; 3 and 4 touch neither bkk nor sin.
    EXPECT_EQ(rentable, (STDvector<int32>{0, 1, 2}));
    m_routes->CancelRoute(user, "sin", "bkk");
    m_routes->GetRentableRoutes(user, rentable);
    // The cancelled record is still there with its load of 100, so being rented has to be checked
    // besides the load. Index 2 stays because it touches home.
    EXPECT_EQ(rentable, (STDvector<int32>{2})) << "a cancelled route makes no neighbours";
}

TEST_F(RouteManagerTest, PassengersRoutesInRangeAndLookupsNeverGoWrong)
{
    const GameObjectPtr user = AddAvatar(0, "bkk");
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "sin"));
    // A copy: the questions about passengers below need just its airports, and the record in the
    // list is changed separately later.
    RouteManager::Route_t route = *m_routes->GetRoute("bkk", 0, "sin");
    GameObjectPtr bkk;
    GameObjectManager::GetInstance()->GetObject(PortController::GetPortId("bkk"), &bkk);
    // The airport's own list, by target. Index 2 is sin, so writing here changes what counts as
    // already released on this route.
    STDvector<int32>& released = bkk->GetVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLIST);
    m_host.fraction = 0.5f;
    released[2] = 100;
    // The maximum is 300 a day; half of it for the hour is 150, less the 100 already released
    // leaves 50.
    EXPECT_EQ(m_routes->GetAvailablePassengers(route), 50);
    released[2] = 400;
    EXPECT_EQ(m_routes->GetAvailablePassengers(route), 0) << "never negative";
    EXPECT_EQ(m_routes->GetUpcomingPassengers(route), 0);

    // Utilisation: the renters' passengers over the start airport's maximum.
    m_routes->GetRoute("bkk", 0, "sin")->passengers = 150;
    // 150 passengers carried over a maximum of 300.
    EXPECT_FLOAT_EQ(m_routes->GetRouteUtilisation("bkk", "sin"), 0.5f);
    // Nobody may fly this way, so the result is 0 instead of a division by zero.
    EXPECT_FLOAT_EQ(m_routes->GetRouteUtilisation("jfk", "bos"), 0.0f) << "a maximum of 0";

    // In range: pairs no longer in the network never are.
    GameObject* made = GameObject::New(u"plane", u"test", false);
    made->AddVariable<float>("range", 2000.0f);
    const GameObjectPtr airplane = AddObject(made);
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "fra"));
    RouteManager::Route_t stale;
    stale.startport = "bkk";
    stale.targetport = "old";
    stale.isrented = true;
    // Added to the list directly, since RentRoute would refuse a pair the network does not hold.
    m_routes->GetPlayerRoutes(user).push_back(stale);
    RouteManager::Routes inRange;
    m_routes->GetRoutesInRange(user, airplane, inRange);
    ASSERT_EQ(inRange.size(), 1u);
    // Of the three rented records, fra is about 8998 km away and the stale one has no pair.
    EXPECT_EQ(inRange[0].targetport, "sin");
    // The range as the data declares it, whole km.
    GameObject* declared = GameObject::New(u"plane", u"test", false);
    declared->AddVariable<uint32>("range", 9000u);
    m_routes->GetRoutesInRange(user, AddObject(declared), inRange);
    // The list is filled afresh, so sin is not counted twice. At 9000 km fra comes in and the
    // stale record still does not.
    EXPECT_EQ(inRange.size(), 2u);

    // Lookups outside the players or without a list.
    EXPECT_EQ(m_routes->GetRoute("bkk", 4, "sin"), nullptr);
    EXPECT_EQ(m_routes->GetRoute("bkk", -1, "sin"), nullptr);
    // Number 3 is a possible player, but one without a list, unlike 4 and -1, which lie outside
    // the players.
    EXPECT_EQ(m_routes->GetRoute("bkk", 3, "sin"), nullptr);
    EXPECT_FALSE(m_routes->IsRouteRented(3, "bkk", "sin"));
    RouteManager::Route_t copy;
    // A result of false means there is no rented record; copy is read after a successful call
    // alone.
    EXPECT_FALSE(m_routes->GetRentedRoute("bkk", 0, "jfk", copy));
    EXPECT_TRUE(m_routes->GetRentedRoute("bkk", 0, "sin", copy));
    EXPECT_EQ(copy.passengers, 150);
}

// The routes from one airport in one walk are each target's GetRoute: the first record of the
// direction (a later duplicate is not taken), none for a target without one, nothing outside
// the players.
TEST_F(RouteManagerTest, TheRoutesFromAnAirportAreTheFirstRecordOfEachTarget)
{
    const GameObjectPtr user = AddAvatar(0, "bkk");
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "sin"));
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "fra"));
    // Copied by value before the list grows, since appending may move the record that GetRoute
    // points to.
    RouteManager::Route_t duplicate = *m_routes->GetRoute("bkk", 0, "sin");
    // Marks the duplicate, so that the first record can be told from it.
    duplicate.ticketprice = -1;
    m_routes->GetPlayerRoutes(user).push_back(duplicate);
    // Names sin twice and jfk without a route: each target gets its own slot, whether repeated or
    // empty.
    const STDvector<String> targets = {"sin", "jfk", "fra", "sin"};
    for (const int32 player : {0, 1, 3, 4, -1})
    {
        // The list already holds one entry, so target t is expected at t + 1; the call must not
        // clear what is there.
        STDvector<RouteManager::Route_t*> routes{nullptr};
        m_routes->GetRoutesFrom("bkk", player, targets, routes);
        ASSERT_EQ(routes.size(), targets.size() + 1) << player << ": appended";
        for (std::size_t t = 0; t < targets.size(); ++t)
            EXPECT_EQ(routes[t + 1], m_routes->GetRoute("bkk", player, targets[t])) << player << " " << t;
    }
    STDvector<RouteManager::Route_t*> routes;
    m_routes->GetRoutesFrom("bkk", 0, targets, routes);
    EXPECT_NE(routes[0]->ticketprice, -1) << "the first record";
}

class RouteSaveTest : public RouteManagerTest
{
protected:
    // The numbers map an avatar's object id to the number written in the save. LoadText takes the
    // opposite map, from that number to an object id.
    std::string SaveText(const std::map<uint32, uint32>& numbers, const std::string& name)
    {
        const std::string path = m_folder + "/" + name + ".xml";
        XMLFile file;
        EXPECT_TRUE(file.Open(ToWString16(win32::FromFileSystemPath(path)), XMLFile::MODE_WRITE));
        EXPECT_TRUE(m_routes->Save(file, numbers));
        // Closed before the text is read back, so that the whole save has reached the file.
        EXPECT_TRUE(file.Close());
        return testsupport::ReadFile(path);
    }
    void LoadText(const std::string& text, const std::map<uint32, uint32>& ids)
    {
        const std::string path = m_folder + "/load.xml";
        // The text goes through a real file, so the tests can change a save as text and load it
        // the way the game would.
        testsupport::WriteFile(path, text);
        XMLFile file;
        ASSERT_TRUE(file.Open(ToWString16(win32::FromFileSystemPath(path)), XMLFile::MODE_READ));
        EXPECT_TRUE(m_routes->Load(file, ids));
        file.Close();
    }
};

TEST_F(RouteSaveTest, TwoPlayersRoutesAndLocksSaveAndLoadUnchanged)
{
    const GameObjectPtr user = AddAvatar(0, "bkk");
    const GameObjectPtr rival = AddAvatar(1, "fra");
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "sin"));
    ASSERT_TRUE(m_routes->RentRoute(user, "sin", "bkk"));
    ASSERT_TRUE(m_routes->RentRoute(rival, "fra", "jfk"));
    // A cancelled route keeps its record and is saved with it; after loading it must still count
    // as not rented.
    ASSERT_TRUE(m_routes->CancelRoute(user, "sin", "bkk"));
    RouteManager::Route_t& figures = *m_routes->GetRoute("bkk", 0, "sin");
    figures.load = 40;
    figures.profit = -1200;
    // Exactly representable as a float, so writing and reading it cannot change it.
    figures.bestcarrierattractiveness = 0.75f;
    m_routes->SetRouteLocked("fra", "bkk", true);
    const std::map<uint32, uint32> numbers{{user->GetId(), 7}, {rival->GetId(), 3}};
    const std::string first = SaveText(numbers, "first");
    // Pins the spelling of this key in the save's text, which differs from the record's
    // targetport. A save with another spelling fails here.
    EXPECT_NE(first.find("targetort"), std::string::npos);

    // Other ids, the same numbers: the routes follow the avatars.
    const std::map<uint32, uint32> ids{{7, user->GetId()}, {3, rival->GetId()}};
    // Loaded without a reset before it, on top of the routes still in memory. The second save
    // equals the first, so loading replaces the lists and does not append to them.
    LoadText(first, ids);
    EXPECT_TRUE(m_routes->IsRouteLocked("bkk", "fra"));
    ASSERT_NE(m_routes->GetRoute("bkk", 0, "sin"), nullptr);
    EXPECT_EQ(m_routes->GetRoute("bkk", 0, "sin")->profit, -1200);
    // The loaded record points to the pair of bkk and sin again, which stands at 2 in the network.
    EXPECT_EQ(m_routes->GetRoute("bkk", 0, "sin")->mainrouteindex, 2);
    EXPECT_FALSE(m_routes->IsRouteRented(0, "sin", "bkk"));
    EXPECT_TRUE(m_routes->IsRouteRented(1, "fra", "jfk"));
    EXPECT_EQ(SaveText(numbers, "second"), first);
}

TEST_F(RouteSaveTest, DamagedBlocksLoadWhatIsWhole)
{
    const GameObjectPtr user = AddAvatar(0, "bkk");
    const std::map<uint32, uint32> ids{{5, user->GetId()}};
    const auto load = [&](const std::string& body)
    {
        // Cleared first, so what is found afterwards can only come from the text.
        m_routes->Reset();
        LoadText("<magnateroutes>" + body + "</magnateroutes>", ids);
    };
    // Saved by hand in the file's own layout: see what a save writes.
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "fra"));
    m_routes->SetRouteLocked("bkk", "sin", true);
    const std::string saved = SaveText({{user->GetId(), 5}}, "whole");
    const auto between = [&](const std::string& from, const std::string& to)
    { return saved.substr(saved.find(from), saved.find(to) - saved.find(from)); };
    (void)between;
    // A huge route count reads only the records present.
    std::string huge = saved;
    // Finds the first value of 1 after the key, which is the number of routes of the one player
    // saved. If either search fails, the result is npos and the next check stops the test.
    const std::size_t count = huge.find(">1<", huge.find("numroutes"));
    ASSERT_NE(count, std::string::npos);
    // More than a signed 32-bit number holds, yet within an unsigned one. Reading must end with
    // the records that are there and not reserve or loop by the count.
    huge.replace(count, 3, ">4000000000<");
    m_routes->Reset();
    LoadText(huge, ids);
    EXPECT_EQ(m_routes->FindPlayerRoutes(user).size(), 1u);
    EXPECT_TRUE(m_routes->IsRouteRented(0, "bkk", "fra"));

    // Lock lists of unequal lengths lose every lock; a save without the block loads empty.
    std::string unequal = saved;
    const std::size_t targets = unequal.find("targetports");
    ASSERT_NE(targets, std::string::npos);
    const std::size_t size = unequal.find(">1<", targets);
    // The list of targets now claims two entries against one start, so starts and targets can no
    // longer be paired.
    unequal.replace(size, 3, ">2<");
    m_routes->Reset();
    LoadText(unequal, ids);
    EXPECT_FALSE(m_routes->IsRouteLocked("bkk", "sin"));
    // The damage stays within the locks: the routes of the same block still load.
    EXPECT_TRUE(m_routes->IsRouteRented(0, "bkk", "fra"));
    load("");
    EXPECT_TRUE(m_routes->FindPlayerRoutes(user).empty());
}
// A record is "route#<i>"; the saves written as "route<i>" still load, and records the
// count names but the file lacks are recorded, not lost in silence.
TEST_F(RouteSaveTest, RecordsLoadInBothTheirFormsAndMissingOnesAreRecorded)
{
    const GameObjectPtr user = AddAvatar(0, "bkk");
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "fra"));
    ASSERT_TRUE(m_routes->RentRoute(user, "bkk", "sin"));
    // Set on the second route, whose record is the last one in each case that loads any. It shows
    // that the figures are read as well as the names.
    m_routes->GetRoute("bkk", 0, "sin")->image = 0.56f;
    const std::map<uint32, uint32> numbers{{user->GetId(), 5}};
    const std::map<uint32, uint32> ids{{5, user->GetId()}};
    const std::string saved = SaveText(numbers, "marked");
    ASSERT_NE(saved.find("<route#0>"), std::string::npos);
    ASSERT_NE(saved.find("<route#1>"), std::string::npos);
    const auto renamed = [&](std::initializer_list<std::pair<const char*, const char*>> names)
    {
        std::string text = saved;
        // The search goes on from the place just replaced, so the new text must not contain the
        // old one, or the loop would not end. A name up to its closing bracket, such as route#1>,
        // matches both the opening and the closing tag.
        for (const auto& [from, to] : names)
            for (std::size_t at = text.find(from); at != std::string::npos; at = text.find(from, at))
                text.replace(at, std::string(from).size(), to);
        return text;
    };
    struct Case
    {
        const char* name;
        std::string text;
        std::vector<std::string> targets;
        // Whether the log must name the player's routes: it does when a counted record or the
        // count itself is absent, and not for either form of the name.
        bool recorded;
    };
    const Case cases[] = {
        {"as written", saved, {"fra", "sin"}, false},
        {"the older form", renamed({{"route#", "route"}}), {"fra", "sin"}, false},
        {"both forms", renamed({{"route#1>", "route1>"}}), {"fra", "sin"}, false},
        {"a record missing", renamed({{"route#0>", "other0>"}}), {"sin"}, true},
        {"no count", renamed({{"numroutes", "numrouten"}}), {}, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        LogCapture capture;
        m_routes->Reset();
        LoadText(c.text, ids);
        std::vector<std::string> targets;
        for (const RouteManager::Route_t& route : m_routes->FindPlayerRoutes(user))
            targets.emplace_back(route.targetport.data(), route.targetport.size());
        // The order counts too: with the first record missing, the second is still read and does
        // not end the loading early.
        EXPECT_EQ(targets, c.targets);
        if (!c.targets.empty())
        {
            // Asked just where a record is expected, since back() on an empty list is undefined.
            EXPECT_FLOAT_EQ(m_routes->FindPlayerRoutes(user).back().image, 0.56f);
        }
        bool recorded = false;
        for (const WString& record : LogCapture::Console())
            recorded = recorded || LogCapture::Narrow(record).find("Routes of player 0") != std::string::npos;
        // Checked both ways, so a whole save must also load without such an entry in the log.
        EXPECT_EQ(recorded, c.recorded);
    }
    // What loads saves again in the newer form.
    m_routes->Reset();
    LoadText(renamed({{"route#", "route"}}), ids);
    // The older form loads with nothing lost: the text saved again is equal to the first, with
    // route#0 and route#1 back in place.
    EXPECT_EQ(SaveText(numbers, "again"), saved);
}
} // namespace
