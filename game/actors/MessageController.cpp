/*
 * Queues messages as records the controller owns and hands the due ones to the derived class's
 * HandleMessage as event 2. Tick runs the object's own event first, so a message posted there that
 * is already due goes out in the same tick. The time is read once per walk, so one walk judges its
 * messages by the same tick. Messages still waiting when the controller is destroyed are deleted
 * undelivered.
 */
#include "game/actors/MessageController.h"

#include <cstddef>
#include <memory>

#include "base/ai/AITime.h"
#include "base/gameobject/GameObjectManager.h"

MessageController::~MessageController()
{
    for (ActorMessage* message : m_PendingMessages)
        delete message;
    m_PendingMessages.clear();
}

void MessageController::PostMessage(uint32 receiver, int32 kind, int32 targetState, int64 dueTime)
{
    ActorMessage* message = new ActorMessage;
    message->kind = kind;
    message->receiver = receiver;
    message->targetState = targetState;
    message->dueTime = dueTime;
    m_PendingMessages.push_back(message);
}

void MessageController::Tick(GameObjectPtr object)
{
    HandleMessage(object, 1, nullptr);
    DeliverDueMessages();
}

void MessageController::DeliverDueMessages()
{
    if (m_PendingMessages.empty())
        return;
    const int64 now = AITIME()->GetCount();
    // Only the messages pending when the walk starts: those a handler posts meanwhile wait
    // for the next walk, so that handlers answering each message with another cannot hang
    // the update.
    std::size_t remaining = m_PendingMessages.size();
    for (auto it = m_PendingMessages.begin(); remaining > 0; --remaining)
    {
        if ((*it)->dueTime > now)
        {
            ++it;
            continue;
        }
        ActorMessage* message = *it;
        // Unlinked before the handler runs: a handler may post, and appending to a std::list
        // leaves the iterator valid.
        it = m_PendingMessages.erase(it);
        DeliverMessage(message);
    }
}

void MessageController::DeliverMessage(ActorMessage* message)
{
    if (!message)
        return;
    // Frees the record on every way out, also when the receiver no longer exists.
    const std::unique_ptr<ActorMessage> owned(message);
    GameObjectPtr receiver;
    if (GameObjectManager::GetInstance()->GetObject(message->receiver, &receiver) && receiver &&
        HandleMessage(receiver, 2, message))
        message->handled = true;
}
