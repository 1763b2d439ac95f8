// Bad input to the airports, the route network and the flight plans: a seeded sweep starts
// from the four-airport fixture and damages it. The airport data (now and then written anew:
// lists of unequal lengths, missing or naming the airport itself or airports without data,
// positions that are no number, values of the wrong type) and the airport objects (the same
// in memory, markers missing) go through the registry, the airports' creation and the
// network; two airlines rent, query and cancel routes and plan, remove, delay and repair
// flights, their plans also naming numbers without entries. Then the "magnateroutes" and
// "flightplans" blocks are saved and one seeded damage is done to the text (truncations,
// bytes, tags dropped, doubled or cut, counts made huge, numbers 0 or repeated): what loads
// saves, loads and saves again to the same bytes. Every case must finish (the sanitizer build
// turns a read past a list or an overflow into a failure) and keep the answers in range:
// distances finite and not negative, rents not negative, direction marks 0 to 3, delays not
// negative.
// SKYROUTE_AIRLINE_SWEEP raises the count for a long run, SKYROUTE_AIRLINE_SWEEP_FIRST starts
// at a later case (each case has its own seed, so a failing one runs again alone).
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <map>
#include <random>
#include <string>
#include <vector>

#include "AirportFixture.h"
#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/TimetableSlot.h"
#include "support/DamageSweep.h"
#include "tests/game/airline/TestDataFolder.h"

namespace airlinesweep
{
const float kNaN = std::numeric_limits<float>::quiet_NaN();
const float kInf = std::numeric_limits<float>::infinity();
// Finite values can do harm too: 1e30 fits a float, but its square does not.
const float kFloats[] = {kNaN, kInf, -kInf, -1.0f, 0.0f, 0.05f, 1.0f, 90.0f, 1e30f, -1e30f};
// The two limits overflow on the smallest step: the largest value plus one, or the smallest one
// negated.
const int32 kCounts[] = {-5, -1, 0, 1, 120, 300, 1000, std::numeric_limits<int32>::max(),
                         std::numeric_limits<int32>::min()};
// The largest time is a quarter of the int64 range, so the sweep can add two draws, as RunCase
// does with the clock, without overflowing in its own arithmetic.
const int64 kTimes[] = {-1000, 0, 1, 59, 60, 61, 120, 1000, 100000, std::numeric_limits<int64>::max() / 4};
// Airports with data, one without, an empty name, another case.
const char* const kNames[] = {"bkk", "fra", "jfk", "sin", "bos", "", "BKK"};
// One pool serves city, continent and event names, so a text valid for one of them often turns up
// in the place of another.
const char* const kTexts[] = {"", "asia", "europe", "tropical", "Bangkok", "nowhere"};
const char* const kDataPorts[] = {"bkk", "fra", "jfk", "sin"};

// RunCase draws both values anew for each case, so the same calls run in and out of the world map
// and under odd minimum loads, NaN included.
struct SweepHost : AirlineHost
{
    String state;
    float minimumLoad = 0.0f;
    String GetStateName() override { return state; }
    float GetMinRentedRouteLoad() override { return minimumLoad; }
};

// RunCase builds airports and two airlines, works them, saves, damages the text and loads it. All
// of the fixture's own draws come from m_random in a fixed order, so adding, removing or moving
// one changes every later draw of that case.
class AirlineSweep : public airporttest::AirportFixture
{
protected:
    void SetUp() override
    {
        AirportFixture::SetUp();
        m_blocks = testsupport::MakeTempFolder("airlinesweep");
        AirlineHost::Install(&m_host);
        CALENDARLOGIC()->SetTicksPerMinute(2);
        // The editor's chain reports would fill the output of a long run.
        win32::SetDebugOutputHandler([](std::u16string_view) { return true; });
    }
    void TearDown() override
    {
        win32::SetDebugOutputHandler(nullptr);
        AirlineHost::Install(nullptr);
        AirportFixture::TearDown();
    }

