// The flight info window on the sample layout at 1 and 100 ticks a game minute: its pages'
// rows by the flight's state, the quit button and the quit from the flight's own airplane,
// the event list's stages and events, and event names that would leave the quest folder.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <vector>

#include "FlightWindowsFixture.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/gui/Button.h"
#include "base/gui/Picture.h"
#include "base/gui/Radiobutton.h"
#include "base/gui/Text.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/StringConversion.h"
#include "game/actors/ActorHost.h"
#include "game/management/GuiFlightInfo.h"
#include "tests/base/application/TestApplication.h"

namespace
{
using namespace managementtest;
using Rows = std::vector<std::pair<std::string, std::string>>;

// The event quests the window starts, as "folder\name".
struct EventQuestHost : ActorHost
{
    std::vector<std::string> started;
    bool CreateQuestForActiveUser(const WString& folder, const WString& name) override
    {
        started.push_back(std::string(ToNarrow(folder + u"\\" + name)));
        return true;
    }
};

class GuiFlightInfoTest : public FlightWindowsFixture
{
protected:
    void SetUp() override
    {
        FlightWindowsFixture::SetUp();
        ActorHost::Install(&quests);
    }
    void TearDown() override
    {
        ActorHost::Remove(&quests);
        FlightWindowsFixture::TearDown();
    }
    GuiFlightInfo* Opened(int32 flight)
    {
        GuiFlightInfo* window = GUIFLIGHTINFO();
        window->LoadGuiLayer(true);
        window->Open();
        window->SetFlight(flight);
        return window;
    }
    // The shown rows as (label, value); a row without a shown value has an empty one.
    static Rows ShownRows(const GuiFlightInfo* window)
    {
        Rows rows;
        for (const GuiFlightInfo::FlightInfoRow& row : window->GetRows())
            if (row.label->IsVisible())
                rows.emplace_back(Text8(row.label->GetText()),
                                  row.value->IsVisible() ? Text8(row.value->GetText()) : "");
        return rows;
    }
    static std::vector<std::string> Events(const GuiFlightInfo* window)
    {
        std::vector<std::string> events;
        for (const GuiFlightInfoListEntry* row : window->GetEventRows())
            events.push_back(std::to_string(row->GetEvent().stage) + " " + row->GetEvent().name.c_str() +
                             (row->GetEvent().reviewable ? " review" : ""));
        return events;
    }
    EventQuestHost quests;
};

INSTANTIATE_TEST_SUITE_P(TicksPerMinute, GuiFlightInfoTest, testing::Values(int64(1), int64(100)));

TEST_P(GuiFlightInfoTest, TheInformationPageFollowsTheFlightsState)
{
    struct Case
    {
        const char* what;
        bool locked;
        bool evaluated;
        int64 startDelay; // ticks
        int64 delay;
        int64 now; // game minutes
        Rows rows;
    };
    const int64 m = GetParam();
    const Case cases[] = {
        {"planned", false, false, 0, 0, 0,
         {{"<passengernumber>", "120"}, {"<expectedmaintenancecondition>", "80 %"}, {"<delaytime>", "<?>"},
          {"<attractiveness>", "0"}}},
        {"evaluated: 90 over 120 seats", true, true, 0, 0, 600,
         {{"<passengernumber>", "120"}, {"<expectedmaintenancecondition>", "80 %"}, {"<delaytime>", "0"},
          {"<satisfaction>", "75"}}},
        {"a delay of 59 minutes", true, true, 20 * m, 39 * m, 600,
         {{"<passengernumber>", "120"}, {"<expectedmaintenancecondition>", "80 %"}, {"<delaytime>", "59"},
          {"<satisfaction>", "75"}}},
        {"a delay under a minute", true, true, 0, m - 1, 600,
         {{"<passengernumber>", "120"}, {"<expectedmaintenancecondition>", "80 %"}, {"<delaytime>", "0"},
          {"<satisfaction>", "75"}}},
        {"boarded, not yet evaluated", true, false, 0, 0, 130,
         {{"<passengernumber>", "120"}, {"<expectedmaintenancecondition>", "80 %"}, {"<delaytime>", "0"},
          {"<satisfaction>", "<?>"}}},
        {"locked, boarding ahead", true, false, 0, 0, 90,
         {{"<passengernumber>", "120"}, {"<expectedmaintenancecondition>", "80 %"}, {"<delaytime>", "0"},
          {"<attractiveness>", "0"}}},
    };
    const GameObjectPtr airplane = Airplane({7});
    FlightEntry_t* flight = Flight(7, airplane, FlightEntry_t::kRouteFlight, 100, 300);
    flight->m_iBookedSeats = 120;
    flight->m_fSatisfaction = 90.0f;
    GuiFlightInfo* window = Opened(7);
    ASSERT_TRUE(window->m_bInitialised);
    ASSERT_EQ(window->GetRows().size(), 7u);
    for (const Case& c : cases)
    {
        flight->m_bLocked = c.locked;
        flight->m_bEvaluated = c.evaluated;
        flight->m_iStartDelay = int32(c.startDelay);
        flight->m_iDelay = int32(c.delay);
        Now(c.now);
        window->UpdateFlight();
        Rows expected = {{"Bangkok (BKK)", ""}, {"Frankfurt (FRA)", ""}};
        expected.insert(expected.end(), c.rows.begin(), c.rows.end());
        EXPECT_EQ(ShownRows(window), expected) << c.what;
        EXPECT_EQ(window->GetCaption()->GetText(), u"<routeflight>") << c.what;
    }
}

TEST_P(GuiFlightInfoTest, AnOrderFlightsPenaltyAndTheProfitOnlyWithAnEditorDialog)
{
    const GameObjectPtr airplane = Airplane({3});
    FlightEntry_t* flight = Flight(3, airplane, FlightEntry_t::kOrderFlight, 100, 300);
    flight->m_bLocked = true;
    flight->m_iOrderRevenue = -5000;
    flight->m_iFuelCost = 1200;
    flight->m_iRevenue = -6200;
    flight->m_iProfit = -7000;
    flight->m_uEmergencyLandings = 1;
    flight->m_FlightEvents = {"enginefailure"};
    Now(400);
    GuiFlightInfo* window = Opened(3);
    window->OnPageToggle(window->GetStatisticToggle());
    EXPECT_EQ(window->GetPage(), GuiFlightInfo::kStatisticPage);
    EXPECT_TRUE(window->GetStatisticToggle()->IsChecked());
    EXPECT_FALSE(window->GetInfoToggle()->IsChecked());
    // Still moving in: the next refresh draws the page.
    window->UpdateFlight();
    const Rows withoutEditor = {{"Bangkok (BKK)", ""}, {"Frankfurt (FRA)", ""}, {"Penalty", "-5,000"},
                                {"<costs>", "1,200"},  {"<surplus>", "-6,200"},  {"<emergencyevent>", "2"}};
    EXPECT_EQ(ShownRows(window), withoutEditor);
    EXPECT_EQ(Text8(window->GetRows()[5].label->GetText()), "<emergencyevent>") << "moved up to row 5";

    {
        // A level-editor dialog open: the application says so.
        struct EditorApplication : apptest::TestApplication
        {
            bool IsDialogActive() override { return true; }
        } editor;
        gui::GuiHost::Install(&host);
        window->UpdateFlight();
        Rows withEditor = withoutEditor;
        withEditor.insert(withEditor.end() - 1, {"<profit>", "-7,000"});
        EXPECT_EQ(ShownRows(window), withEditor);
    }
    SetBaseApplication(&m_app);
    gui::GuiHost::Install(&host);

    flight->m_iOrderRevenue = 8000;
    window->UpdateFlight();
    EXPECT_EQ(ShownRows(window)[2], (std::pair<std::string, std::string>("Prize", "8,000")));
}

TEST_P(GuiFlightInfoTest, TheQuitButtonAndTheQuitFromTheFlightsOwnAirplane)
{
    struct Case
    {
        int32 type;
        bool locked;
        uint16 periodic;
        bool enabled;
    };
    const Case cases[] = {{FlightEntry_t::kRouteFlight, false, 0, true},
                          {FlightEntry_t::kAutoFlight, false, 0, false},
                          {FlightEntry_t::kRouteFlight, true, 0, false},
                          {FlightEntry_t::kOrderFlight, false, 3, false},
                          {FlightEntry_t::kMaintenanceFlight, false, 0, true}};
    const GameObjectPtr own = Airplane({4, 5});
    const GameObjectPtr planned = Airplane({9});
    Flight(9, planned, FlightEntry_t::kRouteFlight, 600, 800);
    FlightEntry_t* flight = Flight(4, own, FlightEntry_t::kRouteFlight, 600, 800);
    Flight(5, own, FlightEntry_t::kRouteFlight, 900, 1100);
    planned->AddVariable<uint16>("periodicschedule", 0);
    GUIAIRPLANEINFOSCHEDULE()->m_pAirplane = planned;
    GuiFlightInfo* window = Opened(4);
    for (const Case& c : cases)
    {
        flight->m_iType = c.type;
        flight->m_bLocked = c.locked;
        planned->GetVariable<uint16>(PERIODICSCHEDULE) = c.periodic;
        window->UpdateFlight();
        EXPECT_EQ(window->GetQuitButton()->IsEnabled(), c.enabled) << c.type << " " << c.locked << " " << c.periodic;
    }

    // The tab plans another airplane by now: the flight leaves its own airplane's plan.
    flight->m_iType = FlightEntry_t::kRouteFlight;
    flight->m_bLocked = false;
    GUIAIRPLANEINFOSCHEDULE()->m_iSelectedFlight = 4;
    window->OnQuitFlightClicked();
    const STDvector<uint32>& plan = own->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST);
    EXPECT_EQ(std::count(plan.begin(), plan.end(), 4u), 0);
    EXPECT_EQ(FLIGHTPLANMANAGER()->GetFlightEntry(4, 0), nullptr);
    EXPECT_EQ(planned->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST), STDvector<uint32>{9});
    EXPECT_EQ(GUIAIRPLANEINFOSCHEDULE()->m_iSelectedFlight, 0);

    // A locked flight stays, and so does the selection.
    FLIGHTPLANMANAGER()->GetFlightEntry(5, 0)->m_bLocked = true;
    GUIAIRPLANEINFOSCHEDULE()->m_iSelectedFlight = 5;
    window->SetFlight(5);
    window->OnQuitFlightClicked();
    EXPECT_NE(FLIGHTPLANMANAGER()->GetFlightEntry(5, 0), nullptr);
    EXPECT_EQ(GUIAIRPLANEINFOSCHEDULE()->m_iSelectedFlight, 5);
}

