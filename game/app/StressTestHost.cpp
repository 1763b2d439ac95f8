/*
 * Serves the unattended stress test by turning its requests into calls on the game's own managers
 * and windows. Nothing is kept here between calls: airplanes cross the interface as object ids and
 * routes as pairs of port names, and both are resolved again on each request. The test is expected
 * to poll, asking whether a window is shown before pressing it, since most of the presses do not
 * check that themselves. For the airline it goes the same way, from the avatar's player number to
 * airplanes and routes, then from clock ticks and flight durations to new flights.
 */
#include "game/app/StressTestHost.h"

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/application/input/EventSystem.h"
#include "base/application/profiling/CPerformanceStatistics.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/MTRand.h"
#include "base/utils/UserFolders.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneCtrl.h"
#include "game/airline/AirplaneFlightList.h"
#include "game/airline/AppAI.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/RouteManager.h"
#include "game/app/Game.h"
#include "game/app/GameAirlineHost.h"
#include "game/app/GameStateNames.h"
#include "game/app/StateServices.h"
#include "game/devtools/TestImpl.h"
#include "game/dialogs/GuiDialogText.h"
#include "game/dialogs/GuiMultipleChoiceDialog.h"
#include "game/economy/Balance.h"
#include "game/frontend/GuiAppContainer.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiDayChange.h"
#include "game/frontend/GuiGlobals.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/frontend/GuiMissionSelection.h"
#include "game/users/UserManager.h"
#include "platform/win32/SystemInfo.h"

namespace
{
// The accessor is looked up by class name on each call. A name without an accessor and a window
// not yet created both read as not shown.
bool IsWindowOfClassShown(const char* className)
{
    const GameWindowAccessor accessor = FindWindowAccessor(className);
    const GuiAppContainer* window = accessor ? accessor() : nullptr;
    return window && window->IsVisible();
}

// The lookup's outcome shows only in the returned pointer. GetFlights tests it here, while
// RemoveFlight, CalcFlightTicks and InsertFlight hand it on as it is.
GameObjectPtr ObjectOfId(uint32 id)
{
    GameObjectPtr object;
    GameObjectManager::GetInstance()->GetObject(id, &object);
    return object;
}

// The user folder of the test logs.
constexpr uint32 kTestLogFolder = 5;
// The audio system reports this fixed figure.
constexpr uint64 kAudioSystemBytes = 456;
} // namespace

uint32 StressTestHost::RandIntMax(uint32 n)
{
    return MTRAND()->RandIntMax(n);
}

double StressTestHost::RandUnit()
{
    return MTRAND()->RandExcTo(1.0);
}

String StressTestHost::GetCurrentStateName()
{
    const Game* game = GetGame();
    return game ? game->GetCurrentState() : String();
}

bool StressTestHost::IsGameState(const String& name)
{
    return IsGameStateName(name);
}

void StressTestHost::GetClock(uint32& hour, uint32& minute)
{
    const CalendarDate& date = CALENDARLOGIC()->m_Date;
    hour = date.m_uHour;
    minute = date.m_uMinute;
}

void StressTestHost::StartNight()
{
    APPAI()->StartNight();
    GetGameAirlineHost()->ShowNightWindow(AITIME()->GetCount(), AppAI::GetNightEnd());
}

bool StressTestHost::IsDayChangeShown()
{
    return GUIDAYCHANGE()->IsShown();
}

bool StressTestHost::IsDialogTextShown()
{
    // Opening or open: a window that never opened counts as visible until it does.
    const GuiDialogText* text = GUIDIALOGTEXT();
    return text->IsOpen() || text->IsOpening();
}

void StressTestHost::PressDialogContinue()
{
    // As a player would: the text window's continue while it shows; else the dialog goes on
    // as the meeting's wait lets it.
    GuiDialogText* text = GUIDIALOGTEXT();
    // The same condition as IsDialogTextShown, so change the two together: otherwise the test
    // could see the text window as shown while its press goes to the multiple-choice dialog.
    if (text->IsOpen() || text->IsOpening())
        text->OnContinuePressed();
    else
        GUIMULTIPLECHOICEDIALOG()->ContinueCurrentEntry();
}

bool StressTestHost::IsIngameOptionsShown()
{
    return IsWindowOfClassShown("GuiIngameOptions");
}

void StressTestHost::CloseIngameOptions()
{
    CloseWindowOfClass("GuiIngameOptions");
}

void StressTestHost::StartNewGameFromMenu()
{
    // With the menu hidden the call does nothing, so the test may repeat it while it waits.
    if (GUIMAINMENU()->IsVisible())
        GUIMAINMENU()->OnFreeplay();
}

bool StressTestHost::IsAvatarCreateShown()
{
    GuiAvatarCreate* window = GUIAVATARCREATE();
    return window->IsOpening() || window->IsOpen();
}

void StressTestHost::NextAvatar()
{
    GUIAVATARCREATE()->OnNext();
}

