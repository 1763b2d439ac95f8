#pragma once
// What the state machines of the people and animals share on the actor base (the dispatch,
// rounds and messages are the actor base's): the event and state numbers, the guard that
// keeps behaviour to the instance that simulates the objects, the query bounds of a state's
// tick, the decay of state 18, and the states the passengers and visitors walk alike. Each
// controller's handler gives its own states on it.
#include "base/gameobject/AnimCode.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/actors/StateQueryBounds.h"

class ActorController;
class NavigatorController;
struct ActorMessage;

class PeopleFrame
{
public:
    // The events the state handler receives.
    enum Event : int32
    {
        kEventTick = 1,
        kEventMessage = 2,
        kEventEnter = 3,
        kEventLeave = 4,
    };
    // The state numbers the controllers share; each controller adds its own.
    enum State : int32
    {
        kStateAny = 0,
        kStateStart = 1,
        kStateOutdoors = 2,
        kStateIndoors = 3,
        kStateWaiting = 4,
        kStateUnderWay = 5,
        kStatePausing = 7,
        kStatePassageCheck = 10,
        kStatePassageExit = 11,
        kStatePassageEntry = 12,
        kStatePassing = 13,
        kStateAnimating = 16,
        kStateDecaying = 18,
        kStateParked = 22,
    };
    // The message kind state 0 accepts.
    static constexpr int32 kMessageAccepted = 3;

    // On a network client or while a recording is replayed the objects follow replicated or
    // recorded variables: every handler then returns at once and changes nothing.
    static bool IsBehaviourOff();
    // The opening the animal and quest machines share: nothing while behaviour is off, a
    // message only as the accepted kind in state 0, no other event. True when a tick goes on
    // to the state; otherwise `handled` is the machine's answer.
    static bool IsStateTick(const GameObjectPtr& object, int32 event, const ActorMessage* message, int32 state,
                            bool& handled);

    // For the life of a state branch's tick, the collision queries stay within the object's
    // influence square (its radius truncated, round its POSITION); the bounds go again on
    // every way out of the branch.
    class QueryScope
    {
    public:
        QueryScope(NavigatorController& controller, const GameObjectPtr& object);

    private:
        StateQueryBounds m_Bounds;
    };

    // One update of the decay: below m (MAXDECAY, 1 without it) DECAY grows by DECAYSPEED per
    // date-system day, interval AI ticks a time; the step that reaches m sets DECAY to m and
    // destroys the object. A DECAY already at m stays, and an object without DECAY, a day of
    // no ticks or a step that is no number leave everything as it is. True when destroyed.
    static bool StepDecay(const GameObjectPtr& object, int32 interval);

    // An animation applied where the person cannot take it up (its POSITION and heading with
    // the interactor): it stands instead, in water its water stand, and animation becomes
    // that. True when it had to.
    static bool StandIfUnable(const GameObjectPtr& person, const GameObjectPtr& interactor, AnimCode& animation);
    // Where a person at rest belongs: indoors (3) when INDOOR is set, else outdoors (2).
    static int32 IndoorsOrOutdoors(const GameObjectPtr& person);

    // --- the states the passengers and the visitors walk alike; the controller's hooks
    // choose the need target and the walk's pace ---
    // Under way (5): a walk whose interactor moved, or whose path cannot be found again, ends
    // in 2; arrived, 3 indoors or 2; a target place now taken sends the person round to its
    // interactor again (2 when that fails); free and without one, a need target.
    static void TickUnderWay(ActorController& controller, const GameObjectPtr& person);
    // Into the building through its door (107), without curves; 5 when the walk started.
    static void EnterBuilding(ActorController& controller, const GameObjectPtr& person,
                              const GameObjectPtr& building);
    // The passage steps 10 to 13, each once its walk has ended: at a bridge on or wait (4),
    // out of the stairs indoors, to the entry of a piece and along it; along a piece the
    // walk keeps the interactor tolerance difference.
    static void TickPassage(ActorController& controller, const GameObjectPtr& person, int32 state, int32 difference);
};
