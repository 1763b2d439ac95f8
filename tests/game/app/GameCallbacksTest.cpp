// The game's callbacks into the rooms below it: the object browser's pick and the pie
// menus placed in the scene each frame.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>
#include <typeinfo>
#include <vector>

#include "tests/game/objectwindows/RecordingObjectWindowsHost.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/QuestSystem/QuestSystemHost.h"
#include "base/ai/AISystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/ObjectLinkManager.h"
#include "base/gui/BrowserFolder.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/EditObject.h"
#include "base/gui/Manager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/StringConversion.h"
#include "engine/dx9renderer/NiDX9Renderer.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightPlanManager.h"
#include "game/app/Game.h"
#include "game/app/GameAirlineHost.h"
#include "game/app/GameBuildHost.h"
#include "game/app/GameEconomyHost.h"
#include "game/app/GameCallbacks.h"
#include "game/app/GameFrontendHost.h"
#include "game/app/GameObjectWindowsHost.h"
#include "game/app/GamePeopleHost.h"
#include "game/app/GameQuestSystemHost.h"
#include "game/build/BuildHost.h"
#include "game/build/TerraformSystem.h"
#include "game/economy/Balance.h"
#include "game/economy/EconomyHost.h"
#include "game/economy/MarketplaceController.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/events/RandomEventController.h"
#include "game/frontend/FrontendHost.h"
#include "game/frontend/GuiDayChange.h"
#include "game/frontend/GuiAppObjectBrowser.h"
#include "game/objectives/DayChange.h"
#include "game/objectives/ObjectSatisfyNeed.h"
#include "base/graphics/CFocusSystemImpl.h"
#include "game/objectwindows/GuiAirportPieMenu.h"
#include "game/objectwindows/GuiPieMenu.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/objectwindows/ObjectWindowsHost.h"
#include "game/people/AnimalAIController.h"
#include "game/people/AnimalEnvironmentController.h"
#include "game/people/NeedController.h"
#include "game/people/NeedPositionController.h"
#include "game/people/PassengerAIController.h"
#include "game/people/PeopleHost.h"
#include "game/people/QuestActorController.h"
#include "game/people/ShitEmitterController.h"
#include "game/people/StaffAIController.h"
#include "game/people/VisitorAIController.h"
#include "game/people/VisitorEnvironmentController.h"
#include "game/people/VisitorHomeController.h"
#include "game/users/UserManager.h"
#include "platform/d3d9/RecordingDevice.h"
#include "support/QuestEventRecorder.h"
#include "support/TestSupport.h"
#include "tests/game/app/SampleDataFolder.h"
#include "tests/game/economy/EconomyTestSupport.h"

namespace
{
GameObjectPtr MakeCallbackObject(uint32 id, const char* flag)
{
    GameObjectPtr object(GameObject::New(u"thing", u"props", false));
    object->SetId(id);
    if (flag)
        object->AddVariable<bool>(flag, true);
    GameObjectManager::GetInstance()->AddObject(object);
    return object;
}

// A staff controller of the trade: the workers the player sends.
template <StaffAIController::Trade trade> bool IsTrade(AIController* controller)
{
    const auto* staff = dynamic_cast<StaffAIController*>(controller);
    return staff && staff->GetTrade() == trade;
}
} // namespace

// The browser's pick becomes the game's selection only while the editor shows an object.
TEST(GameCallbacks, TheBrowsersPickSelectsTheEditorsObject)
{
    objectwindowstest::RecordingObjectWindowsHost selecting;
    MakeCallbackObject(7, nullptr);
    BindObjectBrowser();
    FrontendHost::Install(GetGameFrontendHost());
    ObjectAction::DeselectObject(false);

    GUIMANAGER()->Initialize(u"Verdana", 800, 600);
    ASSERT_TRUE(GUIBROWSEROBJECT()->Initialize());
    ASSERT_TRUE(GUIEDITOBJECT()->Initialize());
    GUIEDITOBJECT()->Open();
    GUIEDITOBJECT()->ShowObject(99);
    GUIBROWSEROBJECT()->PostObjectSelected();
    GUIMANAGER()->DispatchEvents();
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 0u);
    EXPECT_FALSE(GUIAPPOBJECTBROWSER()->m_bBrowserSelection);

    GUIEDITOBJECT()->ShowObject(7);
    GUIBROWSEROBJECT()->PostObjectSelected();
    GUIMANAGER()->DispatchEvents();
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 7u);
    // The selection's own deselect spends the echo flag: the next deselect drops the browser's.
    EXPECT_FALSE(GUIAPPOBJECTBROWSER()->m_bBrowserSelection);

    ObjectAction::DeselectObject(false);
    FrontendHost::Install(nullptr);
    testsupport::TearDownSingletons();
}

