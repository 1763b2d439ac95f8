/*
 * Offers and starts taking from a plant: Execute fetches the target afresh and repeats
 * IsApplicable before starting the operation.
 */
#include "game/objectwindows/GuiCommandTake.h"

#include "base/gameobject/GameObject.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/actors/ActorController.h"
#include "game/objectwindows/CommandPanelActions.h"
#include "game/objectwindows/GuiCommand.h"

bool GuiCommandTake::IsApplicable(GameObjectPtr target)
{
    const GameObjectPtr avatar = GuiCommand::GetAvatar();
    // The null tests must stay ahead of the calls on avatar and target; the reach tests come last,
    // once the object is known to have what the command needs.
    return avatar && !GuiCommand::IsBusy(avatar) && target && !IsAttachedToInteractor(avatar) &&
           target->GetBoolVariable(PLANT) && target->HasVariable<STDvector<String>>(EMITTERTARGET) &&
           GuiCommand::IsInReach(target, avatar) && CanReachForCommand(avatar, target, GuiCommand::kAnimTake);
}

void GuiCommandTake::Execute()
{
    const GameObjectPtr avatar = GuiCommand::GetAvatar();
    GameObjectPtr target;
    FreshCommandTarget(target);
    if (!avatar || !target || !IsApplicable(target) || IsAttachedToInteractor(avatar))
        return;
    StartCommandOperation(avatar, target, GuiCommand::kAnimTake);
}
