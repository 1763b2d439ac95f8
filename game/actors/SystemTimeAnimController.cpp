#include "game/actors/SystemTimeAnimController.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"

namespace
{
constexpr uint32 kSystemTimeHalfDay = 43200;
// The float nearest to 1 / 43200.
constexpr float kSystemTimePerSecond = 1.0f / 43200.0f;

SystemTimeAnimController::Clock g_systemTimeClock = nullptr;
} // namespace

void SystemTimeAnimController::SetClock(Clock clock)
{
    g_systemTimeClock = clock;
}

float SystemTimeAnimController::DialFraction(const std::tm& local)
{
    uint32 seconds = static_cast<uint32>(local.tm_sec + 60 * local.tm_min + 3600 * local.tm_hour);
    // Noon itself stays a full dial; the second after it starts the next round.
    if (seconds > kSystemTimeHalfDay)
        seconds -= kSystemTimeHalfDay;
    return static_cast<float>(seconds) * kSystemTimePerSecond;
}

bool SystemTimeAnimController::OnAddObject(GameObjectPtr object)
{
    OnUpdate(object);
    return true;
}

void SystemTimeAnimController::OnUpdate(GameObjectPtr object)
{
    if (!object)
        return;
    const std::time_t now = g_systemTimeClock ? g_systemTimeClock() : std::time(nullptr);
    // The zone is read again each time (localtime_r alone keeps the first one it saw), so a
    // change of time zone shows at the next update.
    tzset();
    std::tm local{};
    if (!localtime_r(&now, &local))
        return;
    object->GetVariable<float>(TIME) = DialFraction(local);
}