// The other way: in developer mode the game's selection shows in the browser's object editor,
// and the deselect that follows clears it again; outside developer mode the browser is left
// alone.
TEST(GameCallbacks, TheGamesSelectionShowsInTheBrowsersInDeveloperMode)
{
    // The game's own host carries the browser's calls; the recording one answers the state
    // questions the test's bare frame cannot.
    struct BrowserHost : objectwindowstest::RecordingObjectWindowsHost
    {
        void ShowInObjectBrowser(uint32 id) override { GetGameObjectWindowsHost()->ShowInObjectBrowser(id); }
        void DropBrowserSelection() override { GetGameObjectWindowsHost()->DropBrowserSelection(); }
    } host;
    Game game;
    FrontendHost::Install(GetGameFrontendHost());
    GameObjectManager::GetInstance()->RemoveAllObjects(false);
    MakeCallbackObject(7, nullptr);
    GUIMANAGER()->Initialize(u"Verdana", 800, 600);
    for (gui::DevWindow* window : {static_cast<gui::DevWindow*>(GUIBROWSERFOLDER()),
                                   static_cast<gui::DevWindow*>(GUIBROWSEROBJECT()),
                                   static_cast<gui::DevWindow*>(GUIEDITOBJECT())})
    {
        ASSERT_TRUE(window->Initialize());
        window->Open();
    }
    ObjectAction::SelectObject(7, false);
    EXPECT_FALSE(GUIEDITOBJECT()->IsObjectShown()) << "not in developer mode";
    ObjectAction::DeselectObject(false);

    game.m_uSpecialFlags = kFlagGameDeveloper;
    ObjectAction::SelectObject(7, false);
    EXPECT_EQ(FOCUSSYSTEM()->m_uiFocusId, 7u);
    EXPECT_TRUE(GUIEDITOBJECT()->IsObjectShown());
    EXPECT_EQ(GUIEDITOBJECT()->GetShownId(), 7u);
    ObjectAction::DeselectObject(false);
    EXPECT_FALSE(GUIEDITOBJECT()->IsObjectShown());

    FrontendHost::Install(nullptr);
    testsupport::TearDownSingletons();
}

// An airplane is its own target; another object stands for the airport it is linked to
// first, and for nothing when that is no airport.
TEST(GameCallbacks, TheAirportPieMenusTargetFollowsTheSelection)
{
    objectwindowstest::RecordingObjectWindowsHost selecting;
    MakeCallbackObject(1, "airplane");
    MakeCallbackObject(2, "port");
    MakeCallbackObject(3, nullptr); // a city, linked to its airport
    MakeCallbackObject(4, nullptr); // a building, linked to the city
    MakeCallbackObject(5, nullptr); // linked to nothing
    ObjectLinkManager::GetInstance()->AddLink(2, 3);
    ObjectLinkManager::GetInstance()->AddLink(3, 4);
    struct Case
    {
        uint32 selected;
        uint32 target;
        bool has;
    };
    const Case cases[] = {{1, 1, true}, {3, 2, true}, {4, 0, false}, {5, 0, false}, {0, 0, false}};
    // The label asks only once built.
    GUIAIRPORTPIEMENU()->m_bInitialised = true;
    for (const Case& c : cases)
    {
        ObjectAction::DeselectObject(false);
        ObjectAction::SelectObject(c.selected, false);
        GUIAIRPORTPIEMENU()->ResolveTarget();
        EXPECT_EQ(GUIAIRPORTPIEMENU()->HasTarget(), c.has) << c.selected;
        EXPECT_EQ(GUIAIRPORTPIEMENU()->m_uTargetId, c.target) << c.selected;
    }
    ObjectAction::DeselectObject(false);
    testsupport::TearDownSingletons();
}

