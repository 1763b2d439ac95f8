#pragma once
// The state machine the passengers and the visitors walk alike, on the actor base: state 0's
// tick, the start, outdoors, indoors, waiting at a passage, under way, the passage steps,
// animating and decaying. What each of them does in a state is its own (its urges, its seats
// and buildings, its outdoors choice) and comes in through the hooks below; the steps both
// take on the actor base are PeopleFrame's. Staff and animals have machines of their own.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/actors/ActorController.h"

class PersonAIController : public ActorController
{
public:
    // Every tick state 0's checks (TickCatchAll); then the person's state. States but 0 take
    // ticks only; nothing on a network client or in a replay.
    bool HandleState(GameObjectPtr person, int32 event, ActorMessage* message, int32 state) override;

    // Each answers true when it started an activity or a walk.
    // On a seat outdoors; false makes the person stand up.
    virtual bool ChooseSeatedActivity(const GameObjectPtr& person, const GameObjectPtr& seat) = 0;
    // On a seat in a building (a ride's seat boards the vehicle at the stop before this).
    virtual bool ChooseSeatedActivityIndoors(const GameObjectPtr& person, const GameObjectPtr& seat) = 0;
    // At a building it came to; false enters it through its door when it is one.
    virtual bool UseBuilding(const GameObjectPtr& person, const GameObjectPtr& building) = 0;
    // Outdoors, standing or walking: where to go next.
    virtual void ChooseOutdoors(const GameObjectPtr& person) = 0;

protected:
    // The two ways the controllers take a passage apart.
    struct PassageRules
    {
        // A person waiting at a bridge (4) takes its stairs only once its walk there ended.
        bool waitsForWalkEnd;
        // The interactor tolerance difference of the walk along a piece (-1: the piece's
        // place is not watched).
        int32 pieceDifference;
    };
    explicit PersonAIController(const PassageRules& rules) : m_Rules(rules) {}

    // State 0's checks of each tick, within the person's query bounds.
    virtual void TickCatchAll(const GameObjectPtr& person) = 0;
    // The start (1) of a person that does not hang, before it goes outdoors or indoors.
    virtual void PrepareStart(const GameObjectPtr& /*person*/) {}
    // Outdoors (2): each controller sets its own query bounds and skips a person without
    // gravity, then acts (ActOutdoors).
    virtual void TickOutdoors(const GameObjectPtr& person) = 0;
    // Outdoors on its feet: seated it chooses an activity or stands up, a pose that is no
    // stand, idle, walk or turn becomes a stand, else it chooses where to go.
    void ActOutdoors(const GameObjectPtr& person);

private:
    // Indoors (3): without an interactor outdoors again; seated it boards a ride at the stop
    // or chooses an activity; else it uses the building or enters it.
    void TickIndoors(const GameObjectPtr& person);

    const PassageRules m_Rules;
};
