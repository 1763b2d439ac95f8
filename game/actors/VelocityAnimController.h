#pragma once
// Runs the animation TIME of moving objects (a trolley's wheels) with their forward speed:
// the x of the blended move translation, whatever the controller's interval. Wraps at
// MAXTIME when LOOP, else stays there. The object's own sound plays, looping, from when it
// joins.
#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"

class VelocityAnimController : public AIController
{
public:
    bool OnAddObject(GameObjectPtr object) override;
    void OnUpdate(GameObjectPtr object) override;
};
