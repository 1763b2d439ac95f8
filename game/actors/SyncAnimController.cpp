#include "game/actors/SyncAnimController.h"

#include <algorithm>
#include <cmath>
#include <optional>

#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorHost.h"
#include "game/actors/ActorMotionMath.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/ObjectsHost.h"

namespace
{
// MAXTIME when the object has one; one that is not a number ends the animation at once, as 0.
std::optional<float> SyncMaxTime(GameObject& object)
{
    if (!object.HasVariable<float>(MAXTIME))
        return std::nullopt;
    const float maxTime = object.GetVariable<float>(MAXTIME);
    return std::isnan(maxTime) ? 0.0f : maxTime;
}

// The location service shows every start and stop on its clients too.
void SyncTellClients(const GameObject& object)
{
    if (ActorHost::Get()->IsLocationService())
        ObjectsHost::Get()->SendToClients(object.GetId(), {{0, STARTED}});
}
} // namespace

void SyncAnimController::OnUpdate(GameObjectPtr object)
{
    if (!object || object->GetBoolVariable(PLAY) || !object->HasVariable<float>(TIME))
        return;
    float& time = object->GetVariable<float>(TIME);
    // A negative time holds the animation; so does one that is not a number.
    if (!(time >= 0.0f))
        return;
    // The object is updated every interval ticks: that is the time gone since its last update.
    const float dt = static_cast<float>(std::max(m_iInterval, 1)) * EVENTSYSTEM()->GetTickInterval();
    const std::optional<float> maxTime = SyncMaxTime(*object);

    if (object->GetBoolVariable(STARTED))
    {
        if (!maxTime)
        {
            time += dt;
            return;
        }
        // A finished animation that does not loop stays at its end.
        if (!(*maxTime > time))
            return;
        time += dt;
        if (time < *maxTime)
            return;
        if (object->GetBoolVariable(LOOP) && *maxTime > 0.0f)
        {
            time = std::fmod(time, *maxTime);
            return;
        }
        time = *maxTime;
        Stop(object);
        if (object->GetBoolVariable(AUTODESTROYER) && !object->GetBoolVariable(PARTICLE))
            AutoDestroy(object);
        return;
    }

    // A stopped particle effect lives on for twice its length, so that its particles fade.
    if (!object->GetBoolVariable(PARTICLE))
        return;
    time += dt;
    if (maxTime && 2.0f * *maxTime > time)
        return;
    if (object->GetBoolVariable(AUTODESTROYER))
        AutoDestroy(object);
}

void SyncAnimController::Start(GameObjectPtr object)
{
    if (!object)
        return;
    bool exists = false;
    if (object->GetVariable<bool>(STARTED, &exists) || !exists)
        return;
    AppGameObject::StartEffects(object);
    object->GetVariable<bool>(STARTED) = true;
    SyncTellClients(*object);
}

void SyncAnimController::Stop(GameObjectPtr object)
{
    if (!object || !object->GetBoolVariable(STARTED))
        return;
    AppGameObject::StopEffects(object);
    object->GetVariable<bool>(STARTED) = false;
    SyncTellClients(*object);
}

void SyncAnimController::StartById(uint32 objectId)
{
    if (GameObjectPtr object = actormotion::ObjectOfId(objectId))
        Start(object);
}

void SyncAnimController::StopById(uint32 objectId)
{
    if (GameObjectPtr object = actormotion::ObjectOfId(objectId))
        Stop(object);
}

void SyncAnimController::AutoDestroy(GameObjectPtr object)
{
    if (!object)
        return;
    ActorHost* host = ActorHost::Get();
    if (host->IsReplaying())
        return;
    // A client's own local objects are the only ones it may remove; the rest are the service's.
    if (host->IsClient() && object->GetId() < kFirstClientLocalId)
        return;
    AppGameObject::DestroyObject(object->GetId(), false, 0);
}