    // The distribution includes both of its ends, hence N - 1. The result refers to the table
    // itself and is not a copy.
    template <class T, std::size_t N> const T& Pick(const T (&values)[N])
    {
        return values[std::uniform_int_distribution<std::size_t>(0, N - 1)(m_random)];
    }
    // Gives 0 to n - 1. n must be at least 1, since the distribution does not allow an upper end
    // below the lower one; callers with a container size check for empty first.
    int32 Below(int32 n) { return std::uniform_int_distribution<int32>(0, n - 1)(m_random); }
    // Below(100) gives 0 to 99, so 33 is true for the 33 values 0 to 32, 0 is never true and 100
    // always is.
    bool Chance(int32 percent) { return Below(100) < percent; }
    String Name() { return String(Pick(kNames)); }

    // An item of the right type or not, for a parameter file's list.
    std::string DataItem()
    {
        // Drawn without regard to the key the list is for, so a list of numbers may hold port
        // names and a list of names may hold numbers.
        switch (Below(5))
        {
        case 0: return Pick(kNames);
        case 1: return std::to_string(Pick(kCounts));
        case 2: return "nan";
        case 3: return "abc";
        // to_string uses no exponent: 1e30 becomes 31 digits with six decimals, and NaN and
        // infinity come out as words.
        default: return std::to_string(Pick(kFloats));
        }
    }
    std::string DataList()
    {
        std::string list;
        // Zero to five items, drawn separately for each key, which is how the parallel lists of
        // one airport get unequal lengths. Zero leaves a key with nothing after the equals sign.
        for (int32 i = 0, n = Below(6); i < n; ++i)
            list += (i ? ", " : "") + DataItem();
        return list;
    }
    // The fixture's airports written anew, each line kept, damaged or dropped.
    void RewriteData()
    {
        const char* const keys[] = {"globeposition",
                                    "targetportnamelist",
                                    "targetportmaxnumroutepassengerlist",
                                    "targetportnumroutepassengerlist",
                                    "targetportcurveamplitudelist",
                                    "cityname",
                                    "continentname",
                                    "climate",
                                    "porteventlist",
                                    "portdeparturedelayuser1"};
        for (const auto& [name, text] : airporttest::kPorts)
        {
            // Written without a roll, so every file still declares an airport whatever happens to
            // its other lines.
            std::string file = "port = 1\n";
            for (const char* key : keys)
            {
                // 0 drops the line, 1 replaces its value, 2 and 3 keep it, so about half of the
                // sample's lines survive.
                const int32 roll = Below(4);
                if (roll == 0)
                    continue;
                if (roll == 1)
                    file += std::string(key) + " = " + DataList() + "\n";
                else
                {
                    // The sample's own line, when it has one.
                    const std::string sample(text);
                    const std::size_t at = sample.find(std::string(key) + " =");
                    // The + 1 takes the line break along, so the next key starts on a line of its
                    // own. A key the sample lacks is left out, as if dropped.
                    if (at != std::string::npos)
                        file += sample.substr(at, sample.find('\n', at) - at + 1);
                }
            }
            Write(std::string("data/port/") + name + ".ini", file);
        }
        // A failed ASSERT returns from this method alone; RunCase asks HasFatalFailure to stop as
        // well.
        ASSERT_TRUE(airlinetest::RestartTestData(m_folder));
        ROUTEMANAGER()->Destroy();
        // The registry keeps a place per registration: a long run would fill it.
        SingletonRegistry::ForgetEmptyEntries();
    }

