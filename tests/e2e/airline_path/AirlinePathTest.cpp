// The airline's path: a free game at bkk rents its home routes, plans the start airplane's
// flights as the schedule window will, and saves; a new process continues that save and
// saves it again, byte for byte the same.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <set>
#include <string>
#include <tuple>
#include <utility>
#include <vector>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/airline/RouteManager.h"
#include "game/events/MessageSystem.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
// The first process's HOME, handed to the process that continues its save.
constexpr char kContinuedHome[] = "SKYROUTE_AIRLINE_PATH_HOME";

using Pair = std::pair<std::string, std::string>;
const std::vector<Pair> kHomePairs = {{"bkk", "fra"}, {"bkk", "sin"}};

// Start-up built the variant catalogue from the airplane types and cached it for the next start.
void CheckCatalogue(Path& path)
{
    EXPECT_FALSE(AirplaneCtrl::GetAirplaneVariants().empty());
    EXPECT_GT(AirplaneCtrl::GetLargestVariantSeats(), 0u);
    const std::filesystem::path cache = std::filesystem::path(path.logs).parent_path() / "Settings" / "airplanes.csv";
    EXPECT_TRUE(std::filesystem::exists(cache)) << cache;
}

// The sample's seven pairs, the smaller name first; bkk-fra by its latitude-first positions.
void CheckNetwork(Path& /*path*/)
{
    std::vector<Pair> pairs;
    for (const RouteManager::MainRoute_t& pair : ROUTEMANAGER()->GetNetwork())
        pairs.emplace_back(pair.startport.c_str(), pair.targetport.c_str());
    std::sort(pairs.begin(), pairs.end());
    const std::vector<Pair> expected = {{"bkk", "fra"}, {"bkk", "sin"}, {"fra", "jfk"}, {"fra", "lhr"},
                                        {"jfk", "lhr"}, {"jfk", "ord"}, {"lhr", "ord"}};
    EXPECT_EQ(pairs, expected);
    EXPECT_NEAR(PortController::GetDistance("bkk", "fra"), 8998.0f, 1.0f);
}

// Every home pair rented both ways, the others not, and one "newroute" message per rented
// direction, naming its airports as the "port" texts do.
void CheckHomeRoutes(Path& path)
{
    RouteManager* routes = ROUTEMANAGER();
    for (const auto& [home, other] : kHomePairs)
    {
        EXPECT_TRUE(routes->IsRouteRented(path.avatar, home.c_str(), other.c_str())) << home << "->" << other;
        EXPECT_TRUE(routes->IsRouteRented(path.avatar, other.c_str(), home.c_str())) << other << "->" << home;
    }
    STDvector<uint8> marks;
    routes->GetRentedDirections(path.player, routes->GetNetwork(), marks);
    ASSERT_EQ(marks.size(), routes->GetNetwork().size());
    for (std::size_t i = 0; i < marks.size(); ++i)
    {
        const RouteManager::MainRoute_t& pair = routes->GetNetwork()[i];
        const bool home = pair.startport == "bkk" || pair.targetport == "bkk";
        EXPECT_EQ(marks[i], home ? 3 : 0) << pair.startport.c_str() << "-" << pair.targetport.c_str();
    }

    std::multiset<Pair> announced;
    for (const MessageSystem::tMessage& message : MESSAGESYSTEM()->GetMessages())
        if (message.m_sLabel == u"newroute")
        {
            ASSERT_EQ(message.m_Parameters.size(), 2u);
            announced.emplace(ToNarrow(message.m_Parameters[0]).c_str(), ToNarrow(message.m_Parameters[1]).c_str());
        }
    const std::multiset<Pair> expected = {{"Bangkok", "Frankfurt"}, {"Frankfurt", "Bangkok"},
                                          {"Bangkok", "Singapore"}, {"Singapore", "Bangkok"}};
    EXPECT_EQ(announced, expected);
}

// lhr-ord touches no airport the airline serves; fra-lhr touches fra, which it does.
void CheckRentable(Path& path)
{
    RouteManager* routes = ROUTEMANAGER();
    EXPECT_FALSE(routes->IsRouteRentable(path.avatar, "lhr", "ord"));
    EXPECT_FALSE(routes->IsRouteRentable(path.avatar, "ord", "lhr"));
    EXPECT_TRUE(routes->IsRouteRentable(path.avatar, "fra", "lhr"));
}