// The open pie menu's line to its object is drawn in the frame while the GUI takes input;
// with input off, or the menu closed, no line.
TEST(GameCallbacks, TheOpenPieMenuDrawsItsLineWhileTheGuiTakesInput)
{
    const apptest::SampleDataFolder data("piemenudata", "debug");
    ASSERT_TRUE(data.m_bStartStateFound);
    {
        Game game;
        ASSERT_TRUE(apptest::StartPickingAtDebugCamera(game));
        int32 x = 0, y = 0;
        const uint32 seen = apptest::FindPickedObject(x, y);
        ASSERT_NE(seen, 0u) << "the location shows no pickable object";
        auto* recording = dynamic_cast<RecordingDevice*>(game.m_spRenderer->GetD3DDevice());
        ASSERT_NE(recording, nullptr);
        recording->Transcript().SetMode(D3DTranscript::Mode::Text);

        const auto linesDrawn = [&]
        {
            recording->Transcript().Clear();
            game.Update();
            game.Render();
            const std::vector<std::string>& lines = recording->GetTranscript();
            return std::count_if(lines.begin(), lines.end(), [](const std::string& line)
                                 { return line.rfind("DrawIndexedPrimitive LINELIST", 0) == 0; });
        };
        // The debug state selects nothing: the object is focused as a selection would.
        FOCUSSYSTEM()->SetFocusId(seen);
        const auto before = linesDrawn();

        GUIPIEMENU()->Show();
        EXPECT_EQ(GUIPIEMENU()->m_uTargetId, seen);
        EXPECT_EQ(linesDrawn(), before) << "open, unbuilt: no line from the window's corner";
        // The window's layout comes with its items; built, it draws.
        GUIPIEMENU()->m_bInitialised = true;
        EXPECT_EQ(linesDrawn(), before + 1) << "open, with a target, input on";
        GUIMANAGER()->SetInputEnabled(false);
        EXPECT_EQ(linesDrawn(), before) << "input off";
        GUIMANAGER()->SetInputEnabled(true);
        GUIPIEMENU()->Hide();
        EXPECT_EQ(GUIPIEMENU()->m_uTargetId, 0u);
        EXPECT_EQ(linesDrawn(), before) << "closed";
        game.Shutdown();
    }
    SingletonRegistry::DestroyAll();
}