    template <class T> void SetList(GameObject& object, const char* name, STDvector<T> values)
    {
        // The variable may already exist from the airport's data. HasVariable is asked with the
        // same type that GetVariable then uses, so the reference is taken only where the object
        // really holds a list of T.
        const HashKey key{String(name)};
        if (object.HasVariable<STDvector<T>>(key))
            object.GetVariable<STDvector<T>>(key) = std::move(values);
        else
            object.AddVariable<STDvector<T>>(name, std::move(values));
    }
    template <class T> void SetValue(GameObject& object, const char* name, T value)
    {
        const HashKey key{String(name)};
        if (object.HasVariable<T>(key))
            object.GetVariable<T>(key) = value;
        else
            object.AddVariable<T>(name, value);
    }
    // The airport's variables damaged in memory, one in three.
    void DamagePort(GameObject& port)
    {
        // The element type follows from what make returns, so a maker has to return the variable's
        // exact type: String(Pick(kTexts)), not the bare text pointer.
        const auto some = [&](auto make) {
            using T = decltype(make());
            STDvector<T> values;
            for (int32 i = 0, n = Below(6); i < n; ++i)
                values.push_back(make());
            return values;
        };
        // One name in five is the airport's own, a route that leads back to its start. Each
        // variable has its own roll, so the name list can change while the lists that run beside
        // it keep their old length.
        if (Chance(33))
            SetList<String>(port, "targetportnamelist", some([&] { return Chance(20) ? ToNarrow(port.GetName()) : Name(); }));
        if (Chance(33))
            SetList<int32>(port, "targetportmaxnumroutepassengerlist", some([&] { return Pick(kCounts); }));
        if (Chance(33))
            SetList<int32>(port, "targetportnumroutepassengerlist", some([&] { return Pick(kCounts); }));
        if (Chance(33))
            SetList<float>(port, "targetportcurveamplitudelist", some([&] { return Pick(kFloats); }));
        // The three coordinates are drawn separately, so a single NaN can sit beside two usable
        // numbers.
        if (Chance(33))
            SetValue<NiPoint3>(port, "globeposition", NiPoint3(Pick(kFloats), Pick(kFloats), Pick(kFloats)));
        if (Chance(33))
            SetValue<String>(port, "cityname", String(Pick(kTexts)));
        if (Chance(33))
            SetValue<String>(port, "continentname", String(Pick(kTexts)));
        if (Chance(20))
            SetValue<int32>(port, "portdeparturedelayuser1", Pick(kCounts));
        if (Chance(20))
            SetList<String>(port, "porteventlist", some([&] { return String(Pick(kTexts)); }));
    }

    void MakePorts()
    {
        for (const char* name : kDataPorts)
        {
            if (Chance(10))
                continue; // CreatePorts makes it
            const GameObjectPtr port = AddObject(GameObject::New(ToWide(name).c_str(), u"port", true));
            DamagePort(*port);
        }
        // One without data, now and then; also a second object of a name.
        if (Chance(30))
        {
            // "bos" is an airport without a data file; "bkk" gives two objects of one name, unless
            // the loop above has skipped that airport.
            GameObject* extra = new GameObject(ToWide(Chance(50) ? "bos" : "bkk").c_str(), u"port", false);
            extra->AddVariable<bool>("port", true);
            DamagePort(*extra);
            AddObject(extra);
        }
        // Runs before the list is taken, so the airports it creates for the skipped names are
        // registered together with the others.
        PortController::CreatePorts();
        STDvector<GameObjectPtr> ports;
        GameObjectManager::GetInstance()->GetFlaggedObjects(ports, PORT);
        for (const GameObjectPtr& port : ports)
            PortController::RegisterPort(port->GetId());
        // Neither number is taken from an airport object; registering them must simply do nothing
        // harmful.
        PortController::RegisterPort(0);
        PortController::RegisterPort(987654);
    }

    // Runs three times per case: on the fresh airports, after the airlines have worked, and after
    // a damaged block has loaded. Calls without an expectation are there to finish; the others
    // must also stay in range.
    void QueryPorts()
    {
        for (const char* a : kNames)
            for (const char* b : kNames)
            {
                const float km = PortController::GetDistance(a, b);
                // Both halves are needed: infinity would pass the comparison with zero, and a
                // negative distance would pass isfinite.
                EXPECT_TRUE(std::isfinite(km) && km >= 0.0f) << a << "-" << b << ": " << km;
                const PortController::Curve curve = PortController::GetCurve(a, b);
                EXPECT_TRUE(std::isfinite(curve.amplitude)) << a << "-" << b;
                PortController::GetMaxRoutePassengers(a, b);
                PortController::GetNumRoutePassengers(a, b);
            }
        for (const char* a : kNames)
        {
            PortController::GetTotalMaxRoutePassengers(a);
            STDvector<String> events;
            // The second argument runs from -1 to 4, while the airlines of a case are 0 and 2, so
            // most draws name no airline.
            EXPECT_GE(PortController::GetPortDepartureDelay(a, Below(6) - 1, &events), 0) << a;
            PortController::GetClimateName(a);
            PortController::GetContinentName(a);
            PortController::HasPort(a);
        }
        PortController::GetContinentPorts(PortController::kNone);
        PortController::GetContinentPorts(static_cast<uint16>(Below(8)));
        // The later passes call this with routes already rented, so building the network again has
        // to cope with them.
        ROUTEMANAGER()->InitRouteNetwork();
        for (RouteManager::MainRoute_t& pair : ROUTEMANAGER()->GetNetwork())
        {
            // The passenger limits may come from damaged lists and be negative or huge; the rent
            // made from them still may not fall below zero.
            const int32 most = ROUTEMANAGER()->GetMainRouteMaxPassengers(pair);
            EXPECT_GE(RouteManager::CalcRent(most, pair.distance), 0) << pair.startport.c_str() << "-" << pair.targetport.c_str();
        }
    }