// A route flight from start to target as the schedule window makes it: departing now, as
// long as the airplane takes.
FlightEntry_t RouteFlight(const Path& path, const char* start, const char* target)
{
    FlightEntry_t entry;
    const int64 now = AITIME()->GetCount();
    entry.Set(start, target, now, now + AirplaneController::CalcFlightDuration(path.airplane, start, false, target),
              FlightEntry_t::kRouteFlight, false);
    return entry;
}

// The (type, start, target) of the airplane's plan, in plan order; the plan a chain of ports in
// time.
std::vector<std::string> PlanOf(const Path& path)
{
    std::vector<std::string> rows;
    if (!path.airplane->HasVariable<STDvector<uint32>>(FLIGHTENTRYLIST))
        return rows;
    const FlightEntry_t* previous = nullptr;
    for (const uint32 number : path.airplane->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST))
    {
        const FlightEntry_t* entry = FLIGHTPLANMANAGER()->GetFlightEntry(number, path.player);
        if (!entry)
        {
            rows.push_back("missing " + std::to_string(number));
            continue;
        }
        rows.push_back(std::to_string(entry->m_iType) + " " + entry->m_sStartPort.c_str() + "->" +
                       entry->m_sTargetPort.c_str());
        if (previous)
        {
            EXPECT_EQ(entry->m_sStartPort, previous->m_sTargetPort) << rows.back();
            EXPECT_GE(entry->m_iDeparture, previous->GetEndTime()) << rows.back();
        }
        previous = entry;
    }
    return rows;
}

const std::vector<std::string> kPlannedFlights = {"1 bkk->sin", "1 sin->bkk", "3 bkk->sin", "1 sin->bkk"};

// bkk->sin and back; a second flight from sin, with the airplane back at bkk, gets its
// transfer flight to sin in front.
void PlanFlights(Path& path)
{
    AirplaneFlightList list;
    list.SetAirplane(path.airplane);
    ASSERT_TRUE(list.IsValid());
    EXPECT_EQ(path.airplane->GetVariable<String>(LASTPORTNAME), "bkk");
    ASSERT_TRUE(list.InsertFlight(RouteFlight(path, "bkk", "sin")));
    ASSERT_TRUE(list.InsertFlight(RouteFlight(path, "sin", "bkk")));
    EXPECT_EQ(PlanOf(path), (std::vector<std::string>{"1 bkk->sin", "1 sin->bkk"}));
    ASSERT_TRUE(list.InsertFlight(RouteFlight(path, "sin", "bkk")));
    EXPECT_EQ(PlanOf(path), kPlannedFlights);
    EXPECT_TRUE(list.IsValid());
}

// The entries in "flightplans" and routes in "magnateroutes" of a save game: the player's
// (the avatar stored first) and the rivals'.
struct SavedCounts
{
    std::pair<uint32, uint32> player;
    std::pair<uint32, uint32> rivals;
};

SavedCounts SavedBlocks(const std::string& file)
{
    SavedCounts counts;
    XMLFile xml;
    if (!xml.Open(ToWString16(win32::FromFileSystemPath(file)), XMLFile::MODE_READ))
        return counts;
    for (const auto& [block, count, first] :
         {std::tuple<const char*, const char*, bool>{"flightplans", "numflightentries", true},
          std::tuple<const char*, const char*, bool>{"magnateroutes", "numroutes", false}})
    {
        if (!xml.EnterTag(block, true))
            continue;
        // One tag per avatar, by its number in the file.
        for (int32 number = 0; number < 64; ++number)
            if (xml.EnterTag(std::to_string(number).c_str(), true))
            {
                uint32 value = 0;
                if (xml.Read<uint32, XML::TAG_UINT>(count, &value, true))
                {
                    std::pair<uint32, uint32>& owner = number == 1 ? counts.player : counts.rivals;
                    (first ? owner.first : owner.second) += value;
                }
                xml.LeaveTag();
            }
        xml.LeaveTag();
    }
    xml.Close();
    return counts;
}

void SaveAs(Path& path, const char16_t* name)
{
    ASSERT_TRUE(USERMANAGER()->SaveGameAs(name));
    const std::string file = path.saves + "/" + ToNarrow(WString(name)).c_str() + ".qv2";
    ASSERT_TRUE(std::filesystem::exists(file)) << file;
    const SavedCounts counts = SavedBlocks(file);
    EXPECT_EQ(counts.player, (std::pair<uint32, uint32>{4, 4})) << "the player's flights and routes in " << file;
    // The computer airlines have rented their first pairs and planned flights on them.
    EXPECT_GT(counts.rivals.first, 0u) << file;
    EXPECT_GT(counts.rivals.second, 0u) << file;
}

