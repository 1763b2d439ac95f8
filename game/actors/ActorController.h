#pragma once
// The actors' controller. So far what the collision world and the location states ask of
// it: whether an actor holds a path to walk, an actor's interaction with an object, which
// names the interactor, its place, heading and AI state target. The animation code is
// taken but plays nothing until the animations come.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"

class NiPoint3;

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
    // The object INTERACTORID names; empty without one.
    static GameObjectPtr GetInteractor(const GameObjectPtr& actor);
    // TRANSLATION := position where the actor has it.
    static void SetTranslation(const GameObjectPtr& actor, const NiPoint3& position);
    // ROTATION's z := the angle brought into [0, 2 pi) where the actor has it.
    static void SetRotation(const GameObjectPtr& actor, float angle);
    // AISTATETARGET := state; a change also sets AISTATECHANGE.
    static void SetAIStateTarget(const GameObjectPtr& actor, int32 state);
};