    GameObjectPtr MakeAirplane(int32 player)
    {
        GameObject* plane = GameObject::New(u"plane", u"test", false);
        plane->AddVariable<bool>("airplane", true);
        plane->AddVariable<int32>("playernumber", player);
        // RunAirline takes this list by reference, so it must exist on every plane even while
        // empty.
        plane->AddVariable<STDvector<uint32>>("flightentrylist", {});
        plane->AddVariable<int32>("carriernumber", 0);
        plane->AddVariable<int32>("schedulestate", Chance(20) ? 2 : 0);
        plane->AddVariable<String>("lastportname", Name());
        // Nine planes in ten keep a usable speed, so that most cases get past the first check and
        // reach the planning code.
        plane->AddVariable<float>("travelspeed", Chance(10) ? Pick(kFloats) : 800.0f);
        plane->AddVariable<float>("range", Chance(30) ? Pick(kFloats) : 20000.0f);
        return AddObject(plane);
    }

    FlightEntry_t RandomFlight()
    {
        FlightEntry_t entry;
        entry.m_sStartPort = Name();
        entry.m_sTargetPort = Name();
        // Gives 0 to 5 without looking at which types exist.
        entry.m_iType = Below(6);
        entry.m_iDeparture = Pick(kTimes);
        // At two ticks a minute 120 is one hour, so a normal flight lasts one to ten hours. One in
        // ten subtracts a drawn time instead: the arrival then mostly lies before the departure,
        // on the same tick for 0, or 1000 ticks after it for -1000.
        entry.m_iArrival = entry.m_iDeparture + (Chance(10) ? -Pick(kTimes) : 120 * (1 + Below(10)));
        return entry;
    }

