#pragma once
// Shows an object's wear on its graphic: the animation time TIME follows DECAY (0 new, 1
// gone), which DecayDestroyController advances.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"

class DecayAnimController : public AIController
{
public:
    void OnUpdate(GameObjectPtr object) override;
};
