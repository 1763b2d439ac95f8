#pragma once
// What the command panel's commands do to the avatar beyond the actor controller's statics:
// the target chosen again at a click, the attached-animation test, the reach of a target and
// the start of an operation through the avatar's own controller.
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"

// The panel's target found again now; null without one.
void FreshCommandTarget(GameObjectPtr& out);
// The avatar plays an animation attached to its interactor.
bool IsAttachedToInteractor(const GameObjectPtr& avatar);
// The avatar can get to a place from which it may use the target with the code.
bool CanReachForCommand(const GameObjectPtr& avatar, const GameObjectPtr& target, AnimCode code);
// The avatar's own controller sends it there to perform the code; false without a controller.
bool StartCommandOperation(const GameObjectPtr& avatar, const GameObjectPtr& target, AnimCode code);