// The game gives the airline's AI set-up the people's and the random events' controllers,
// the terraform tool's pause holds the terrain's clock, and a booking and a flight's
// evaluation land on the balance.
TEST(GameCallbacks, TheAirlinesHostAnswersWithTheLibrariesAbove)
{
    AirlineHost* host = GetGameAirlineHost();
    Game game;
    game.SetupGameCallbacks();
    AISYSTEM()->MarkStarted(false);
    APPAI()->Initialize();
    const struct
    {
        const char* name;
        bool (*isClass)(AIController*);
    } cases[] = {
        {"passengerai", [](AIController* c) { return dynamic_cast<PassengerAIController*>(c) != nullptr; }},
        {"randomevent", [](AIController* c) { return dynamic_cast<RandomEventController*>(c) != nullptr; }},
        {"need", [](AIController* c) { return dynamic_cast<NeedController*>(c) != nullptr; }},
        {"needposition", [](AIController* c) { return dynamic_cast<NeedPositionController*>(c) != nullptr; }},
        {"shitemitter", [](AIController* c) { return dynamic_cast<ShitEmitterController*>(c) != nullptr; }},
        {"questactor", [](AIController* c) { return dynamic_cast<QuestActorController*>(c) != nullptr; }},
        {"market", [](AIController* c) { return dynamic_cast<MarketplaceController*>(c) != nullptr; }},
        {"staffai", [](AIController* c) { return dynamic_cast<StaffAIController*>(c) != nullptr; }},
        {"keeperai", IsTrade<StaffAIController::Trade::kKeeper>},
        {"gardenerai", IsTrade<StaffAIController::Trade::kGardener>},
        {"veterinaryai", IsTrade<StaffAIController::Trade::kVeterinary>},
        {"garbagemanai", IsTrade<StaffAIController::Trade::kGarbageMan>},
        {"animalai", [](AIController* c) { return dynamic_cast<AnimalAIController*>(c) != nullptr; }},
        {"animalenvironment",
         [](AIController* c) { return dynamic_cast<AnimalEnvironmentController*>(c) != nullptr; }},
        {"visitorai", [](AIController* c) { return dynamic_cast<VisitorAIController*>(c) != nullptr; }},
        {"visitorenvironment",
         [](AIController* c) { return dynamic_cast<VisitorEnvironmentController*>(c) != nullptr; }},
        {"visitorhome", [](AIController* c) { return dynamic_cast<VisitorHomeController*>(c) != nullptr; }},
        {"player", [](AIController* c) { return dynamic_cast<PlayerController*>(c) != nullptr; }},
    };
    for (const auto& c : cases)
        EXPECT_TRUE(c.isClass(AISYSTEM()->FindController(c.name))) << c.name;
    APPAI()->Shutdown();

    if (TerraformSystem::Exists())
        TERRAFORMSYSTEM()->Destroy();
    EXPECT_FALSE(host->IsTerrainClockHeld()) << "no terraform tool";
    TERRAFORMSYSTEM()->SetPaused(true);
    EXPECT_TRUE(host->IsTerrainClockHeld());
    TERRAFORMSYSTEM()->SetPaused(false);
    EXPECT_FALSE(host->IsTerrainClockHeld());

    // Bookings land on the airline's avatar.
    economytest::RecordingEconomyHost economy;
    EconomyHost::Install(&economy);
    economytest::AddAvatar(economy, 2);
    BALANCE()->SetAccountTypes(economytest::SampleAccountTypes());
    host->Book(2, -1500, "planepurchase");
    EXPECT_EQ(economytest::BookedOn(2, "planepurchase"), -1500);
    EconomyHost::Install(GetGameEconomyHost());

    // A dropped flight is evaluated by the balance; a missing one is not.
    FlightEntry_t flight;
    flight.m_uFlightNumber = 12;
    FLIGHTPLANMANAGER()->StoreFlightEntry(1, flight);
    host->EvaluateFlight(1, 12);
    host->EvaluateFlight(1, 12);
    host->EvaluateFlight(1, 13);
    EXPECT_TRUE(FLIGHTPLANMANAGER()->GetFlightEntry(12, 1)->m_bEvaluated);
    testsupport::TearDownSingletons();
}

// The airline's host steps the terraform tool up to the game time in whole intervals; the
// held mode-9 tool with sub-mode 4 becomes the mode-10 tool; a time that is not a number, or an
// interval that cannot step, never hangs the timer event.
TEST(GameCallbacks, TheTerraformToolStepsUpToTheGameTime)
{
    AirlineHost* host = GetGameAirlineHost();
    TerraformSystem* tool = TERRAFORMSYSTEM();
    host->IntegrateTerraform(0.12f);
    EXPECT_NEAR(tool->m_fLastStep, 0.1f, 1e-6f);
    EXPECT_NEAR(tool->m_fFraction, 0.4f, 1e-4f);
    EXPECT_FLOAT_EQ(tool->m_fTime, 0.12f);
    const struct
    {
        bool enabled, held;
        int32 subMode, mode;
    } cases[] = {{true, true, 4, 10}, {true, false, 4, 9}, {false, true, 4, 9}, {true, true, 0, 9}};
    for (const auto& c : cases)
    {
        tool->m_iToolMode = 9;
        tool->m_iToolSubMode = c.subMode;
        tool->m_bEnabled = c.enabled;
        tool->m_bMouseHeld = c.held;
        tool->m_fTime += 0.06f;
        host->IntegrateTerraform(tool->m_fTime);
        EXPECT_EQ(tool->m_iToolMode, c.mode) << c.enabled << c.held << c.subMode;
        EXPECT_FALSE(tool->HasChangedInLastStep()) << "no terrain to change";
    }
    const float last = tool->m_fLastStep;
    host->IntegrateTerraform(std::nanf(""));
    EXPECT_EQ(tool->m_fLastStep, last);
    for (float interval : {0.0f, -1.0f})
    {
        tool->m_fInterval = interval;
        host->IntegrateTerraform(1.0e6f);
        EXPECT_EQ(tool->m_fLastStep, 1.0e6f) << interval;
    }
    testsupport::TearDownSingletons();
}