    // Works in the order a player would: rent, plan, edit, cancel. The cancelling comes last, so
    // plans may be left with flights on routes that are no longer rented.
    void RunAirline(const GameObjectPtr& avatar, const STDvector<GameObjectPtr>& planes)
    {
        RouteManager* routes = ROUTEMANAGER();
        for (int32 i = 0; i < 6; ++i)
        {
            const String a = Name(), b = Name();
            // The answer is not used as a condition, so RentRoute also receives the pairs it has
            // to refuse.
            routes->IsRouteRentable(avatar, a, b);
            routes->RentRoute(avatar, a, b);
        }
        STDvector<int32> rentable;
        // Random names seldom make a route that can be rented. Taking from the offered list as
        // well gives the later steps some real routes to work on.
        routes->GetRentableRoutes(avatar, rentable);
        for (const int32 index : rentable)
            if (Chance(50))
                routes->RentRoute(avatar, routes->GetMainRoute(index).startport, routes->GetMainRoute(index).targetport);
        const int32 player = avatar->GetVariable<int32>(PLAYERNUMBER);
        STDvector<uint8> marks;
        routes->GetRentedDirections(player, routes->GetNetwork(), marks);
        // The mark is unsigned, so the upper bound is the only one to check.
        for (const uint8 mark : marks)
            EXPECT_LE(mark, 3);
        // Taken by reference: the damaged load goes into the player's stored route and is later
        // saved with it.
        for (RouteManager::Route_t& route : routes->GetPlayerRoutes(avatar))
            if (Chance(30))
                route.load = Pick(kCounts);

        FlightPlanManager* plans = FLIGHTPLANMANAGER();
        for (const GameObjectPtr& plane : planes)
        {
            RouteManager::Routes inRange;
            routes->GetRoutesInRange(avatar, plane, inRange);
            for (int32 i = 0, n = Below(6); i < n; ++i)
                plans->AddFlight(RandomFlight(), plane, static_cast<uint32>(Below(4)));
            // A reference to the plane's own variable, so the pushes below change the plan
            // directly and pass by the checks of AddFlight.
            STDvector<uint32>& list = plane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
            // Numbers without entries, and one twice.
            if (Chance(30))
                list.push_back(static_cast<uint32>(Below(40)));
            if (Chance(20) && !list.empty())
                list.push_back(list.front());
            // The last number may have no entry, for example one just pushed, and GetFlightEntry
            // then gives null. An empty list is caught first because back() needs an element.
            if (FlightEntry_t* entry = list.empty() ? nullptr : plans->GetFlightEntry(list.back(), player))
                if (Chance(30))
                {
                    // One event against three times, and one airport time without an event: lists
                    // that are read side by side must not trust each other's length.
                    entry->m_FlightEvents = {"storm"};
                    entry->m_FlightEventTimes = {1, 2, 3};
                    entry->m_AirportEventTimes = {5};
                }
            // Numbers 0 to 11 hit planned flights as well as none at all. Both repairs follow, so
            // they meet plans with gaps, duplicates and unknown numbers.
            plans->RemoveFlight(plane, static_cast<uint32>(Below(12)), Chance(50), Chance(50));
            plans->RecreateFlightPlan(plane);
            plans->ResolveOverlaps(plane);

            AirplaneFlightList editor;
            editor.SetAirplane(plane);
            editor.InsertFlight(RandomFlight(), Chance(50), Chance(30) ? Pick(kTimes) : 0);
            // Below needs at least 1, and the inserted flight may have been refused, which can
            // leave the editor empty.
            if (!editor.GetEntries().empty())
            {
                const std::size_t at = static_cast<std::size_t>(Below(static_cast<int32>(editor.GetEntries().size())));
                editor.DelayFlight(editor.GetEntries()[at].m_uFlightNumber, Pick(kCounts));
                if (Chance(30))
                    editor.RemoveFlightAt(at);
            }
            editor.Validate();
            // FillTimetable gets a bare pointer without a length, so the buffer has to hold all
            // kSlots slots.
            std::vector<TimetableSlot> slots(TimetableSlot::kSlots);
            editor.FillTimetable(slots.data(), Pick(kTimes));
            STDvector<FlightEntry_t> copies;
            plans->GetFlights(plane, copies, 0, 0);
        }
        for (int32 i = 0; i < 2; ++i)
            routes->CancelRoute(avatar, Name(), Name());
    }

    // Both blocks as a save writes them; empty when the save failed.
    std::string Save(const std::map<uint32, uint32>& numbers)
    {
        const std::string path = m_blocks + "/blocks.xml";
        XMLFile file;
        if (!file.Open(ToWString16(win32::FromFileSystemPath(path)), XMLFile::MODE_STREAM))
            return std::string();
        // The routes first, as the profile has them.
        bool saved = ROUTEMANAGER()->Save(file, numbers);
        // The call stands to the left of &&, so the flight plans are written even when the routes
        // have failed.
        saved = FLIGHTPLANMANAGER()->Save(file, numbers) && saved;
        // The file is read back only after Close has succeeded, since a stream may still hold text
        // until then.
        if (!saved || !file.Close())
        {
            file.Abandon();
            return std::string();
        }
        return testsupport::ReadFile(path);
    }
    // False just means that the file did not open. Damage inside a text that does open is left to
    // the two Load calls, and RunCase judges the outcome by saving again.
    bool Load(const std::string& bytes, const std::map<uint32, uint32>& ids)
    {
        const std::string path = m_blocks + "/load.xml";
        testsupport::WriteFile(path, bytes);
        XMLFile file;
        if (!file.Open(ToWString16(win32::FromFileSystemPath(path)), XMLFile::MODE_READ))
            return false;
        ROUTEMANAGER()->Load(file, ids);
        FLIGHTPLANMANAGER()->Load(file, ids);
        file.Close();
        return true;
    }

