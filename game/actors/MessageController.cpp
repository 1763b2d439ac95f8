#include "game/actors/MessageController.h"

MessageController::~MessageController()
{
    for (ActorMessage* message : m_PendingMessages)
        delete message;
    m_PendingMessages.clear();
}
