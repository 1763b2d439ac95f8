#pragma once
// Plays what DoorController decided: moves the door's animation TIME (and its linked
// building's, where the door drives that one) towards MAXTIME while the door opens and
// back towards 0 while it closes, at real speed: interval ticks per update.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"

class DoorAnimController : public AIController
{
public:
    void OnUpdate(GameObjectPtr door) override;
};
