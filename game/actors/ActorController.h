#pragma once
// The actors' controller. So far what the collision world and the location states ask of
// it: whether an actor holds a path to walk, and an actor's interaction with an object,
// which names the interactor and is recorded ("ActorController::Interact") until the
// animations come.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class ActorController
{
public:
    // Animation codes the states start.
    enum AnimationCode : int32
    {
        kAnimStand = 110,
        kAnimCabin = 349,
        kAnimDesignAgency = 350,
        kAnimConfiguratorHall = 445,
        kAnimRunway = 446,
        kAnimSky = 447,
    };

    // The actor holds a current path of more than one position.
    static bool HasPath(const GameObjectPtr& actor);
    // INTERACTORID of the actor := the interactor's id (0 for none), where it has one.
    static void Interact(const GameObjectPtr& actor, const GameObjectPtr& interactor, int32 animation);
};
