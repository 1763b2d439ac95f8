// The orders the level editor gives an actor go through the actor's own controller, so that
// each kind of actor walks and interacts as it would by itself.
#include "base/ai/AISystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "game/actors/ActorController.h"
#include "game/objectwindows/ObjectAction.h"
#include "game/people/StaffAIController.h"

namespace
{
ActorController* ControllerOfActor(const GameObjectPtr& actor)
{
    if (!actor || !AISystemImpl::Exists())
        return nullptr;
    return AISYSTEM()->FindControllerAs<ActorController>(actor->m_sActorControllerName);
}
} // namespace

bool ObjectAction::MoveActorTo(GameObjectPtr actor, const NiPoint3& point, int32 arrival, float direction)
{
    ActorController* controller = ControllerOfActor(actor);
    return controller && controller->WalkToPoint(actor, point, AnimCode(arrival), direction);
}

int32 ObjectAction::GetActorOperation(GameObjectPtr actor, GameObjectPtr target, float& urgency)
{
    ActorController* controller = ControllerOfActor(actor);
    if (!controller || !target)
        return 0;
    return static_cast<int32>(controller->GetActionForObject(actor, target, urgency));
}

bool ObjectAction::StartActorOperation(GameObjectPtr actor, GameObjectPtr target, int32 operation)
{
    ActorController* controller = ControllerOfActor(actor);
    return controller && target && operation != 0 &&
           controller->GoToObject(actor, target, AnimCode(operation));
}

void ObjectAction::FindStaffForJob(GameObjectPtr& out, GameObjectPtr target, int32 job)
{
    out = GameObjectPtr();
    if (!target || job == 0 || !AISystemImpl::Exists())
        return;
    // The trades in the order they are asked: the first that has a worker for the job sends it.
    for (const char* name : {"keeperai", "gardenerai", "veterinaryai", "garbagemanai"})
        if (auto* trade = dynamic_cast<StaffAIController*>(AISYSTEM()->FindController(name)))
            if ((out = trade->FindWorkerForJob(target, job)))
                return;
}