// The flight step's airplane messages reach the news list, their wide texts in the narrow
// code page.
TEST(GameCallbacks, TheAirlinesHostPostsTheAirplanesMessagesToTheNewsList)
{
    MESSAGESYSTEM()->ClearMessages();
    GetGameAirlineHost()->AddObjectMessage("airplane", "airplaneemergencylanding", {u"K\u00f6ln 1", u""},
                                           GameObjectPtr());
    ASSERT_EQ(MESSAGESYSTEM()->GetMessages().size(), 1u);
    const MessageSystem::tMessage& message = MESSAGESYSTEM()->GetMessages().front();
    EXPECT_EQ(message.m_sReporter, u"airplane");
    EXPECT_EQ(message.m_sLabel, u"airplaneemergencylanding");
    EXPECT_EQ(message.m_Parameters, (WStringList{u"K\u00f6ln 1", u""}));
    testsupport::TearDownSingletons();
}

// A terraform step's changed cells are refreshed by the kind of change of the tool's mode:
// heights for the brushes and cell operations, surfaces without the collision world for the
// mode-9 tool (and then the overlay for mode 10), the overlay without the game terrain for
// the level tools; nothing for mode 13. The game installs the host that does it.
namespace
{
struct RefreshRecorder : BuildHost
{
    void RefreshTerrainCells(const CellRefresh& refresh, const CellSet& cells) override
    {
        calls.push_back({refresh, cells});
    }
    std::vector<std::pair<CellRefresh, CellSet>> calls;
};
} // namespace

TEST(GameCallbacks, TheTerraformToolsChangedCellsAreRefreshedByTheirKindOfChange)
{
    using Refresh = BuildHost::CellRefresh;
    const Refresh heights{1, true, true};
    const Refresh surfaces{0, false, true};
    const Refresh overlay{4, true, false};
    const struct
    {
        int32 mode;
        std::vector<Refresh> refreshes;
    } cases[] = {
        {0, {heights}},  {1, {heights}},  {2, {heights}},           {3, {heights}},  {7, {heights}},
        {8, {heights}},  {14, {heights}}, {9, {surfaces}},          {10, {surfaces, overlay}},
        {11, {overlay}}, {12, {overlay}}, {13, {}},                 {15, {}},        {-1, {}},
    };
    RefreshRecorder recorder;
    BuildHost::Install(&recorder);
    TerraformSystem* tool = TERRAFORMSYSTEM();
    tool->m_ChangedCells = {3, 40};
    for (const auto& c : cases)
    {
        recorder.calls.clear();
        tool->RefreshChangedCells(c.mode);
        std::vector<Refresh> refreshes;
        for (const auto& [refresh, cells] : recorder.calls)
        {
            refreshes.push_back(refresh);
            EXPECT_EQ(cells, (CellSet{3, 40})) << c.mode;
        }
        EXPECT_EQ(refreshes, c.refreshes) << c.mode;
    }
    BuildHost::Install(nullptr);

    Game game;
    game.SetupGameCallbacks();
    EXPECT_EQ(BuildHost::Get(), GetGameBuildHost());
    // Without a terrain the game's refresh does nothing.
    GetGameBuildHost()->RefreshTerrainCells(heights, CellSet{3});
    BuildHost::Install(nullptr);
    testsupport::TearDownSingletons();
}

