#include "game/airline/AppAI.h"

#include "base/ai/AISystemImpl.h"
#include "base/ai/AITime.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/HashKeyVocabulary.h"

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
const ControllerEntry kGameControllers[] = {
    {"actor", nullptr},
    {"airplane", nullptr},
    {"animalai", nullptr},
    {"animalenvironment", nullptr},
    {"emitter", nullptr},
    {"avatar", nullptr},
    {"celllist", nullptr},
    {"colliderscan", nullptr},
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
    {"bonemodification", nullptr},
    {"market", nullptr},
    {"systemtimeanim", nullptr},
    {"worldmap", nullptr},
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
    IntegrateTerraform();
    const int32 steps = AITIME()->GetTimeSpeed();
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

// To be wired at merge: year to nothing, month, day and hour to the callbacks above.
void AppAI::BindCalendarCallbacks() {}

// To be wired at merge: the terraform system integrates up to the event system's time.
void AppAI::IntegrateTerraform() {}

// To be wired at merge: the weather AI's temperature, weather and thunderstorm steps.
void AppAI::StepWeather() {}

// To be wired at merge: the terrain's clock to tick length x integration ticks, unless the
// terraform system changed the terrain in its last step.
void AppAI::AdvanceTerrainClock() {}

// To be wired at merge: the date's Update(false), then the calendar's Update(false); the
// flight plans follow here when they exist.
void AppAI::AdvanceDateAndCalendar() {}
