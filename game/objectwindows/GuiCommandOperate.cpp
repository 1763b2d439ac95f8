/*
 * Offers and runs the operate command: IsApplicable tests the avatar's state and its reach, and
 * Execute repeats that test on a freshly found target before it starts the animation and sets the
 * animating state.
 */
#include "game/objectwindows/GuiCommandOperate.h"

#include "game/actors/ActorController.h"
#include "game/objectwindows/CommandPanelActions.h"
#include "game/objectwindows/GuiCommand.h"

namespace
{
constexpr int32 kOperateDifference = 100;
} // namespace

bool GuiCommandOperate::IsApplicable(GameObjectPtr target)
{
    const GameObjectPtr avatar = GuiCommand::GetAvatar();
    if (!target || !avatar)
        return false;
    // An animating avatar is refused unless it plays the stand or an idle animation; in any other
    // state only reach counts.
    if (ActorController::GetAIStateTarget(avatar) == GuiCommand::kStateAnimating)
    {
        const AnimCode playing = ActorController::GetTargetAnimation(avatar);
        if (playing != GuiCommand::kAnimStand && !ActorController::IsIdleAnimation(target, playing))
            return false;
    }
    return GuiCommand::IsInReach(target, avatar);
}

void GuiCommandOperate::Execute()
{
    const GameObjectPtr avatar = GuiCommand::GetAvatar();
    GameObjectPtr target;
    FreshCommandTarget(target);
    if (!avatar || !target || !IsApplicable(target))
        return;
    ActorController::StartAnimation(avatar, GuiCommand::kAnimOperate, target, kOperateDifference, String());
    ActorController::SetAIStateTarget(avatar, GuiCommand::kStateAnimating);
}