// The day cycle's objective events reach the quest system by their codes, the day's with
// its flag at 1; the night's window opens once over the night's span, and the night's end
// closes it at normal time.
namespace
{
std::vector<uint32> g_dayCycleEvents;
void NoteDayCycleEvent(const Objective& event)
{
    g_dayCycleEvents.push_back(uint32(event.GetType()));
    if (const auto* day = dynamic_cast<const DayChange*>(&event))
        g_dayCycleEvents.push_back(uint32(day->m_bCheck));
}
} // namespace

TEST(GameCallbacks, TheAirlinesHostRunsTheDayCyclesEventsAndWindow)
{
    AirlineHost* host = GetGameAirlineHost();
    g_dayCycleEvents.clear();
    {
        testsupport::QuestEventRecorder recorder({kObjDayChange, kObjMonthChange}, &NoteDayCycleEvent);
        ASSERT_NE(recorder.GetQuestId(), 0u);
        host->SendDayChange();
        host->SendMonthChange();
    }
    EXPECT_EQ(g_dayCycleEvents, (std::vector<uint32>{424, 1, 425}));

    Game game;
    game.SetTimeScale(4.0f);
    host->ShowNightWindow(100, 500);
    host->ShowNightWindow(200, 900);
    EXPECT_TRUE(GUIDAYCHANGE()->IsShown());
    EXPECT_EQ(GUIDAYCHANGE()->m_iStartTime, 100) << "a shown window keeps its night";
    EXPECT_EQ(GUIDAYCHANGE()->m_iEndTime, 500);
    host->OnNightEnded();
    EXPECT_FALSE(GUIDAYCHANGE()->IsShown());
    EXPECT_EQ(game.GetTimeScale(), 1.0f);
    EXPECT_FALSE(host->GetCurrentAvatar()) << "no user";
    testsupport::TearDownSingletons();
}

// The people's host hands the need objective event to the quest system with its fields in
// their places, and finds a player's avatar through the user manager.
namespace
{
// The fields of the last need event the quest system ran its handler for.
WString g_satisfiedFields;
void NoteSatisfiedNeed(const Objective& event)
{
    const auto* satisfied = dynamic_cast<const ObjectSatisfyNeed*>(&event);
    g_satisfiedFields = satisfied ? satisfied->m_sObjectName + u"|" + satisfied->m_sObjectFolder + u"|" +
                                        satisfied->m_sObjectMarker + u"|" +
                                        ToWide(std::to_string(satisfied->m_NeedCode))
                                  : u"another event";
}
} // namespace

// The quest engine's host is installed with the others, not by the quest layer's start.
TEST(GameCallbacks, TheQuestSystemsHostIsInstalledWithTheOthers)
{
    QuestSystemHost::Install(nullptr);
    Game game;
    game.SetupGameCallbacks();
    EXPECT_EQ(QuestSystemHost::Get(), GetGameQuestSystemHost());
    QuestSystemHost::Install(nullptr);
    testsupport::TearDownSingletons();
}

TEST(GameCallbacks, ThePeoplesHostReachesTheQuestSystemAndTheUsers)
{
    PeopleHost* host = GetGamePeopleHost();
    {
        testsupport::QuestEventRecorder recorder({kObjObjectSatisfyNeed}, &NoteSatisfiedNeed);
        host->SendObjectSatisfyNeed(u"duck", u"animals", u"pond", 36);
    }
    EXPECT_EQ(g_satisfiedFields, u"duck|animals|pond|36");

    USERMANAGER();
    GameObjectManager::GetInstance()->AddIndexKey(AVATAR);
    GameObjectPtr second = MakeCallbackObject(8, "avatar");
    second->AddVariable<int32>("playernumber", 2);
    GameObjectManager::GetInstance()->AddToHashKeyIndex(second);
    EXPECT_EQ(host->GetAvatarByPlayerNumber(2), second);
    EXPECT_FALSE(host->GetAvatarByPlayerNumber(3));
    testsupport::TearDownSingletons();
}

