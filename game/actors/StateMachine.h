#pragma once
// The actors' per-object state machine, kept in the object's AISTATE, AISTATETARGET and
// AISTATECHANGE. This layer holds the state handler's slot and the controller's own start and
// stop; the state protocol itself comes with the state machine's own work.
#include "game/actors/MessageController.h"

class StateMachine : public MessageController
{
public:
    // Answers whether the state handled the event; the base handles nothing.
    virtual bool HandleState(GameObjectPtr /*object*/, int32 /*event*/, ActorMessage* /*message*/, int32 /*state*/)
    {
        return false;
    }
    // Derived controllers read their parameters here.
    virtual bool OnInitialize() { return true; }
    virtual void OnShutdown() {}
};
