#pragma once
// Whether a door must open: on each update it looks for actors of the kinds the door's
// OPENFOR names inside a rectangle around the door opening and writes three flags into the
// door (drive its own animation, drive its building's, open or close), which
// DoorAnimController plays. Around a path search it also takes the doors that would open
// for an actor out of the collision world and puts them back, so paths lead through them.
// The area query of the candidates is the game's (ActorHost::CollectObjectsAround).
#include <set>

#include "base/ai/AIController.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKey.h"
#include "base/utils/Types.h"

class DoorController : public AIController
{
public:
    // Margin added to the door's extents across the ground unless DOORRECTDIMENSION gives them.
    static constexpr float kRectMargin = 50.0f;

    void OnUpdate(GameObjectPtr door) override;

    // Each of the controller's doors whose OPENFOR names a bool variable that is true on
    // the actor leaves the collision world while it is placed; ClosePassagesFor puts back
    // those OpenPassagesFor took out. Nothing for no actor.
    void OpenPassagesFor(GameObjectPtr actor);
    void ClosePassagesFor(GameObjectPtr actor);

    // The door controller the AI system holds under "door"; null without one.
    static DoorController* Find();
    // The first registered linked object whose bool flag is true; empty without one.
    static GameObjectPtr FindLinked(const GameObjectPtr& object, HashKey flag);

private:
    // The first entry of the door's OPENFOR that is a true bool variable of the object.
    static bool OpensFor(const GameObject& door, const GameObject& object);
    // action (door, placed) for each live door of the controller with a CELL that opens for
    // the actor, in list order; nothing for no actor or without a collision world.
    template <class Action>
    void ForEachPassageFor(const GameObjectPtr& actor, Action action);

    // Doors OpenPassagesFor took out of the collision world and not yet put back.
    std::set<uint32> m_OpenedPassages;
};
