#pragma once
// The quest actors' controller: persons and creatures of the quests that stand about, keep
// near what they are linked to, walk to their needs and into buildings, animate, and once
// sent to the decaying state decay until they vanish. The actor base with its own state
// handler on the people's frame (PeopleFrame); it has no parameters.
#include "game/actors/ActorController.h"

class QuestActorController : public ActorController
{
public:
    // The guard first (false); then only ticks, and a message of kind 3 in state 0: states 0,
    // 4 and 22 wait, 1 starts (smooth mode 2, outdoors), 2 chooses, 3 goes indoors, 5 follows
    // the way, 16 watches the animation's time, 18 decays. True for every handled tick.
    bool HandleState(GameObjectPtr object, int32 event, ActorMessage* message, int32 state) override;
    // Walk or run for the way ahead: a quest actor keeps the walk it has.
    void OnPathStart(GameObjectPtr /*actor*/, bool /*forced*/) override {}

private:
    // Outdoors: nothing without gravity; with a linked object only keeping near it (then the
    // way); else the actor base's choice.
    void DecideOutdoors(GameObjectPtr actor);
    // Under way: with a linked object kept near it (outdoors once that stops); else the
    // actor base's watch of the walk.
    void FollowWay(GameObjectPtr actor);
};
