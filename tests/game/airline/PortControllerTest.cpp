// The airports: the registry and its lookups, the distances (latitude first) and curves,
// the airports' creation with its consistency report and statistics, and the link to the
// world map's markers.
#include <cmath>
#include <limits>
#include <vector>

#include "AirportFixture.h"
#include "tests/base/gameobject/GameObjectTestSupport.h"

namespace
{
using airporttest::AirportFixture;
using objecttest::LogCapture;

// Searches the captured console records for a part of a line, so callers need not know its prefix.
// It needs a LogCapture made before the code that writes the record.
bool ConsoleHas(const std::string& text)
{
    for (const WString& record : LogCapture::Console())
        if (LogCapture::Narrow(record).find(text) != std::string::npos)
            return true;
    return false;
}

// Double precision on the same 6370 km earth: the single-precision formula stays within 0.5 km.
double ReferenceKm(double lat1, double lon1, double lat2, double lon2)
{
    // Degrees to radians. The longitudes enter only as a difference under a cosine, so the order
    // of the two places does not matter.
    const double r = 3.14159265358979323846 / 180.0;
    return 6370.0 * std::acos(std::sin(lat1 * r) * std::sin(lat2 * r) +
                              std::cos(lat1 * r) * std::cos(lat2 * r) * std::cos((lon1 - lon2) * r));
}

// The controller asks the host for state and role, so a test can change these two members while
// the host is installed and the next call sees it.
struct WorldMapHost : AirlineHost
{
    String state = "worldmap";
    bool server = false;
    String GetStateName() override { return state; }
    bool IsServer() override { return server; }
};

using PortControllerTest = AirportFixture;

// An unregistered airport is no error for these lookups: numbers come back as 0, names as empty
// text and the object id as 0.
TEST_F(PortControllerTest, LookupsAnswerForRegisteredAirportsAndDefaultOtherwise)
{
    AddAllPorts();
    struct Case
    {
        const char* port;
        const char* target;
        int32 max;
    } maxima[] = {
        {"bkk", "fra", 180}, {"fra", "bkk", 180}, {"bkk", "sin", 300}, {"jfk", "bos", 0},
        {"bkk", "lhr", 0},   // not in the list
        {"lhr", "bkk", 0},   // not registered
        {"sin", "", 0},
    };
    // The pair is looked up in the first airport's target list. That is why bkk to lhr and lhr to
    // bkk fail for different reasons but both give 0.
    for (const Case& c : maxima)
        EXPECT_EQ(PortController::GetMaxRoutePassengers(c.port, c.target), c.max) << c.port << "->" << c.target;
    // The sum over bkk's three targets: 180 to fra, 120 to jfk and 300 to sin.
    EXPECT_EQ(PortController::GetTotalMaxRoutePassengers("bkk"), 600);
    EXPECT_EQ(PortController::GetTotalMaxRoutePassengers("lhr"), 0);
    EXPECT_EQ(PortController::GetNumRoutePassengers("bkk", "fra"), 0);

    EXPECT_EQ(PortController::HasPort("bkk"), 1u);
    EXPECT_EQ(PortController::HasPort("lhr"), 0u);
    EXPECT_EQ(PortController::GetPortId("lhr"), 0u);
    EXPECT_NE(PortController::GetPortId("sin"), 0u);
    EXPECT_EQ(PortController::GetClimateName("sin"), "tropical");
    EXPECT_EQ(PortController::GetContinentName("fra"), "europe");
    EXPECT_EQ(PortController::GetClimateName("lhr"), "");
    // Codes are positions in the order the names were met; a continent's set is by name.
    const uint16 asia = PortController::GetPort("bkk").m_uContinent;
    // bkk is the first airport registered, so its continent gets code 0. Zero is thus a valid code
    // and cannot be used to mean "none".
    EXPECT_EQ(asia, 0u);
    EXPECT_EQ(PortController::GetPort("sin").m_uContinent, asia);
    EXPECT_EQ(PortController::GetPort("jfk").m_uClimate, PortController::GetPort("fra").m_uClimate);
    EXPECT_EQ(PortController::GetContinentPorts(asia), (std::set<String>{"bkk", "sin"}));
    // Entering an airport again adds nothing twice.
    PortController::RegisterPort(PortController::GetPortId("sin"));
    EXPECT_EQ(PortController::GetContinentPorts(asia).size(), 2u);
}

TEST_F(PortControllerTest, DepartureDelayIsThePlayersAndNeverNegative)
{
    AddAllPorts();
    // Filled beforehand to show that the call replaces the list and does not append to it.
    STDvector<String> events{"stale"};
    struct Case
    {
        const char* port;
        int32 player;
        int32 delay;
    } cases[] = {{"bkk", 0, 30}, {"bkk", 1, 0}, {"bkk", 2, 0}, {"bkk", 4, 0}, {"bkk", -1, 0}, {"lhr", 0, 0}};
    for (const Case& c : cases)
        EXPECT_EQ(PortController::GetPortDepartureDelay(c.port, c.player, nullptr), c.delay)
            << c.port << " player " << c.player;
    // The events belong to the airport, not to the player: even player 9, who has no delay, gets
    // the whole list.
    EXPECT_EQ(PortController::GetPortDepartureDelay("bkk", 9, &events), 0);
    EXPECT_EQ(events, (STDvector<String>{"heatwave", "monsoon"}));
    PortController::GetPortDepartureDelay("lhr", 0, &events);
    // An unregistered airport empties the list, so a caller that reuses one never sees the events
    // of the airport asked before.
    EXPECT_TRUE(events.empty());
}

// A distance must be the same both ways and close to the reference, whether the pair came from an
// airport's target list or is worked out on the first request.
TEST_F(PortControllerTest, DistancesReadLatitudeFirstAndAreKeptWithTheCurves)
{
    ROUTEMANAGER()->InitRouteNetwork();
    AddAllPorts();
    struct Case
    {
        const char* a;
        const char* b;
        double reference;
    } cases[] = {
        {"bkk", "fra", ReferenceKm(13.69, 100.75, 50.03, 8.57)},
        {"fra", "bkk", ReferenceKm(13.69, 100.75, 50.03, 8.57)},
        {"bkk", "sin", ReferenceKm(13.69, 100.75, 1.36, 103.99)},
        {"fra", "jfk", ReferenceKm(50.03, 8.57, 40.64, -73.78)},
        {"fra", "sin", ReferenceKm(50.03, 8.57, 1.36, 103.99)}, // no pair: computed and kept
    };
    // Half a kilometre leaves room for single precision, while swapped coordinates miss by far
    // more: about 1000 km for bkk-fra.
    for (const Case& c : cases)
        EXPECT_NEAR(PortController::GetDistance(c.a, c.b), c.reference, 0.5) << c.a << "-" << c.b;
    // Read longitude first bkk-fra would be about 10,020 km.
    EXPECT_NEAR(PortController::GetDistance("bkk", "fra"), 8998.0, 1.0);
    // A computed pair gets the default bend, opposite ways.
    EXPECT_FLOAT_EQ(PortController::GetCurve("fra", "sin").amplitude, 0.05f);
    // The opposite signs belong to the direction of travel; the distance kept with the curve is
    // the same for both.
    EXPECT_FLOAT_EQ(PortController::GetCurve("sin", "fra").amplitude, -0.05f);
    EXPECT_FLOAT_EQ(PortController::GetCurve("sin", "fra").distance, PortController::GetDistance("fra", "sin"));
    // Listed pairs take their data's amplitudes; a list shorter than the targets leaves 0.
    EXPECT_FLOAT_EQ(PortController::GetCurve("bkk", "sin").amplitude, 0.1f);
    EXPECT_FLOAT_EQ(PortController::GetCurve("fra", "jfk").amplitude, 0.02f);
    EXPECT_FLOAT_EQ(PortController::GetCurve("jfk", "bos").amplitude, 0.0f);

    // Unregistered names without a pair, a position that is not a number.
    EXPECT_EQ(PortController::GetDistance("lhr", "ord"), 0.0f);
    EXPECT_EQ(PortController::GetCurve("lhr", "ord").distance, 0.0f);
    const GameObjectPtr sin = AddPort(u"sin");
    sin->GetVariable<NiPoint3>(GLOBEPOSITION).x = std::numeric_limits<float>::quiet_NaN();
    // sin-jfk is in neither airport's list and has not been asked for in this test, so it is
    // computed now, from the broken position. The result must be 0, since a NaN would spread into
    // whatever is calculated from it.
    EXPECT_EQ(PortController::GetDistance("sin", "jfk"), 0.0f);
}

TEST_F(PortControllerTest, GreatCircleStaysDefinedAtEqualAndOppositePositions)
{
    // At equal positions rounding can push the cosine just above 1, where acos gives NaN; opposite
    // positions have the same problem at -1. The expected values are 0 and half the circumference,
    // about 20,012 km.
    EXPECT_EQ(PortController::GreatCircleDistance(13.69f, 100.75f, 13.69f, 100.75f), 0.0f);
    EXPECT_NEAR(PortController::GreatCircleDistance(0.0f, 0.0f, 0.0f, 180.0f), 6370.0 * 3.14159265, 1.0);
    // The sine of infinity is NaN, and the result is 0 as for other unusable positions.
    EXPECT_EQ(PortController::GreatCircleDistance(std::numeric_limits<float>::infinity(), 0.0f, 0.0f, 0.0f), 0.0f);
}

// A damaged airport entry's negative count reads as 0 wherever it is asked for, told once;
// the total holds to the 32 bits it is given in.
TEST_F(PortControllerTest, NegativeOrHugeRouteCountsOfADamagedEntryStayInRange)
{
    AddAllPorts();
    GameObjectPtr bkk;
    GameObjectManager::GetInstance()->GetObject(PortController::GetPortId("bkk"), &bkk);
    // A reference into the airport's own variable, so the assignment below changes what the
    // controller reads. The entries stand in the order of the target names: fra, jfk, sin.
    STDvector<int32>& maxima = bkk->GetVariable<STDvector<int32>>(TARGETPORTMAXNUMROUTEPASSENGERLIST);
    maxima = {-1, std::numeric_limits<int32>::max(), 300};
    bkk->GetVariable<STDvector<int32>>(TARGETPORTNUMROUTEPASSENGERLIST)[2] = -7;
    LogCapture log;
    // Asked twice on purpose: the answer stays 0 on each call, though the message may appear only
    // once.
    EXPECT_EQ(PortController::GetMaxRoutePassengers("bkk", "fra"), 0);
    EXPECT_EQ(PortController::GetMaxRoutePassengers("bkk", "fra"), 0);
    EXPECT_EQ(PortController::GetNumRoutePassengers("bkk", "sin"), 0);
    // With the negative entry read as 0 the sum is 2147483647 + 300, which would overflow int32
    // and come out negative. The total stops at the largest value instead.
    EXPECT_EQ(PortController::GetTotalMaxRoutePassengers("bkk"), std::numeric_limits<int32>::max());
    int told = 0;
    for (const WString& record : LogCapture::Console())
        told += LogCapture::Narrow(record).find("Airport bkk: a negative route passenger count") != std::string::npos;
    // Once per process: an earlier test of this executable may have told it already.
    EXPECT_LE(told, 1);
}

TEST_F(PortControllerTest, CreatePortsReportsUnequalMaximaAndComputesTheStatistics)
{
    AddAllPorts();
    ROUTEMANAGER()->InitRouteNetwork();
    GameObjectPtr sin;
    GameObjectManager::GetInstance()->GetObject(PortController::GetPortId("sin"), &sin);
    // Only sin's side of the pair changes: sin now says 301 to bkk while bkk still says 300 to
    // sin.
    sin->GetVariable<STDvector<int32>>(TARGETPORTMAXNUMROUTEPASSENGERLIST)[0] = 301;
    LogCapture log;
    PortController::CreatePorts();
    // Each airport is checked against its targets, so one mismatch is reported from both sides
    // with the names swapped. The pair bkk-fra agrees at 180 and must not appear.
    EXPECT_TRUE(ConsoleHas("targetportmaxnumroutepassengerlist inconsistency between ports bkk and sin!"));
    EXPECT_TRUE(ConsoleHas("targetportmaxnumroutepassengerlist inconsistency between ports sin and bkk!"));
    EXPECT_FALSE(ConsoleHas("ports bkk and fra"));
    const PortController::Statistics& statistics = PortController::GetPortStatistics();
    // Pairs listed: bkk 3, fra 2, jfk 3, sin 1 -> 180+120+300 + 180+250 + 120+250+0 + 301 = 1701 over 9.
    EXPECT_EQ(statistics.maxRoutePassengers, 301);
    // 1701 / 9 is exactly 189, so this value says nothing about rounding.
    EXPECT_EQ(statistics.averageRoutePassengers, 189);
    EXPECT_NEAR(statistics.maxDistance, PortController::GetDistance("bkk", "jfk"), 0.01);
    // The rent of the dearest pair at the default cost factor 1: passengers × km to the thousand.
    const int32 bkkJfk = RouteManager::CalcRent(120, PortController::GetDistance("bkk", "jfk"));
    const int32 fraJfk = RouteManager::CalcRent(250, PortController::GetDistance("fra", "jfk"));
    EXPECT_EQ(statistics.maxRent, std::max(bkkJfk, fraJfk));
}

TEST_F(PortControllerTest, TheAverageIsRoundedUp)
{
    // The fixture's airport files go first, so that the two written below are the only ones and
    // the average rests on two numbers.
    for (const auto& [name, text] : airporttest::kPorts)
        std::filesystem::remove(std::filesystem::path(m_folder) / "data/port" / (std::string(name) + ".ini"));
    Write("data/port/aaa.ini", "port = 1\ntargetportnamelist = bbb\ntargetportmaxnumroutepassengerlist = 100\n");
    Write("data/port/bbb.ini", "port = 1\ntargetportnamelist = aaa\ntargetportmaxnumroutepassengerlist = 101\n");
    // The data is read again before the airports are added, since they take their target lists
    // from it.
    ASSERT_TRUE(DATA()->Init());
    AddPort(u"aaa");
    AddPort(u"bbb");
    PortController::CreatePorts();
    // (100 + 101) / 2 is 100.5. Plain integer division would give 100.
    EXPECT_EQ(PortController::GetPortStatistics().averageRoutePassengers, 101);
    EXPECT_EQ(PortController::GetPortStatistics().maxRoutePassengers, 101);
}

TEST_F(PortControllerTest, OnTheWorldMapAnAirportTakesItsMarkersPlaceAndShowsItsNewestEvent)
{
    WorldMapHost host;
    AirlineHost::Install(&host);
    // The marker must exist before the airport is registered, because registration looks it up,
    // and it goes by the city's name where the airport goes by its code.
    GameObject* made = GameObject::New(u"bangkok", u"location\\worldmap\\airport", false);
    made->AddVariable<NiPoint3>("translation", NiPoint3(10.0f, 20.0f, 0.0f));
    made->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 1.5f));
    made->AddVariable<WString>("indicationobjectvisualisation", WString());
    const GameObjectPtr marker = AddObject(made);
    GameObject* bkk = GameObject::New(u"bkk", u"port", true);
    // Starts at the origin with no rotation, so the marker's values found later can only have been
    // copied.
    bkk->AddVariable<NiPoint3>("translation", NiPoint3(0.0f, 0.0f, 0.0f));
    bkk->AddVariable<NiPoint3>("rotation", NiPoint3(0.0f, 0.0f, 0.0f));
    const GameObjectPtr port = AddObject(bkk);
    PortController::RegisterPort(port->GetId());
    EXPECT_EQ(port->GetVariable<NiPoint3>(TRANSLATION), NiPoint3(10.0f, 20.0f, 0.0f));
    EXPECT_EQ(port->GetVariable<NiPoint3>(ROTATION), NiPoint3(0.0f, 0.0f, 1.5f));
    // The link is kept on both sides, each object holding the other's id.
    EXPECT_EQ(port->GetVariable<STDvector<uint32>>(LINKEDOBJECTS), STDvector<uint32>{marker->GetId()});
    EXPECT_EQ(marker->GetVariable<STDvector<uint32>>(LINKEDOBJECTS), STDvector<uint32>{port->GetId()});
    // The events are heatwave and monsoon in that order; the newest is the last in the list.
    EXPECT_EQ(marker->GetVariable<WString>(INDICATIONOBJECTVISUALISATION), u"monsoon");
    EXPECT_EQ(PortController::FindWorldMapMarker(port), marker);

    // A server shows no events; off the world map nothing is linked.
    port->GetVariable<STDvector<String>>(PORTEVENTLIST).push_back("strike");
    host.server = true;
    PortController::UpdatePortIndication(port);
    EXPECT_EQ(marker->GetVariable<WString>(INDICATIONOBJECTVISUALISATION), u"monsoon");
    host.server = false;
    host.state = "airport";
    PortController::UpdatePortIndication(port);
    EXPECT_EQ(marker->GetVariable<WString>(INDICATIONOBJECTVISUALISATION), u"monsoon");
}

TEST_F(PortControllerTest, AMissingMarkerIsAConsoleRecordAndTheAirportStaysRegistered)
{
    WorldMapHost host;
    AirlineHost::Install(&host);
    // Made before AddPort, since the record is written while the airport is being registered.
    LogCapture log;
    AddPort(u"fra");
    EXPECT_TRUE(ConsoleHas("could not get object 'location\\worldmap\\airport\\frankfurt' for airport fra"));
    // Only the link to the map is lost; the airport still answers the lookups.
    EXPECT_EQ(PortController::HasPort("fra"), 1u);
}
} // namespace
