/*
 * Drives the simulation from the timer event and fills the AI system's registry from a table of
 * type names. Initialize has to run first: it registers the controllers, hooks UpdateAI to the
 * timer, loads the item tables and binds the calendar; Shutdown undoes the hook and the item
 * tables. Each timer event passes through UpdateAI, which handles the day cycle or the time skip
 * and then calls UpdateAITime once per unit of game speed. A step moves the clocks first and the
 * controllers after them, so the controllers see the new time.
 */
#include "game/airline/AppAI.h"

#include <iterator>

#include "base/ai/AIController.h"
#include "base/ai/AISystemImpl.h"
#include "base/ai/AIHost.h"
#include "base/ai/AITime.h"
#include "base/ai/CAIWeatherSystemImpl.h"
#include "base/ai/CDateImpl.h"
#include "base/ai/CalendarLogic.h"
#include "base/ai/ColliderScanController.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/terrain/TerrainImpl.h"
#include "base/utils/Callback.h"
#include "game/actors/ActorController.h"
#include "game/actors/AvatarController.h"
#include "game/actors/CellListController.h"
#include "game/actors/DecayAnimController.h"
#include "game/actors/DecayDestroyController.h"
#include "game/actors/DirectActorController.h"
#include "game/actors/DoorAnimController.h"
#include "game/actors/DoorController.h"
#include "game/actors/EditmodeController.h"
#include "game/actors/EmitterController.h"
#include "game/actors/InteractorListController.h"
#include "game/actors/LastWayCellListController.h"
#include "game/actors/NavigationController.h"
#include "game/actors/SyncAnimController.h"
#include "game/actors/SystemTimeAnimController.h"
#include "game/actors/VelocityAnimController.h"
#include "game/actors/WaypointNavigationController.h"
#include "game/airline/AirlineHost.h"
#include "game/airline/AirplaneController.h"
#include "game/airline/AirplaneDecayController.h"
#include "game/airline/FlightPlanManager.h"
#include "game/airline/PortController.h"
#include "game/objects/BoneModificationController.h"
#include "game/airline/WorldMapController.h"

namespace
{
// Registering and unregistering must use the same name, or Shutdown would leave the handler in
// place.
const char kUpdateAIName[] = "AppAI::UpdateAI";

// The game's controllers by type name, in registration order. A row without a factory is a
// class of a library above the airline, asked of the host in the row's place; where the host
// has none the row gets a plain controller of its name, so that objects naming it can join it.
const AppAI::ControllerRow kGameControllers[] = {
    {"actor", &AppAI::MakeController<ActorController>},
    {"airplane", &AppAI::MakeController<AirplaneController>},
    {"animalai", nullptr},
    {"animalenvironment", nullptr},
    {"emitter", &AppAI::MakeController<EmitterController>},
    {"avatar", &AppAI::MakeController<AvatarController>},
    {"celllist", &AppAI::MakeController<CellListController>},
    {"colliderscan", &AppAI::MakeController<ColliderScanController>},
    {"decayanim", &AppAI::MakeController<DecayAnimController>},
    {"decaydestroy", &AppAI::MakeController<DecayDestroyController>},
    {"directactor", &AppAI::MakeController<DirectActorController>},
    {"door", &AppAI::MakeController<DoorController>},
    {"dooranim", &AppAI::MakeController<DoorAnimController>},
    {"editmode", &AppAI::MakeController<EditmodeController>},
    {"interactorlist", &AppAI::MakeController<InteractorListController>},
    {"lastwaycelllist", &AppAI::MakeController<LastWayCellListController>},
    {"need", nullptr},
    {"needposition", nullptr},
    {"passengerai", nullptr},
    {"questactor", nullptr},
    {"shitemitter", nullptr},
    {"staffai", nullptr},
    {"keeperai", nullptr},
    {"gardenerai", nullptr},
    {"veterinaryai", nullptr},
    {"garbagemanai", nullptr},
    {"syncanim", &AppAI::MakeController<SyncAnimController>},
    {"velocityanim", &AppAI::MakeController<VelocityAnimController>},
    {"waypointnavigation", &AppAI::MakeController<WaypointNavigationController>},
    {"visitorai", nullptr},
    {"visitorenvironment", nullptr},
    {"visitorhome", nullptr},
    {"player", nullptr},
    {"port", &AppAI::MakeController<PortController>},
    {"bonemodification", &AppAI::MakeController<BoneModificationController>},
    {"market", nullptr},
    {"systemtimeanim", &AppAI::MakeController<SystemTimeAnimController>},
    {"worldmap", &AppAI::MakeController<WorldMapController>},
    {"airplanedecay", &AppAI::MakeController<AirplaneDecayController>},
    {"randomevent", nullptr},
    {"navigation", &AppAI::MakeController<NavigationController>},
};

// The basic updates of a step in a game state, in this order.
struct KeyedUpdate
{
    // The registry name the controller is found by; the key beside it is what
    // UpdateControllerForKey receives.
    const char* name;
    HashKey key;
};
// The row number is also the slot in KeyedController's cache. Three rows share the key AVATAR,
// each with a controller of its own.
const KeyedUpdate kKeyedUpdates[] = {
    {"port", PORT},     {"airplane", AIRPLANE}, {"passengerai", PASSENGER},
    {"player", AVATAR}, {"avatar", AVATAR},     {"randomevent", AVATAR},
};

// The keyed update's controller, found by name again only once the registry has changed.
AIController* KeyedController(std::size_t update)
{
    // One slot per row, kept for the whole process and so beyond a single AppAI.
    static AIController* s_found[std::size(kKeyedUpdates)] = {};
    static uint64 s_changes[std::size(kKeyedUpdates)] = {};
    // The stored count is one higher than the registry's, so 0 means "not looked up yet": with the
    // registry at 0, the first call compares 0 with 1 and searches, the next compares 1 with 1 and
    // does not.
    if (s_changes[update] != AISystemImpl::GetRegistryChanges() + 1)
    {
        // The result is kept whatever it is, so a name that was not found is searched again only
        // after the registry changes.
        s_found[update] = AISYSTEM()->FindController(kKeyedUpdates[update].name);
        s_changes[update] = AISystemImpl::GetRegistryChanges() + 1;
    }
    return s_found[update];
}
} // namespace

