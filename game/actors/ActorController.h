#pragma once
// The actors' controller, so far only what the collision world asks of it: whether an
// actor holds a path to walk.
#include "base/gameobject/GameObjectPtr.h"

class ActorController
{
public:
    // The actor holds a current path of more than one position.
    static bool HasPath(const GameObjectPtr& actor);
};
