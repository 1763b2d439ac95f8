#pragma once
// The first layer of the actors' controllers: the queue of timed messages an actor's
// controller posts to objects, their delivery once due, and the entry point through which
// events and messages reach the controller. The state protocol belongs to the layers above.
#include <list>

#include "base/ai/AIController.h"
#include "base/utils/Types.h"

// A message waiting for its due time; the controller owns it until it is delivered.
struct ActorMessage
{
    int32 kind = 0;
    uint32 receiver = 0;
    // Delivered only while the receiver's AISTATE equals it, when above 0.
    int32 targetState = 0;
    // AI tick from which it may be delivered.
    int64 dueTime = 0;
    bool handled = false;
};

class MessageController : public AIController
{
public:
    MessageController() = default;
    ~MessageController() override;

    // The dispatch of one event (1 tick, 2 message, 3 enter, 4 leave) to the object's state.
    virtual bool HandleMessage(GameObjectPtr object, int32 event, ActorMessage* message) = 0;
    // Not called in this system.
    virtual bool MessageHookA() { return true; }
    virtual bool MessageHookB() { return true; }

    // Appends a message for the receiver, due from the AI tick dueTime on.
    void PostMessage(uint32 receiver, int32 kind, int32 targetState, int64 dueTime);
    // The object's tick (event 1), then the delivery of every message now due.
    void Tick(GameObjectPtr object);
    // Delivers, in posting order, every message due at the current AI tick, whatever its
    // receiver; the others keep their places.
    void DeliverDueMessages();
    // Hands the message to its receiver, when it still exists, and releases the record.
    void DeliverMessage(ActorMessage* message);

    const std::list<ActorMessage*>& GetPendingMessages() const { return m_PendingMessages; }

protected:
    std::list<ActorMessage*> m_PendingMessages;
};
