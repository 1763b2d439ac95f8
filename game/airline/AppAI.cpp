#include "game/airline/AppAI.h"

#include <string_view>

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
#include "game/airline/AirplaneDecayController.h"
#include "game/objects/BoneModificationController.h"
#include "game/airline/WorldMapController.h"

namespace
{
const char kUpdateAIName[] = "AppAI::UpdateAI";

// The game's controllers by type name, in registration order. A class of a library above the
// airline gets its factory from the game (AppAI::SetControllerFactory); a row still without
// one is skipped.
struct ControllerEntry
{
    const char* name;
    AppAI::ControllerFactory create;
};
ControllerEntry s_GameControllers[] = {
    {"actor", &AppAI::MakeController<ActorController>},
    {"airplane", nullptr},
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
    {"syncanim", &AppAI::MakeController<SyncAnimController>},
    {"velocityanim", &AppAI::MakeController<VelocityAnimController>},
    {"waypointnavigation", &AppAI::MakeController<WaypointNavigationController>},
    {"visitorai", nullptr},
    {"visitorenvironment", nullptr},
    {"visitorhome", nullptr},
    {"player", nullptr},
    {"port", nullptr},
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
    const char* name;
    HashKey key;
};
const KeyedUpdate kKeyedUpdates[] = {
    {"port", PORT},     {"airplane", AIRPLANE}, {"passengerai", PASSENGER},
    {"player", AVATAR}, {"avatar", AVATAR},     {"randomevent", AVATAR},
};
} // namespace

AppAI* APPAI()
{
    return AppAI::Instance();
}

bool AppAI::Initialize()
{
    m_uReportInterval = 15;
    s_bNightRunning = false;
    RegisterControllers();
    auto* callback = NewCallback<MethodCallback1Param<AppAI, bool, const EventData&>>(this, &AppAI::UpdateAI);
    EVENTSYSTEM()->RegisterCallback(kUpdateAIName, callback, evtTimer, 0, 0, 1, 1);
    BindCalendarCallbacks();
    return true;
}

void AppAI::Shutdown()
{
    if (EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, kUpdateAIName);
}

void AppAI::RegisterControllers()
{
    for (const ControllerEntry& entry : s_GameControllers)
    {
        AIController* controller = entry.create ? entry.create() : nullptr;
        if (!controller)
            continue;
        AISYSTEM()->AddController(entry.name, controller);
        // A name already taken refuses the controller, which then stays ours.
        if (AISYSTEM()->FindController(entry.name) != controller)
            delete controller;
    }
}

bool AppAI::SetControllerFactory(std::string_view name, ControllerFactory factory)
{
    for (ControllerEntry& entry : s_GameControllers)
        if (name == entry.name)
        {
            entry.create = factory;
            return true;
        }
    return false;
}

bool AppAI::UpdateAI(const EventData&)
{
    const int32 steps = AITIME()->m_bPaused ? 0 : AITIME()->GetTimeSpeed();
    for (int32 step = 0; step < steps; ++step)
        UpdateAITime();
    return false;
}

void AppAI::UpdateAITime()
{
    AITIME()->IncCount();
    StepWeather();
    AdvanceTerrainClock();
    if (IsInGameState())
    {
        AdvanceDateAndCalendar();
        StepNight();
        for (const KeyedUpdate& update : kKeyedUpdates)
            AISYSTEM()->UpdateControllerForKey(update.name, update.key);
    }
    AISYSTEM()->Update();
}

int64 AppAI::GetDayStartTick()
{
    const CalendarLogic* calendar = CALENDARLOGIC();
    const int64 minutes = int64(calendar->m_Date.m_uHour) * 60 + calendar->m_Date.m_uMinute;
    return AITIME()->GetCount() - minutes * calendar->GetTicksPerMinute() - calendar->m_iTicksInMinute;
}

void AppAI::StartNight()
{
    // 09:00 of the next morning.
    s_iNightEnd = GetDayStartTick() + 1980 * CALENDARLOGIC()->GetTicksPerMinute();
    s_bNightRunning = true;
    AirlineHost::Get()->RequestLocation("room", "office");
}

void AppAI::EndNight()
{
    s_bNightRunning = false;
    AITIME()->SetTimeSpeed(1);
    AirlineHost::Get()->OnNightEnded();
    AirlineHost::Get()->RequestLocation("meeting", "meetingroom");
}

void AppAI::StepNight()
{
    if (!s_bNightRunning)
        return;
    if (AITIME()->GetCount() >= s_iNightEnd)
        return EndNight();
    AirlineHost::Get()->ShowNightProgress(AITIME()->GetCount());
    const CalendarLogic* calendar = CALENDARLOGIC();
    const bool lastMinutes = calendar->m_Date.m_uHour == 8 && 60 - calendar->m_Date.m_uMinute <= 2;
    const int64 speed = (lastMinutes ? 1 : 2) * calendar->GetTicksPerMinute();
    AITIME()->SetTimeSpeed(static_cast<int32>(speed < 0 ? 0 : speed));
}

bool AppAI::IsInGameState() const
{
    return AirlineHost::Get()->IsGameState();
}

void AppAI::OnHourChange() {}

void AppAI::OnDayChange() {}

void AppAI::OnMonthChange() {}

// The year passes unannounced; month, day and hour reach the game.
void AppAI::BindCalendarCallbacks()
{
    CalendarLogic* calendar = CALENDARLOGIC();
    calendar->SetYearCallback(nullptr);
    calendar->SetMonthCallback(NewCallback<MethodCallback<AppAI>>(this, &AppAI::OnMonthChange));
    calendar->SetDayCallback(NewCallback<MethodCallback<AppAI>>(this, &AppAI::OnDayChange));
    calendar->SetHourCallback(NewCallback<MethodCallback<AppAI>>(this, &AppAI::OnHourChange));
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
    TERRAINIMPL()->AdvanceTo(static_cast<float>(AITIME()->GetIntegrationTicks()) * AISecondsPerTick());
}

// The flight plans follow here when they exist.
void AppAI::AdvanceDateAndCalendar()
{
    GLOBALDATE()->Update(false);
    CALENDARLOGIC()->Update(false);
}

float AppAI::GetObjectAttractiveness(const GameObjectPtr& object)
{
    if (!object || !object->HasVariable<float>(ATTRACTIVENESS))
        return 0.0f;
    return object->GetVariable<float>(ATTRACTIVENESS);
}

String AppAI::GetDiseaseCategory(const String& disease) const
{
    const auto found = m_DiseaseCategories.find(disease);
    return found == m_DiseaseCategories.end() ? String() : found->second;
}

bool AppAI::GetDiseaseFactor(const String& disease, float& factor) const
{
    const auto found = m_DiseaseFactors.find(disease);
    factor = found == m_DiseaseFactors.end() ? 0.0f : found->second;
    return found != m_DiseaseFactors.end();
}
