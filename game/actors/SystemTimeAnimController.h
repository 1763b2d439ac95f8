#pragma once
// Shows the local wall-clock time on objects such as clocks: TIME is the passed fraction of
// the twelve-hour dial, [0, 1] (noon and midnight's next second apart, noon itself 1), set
// when the object joins and at every update, so a change of clock or time zone shows at
// once. Tests put in a clock of their own.
#include <ctime>

#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"

class SystemTimeAnimController : public AIController
{
public:
    // The seconds since the epoch; null: the system clock.
    using Clock = std::time_t (*)();
    static void SetClock(Clock clock);

    bool OnAddObject(GameObjectPtr object) override;
    void OnUpdate(GameObjectPtr object) override;

    // The dial fraction of a local time of day.
    static float DialFraction(const std::tm& local);
};