void StressTestHost::PreviousAvatar()
{
    GUIAVATARCREATE()->OnPrevious();
}

void StressTestHost::ConfirmAvatar()
{
    GUIAVATARCREATE()->OnContinue();
}

bool StressTestHost::IsAvatarIntroShown()
{
    return GUIAVATARINTRO()->IsShown();
}

void StressTestHost::ShowNextIntroPage()
{
    GUIAVATARINTRO()->ShowNextPage();
}

bool StressTestHost::IsMissionSelectionShown()
{
    GuiMissionSelection* window = GUIMISSIONSELECTION();
    return window->IsOpening() || window->IsOpen();
}

void StressTestHost::SelectMission(int32 index)
{
    // A negative index must not reach the cast, where -1 would become 4294967295. The upper end is
    // left to the window.
    if (index >= 0)
        GUIMISSIONSELECTION()->SelectEntryByIndex(static_cast<uint32>(index));
}

void StressTestHost::StartSelectedMission()
{
    GUIMISSIONSELECTION()->OnContinue();
}

void StressTestHost::PostEvent(const EventData& event)
{
    EVENTSYSTEM()->PostEvent(event);
}

void StressTestHost::GetMousePosition(int32& x, int32& y)
{
    EVENTSYSTEM()->GetMousePosition(x, y);
}

void StressTestHost::GetScreenSize(int32& width, int32& height)
{
    // The size comes from the game's configuration, and without a game it is 0 x 0. Callers that
    // draw a position from it have to cope with zero.
    const Game* game = GetGame();
    width = game ? game->m_config.m_iWidth : 0;
    height = game ? game->m_config.m_iHeight : 0;
}

void StressTestHost::Console(const WString& text)
{
    ErrorAt(u"StateStressTest", 0)->Console(text);
}

uint64 StressTestHost::GetSystemsMemory()
{
    // The cell partition reports nothing of its own.
    StatisticsSources sources;
    // The audio figure is a constant, so it cancels out when two readings are compared; growth
    // comes from the other four terms.
    return sources.GetCollisionSystemMemory() + sources.GetGraphicSystemMemory() +
           sources.GetGameObjectManagerMemory() + kAudioSystemBytes + sources.GetGraphicDataTextureBytes();
}

uint64 StressTestHost::GetAvailableMemoryMB()
{
    // Whole megabytes, rounded down: 1572864 bytes give 1, and anything below 1048576 gives 0,
    // which looks the same as no answer.
    return win32::GetAvailablePhysicalMemory() / 1048576u;
}

bool StressTestHost::TryAllocate(uint64 bytes)
{
    return win32::TryAllocateBlock(bytes);
}

void StressTestHost::WriteMemoryReport()
{
    // The file name is appended without a separator, so the folder text has to end in one.
    PERFORMANCESTATISTICS()->WriteMemoryLog(GetUserFolder(kTestLogFolder, true) + u"stresstest_mem.log");
}

void StressTestHost::CheckForInvalidAttachments()
{
    TestImpl::CheckForInvalidAttachments();
}

void StressTestHost::WinMission()
{
    USERMANAGER()->CreateQuestForActiveUser(DataFolderName(u""), DataEntryName(u"playerwinmission"));
}

bool StressTestHost::GetAvatarPlayer(int32& playerNumber)
{
    const GameObjectPtr avatar = CurrentStateAvatar();
    // On false the caller's playerNumber keeps its old value, so the result has to be checked
    // before the number is used.
    if (!avatar || !avatar->HasVariable<int32>(PLAYERNUMBER))
        return false;
    playerNumber = avatar->GetVariable<int32>(PLAYERNUMBER);
    return true;
}

uint32 StressTestHost::PurchaseAirplane(int32 playerNumber)
{
    // A variant of the catalogue: any range, seats and cost, no price limit, the nearest
    // allowed. The purchase files it with the user's objects and pays its -WORTH.
    GameObjectPtr airplane;
    AirplaneCtrl::RandomPurchaseAirplane(airplane, playerNumber, 0.0f, 0, 2000, 0.0f, 1.0f, 0, true);
    // Leaving here keeps a failed purchase from being credited: the booking below relies on the
    // price having been paid.
    if (!airplane)
        return 0;
    // The draw goes through the virtual RandUnit, so a double that overrides it also decides this
    // value.
    AirplaneCtrl::EnsureMinimumCrew(airplane, static_cast<float>(RandUnit()), true);
    // With the purchase's own -WORTH the player gains an eighth of the price.
    const int64 worth = airplane->HasVariable<int32>(WORTH) ? airplane->GetVariable<int32>(WORTH) : 0;
    // For a worth of 8000000 this books 9000000, which against the purchase leaves 1000000. The
    // sum is 64-bit because an int32 worth plus its eighth can pass the int32 limit: 2000000000
    // becomes 2250000000. An airplane without WORTH books 0.
    BALANCE()->Book(playerNumber, worth + worth / 8, "planepurchase");
    return airplane->GetId();
}

