#pragma once
// The actors' per-object state machine, kept in the object's AISTATE, AISTATETARGET and
// AISTATECHANGE. A requested state waits in AISTATETARGET until the next dispatch performs
// it: the old state is left (event 4), then the new one entered (event 3).
#include "game/actors/MessageController.h"

class StateMachine : public MessageController
{
public:
    // Leave-and-enter pairs one call performs at most; the rest waits for the next dispatch,
    // so handlers that keep requesting states cannot hang the update.
    static constexpr int32 kStateChangeBudget = 50;

    // Answers whether the state handled the event; the base handles nothing.
    virtual bool HandleState(GameObjectPtr /*object*/, int32 /*event*/, ActorMessage* /*message*/, int32 /*state*/)
    {
        return false;
    }
    // Derived controllers read their parameters here.
    virtual bool OnInitialize() { return true; }
    virtual void OnShutdown() {}

    // Performs the object's pending changes; stops when a handler destroyed the object.
    void ProcessStateChange(GameObjectPtr object);
    // A pending change first, then the current state's enter event; true.
    bool SendEnter(GameObjectPtr object);

    // Whether the object's id still names an object of the game-object manager.
    static bool StillExists(const GameObjectPtr& object);
};
