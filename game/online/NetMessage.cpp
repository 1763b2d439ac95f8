#include "game/online/NetMessage.h"

NetMessage::NetMessage(uint32 messageId, uint32 objectId, uint32 locationId)
    : m_uMessageId(messageId), m_uObjectId(objectId), m_uLocationId(locationId)
{
}

NetMessage::~NetMessage() = default;

void NetMessage::AddVariable(int32 type, HashKey key)
{
    m_Variables.push_back({type, key});
}
