/*
 * Carries out a command panel click on the avatar: the target is chosen afresh, the actor
 * controller's statics test animation and reach, and the controller named by the avatar itself
 * starts the operation.
 */
#include "game/objectwindows/CommandPanelActions.h"

#include "base/ai/AISystemImpl.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"
#include "game/objectwindows/GuiCommand.h"

namespace
{
ActorController* CommandControllerOf(const GameObjectPtr& actor)
{
    // A null actor, one that names no controller, or a missing AI system gives null, which
    // StartCommandOperation turns into false.
    if (!actor || actor->m_sActorControllerName.empty() || !AISystemImpl::Exists())
        return nullptr;
    return AISYSTEM()->FindControllerAs<ActorController>(actor->m_sActorControllerName);
}
} // namespace

void FreshCommandTarget(GameObjectPtr& out)
{
    GuiCommand* panel = GUICOMMAND();
    // SelectTarget goes first, so the object read next is the one chosen at this click.
    panel->SelectTarget();
    panel->GetTargetObject(out);
}

bool IsAttachedToInteractor(const GameObjectPtr& avatar)
{
    return avatar && avatar->HasVariable<AnimCode>(ANIMATION) && ActorController::IsAttachedAnimation(avatar);
}

bool CanReachForCommand(const GameObjectPtr& avatar, const GameObjectPtr& target, AnimCode code)
{
    float length = 0.0f;
    return ActorController::CanReachObject(avatar, target, code, length, false, false);
}

bool StartCommandOperation(const GameObjectPtr& avatar, const GameObjectPtr& target, AnimCode code)
{
    ActorController* controller = CommandControllerOf(avatar);
    return controller && controller->GoToObject(avatar, target, code);
}