STDvector<uint32> StressTestHost::GetAirplanes(int32 playerNumber)
{
    STDvector<GameObjectPtr> airplanes;
    AirplaneCtrl::GetAirplanesOfPlayer(playerNumber, airplanes);
    STDvector<uint32> ids;
    for (const GameObjectPtr& airplane : airplanes)
        ids.push_back(airplane->GetId());
    return ids;
}

STDvector<StressTestHost::RouteEnds> StressTestHost::GetPlayerRoutes(int32 playerNumber)
{
    STDvector<RouteEnds> rented;
    // Each main route is tested in both directions, as renting is per direction: a route between A
    // and B rented both ways yields {A, B} and {B, A}. The braced list holds copies of the names
    // and lives through the inner loop, so start and target stay valid.
    for (const RouteManager::MainRoute_t& route : ROUTEMANAGER()->GetNetwork())
        for (const auto& [start, target] :
             {std::pair(route.startport, route.targetport), std::pair(route.targetport, route.startport)})
            if (ROUTEMANAGER()->IsRouteRented(playerNumber, start, target))
                rented.push_back({start, target});
    return rented;
}

void StressTestHost::ReturnRoute(int32 playerNumber, const RouteEnds& route)
{
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, playerNumber);
    ROUTEMANAGER()->CancelRoute(avatar, route.start, route.target);
}

STDvector<StressTestHost::RouteEnds> StressTestHost::GetRentableRoutes(int32 playerNumber)
{
    // The routes the player itself may rent: RentRoute books them on that player's avatar.
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, playerNumber);
    STDvector<int32> indices;
    ROUTEMANAGER()->GetRentableRoutes(avatar, indices);
    STDvector<RouteEnds> open;
    for (const int32 index : indices)
    {
        const RouteManager::MainRoute_t& route = ROUTEMANAGER()->GetMainRoute(index);
        // Locked routes are dropped here, after the manager's own selection. Only the stored
        // direction is offered, never its reverse, unlike in GetPlayerRoutes.
        if (!route.locked)
            open.push_back({route.startport, route.targetport});
    }
    return open;
}

void StressTestHost::RentRoute(int32 playerNumber, const RouteEnds& route)
{
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, playerNumber);
    // No outcome is passed back; GetPlayerRoutes tells whether the route is now rented.
    ROUTEMANAGER()->RentRoute(avatar, route.start, route.target);
}

STDvector<int32> StressTestHost::GetFlights(uint32 airplane)
{
    const GameObjectPtr object = ObjectOfId(airplane);
    STDvector<int32> numbers;
    // An unknown airplane, or one without a flight list, gives an empty result. The numbers are
    // copied out, so the caller can remove flights while walking through them.
    if (object && object->HasVariable<STDvector<uint32>>(FLIGHTENTRYLIST))
        for (uint32 number : object->GetVariable<STDvector<uint32>>(FLIGHTENTRYLIST))
            numbers.push_back(static_cast<int32>(number));
    return numbers;
}

bool StressTestHost::RemoveFlight(uint32 airplane, int32 flightNumber, bool force)
{
    // The cast reverses the one in GetFlights, so numbers from there arrive unchanged.
    return FLIGHTPLANMANAGER()->RemoveFlight(ObjectOfId(airplane), static_cast<uint32>(flightNumber), force);
}

int64 StressTestHost::GetNowTick()
{
    return AITIME()->GetCount();
}

int64 StressTestHost::GetDayStartTick()
{
    return AppAI::GetDayStartTick();
}

int64 StressTestHost::GetTicksPerMinute()
{
    // Turns tick distances into game time: at 600 ticks a minute, 36000 ticks after the day's
    // start is 60 minutes into the day.
    return CALENDARLOGIC()->GetTicksPerMinute();
}

int64 StressTestHost::CalcFlightTicks(uint32 airplane, const RouteEnds& route)
{
    return AirplaneController::CalcFlightDuration(ObjectOfId(airplane), route.start, false, route.target);
}

void StressTestHost::InsertFlight(uint32 airplane, const RouteEnds* route, int64 departure, int64 arrival)
{
    AirplaneFlightList list;
    list.SetAirplane(ObjectOfId(airplane));
    // The list can only be judged once it has its airplane. If it is not valid, the flight is
    // dropped silently.
    if (!list.IsValid())
        return;
    FlightEntry_t entry;
    entry.m_iType = route ? FlightEntry_t::kRouteFlight : FlightEntry_t::kMaintenanceFlight;
    // A maintenance entry keeps the default ports, since it has no route to take them from.
    if (route)
    {
        entry.m_sStartPort = route->start;
        entry.m_sTargetPort = route->target;
    }
    // Both times are ticks on GetNowTick's scale and are stored as given. A departure at 1000 with
    // a duration of 300 from CalcFlightTicks needs an arrival of 1300 from the caller.
    entry.m_iDeparture = departure;
    entry.m_iArrival = arrival;
    list.InsertFlight(entry);
}
