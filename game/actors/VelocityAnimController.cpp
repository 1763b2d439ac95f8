#include "game/actors/VelocityAnimController.h"

#include <cmath>
#include <limits>

#include "base/application/audio/AudioSystem.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"
#include "game/actors/ActorHost.h"

namespace
{
// The animation time per unit of speed and tick.
constexpr float kVelocityTimeScale = 0.1f;
} // namespace

bool VelocityAnimController::OnAddObject(GameObjectPtr object)
{
    if (!object)
        return true;
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->RegisterObjectSounds(object);
    // The key of index 0 asks for the object's own (looping) sound.
    ActorHost* host = ActorHost::Get();
    if (const uint32 sound = host->FindObjectSound(object->GetId(), HashKey(0)))
        host->PlayObjectSound(object, sound, true);
    return true;
}

void VelocityAnimController::OnUpdate(GameObjectPtr object)
{
    if (!object)
        return;
    NiPoint3 translation;
    NiPoint3 rotation;
    ActorController::EvaluateMoveBlend(object, translation, rotation);
    const float v = translation.x;
    if (!(v > 0.0f) || !std::isfinite(v) || !object->HasVariable<float>(TIME))
        return;
    bool hasMaxTime = object->HasVariable<float>(MAXTIME);
    float maxTime = hasMaxTime ? object->GetVariable<float>(MAXTIME) : 0.0f;
    // A length that is not a number, or minus infinity, ends the animation at once, as 0;
    // an infinite one never ends, as none. Taken as they stand, either infinity would
    // become the time.
    if (std::isnan(maxTime) || maxTime == -std::numeric_limits<float>::infinity())
        maxTime = 0.0f;
    else if (maxTime == std::numeric_limits<float>::infinity())
        hasMaxTime = false;
    float& time = object->GetVariable<float>(TIME);
    // A time that is no finite number starts again from the beginning.
    if (!std::isfinite(time))
        time = 0.0f;
    // Per tick, whatever the interval: the speed is the speed now. A step past every float
    // starts again from the beginning too (a loop would take the remainder of infinity).
    time += EVENTSYSTEM()->GetTickInterval() * kVelocityTimeScale * v;
    if (!std::isfinite(time))
        time = 0.0f;
    if (time < 0.0f)
        time = hasMaxTime ? time + maxTime : 0.0f;
    if (!hasMaxTime || time < maxTime)
        return;
    if (object->GetBoolVariable(LOOP))
        time = maxTime > 0.0f ? std::fmod(time, maxTime) : maxTime;
    else
        time = maxTime;
}