TEST_P(GuiFlightInfoTest, TheEventListShowsTheStagesMetSoFar)
{
    struct Case
    {
        const char* what;
        int32 type;
        int64 now;
        int32 state; // the airplane's, on this flight
        std::vector<std::string> flightEvents;
        std::vector<std::string> events;
    };
    const Case cases[] = {
        {"departure ahead", FlightEntry_t::kRouteFlight, 99, 0, {}, {}},
        {"over", FlightEntry_t::kRouteFlight, 400, 0, {},
         {"1 default", "2 default", "3 default", "4 default", "5 default", "6 default", "7 default"}},
        {"an auto flight at cruise", FlightEntry_t::kAutoFlight, 200, 4, {}, {"2 default", "3 default", "4 default"}},
        {"two events at cruise", FlightEntry_t::kRouteFlight, 200, 4, {"tampering", "enginefailure"},
         {"1 default", "2 default", "3 default", "4 enginefailure review", "4 tampering"}},
    };
    WriteRaw("init/quest/event/fly_enginefailure.qst", "<quest></quest>\n");
    QUESTSYSTEM()->Initialize(frontendtest::Sys(m_folder + "/init"));
    const GameObjectPtr airplane = Airplane({6});
    FlightEntry_t* flight = Flight(6, airplane, FlightEntry_t::kRouteFlight, 100, 300);
    GuiFlightInfo* window = Opened(6);
    for (const Case& c : cases)
    {
        flight->m_iType = c.type;
        flight->m_FlightEvents.assign(c.flightEvents.begin(), c.flightEvents.end());
        airplane->GetVariable<int32>(SCHEDULESTATE) = c.state;
        airplane->GetVariable<int32>(CARRIERNUMBER) = c.state ? 6 : 0;
        Now(c.now);
        window->UpdateFlight();
        EXPECT_EQ(Events(window), c.events) << c.what;
        // The stripes alternate from the first row on.
        for (size_t i = 0; i < window->GetEventRows().size(); ++i)
            EXPECT_EQ(window->GetEventRows()[i]->GetBack(0)->IsVisible(), i % 2 == 0) << c.what << " " << i;
    }
    EXPECT_EQ(Text8(window->GetEventRows()[3]->GetTextControl()->GetText()), "Engine failure");
    EXPECT_TRUE(window->GetEventRows()[3]->GetReviewButton()->IsVisible());
    EXPECT_FALSE(window->GetEventRows()[4]->GetReviewButton()->IsVisible());
    window->GetEventRows()[3]->OnReviewClicked();
    EXPECT_EQ(quests.started, std::vector<std::string>{"event\\fly_enginefailure"});
    QUESTSYSTEM()->Shutdown();
}

