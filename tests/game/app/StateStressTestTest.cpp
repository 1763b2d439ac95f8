// The stress test's frame rules on a recording host with injected draws, its settings, the
// bounded allocation test, and the default host on the game's windows and on a game of the
// sample data.
#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <string>
#include <vector>

#include "../../base/application/TestApplication.h"

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/gameobject/DataObjectFill.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataImpl.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AppAI.h"
#include "game/airline/PortController.h"
#include "game/app/Game.h"
#include "game/app/GameStates.h"
#include "game/app/LocationStyles.h"
#include "game/app/StateStressTest.h"
#include "game/app/StressTestHost.h"
#include "game/economy/Balance.h"
#include "game/events/RandomEventController.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiDayChange.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/app/SampleDataFolder.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace stresstesttest
{
using Texts = std::vector<std::string>;

// Records what the test asks of the game; draws come from queues (0 and 0.5 when empty).
class RecordingHost final : public StressTestHost
{
public:
    // Hands out the next injected draw. The upper bound n is inclusive, so a queued value above n
    // fails the test here instead of silently reaching past the end of a list in the code under
    // test.
    uint32 RandIntMax(uint32 n) override
    {
        const uint32 drawn = ints.empty() ? 0 : ints.front();
        if (!ints.empty())
            ints.pop_front();
        EXPECT_LE(drawn, n);
        return drawn;
    }
    double RandUnit() override
    {
        // An empty queue gives the middle value 0.5, which in the airline step buys no airplane. A
        // test therefore queues units only up to the last one it cares about.
        const double drawn = units.empty() ? 0.5 : units.front();
        if (!units.empty())
            units.pop_front();
        return drawn;
    }
    String GetCurrentStateName() override { return state; }
    // Only the two front-end states count as outside the game. Any other name, "meeting" included,
    // is a game state.
    bool IsGameState(const String& name) override { return name != "mainmenu" && name != "newgame"; }
    void GetClock(uint32& h, uint32& m) override
    {
        h = hour;
        m = minute;
    }
    void StartNight() override { log.push_back("StartNight"); }
    bool IsDayChangeShown() override { return dayChange; }
    bool IsDialogTextShown() override { return dialogText; }
    void PressDialogContinue() override { log.push_back("PressDialogContinue"); }
    bool IsIngameOptionsShown() override { return false; }
    bool IsAvatarCreateShown() override { return avatarCreate; }
    void NextAvatar() override { log.push_back("NextAvatar"); }
    void PreviousAvatar() override { log.push_back("PreviousAvatar"); }
    void ConfirmAvatar() override { log.push_back("ConfirmAvatar"); }
    bool IsAvatarIntroShown() override { return intro; }
    void ShowNextIntroPage() override { log.push_back("ShowNextIntroPage"); }
    bool IsMissionSelectionShown() override { return missions; }
    void SelectMission(int32 index) override { log.push_back("SelectMission " + std::to_string(index)); }
    void StartSelectedMission() override { log.push_back("StartSelectedMission"); }
    void StartNewGameFromMenu() override { log.push_back("StartNewGameFromMenu"); }
    void PostEvent(const EventData& e) override
    {
        // Type, key and value go into one log line, so a test can compare a whole input sequence,
        // order included, as plain strings.
        log.push_back("PostEvent " + std::to_string(e.type) + " " + std::to_string(e.key) + " " +
                      std::to_string(e.value));
    }
    void GetMousePosition(int32& x, int32& y) override
    {
        // A fixed pointer position that differs from the click target, so the log shows whether
        // the click rule moves the pointer back afterwards.
        x = 7;
        y = 9;
    }
    void GetScreenSize(int32& w, int32& h) override
    {
        w = 800;
        h = 600;
    }
    void Console(const WString& text) override { log.push_back(ToNarrow(text).c_str()); }
    uint64 GetSystemsMemory() override { return 4096; }
    uint64 GetAvailableMemoryMB() override { return availableMB; }
    bool TryAllocate(uint64 bytes) override
    {
        // Refused requests are recorded too. The bound on the largest request would otherwise
        // cover only what the allocator granted.
        largestAsked = std::max(largestAsked, bytes);
        return bytes <= allocatorLimit;
    }
    void WriteMemoryReport() override { log.push_back("WriteMemoryReport"); }
    void CheckForInvalidAttachments() override { log.push_back("CheckForInvalidAttachments"); }
    void WinMission() override { log.push_back("WinMission"); }
    bool GetAvatarPlayer(int32& player) override
    {
        // The entry "airline" marks that the airline step got as far as asking for the player. It
        // is written even when there is no avatar, so tests can tell a step that ran without
        // effect from one that never ran.
        log.push_back("airline");
        player = 2;
        return hasAvatar;
    }
    uint32 PurchaseAirplane(int32 player) override
    {
        // Returns 0, the value for no purchase, and leaves the airplanes list alone, so the fleet
        // a test sets up is the fleet the step goes on to plan for.
        log.push_back("PurchaseAirplane " + std::to_string(player));
        return 0;
    }
    STDvector<uint32> GetAirplanes(int32) override { return airplanes; }
    STDvector<RouteEnds> GetPlayerRoutes(int32) override { return routes; }
    void ReturnRoute(int32, const RouteEnds& r) override
    {
        log.push_back("ReturnRoute " + std::string(r.start.c_str()) + r.target.c_str());
        // The route really leaves the list. The next index draw then applies to the shorter list,
        // just as it would in a game.
        std::erase_if(routes, [&](const RouteEnds& x) { return x.start == r.start && x.target == r.target; });
    }
    STDvector<RouteEnds> GetRentableRoutes(int32) override { return rentable; }
    void RentRoute(int32, const RouteEnds& r) override
    {
        log.push_back("RentRoute " + std::string(r.start.c_str()) + r.target.c_str());
    }
    STDvector<int32> GetFlights(uint32) override { return flights; }
    // Removes the flight from the list, except for stuckFlight: that one stays while the call
    // reports success whenever force is set. This models a removal that makes no progress, which a
    // loop waiting for an empty list would never get past.
    bool RemoveFlight(uint32, int32 number, bool force) override
    {
        log.push_back("RemoveFlight " + std::to_string(number) + (force ? " force" : ""));
        if (number == stuckFlight)
            return force; // claims success, removes nothing
        std::erase(flights, number);
        return true;
    }
    // The four time values are small so that expected ticks can be worked out by hand: now is
    // 1000, the day began at 400, a minute has 2 ticks and each flight takes 300 ticks, or 150
    // minutes.
    int64 GetNowTick() override { return 1000; }
    int64 GetDayStartTick() override { return 400; }
    int64 GetTicksPerMinute() override { return 2; }
    int64 CalcFlightTicks(uint32, const RouteEnds&) override { return 300; }
    void InsertFlight(uint32 airplane, const RouteEnds* route, int64 departure, int64 arrival) override
    {
        log.push_back("InsertFlight " + std::to_string(airplane) + " " +
                      (route ? std::string(route->start.c_str()) + route->target.c_str() : std::string("service")) +
                      " " + std::to_string(departure) + " " + std::to_string(arrival));
    }

    // Draws are consumed from the front in the order the code asks for them. Adding, dropping or
    // reordering a draw in the stress test shifts all later values, so the queues in the tests
    // have to be adjusted with it.
    std::deque<uint32> ints;
    std::deque<double> units;
    String state = "airport";
    uint32 hour = 9, minute = 0;
    bool dayChange = false, dialogText = false, hasAvatar = false;
    bool avatarCreate = false, intro = false, missions = false;
    uint64 availableMB = 0, allocatorLimit = ~uint64(0), largestAsked = 0;
    STDvector<uint32> airplanes;
    STDvector<RouteEnds> routes, rentable;
    STDvector<int32> flights;
    // With -1 no flight is stuck, as the tests use positive flight numbers.
    int32 stuckFlight = -1;
    Texts log;
};

// Gives each test a fresh stress test on a recording host. The rules are driven one frame at a
// time through StepAt, or directly through AirlineActivityStep and RunAllocationTest.
class StressTestFixture : public testing::Test
{
protected:
    void SetUp() override
    {
        auto recording = std::make_unique<RecordingHost>();
        // The raw pointer is taken before ownership moves into the stress test. It stays valid
        // only while state keeps this host, so a test must not install another one and go on using
        // it.
        host = recording.get();
        state.SetHost(std::move(recording));
    }
    void TearDown() override { SingletonRegistry::DestroyAll(); }

    // The step of frame counter c.
    Texts StepAt(uint16 c)
    {
        // FrameStep advances the counter before it looks at its rules, so the counter is set one
        // lower. For c = 0 the cast wraps -1 to 65535. The counter is static, which is why each
        // call sets it instead of relying on the previous step.
        StateStressTest::s_uFrameCounter = uint16(c - 1);
        host->log.clear();
        state.FrameStep();
        return host->log;
    }

    StateStressTest state;
    RecordingHost* host = nullptr;
};

TEST_F(StressTestFixture, FrameZeroRunsTheAirlineStepAndTheMemoryPrintOnly)
{
    // 65535 + 1 wraps to 0, a multiple of every interval.
    EXPECT_EQ(StepAt(0), (Texts{"FrameCounter: 0", "airline", "StressTestPrintMemUsage: 4 kB"}));
    // The allocation test is off by default and adds its line after the memory print. The
    // allocator here grants up to 3 << 20 bytes, hence 3 MB in the log; the memory line reads 4 kB
    // because the host reports 4096 bytes.
    state.m_bDoAllocationTest = true;
    host->allocatorLimit = 3u << 20;
    EXPECT_EQ(StepAt(0), (Texts{"FrameCounter: 0", "airline", "StressTestPrintMemUsage: 4 kB",
                                "Could allocate maximum 3 MB"}));
}

TEST_F(StressTestFixture, TheInGameRulesTakeTheirFramesInOrder)
{
    // The position is packed with y in the high 16 bits and x in the low ones. Units 0.25 and 0.5
    // on the 800 x 600 screen give x = 200 and y = 300; the second string is the pointer's old
    // place, x = 7 and y = 9.
    const std::string click = "PostEvent 3 0 " + std::to_string(300 << 16 | 200);
    const std::string back = "PostEvent 3 0 " + std::to_string(9 << 16 | 7);
    host->units = {0.25, 0.5};
    EXPECT_EQ(StepAt(32), (Texts{click, "PostEvent 5 256 0", "PostEvent 7 256 0", back}));
    // The draw is a zero-based index, so 2 picks the third destination. Its key goes out as 71,
    // the character code of a capital G, first in one event and then in the other, between the two
    // log lines.
    host->ints = {2}; // the third destination, "g"
    EXPECT_EQ(StepAt(967), (Texts{"StressTestRandomLocation_QV2: Start", "PostEvent 5 71 0", "PostEvent 7 71 0",
                                  "StressTestRandomLocation_QV2: End"}));
    // From here on each frame is a multiple of just the interval under test and not of 32, so the
    // whole log can be compared without a click mixed into it.
    EXPECT_EQ(StepAt(2521), Texts{"WriteMemoryReport"});
    EXPECT_EQ(StepAt(11261), Texts{"CheckForInvalidAttachments"});
    EXPECT_EQ(StepAt(3541), Texts{"WinMission"});
    // 5059 and 6689 are the default save and load intervals. On both frames the memory print is
    // the only thing the host gets to see.
    EXPECT_EQ(StepAt(5059), (Texts{"StressTestPrintMemUsage: 4 kB"}));
    EXPECT_EQ(StepAt(6689), (Texts{"StressTestPrintMemUsage: 4 kB"}));
    // Frame 7 matches no rule. Other tests use it as the quiet frame, where anything in the log
    // must come from the clock or from a window and not from the counter.
    EXPECT_EQ(StepAt(7), Texts{});

    // The interval is read on each step, so a change takes effect at once. Frame 20 was quiet
    // under the default of 32 and now clicks, while frame 21 shows that the airline step keeps its
    // own rhythm.
    state.m_uClickInterval = 10;
    EXPECT_EQ(StepAt(20).size(), 4u) << "every tenth frame clicks";
    EXPECT_EQ(StepAt(21), Texts{"airline"});
    EXPECT_EQ(StepAt(30).size(), 4u);
    EXPECT_EQ(StepAt(1934).size(), 4u) << "the jump (967 x 2) comes first";
    // The same frame can be run again because StepAt resets both counter and log. With the draw
    // queue empty the index is 0, so the jump goes to the first destination.
    EXPECT_EQ(StepAt(1934)[0], "StressTestRandomLocation_QV2: Start");
}

TEST_F(StressTestFixture, WindowsAndTheMeetingTakeTheFrameBeforeTheRules)
{
    host->dayChange = true;
    // Under the day change the airline step still runs, here on frame 38, but clicks and the
    // memory print are held back. Frame 0 shows this best: the line with the memory size that it
    // normally prints is gone.
    EXPECT_EQ(StepAt(38), Texts{"airline"});
    EXPECT_EQ(StepAt(32), Texts{}) << "no click under the day change";
    EXPECT_EQ(StepAt(0), (Texts{"FrameCounter: 0", "airline"}));
    host->dayChange = false;

    host->state = "meeting";
    // The counter line is written before the state is looked at, so it appears in a meeting as
    // well. The button is pressed on frame 600 but not on 32, where the usual click is suppressed
    // too.
    EXPECT_EQ(StepAt(600), (Texts{"FrameCounter: 600", "PressDialogContinue"}));
    EXPECT_EQ(StepAt(32), Texts{});
    host->state = "airport";
    host->dialogText = true;
    // Outside a meeting an open dialog text is continued on a frame that would otherwise click.
    // The press replaces the click: the log holds one entry and no events.
    EXPECT_EQ(StepAt(32), Texts{"PressDialogContinue"});
}

TEST_F(StressTestFixture, ClosingTimeStartsTheNightFromHalfPastFiveInEachHour)
{
    struct Row
    {
        uint32 hour, minute;
        bool night;
    };
    // Hour and minute are tested separately: the hour must be at least 17 and the minute at least
    // 30. So 17:30 and 23:59 start the night, while 18:10 does not, because its minute is 10 even
    // though it is later in the day. 16:45 passes on the minute but fails on the hour.
    for (const Row& row : {Row{17, 30, true}, Row{18, 10, false}, Row{17, 29, false}, Row{23, 59, true},
                           Row{16, 45, false}})
    {
        host->hour = row.hour;
        host->minute = row.minute;
        // Only the first entry counts, since the night has to come before anything else the frame
        // does. The empty check guards the access for the rows where nothing happens.
        const Texts log = StepAt(7);
        EXPECT_EQ(!log.empty() && log[0] == "StartNight", row.night) << row.hour << ":" << row.minute;
    }
}

TEST_F(StressTestFixture, TheFrontEndPressesTheMenusButtons)
{
    host->state = "mainmenu";
    // The main menu is answered on any frame, even the quiet one, as there is nothing to wait for.
    EXPECT_EQ(StepAt(7), Texts{"StartNewGameFromMenu"});
    host->state = "newgame";
    EXPECT_EQ(StepAt(7), Texts{}) << "nothing of the new game is shown";

    host->avatarCreate = true;
    struct Row
    {
        uint16 frame;
        uint32 r;
        const char* pressed; // null: nothing
    };
    // The rows sit on both sides of each limit: draws up to 49 go forward, 50 to 79 go back, and
    // from 80 the avatar is confirmed. Frame 301 with draw 0 would go forward if the frame did not
    // matter, so it shows that the buttons wait for their interval.
    for (const Row& row : {Row{300, 49, "NextAvatar"}, Row{300, 50, "PreviousAvatar"}, Row{300, 79, "PreviousAvatar"},
                           Row{900, 80, "ConfirmAvatar"}, Row{301, 0, nullptr}})
    {
        // Replaces the queue instead of appending, so a draw that the previous row left unused
        // cannot slip into this one.
        host->ints = {row.r};
        const Texts log = StepAt(row.frame);
        // Counts the press instead of comparing the whole log, because the counter line can be
        // there as well. That is also why up to two entries are allowed below.
        EXPECT_EQ(std::count(log.begin(), log.end(), row.pressed ? row.pressed : "none"), row.pressed ? 1 : 0)
            << row.frame << " " << row.r;
        EXPECT_LE(log.size(), 2u);
    }
    host->avatarCreate = false;
    host->intro = host->missions = true;
    // The first frame uses 74 and 5: a draw of 74 still selects a mission, and 5 becomes index 6
    // because one is added. The second frame draws 75, which starts the selected mission and needs
    // no further draw.
    host->ints = {74, 5, 75};
    EXPECT_EQ(StepAt(7), (Texts{"ShowNextIntroPage", "SelectMission 6"}));
    EXPECT_EQ(StepAt(8), (Texts{"ShowNextIntroPage", "StartSelectedMission"}));
}

TEST_F(StressTestFixture, AnEmptyPortFolderGivesBangkok)
{
    // No data is loaded in this fixture, so there is no airport to draw from and the fixed
    // fallback is returned.
    EXPECT_EQ(state.DrawHomeAirport(), "bkk");
}

TEST_F(StressTestFixture, TheAllocationTestStopsAtTheSmallerOfOneGigabyteAndTheFreeMemory)
{
    struct Row
    {
        uint64 availableMB;
        uint64 allocatorLimitMB;
        uint32 largest;
    };
    // Free memory of 0 sets no limit of its own, so the first row still reaches 1024. With 5000 MB
    // free the gigabyte is the smaller bound, with 300 the free memory is, and in the last two
    // rows the allocator gives out first, at 17 MB and at nothing.
    for (const Row& row : {Row{0, ~uint64(0) >> 20, 1024}, Row{5000, ~uint64(0) >> 20, 1024}, Row{300, 1000, 300},
                           Row{0, 17, 17}, Row{0, 0, 0}})
    {
        host->availableMB = row.availableMB;
        // The unlimited rows hold the maximum already shifted down by 20 bits, so shifting it back
        // up to bytes does not overflow.
        host->allocatorLimit = row.allocatorLimitMB << 20;
        host->largestAsked = 0;
        host->log.clear();
        EXPECT_EQ(state.RunAllocationTest(), row.largest);
        // Checks what was requested, not only the result: even an allocator without a limit must
        // never be asked for more than a gigabyte.
        EXPECT_LE(host->largestAsked, uint64(1024) << 20);
        EXPECT_EQ(host->log, Texts{"Could allocate maximum " + std::to_string(row.largest) + " MB"});
    }
}

TEST_F(StressTestFixture, TheAirlineStepRentsReturnsAndPlansForOneAirplane)
{
    host->hasAvatar = true;
    host->airplanes = {41, 42};
    host->routes = {{"bkk", "fra"}, {"fra", "bkk"}};
    host->rentable = {{"bkk", "jfk"}, {"jfk", "bkk"}};
    // The first unit, 0.005, is low enough to buy an airplane; the other five place the flights. A
    // unit becomes 400 + unit x 8640 ticks: 0.5 gives 4720 and 0.9 gives 8176. A unit of 0.0 gives
    // 400, which is raised to 1240, that is now plus 120 minutes.
    host->units = {0.005, 0.5, 0.0, 0.9, 0.9, 0.9};
    // Two returns (indices 1, 0), two rents (candidates 1, 0), the second airplane, five
    // flights of the candidates route, 60 min, 30 min, 30 min, 60 min.
    host->ints = {1, 1, 0, 1, 1, 0, 1, 0, 0, 2, 1, 1, 2};
    // With three routes, index 1 returns fra-bkk and index 0 of the remaining two returns bkk-fra.
    // bkk-jfk is left over. The host does not add rented routes to this list.
    host->routes = {{"bkk", "fra"}, {"fra", "bkk"}, {"bkk", "jfk"}};
    state.AirlineActivityStep();
    // The window opens at tick 400 for 4320 minutes of 2 ticks; nothing leaves before 1240.
    const Texts expected = {"airline",
                            "PurchaseAirplane 2",
                            "ReturnRoute frabkk",
                            "ReturnRoute bkkfra",
                            "RentRoute jfkbkk",
                            "RentRoute bkkjfk",
                            "InsertFlight 42 bkkjfk 4720 5020",
                            "InsertFlight 42 service 1240 1360",
                            "InsertFlight 42 service 8176 8236",
                            "InsertFlight 42 service 8176 8236",
                            "InsertFlight 42 service 8176 8296"};
    // Compared as a whole because the order matters: buying, returning, renting, then planning.
    // Only the first flight has a route and takes the host's 300 ticks. The others are services
    // with drawn lengths, where 2 stands for 60 minutes or 120 ticks and 1 for 30 minutes or 60
    // ticks.
    EXPECT_EQ(host->log, expected);
}

TEST_F(StressTestFixture, AboveThreeQuartersEveryRemovableFlightGoesFromTheLastBackwards)
{
    host->hasAvatar = true;
    host->airplanes = {41};
    host->flights = {5, 6, 7};
    // The first unit decides about the purchase and 0.5 buys nothing; the second, 0.8, decides
    // about the flights. That second draw is made only for an airplane that has flights, which is
    // why the planning test above does not queue one.
    host->units = {0.5, 0.8};
    host->ints = {0, 0, 0, 0};
    state.AirlineActivityStep();
    // Skips the "airline" entry. Whatever the step plans after the removals is left out of the
    // comparison.
    const Texts removed(host->log.begin() + 1, host->log.begin() + 4);
    EXPECT_EQ(removed, (Texts{"RemoveFlight 7 force", "RemoveFlight 6 force", "RemoveFlight 5 force"}));
    EXPECT_TRUE(host->flights.empty());

    // A removal that claims success but keeps the flight ends the walk.
    host->log.clear();
    host->flights = {5, 6};
    // Flight 6 is last and is therefore tried first. The host reports success yet keeps it, so a
    // walk that always took the last flight would ask for 6 forever; exactly one request shows
    // that it stops.
    host->stuckFlight = 6;
    host->units = {0.5, 0.8};
    state.AirlineActivityStep();
    EXPECT_EQ(std::count(host->log.begin(), host->log.end(), "RemoveFlight 6 force"), 1);
}

TEST_F(StressTestFixture, WithoutAvatarOrAirplaneTheAirlineStepDoesNothing)
{
    // There is an airplane but no avatar, so the step must end at the player query and not touch
    // the fleet.
    host->airplanes = {41};
    state.AirlineActivityStep();
    EXPECT_EQ(host->log, Texts{"airline"});
    host->hasAvatar = true;
    host->airplanes.clear();
    host->log.clear();
    // Rules out the purchase, so the log shows the missing airplane alone ending the step.
    host->units = {0.5};
    state.AirlineActivityStep();
    EXPECT_EQ(host->log, Texts{"airline"});
    // Outside a game state the step ends even before it asks for the player, so the marker is
    // missing as well.
    host->state = "mainmenu";
    host->log.clear();
    state.AirlineActivityStep();
    EXPECT_EQ(host->log, Texts{});
}

// --- settings ----------------------------------------------------------------------------

class StressSettingsFixture : public testing::Test
{
protected:
    void TearDown() override { SingletonRegistry::DestroyAll(); }
    // Builds a data folder holding the real type definitions and, if entry is not empty, a
    // stresstest.ini with that text. It has to run before the StateStressTest is created, because
    // the constructor reads the settings. It returns void, as ASSERT_TRUE requires.
    static void StartData(const std::string& entry)
    {
        const std::string root = testsupport::MakeTempFolder("stress_data");
        const std::string source = std::string(SKYROUTE_SOURCE_DIR) + "/data/init/";
        testsupport::WriteFile(root + "/data/datatypes.ini", testsupport::ReadFile(source + "datatypes.ini"));
        if (!entry.empty())
            testsupport::WriteFile(root + "/data/stresstest.ini", entry);
        // The host is installed before the data singleton is first used, and root folder and paths
        // are set before Init, which reads from them.
        UtilsHost::Install(DataObjectFillHost());
        DataImpl* data = DATA();
        data->SetRootFolder(ToWString16(win32::FromFileSystemPath(root)));
        data->m_scanPaths.push_back(u"data");
        data->m_typePaths.push_back(u"data");
        ASSERT_TRUE(data->Init());
    }
};

TEST_F(StressSettingsFixture, TheDataSetsTheIntervalsAndDamagedOrMissingKeysKeepTheirDefaults)
{
    struct Row
    {
        const char* entry;
        uint32 save, load, click;
        bool allocation;
    };
    // A key that is absent keeps its default, while one that is present but unreadable becomes 0.
    // In the last row this happens to "ten" and to the save interval without a value; the line "=
    // 3" names no key and changes nothing, so the load interval stays at 6689.
    const Row rows[] = {
        {"", 5059, 6689, 32, false},
        {"clickinterval = 10\n", 5059, 6689, 10, false},
        {"saveinterval = 500\nloadinterval = 500\nclickinterval = 500\ndoallocationtest = 1\n", 500, 500, 500, true},
        {"saveinterval = 0\n", 0, 6689, 32, false},
        // A number the data cannot read is 0: that rule is off, with its record.
        {"clickinterval = ten\nsaveinterval\n= 3\n", 0, 6689, 0, false},
    };
    for (const Row& row : rows)
    {
        StartData(row.entry);
        // The capture must exist before the stress test, since the records about intervals of 0
        // are written while it is constructed.
        apptest::RecordCapture records;
        StateStressTest state;
        // One record is expected for each interval of 0: none for the first three rows, one for
        // the fourth and two for the last.
        const int zeros = (row.save == 0) + (row.load == 0) + (row.click == 0);
        EXPECT_EQ(std::count_if(records.Texts().begin(), records.Texts().end(),
                                [](const std::string& t) { return t.find("its frame rule never fires") != std::string::npos; }),
                  zeros)
            << row.entry;
        EXPECT_EQ(state.m_uSaveInterval, row.save) << row.entry;
        EXPECT_EQ(state.m_uLoadInterval, row.load) << row.entry;
        EXPECT_EQ(state.m_uClickInterval, row.click) << row.entry;
        EXPECT_EQ(state.m_bDoAllocationTest, row.allocation) << row.entry;
        // The next row needs a new data singleton. The old one would still hold this row's folder,
        // paths and values.
        SingletonRegistry::DestroyAll();
    }
}

TEST_F(StressSettingsFixture, TheSampleDataKeepsTheUsualIntervals)
{
    // Uses the project's own settings file, so changing an interval there makes this test fail and
    // not only the stress test behave differently.
    StartData(testsupport::ReadFile(std::string(SKYROUTE_SOURCE_DIR) + "/data/init/stresstest.ini"));
    StateStressTest state;
    EXPECT_EQ(state.m_uSaveInterval, 5059u);
    EXPECT_EQ(state.m_uLoadInterval, 6689u);
    EXPECT_EQ(state.m_uClickInterval, 32u);
    EXPECT_FALSE(state.m_bDoAllocationTest);
}
// --- the default host ----------------------------------------------------------------------

TEST(StressTestDefaultHost, ThePagesMissionButtonsAndNightWindowAreTheGamesOwn)
{
    StressTestHost host;
    GuiAvatarIntro* intro = GUIAVATARINTRO();
    intro->Open();
    host.ShowNextIntroPage();
    EXPECT_FALSE(host.IsAvatarIntroShown()) << "without its layout and an avatar there are no pages";
    EXPECT_FALSE(GUIFREEPLAYSELECTION()->IsOpen()) << "the free play's turn, closed without its layout as well";

    // Without its layout the mission selection stays closed and takes no choice.
    GuiMissionSelection* missions = GUIMISSIONSELECTION();
    missions->Open();
    // Open was called, but without a layout the window does not count as shown. The calls that
    // follow must therefore be harmless, both for a plausible index and for -1.
    EXPECT_FALSE(host.IsMissionSelectionShown());
    host.SelectMission(1);
    host.SelectMission(-1);
    host.StartSelectedMission();
    EXPECT_TRUE(missions->GetSelectedMission().empty());
    EXPECT_FALSE(missions->IsStarting());

    CALENDARLOGIC()->SetTicksPerMinute(2);
    // 17:30 is 1050 minutes after midnight, or 2100 ticks at 2 ticks a minute. The calendar is
    // recomputed afterwards because it derives its time of day from this count.
    AITIME()->SetCount((17 * 60 + 30) * 2);
    CALENDARLOGIC()->Recompute();
    host.StartNight();
    EXPECT_TRUE(AppAI::IsNightRunning());
    EXPECT_TRUE(host.IsDayChangeShown());
    EXPECT_EQ(GUIDAYCHANGE()->m_iStartTime, AITIME()->GetCount());
    EXPECT_EQ(GUIDAYCHANGE()->m_iEndTime, AppAI::GetNightEnd());
    EXPECT_EQ(GUIDAYCHANGE()->GetProgress(), 0.0f);
    // The midpoint between start and end has to give exactly half. The night's actual length does
    // not matter for this check.
    GUIDAYCHANGE()->SetProgress((AppAI::GetNightEnd() + AITIME()->GetCount()) / 2);
    EXPECT_FLOAT_EQ(GUIDAYCHANGE()->GetProgress(), 0.5f);
    // With start and end equal the progress would be divided by a length of 0. Any time after the
    // start then counts as the end of the night.
    GUIDAYCHANGE()->m_iStartTime = GUIDAYCHANGE()->m_iEndTime = 5;
    GUIDAYCHANGE()->SetProgress(6);
    EXPECT_EQ(GUIDAYCHANGE()->GetProgress(), 1.0f) << "a night without length is gone once begun";
    // Ends the night by hand, since this test has no fixture to do it, and only then destroys the
    // singletons.
    AppAI::SetNightRunning(false);
    SingletonRegistry::DestroyAll();
}

namespace
{
void RunUntilState(Game& game, const char* state)
{
    // Handles waiting messages first and ticks the game only when there are none. After 400 passes
    // it gives up without an error, so callers have to check the state themselves.
    for (int pass = 0; pass < 400 && game.GetCurrentState() != state; ++pass)
        if (!game.PumpOneMessage())
            game.Tick();
}

// A game the stress test set up on the sample data, in the airport.
class StressTestSampleGame : public testing::Test
{
protected:
    void SetUp() override
    {
        // A failed assertion here skips the test body, so the tests can rely on a running game, a
        // valid avatar and a known player number.
        ASSERT_TRUE(m_data.m_bStartStateFound);
        ASSERT_TRUE(m_game.Initialize());
        m_game.m_bRunning = true;
        RunUntilState(m_game, "airport");
        ASSERT_EQ(m_game.GetCurrentState(), "airport");
        USERMANAGER()->GetCurrentUserAvatar(m_avatar);
        ASSERT_TRUE(m_avatar);
        ASSERT_TRUE(m_host.GetAvatarPlayer(m_player));
    }
    void TearDown() override
    {
        AppAI::SetNightRunning(false);
        // The avatar handle is released while the game and its object manager still exist; the
        // singletons go last, after the shutdown that may still need them.
        m_avatar = GameObjectPtr();
        m_game.Shutdown();
        SingletonRegistry::DestroyAll();
    }
    GameObjectPtr Object(uint32 id)
    {
        // Starts out empty, so an id that finds nothing can be recognised. Callers assert the
        // result before they use it.
        GameObjectPtr object;
        GameObjectManager::GetInstance()->GetObject(id, &object);
        return object;
    }

    // Declared before the game because members are constructed in this order: the data folder must
    // be ready when Initialize runs, and it outlives the game on destruction.
    const apptest::SampleDataFolder m_data{"stresstest_data", "stresstest"};
    Game m_game;
    StressTestHost m_host;
    GameObjectPtr m_avatar;
    int32 m_player = -1;
};
} // namespace

TEST_F(StressTestSampleGame, ThePlayersUserPlaysTheGameItSetUpAtTheHighestDifficulty)
{
    uint32 user = 0;
    ASSERT_TRUE(USERMANAGER()->FindUserId(u"default", user));
    EXPECT_EQ(USERMANAGER()->m_uCurrentUserId, user);
    // The first preset, not the player's stored avatar that the user switch would load.
    const AvatarPreset& preset = GUIAVATARCREATE()->GetPresets().front();
    EXPECT_EQ(m_avatar->GetName(), preset.name);
    EXPECT_EQ(m_avatar->GetFolder(), preset.folder);
    EXPECT_EQ(m_avatar->GetVariable<uint32>(QUESTLEVEL), 20u);
    const uint16 highest = BALANCE()->GetMaxDifficultyLevel();
    EXPECT_EQ(highest, 3) << "the sample balance";
    EXPECT_FLOAT_EQ(BALANCE()->m_Settings.ticketpricefactor, 1.0f) << "the sample balance";
    // The sample value differs from the built-in one, so this proves that the balance was really
    // read from the data.
    EXPECT_FLOAT_EQ(BALANCE()->m_Settings.minrentedrouteload, 0.0f) << "the sample balance, not the default 0.25";
    EXPECT_EQ(m_avatar->GetVariable<uint16>(DIFFICULTYLEVEL), highest);
    GameObjectPtr rival;
    USERMANAGER()->GetAvatarByPlayernumber(rival, 1);
    ASSERT_TRUE(rival);
    EXPECT_EQ(rival->GetVariable<uint16>(DIFFICULTYLEVEL), highest) << "set before the new game began";
}

TEST_F(StressTestSampleGame, TheDefaultHostBuysPlansAndRemovesInTheGame)
{
    // Fleet size and booked amount are taken before the purchase, because the game's own setup may
    // already have added to both.
    const std::size_t fleet = m_host.GetAirplanes(m_player).size();
    const int64 booked = economytest::BookedOn(m_player, "planepurchase");
    const uint32 bought = m_host.PurchaseAirplane(m_player);
    ASSERT_NE(bought, 0u);
    const GameObjectPtr airplane = Object(bought);
    ASSERT_TRUE(airplane);
    const int64 worth = airplane->GetVariable<int32>(WORTH);
    EXPECT_GT(worth, 0);
    // The expected amount uses whole-number division, so a remainder of the price is dropped. A
    // worth of 1007 would be booked as 125.
    EXPECT_EQ(economytest::BookedOn(m_player, "planepurchase") - booked, worth / 8) << "an eighth of the price gained";
    EXPECT_EQ(m_host.GetAirplanes(m_player).size(), fleet + 1);

    // A route from the home airport (the airports are not in the airport's location, so the
    // route network has nothing to offer here).
    const String home = m_avatar->GetVariable<String>(HOMEPORTNAME);
    // The target depends on the home airport so that start and target always differ, whichever
    // home was drawn.
    const StressTestHost::RouteEnds route{home, home == "bkk" ? "fra" : "bkk"};
    const int64 minute = m_host.GetTicksPerMinute();
    const int64 start = m_host.GetNowTick() + 120 * minute;
    const int64 flight = m_host.CalcFlightTicks(bought, route);
    EXPECT_GE(flight, 60 * minute) << "at least the ground time";
    m_host.InsertFlight(bought, &route, start, start + flight);
    m_host.InsertFlight(bought, nullptr, start + flight + 60 * minute, start + flight + 90 * minute);
    // Starts together with the first flight, so it cannot stay where it was asked for. It must
    // still end up in the plan, which the count below checks.
    m_host.InsertFlight(bought, nullptr, start, start + 30 * minute); // moved behind the flights it overlaps
    const STDvector<int32> flights = m_host.GetFlights(bought);
    ASSERT_GE(flights.size(), 3u);
    EXPECT_TRUE(m_host.RemoveFlight(bought, flights.back(), true));
    // The remaining flights must be the same ones in the same order, so removing the last one must
    // not renumber or rearrange the others.
    EXPECT_EQ(m_host.GetFlights(bought), STDvector<int32>(flights.begin(), flights.end() - 1));

    // The stress test's own step plans flights for one of the airline's airplanes.
    STATESTRESSTEST()->AirlineActivityStep();
    std::size_t planned = 0;
    // The step chooses its airplane itself, so the flights are added up over the whole fleet
    // instead of being looked for on the one bought above.
    for (uint32 id : m_host.GetAirplanes(m_player))
        planned += m_host.GetFlights(id).size();
    EXPECT_GT(planned, 1u);
}

TEST_F(StressTestSampleGame, ClosingTimeSendsThePlayerIntoTheNightWithItsWindow)
{
    m_host.StartNight();
    EXPECT_TRUE(AppAI::IsNightRunning());
    EXPECT_TRUE(m_host.IsDayChangeShown());
    // The night starts at once, but the change of location needs the game to run on, hence the
    // loop before the state is checked.
    RunUntilState(m_game, "room");
    EXPECT_EQ(m_game.GetCurrentState(), "room");
    WString location;
    EXPECT_TRUE(m_game.GetLocationName(location));
    EXPECT_EQ(location, WString(u"office"));

    APPAI()->EndNight();
    EXPECT_FALSE(m_host.IsDayChangeShown());
    // Ending the night closes the day change immediately, while the meeting is reached only after
    // further ticks.
    RunUntilState(m_game, "meeting");
    EXPECT_EQ(m_game.GetCurrentState(), "meeting");
}

TEST_F(StressTestSampleGame, TheHomeAirportsEventLookFollowsItsRunningEvents)
{
    const String home = m_avatar->GetVariable<String>(HOMEPORTNAME);
    // The airports of the sample data, whichever user's game the airport shows.
    PortController::CreatePorts();
    GameObjectPtr port;
    GameObjectManager::GetInstance()->GetObject(PortController::GetPortId(home), &port);
    ASSERT_TRUE(port);
    EXPECT_TRUE(port->GetVariable<STDvector<String>>(PORTEVENTLIST).empty()) << "no running event at the start";

    // A minimal object that follows event looks: it opts in through its flag, lists the looks it
    // has, and shows the current one in morphstate. It needs an id and a place in the object
    // manager to be found when a style is applied.
    GameObjectPtr sign(new GameObject(u"sign", u"test", false));
    sign->AddVariable<bool>("eventindividualstyle", true);
    sign->AddVariable<STDvector<String>>("graphicarray", {"default", "storm", "hail"});
    sign->AddVariable<String>("morphstate", "default");
    sign->SetId(GameObjectManager::GetInstance()->NextId());
    ASSERT_TRUE(GameObjectManager::GetInstance()->AddObject(sign));

    const int64 minute = CALENDARLOGIC()->GetTicksPerMinute();
    const int64 ten = AITIME()->GetCount();
    // Sets the look directly, without a running event at any airport. Once it has expired there is
    // nothing else to show, which is why the sign is back at its default after 90 minutes.
    ApplyEventStyle("storm"); // 10:00: an event at an airport
    EXPECT_EQ(sign->GetVariable<String>(MORPHSTATE), "storm");
    // The times are offsets from the same start, not from the previous step: 45 minutes is within
    // the hour for which a look is held, 90 minutes is past it.
    AITIME()->SetCount(ten + 45 * minute);
    ApplyLocationStyles(m_avatar);
    EXPECT_EQ(sign->GetVariable<String>(MORPHSTATE), "storm") << "within the hour";
    AITIME()->SetCount(ten + 90 * minute);
    ApplyLocationStyles(m_avatar);
    EXPECT_EQ(sign->GetVariable<String>(MORPHSTATE), "default") << "no running event at the home airport";

    // An airport event the random events start shows at once and becomes the latest; an
    // hour after another event's look the home airport's running one shows again.
    GameObjectPtr hail(new GameObject(u"hail", u"events", false));
    hail->AddVariable<int32>("duration", 60);
    EXPECT_TRUE(RandomEventController::StartAirportEvent(hail, port));
    EXPECT_EQ(sign->GetVariable<String>(MORPHSTATE), "hail");
    EXPECT_EQ(port->GetVariable<STDvector<String>>(PORTEVENTLIST).back(), "hail");
    EXPECT_FALSE(RandomEventController::StartAirportEvent(nullptr, port));
    // Covers the look of the running event with another one, at 90 minutes. At 180 minutes this
    // has lasted longer than an hour, and now the airport's list has an entry, so the sign falls
    // back to "hail" and not to its default.
    ApplyEventStyle("storm");
    AITIME()->SetCount(ten + 180 * minute);
    ApplyLocationStyles(m_avatar);
    EXPECT_EQ(sign->GetVariable<String>(MORPHSTATE), "hail") << "the home airport's latest running event";
    // The event names and their end times are cleared together so that the two lists keep matching
    // entries, and the sign is taken out of the manager before the fixture shuts the game down.
    port->GetVariable<STDvector<String>>(PORTEVENTLIST).clear();
    port->GetVariable<STDvector<int64>>(PORTEVENTENDTIMELIST).clear();
    GameObjectManager::GetInstance()->RemoveObject(sign->GetId());
}
} // namespace stresstesttest
