// The least of the movement step, so that the actor services link before the step itself
// comes: the animation is written, a move takes effect at once, nothing else moves.
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "engine/main/NiPoint3.h"
#include "game/actors/ActorController.h"

bool ActorController::SetAnimation(GameObjectPtr actor, AnimCode code)
{
    if (!actor || !actor->HasVariable<AnimCode>(ANIMATION) || actor->GetVariable<AnimCode>(ANIMATION) == code)
        return false;
    actor->GetVariable<AnimCode>(ANIMATION) = code;
    actor->SetVariableChanged<AnimCode>(ANIMATION);
    return true;
}

void ActorController::StartMoveBlend(GameObjectPtr actor, const NiPoint3& translation, const NiPoint3& rotation,
                                     float /*blendTime*/, int32 /*mode*/)
{
    if (!actor)
        return;
    if (actor->HasVariable<NiPoint3>(MOVETRANSLATION))
        actor->GetVariable<NiPoint3>(MOVETRANSLATION) = translation;
    if (actor->HasVariable<NiPoint3>(MOVEROTATION))
        actor->GetVariable<NiPoint3>(MOVEROTATION) = rotation;
    if (actor->HasVariable<float>(MOVETIME))
        actor->GetVariable<float>(MOVETIME) = 0.0f;
}

void ActorController::ComputeInteractionTarget(GameObjectPtr, GameObjectPtr, AnimCode) {}

void ActorController::UpdateMovement(GameObjectPtr) {}