void SaveFirst(Path& path)
{
    SaveAs(path, u"first");
}

void SaveSecond(Path& path)
{
    SaveAs(path, u"second");
}

// The main menu's continue: the last save, at the airport, with its routes and plan.
void ContinueLastSave(Path& path)
{
    GUIMAINMENU()->OnContinue();
    ASSERT_TRUE(path.RunUntilState("airport"));
    FindPlayer(path);
    for (const auto& [home, other] : kHomePairs)
        EXPECT_TRUE(ROUTEMANAGER()->IsRouteRented(path.avatar, other.c_str(), home.c_str())) << other;
    EXPECT_EQ(PlanOf(path), kPlannedFlights);
}
} // namespace

TEST(AirlinePath, AFreeGamesRoutesAndFlightsSurviveASaveAndALoadInANewProcess)
{
    if (kUnderSanitizers)
        GTEST_SKIP() << kPlayedByTheMainBuild;
    Path path;
    {
        const apptest::SampleDataFolder data("airline_path_first", std::string(), apptest::SampleDataFolder::Home::kOwn, apptest::SampleDataFolder::Windows::kGame);
        RunPath(data, path,
                {
                    {"the main menu", ReachMainMenu},
                    {"the variant catalogue", CheckCatalogue},
                    {"a free game at bkk", StartFreeGame},
                    {"no random events", QuietTheAirports},
                    {"the free game's quest", CheckFreePlayQuest},
                    {"the route network", CheckNetwork},
                    {"the home routes rented", CheckHomeRoutes},
                    {"a far pair not rentable", CheckRentable},
                    {"the start airplane's figures, crew and name", CheckStartAirplane},
                    {"the start airplane's flights", PlanFlights},
                    {"the autosave due", MakeAutosaveDue},
                    {"the working day to its announcement", RunWorkingDay},
                    {"closing time: the box, the office", AnswerClosingTime},
                    {"the night to the morning meeting", RunNight},
                    {"back to the airport", BackToTheAirport},
                    {"the day's records", CheckDayRecords},
                    {"a widebody bought", BuyWidebody},
                    {"a rival buys from the catalogue", RivalBuysFromTheCatalogue},
                    {"paused", Pause},
                    {"saved as first", SaveFirst},
                    {"no error record", CheckErrorLogEmpty},
                    // The world map's pictures, after the save the new process continues.
                    {"the widebody over the world map, saved", SaveTheWidebodyOverTheMap},
                    {"bkk struck and in fog, saved", SaveBkkInFog},
                    {"no error record over the map", CheckErrorLogEmpty},
                });
    }
    if (HasFailure())
        return;

    ASSERT_EQ(RunInOwnProcess(kContinuedHome, path, "AirlinePath.ASavedGameContinuesInAProcessOfItsOwn"), 0)
        << "the continued game";
    const std::string first = ReadBytes(path.saves + "/first.qv2");
    const std::string second = ReadBytes(path.saves + "/second.qv2");
    ASSERT_FALSE(second.empty()) << "the continued game saved nothing";
    EXPECT_TRUE(first == second) << "second.qv2 differs from first.qv2 " << FirstDifference(first, second);
    EXPECT_NE(first.find("<quests>\n <size.l>0</size.l>\n</quests>"), std::string::npos)
        << "the free game's quest ended before the save";
    EXPECT_EQ(ReadBytes(path.logs + "/error.log"), "");
    // The saves and the profile for the real program to continue (tests/e2e/airline_continue.sh).
    ExportSaves("path", path);
}

// Run by the test above in a process of its own.
TEST(AirlinePath, ASavedGameContinuesInAProcessOfItsOwn)
{
    RunContinued(kContinuedHome, "airline_path_second",
                 {
                     {"the main menu", ReachMainMenu},
                     {"paused", Pause},
                     {"the last save continued", ContinueLastSave},
                     {"the airplanes bought, named and crewed", CheckAirplanesAfterLoad},
                     {"saved as second", SaveSecond},
                     {"no error record", CheckErrorLogEmpty},
                 });
}
} // namespace airlinepath