AppAI* APPAI()
{
    return AppAI::Instance();
}

bool AppAI::Initialize()
{
    AISYSTEM()->SwitchOnBehaviourFlags();
    m_uReportInterval = 15;
    ClearDayCycle();
    // The flag is static: a skip still running from an earlier game would otherwise go on at the
    // first timer event.
    s_bSkipRunning = false;
    RegisterControllers();
    // The callback holds this object's address, so Shutdown has to run before the object goes
    // away.
    auto* callback = NewCallback<MethodCallback1Param<AppAI, bool, const EventData&>>(this, &AppAI::UpdateAI);
    EVENTSYSTEM()->RegisterCallback(kUpdateAIName, callback, evtTimer, 0, 0, 1, 1);
    LoadItemData();
    BindCalendarCallbacks();
    return true;
}

void AppAI::Shutdown()
{
    // The event system may already be gone at shutdown, and the handler with it; the item data is
    // cleared in either case.
    if (EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, kUpdateAIName);
    ClearItemData();
}

void AppAI::RegisterControllers()
{
    for (const ControllerRow& entry : kGameControllers)
    {
        AIController* controller = entry.create ? entry.create() : AirlineHost::Get()->CreateController(entry.name);
        if (!controller)
            controller = new AIController;
        AISYSTEM()->AddController(entry.name, controller);
        // A name already taken refuses the controller, which then stays ours.
        if (AISYSTEM()->FindController(entry.name) != controller)
            delete controller;
    }
}

bool AppAI::UpdateAI(const EventData&)
{
    // Stands before the step count, so the terraform tool keeps moving while the game is paused.
    AirlineHost::Get()->IntegrateTerraform(EVENTSYSTEM()->GetTime());
    // A running skip replaces the end-of-day check and goes on even where the working day is set
    // never to end.
    if (s_bSkipRunning)
        StepTimeSkip();
    else if (!s_bNoDayChange)
        CheckEndOfDay();
    // Read after the day cycle and the skip, so a speed they set counts for this event already. A
    // speed changed within a step counts from the next event, as the number is fixed before the
    // loop.
    const int32 steps = AITIME()->m_bPaused ? 0 : AITIME()->GetTimeSpeed();
    for (int32 step = 0; step < steps; ++step)
        UpdateAITime();
    return false;
}

void AppAI::UpdateAITime()
{
    // Counted before the rest, so that everything else in the step works with the advanced AI
    // time.
    AITIME()->IncCount();
    StepWeather();
    AdvanceTerrainClock();
    if (IsInGameState())
    {
        GLOBALDATE()->Update(false);
        // May call the month, day and hour business, in that order.
        CALENDARLOGIC()->Update(false);
        // Runs after the calendar, so the flight plans meet whatever the hour, day or month
        // business has just changed.
        FLIGHTPLANMANAGER()->Update();
        for (std::size_t update = 0; update < std::size(kKeyedUpdates); ++update)
            AISYSTEM()->UpdateControllerForKey(KeyedController(update), kKeyedUpdates[update].key);
    }
    // Outside the condition: the controllers tick in other application states too, where date and
    // calendar stand still.
    AISYSTEM()->Update();
}

bool AppAI::IsInGameState() const
{
    return AirlineHost::Get()->IsGameState();
}

void AppAI::StepWeather()
{
    AIWEATHERSYSTEM()->Step();
}

// The terrain's clock follows the integration ticks, unless the terraform tool holds it.
void AppAI::AdvanceTerrainClock()
{
    if (AirlineHost::Get()->IsTerrainClockHeld())
        return;
    // Passes the total time, not the step's share, so the first call after a hold covers the held
    // ticks as well.
    TERRAINIMPL()->AdvanceTo(static_cast<float>(AITIME()->GetIntegrationTicks()) * AISecondsPerTick());
}

String AppAI::GetDiseaseCategory(const String& disease) const
{
    // A plain find, because operator[] would add an empty row for each unknown disease.
    const auto found = m_DiseaseCategories.find(disease);
    return found == m_DiseaseCategories.end() ? String() : found->second;
}

bool AppAI::GetDiseaseFactor(const String& disease, float& factor) const
{
    const auto found = m_DiseaseFactors.find(disease);
    // Written in both cases, so a caller that ignores the result reads 0 and not a leftover value.
    factor = found == m_DiseaseFactors.end() ? 0.0f : found->second;
    return found != m_DiseaseFactors.end();
}