TEST_P(GuiFlightInfoTest, TheRealEndCountsOnTheNextHalfHour)
{
    // Arrival plus delays one minute past a half hour: in flight for 29 more minutes.
    const GameObjectPtr airplane = Airplane({2});
    FlightEntry_t* flight = Flight(2, airplane, FlightEntry_t::kRouteFlight, 60, 300);
    flight->m_iDelay = int32(Minutes(1));
    airplane->GetVariable<int32>(SCHEDULESTATE) = 6;
    airplane->GetVariable<int32>(CARRIERNUMBER) = 2;
    GuiFlightInfo* window = Opened(2);
    Now(329);
    window->UpdateFlight();
    EXPECT_EQ(window->GetEventRows().size(), 6u) << "up to the landing";
    Now(330);
    window->UpdateFlight();
    EXPECT_EQ(window->GetEventRows().size(), 7u) << "over";
}

TEST_P(GuiFlightInfoTest, EventNamesThatWouldLeaveTheQuestFolderAreNeitherLookedForNorStarted)
{
    // Each name, joined unchecked, reaches a quest file that exists outside the event folder.
    WriteRaw("init/quest/event/fly_x/keep.txt", "");
    WriteRaw("init/quest/outside.qst", "<quest></quest>\n");
    WriteRaw("init/quest/event/fly_enginefailure.qst", "<quest></quest>\n");
    QUESTSYSTEM()->Initialize(frontendtest::Sys(m_folder + "/init"));
    ASSERT_TRUE(std::filesystem::exists(m_folder + "/init/quest/event/fly_x/../../outside.qst"));
    const GameObjectPtr airplane = Airplane({8});
    FlightEntry_t* flight = Flight(8, airplane, FlightEntry_t::kRouteFlight, 100, 300);
    flight->m_FlightEvents = {"x\\..\\..\\outside", "x/../../outside", "..", "enginefailure"};
    airplane->GetVariable<int32>(SCHEDULESTATE) = 4;
    airplane->GetVariable<int32>(CARRIERNUMBER) = 8;
    Now(200);
    GuiFlightInfo* window = Opened(8);
    for (GuiFlightInfoListEntry* row : window->GetEventRows())
    {
        const bool safe = row->GetEvent().name == "enginefailure" || row->GetEvent().name == "default";
        EXPECT_EQ(row->GetEvent().reviewable, row->GetEvent().name == "enginefailure") << row->GetEvent().name.c_str();
        EXPECT_EQ(IsSafeFlightEventName(row->GetEvent().name), safe) << row->GetEvent().name.c_str();
        row->OnReviewClicked();
    }
    EXPECT_EQ(quests.started, (std::vector<std::string>{"event\\embark_default", "event\\takeoff_default",
                                                       "event\\ascend_default", "event\\fly_enginefailure"}));
    QUESTSYSTEM()->Shutdown();
}

TEST_P(GuiFlightInfoTest, TheTimedRefreshLivesWhileTheWindowIsShown)
{
    const GameObjectPtr airplane = Airplane({1});
    Flight(1, airplane, FlightEntry_t::kRouteFlight, 100, 300);
    GuiFlightInfo* window = Opened(1);
    ASSERT_TRUE(window->IsTimerRegistered());
    const auto* handler = Handler(GuiFlightInfo::kUpdateHandler);
    ASSERT_NE(handler, nullptr);
    EXPECT_EQ(handler->interval, 250u) << "5 s of 0.02 s ticks";
    FLIGHTPLANMANAGER()->GetFlightEntry(1, 0)->m_iBookedSeats = 33;
    EXPECT_FALSE(RunHandler(GuiFlightInfo::kUpdateHandler));
    EXPECT_EQ(ShownRows(window)[2].second, "33");
    window->Close();
    EXPECT_FALSE(window->IsTimerRegistered());
    // A flight gone from the plan leaves the rows hidden.
    window->Open();
    window->SetFlight(99);
    EXPECT_TRUE(ShownRows(window).empty());
}
} // namespace
