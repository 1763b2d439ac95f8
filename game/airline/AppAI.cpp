#include "game/airline/AppAI.h"

#include "base/ai/AISystemImpl.h"
#include "base/ai/AIEventHost.h"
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
#include "game/build/TerraformSystem.h"
#include "game/objects/BoneModificationController.h"
#include "game/airline/WorldMapController.h"

namespace
{
const char kUpdateAIName[] = "AppAI::UpdateAI";

// The game's controllers by type name, in registration order. A class still to be built has
// no factory yet and is skipped.
using ControllerFactory = AIController* (*)();
struct ControllerEntry
{
    const char* name;
    ControllerFactory create;
};
template <class Controller> AIController* NewController()
{
    return new Controller;
}

const ControllerEntry kGameControllers[] = {
    {"actor", nullptr},
    {"airplane", nullptr},
    {"animalai", nullptr},
    {"animalenvironment", nullptr},
    {"emitter", nullptr},
    {"avatar", nullptr},
    {"celllist", nullptr},
    {"colliderscan", &NewController<ColliderScanController>},
    {"decayanim", nullptr},
    {"decaydestroy", nullptr},
    {"directactor", nullptr},
    {"door", nullptr},
    {"dooranim", nullptr},
    {"editmode", nullptr},
    {"interactorlist", nullptr},
    {"lastwaycelllist", nullptr},
    {"need", nullptr},
    {"needposition", nullptr},
    {"passengerai", nullptr},
    {"questactor", nullptr},
    {"shitemitter", nullptr},
    {"staffai", nullptr},
    {"syncanim", nullptr},
    {"velocityanim", nullptr},
    {"waypointnavigation", nullptr},
    {"visitorai", nullptr},
    {"visitorenvironment", nullptr},
    {"visitorhome", nullptr},
    {"player", nullptr},
    {"port", nullptr},
    {"bonemodification", &NewController<BoneModificationController>},
    {"market", nullptr},
    {"systemtimeanim", nullptr},
    {"worldmap", &NewController<WorldMapController>},
    {"airplanedecay", nullptr},
    {"randomevent", nullptr},
    {"navigation", nullptr},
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
    for (const ControllerEntry& entry : kGameControllers)
        if (entry.create)
            AISYSTEM()->AddController(entry.name, entry.create());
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
        for (const KeyedUpdate& update : kKeyedUpdates)
            AISYSTEM()->UpdateControllerForKey(update.name, update.key);
    }
    AISYSTEM()->Update();
}

bool AppAI::IsInGameState() const
{
    return m_pIsGameState && m_pIsGameState();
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
    if (TerraformSystem::Exists() && TERRAFORMSYSTEM()->IsPaused())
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