    void RunCase(long c)
    {
        // In a run from 0, cases 32 to 63 share the files written in case 32. Restarting the data
        // costs more than a case should, and memory damage still differs from case to case.
        if (c % 32 == 0)
        {
            RewriteData();
            if (HasFatalFailure())
                return;
        }
        // Objects, airport registry, routes and plans all outlive a case, so each one is emptied
        // before new airports are made.
        GameObjectManager::GetInstance()->RemoveAllObjects(false);
        PortController::Clear();
        ROUTEMANAGER()->Reset();
        FLIGHTPLANMANAGER()->Clear();
        m_host.state = Chance(30) ? "worldmap" : "airport";
        m_host.minimumLoad = Chance(50) ? 0.0f : Pick(kFloats);
        AITIME()->SetCount(Pick(kTimes));

        MakePorts();
        QueryPorts();
        // Maps an object's id to the number it has in the saved text. Numbers count up from 1 over
        // both players, so none repeats and the map can be turned round for loading.
        std::map<uint32, uint32> numbers;
        uint32 counter = 1;
        for (const int32 player : {0, 2})
        {
            GameObjectPtr avatar = AddAvatar(player, Pick(kNames));
            avatar->AddVariable<int32>("lastcarriernumber", Chance(20) ? Pick(kCounts) : 0);
            STDvector<GameObjectPtr> planes = {MakeAirplane(player), MakeAirplane(player)};
            numbers[avatar->GetId()] = counter++;
            // One plane in ten gets no number, so the save also meets a plane with a plan that the
            // text cannot refer to.
            for (const GameObjectPtr& plane : planes)
                if (Chance(90))
                    numbers[plane->GetId()] = counter++;
            RunAirline(avatar, planes);
        }
        // Moves the clock by a drawn time, from 1000 ticks back to a far leap ahead, so Update
        // finds anything from no flight due to all of them overdue.
        AITIME()->SetCount(AITIME()->GetCount() + Pick(kTimes));
        FLIGHTPLANMANAGER()->Update();
        QueryPorts();

        std::map<uint32, uint32> ids;
        for (const auto& [id, number] : numbers)
            ids[number] = id;
        const std::string saved = Save(numbers);
        ASSERT_FALSE(saved.empty());
        testsupport::DamagePlanOptions options;
        // Follows the case number, as m_random's seed does, so the damage plan does not depend on
        // earlier cases.
        options.seed = static_cast<uint32>(c) + 1;
        options.budget = 48;
        options.text = true;
        const std::vector<uint8_t> bytes(saved.begin(), saved.end());
        const std::vector<testsupport::DamageCase> plan = testsupport::MakeDamagePlan(bytes, options);
        ASSERT_FALSE(plan.empty());
        // Each case applies a single damage out of the plan, and Apply works from the intact
        // bytes.
        const testsupport::DamageCase& damage = plan[static_cast<std::size_t>(Below(static_cast<int32>(plan.size())))];
        SCOPED_TRACE(damage.Describe());
        const std::vector<uint8_t> damaged = damage.Apply(bytes);
        // A text that does not open is a valid end of the case; nothing has been loaded that could
        // be compared.
        if (!Load(std::string(damaged.begin(), damaged.end()), ids))
            return;
        QueryPorts();
        // The damaged text itself is no yardstick, because loading may drop or correct values.
        // What was kept is saved once, and that text must then load and save to the same bytes.
        const std::string first = Save(numbers);
        ASSERT_TRUE(Load(first, ids));
        EXPECT_EQ(Save(numbers), first) << "a damaged block saves as it loads";
    }

    SweepHost m_host;
    std::mt19937 m_random;
    // The saved and damaged blocks.
    std::string m_blocks;
};

TEST_F(AirlineSweep, DamagedAirportsAndBlocksOnlyFinishAndSaveAsTheyLoad)
{
    const testsupport::SeededCases cases =
        testsupport::SeededCaseRange("SKYROUTE_AIRLINE_SWEEP", "SKYROUTE_AIRLINE_SWEEP_FIRST", 150);
    // Stops at the first failing case, so its trace is not buried under those of later ones.
    for (long c = cases.first; c < cases.first + cases.count && !HasFailure(); ++c)
    {
        SCOPED_TRACE("case " + std::to_string(c));
        // Unsigned arithmetic wraps, so large case numbers are fine. Case 0 gets seed 7 and case 1
        // gets 2654435768; the odd factor keeps the seeds of different cases apart.
        m_random.seed(static_cast<uint32>(c) * 2654435761u + 7u);
        RunCase(c);
    }
}
} // namespace airlinesweep
