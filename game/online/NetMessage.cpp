/*
 * Frames a message as one id byte followed by whatever WriteData adds, and reads it back in the
 * same order.
 */
#include "game/online/NetMessage.h"

#include "game/online/NetMessageStream.h"

NetMessage::NetMessage(uint32 messageId, uint32 objectId, uint32 locationId)
    : m_uMessageId(messageId), m_uObjectId(objectId), m_uLocationId(locationId)
{
}

NetMessage::~NetMessage() = default;

void NetMessage::AddVariable(int32 type, HashKey key)
{
    m_Variables.push_back({type, key});
}

void NetMessage::Write(NetMessageStream& stream) const
{
    stream.WriteByte(static_cast<uint8>(m_uMessageId));
    WriteData(stream);
}

bool NetMessage::Read(NetMessageStream& stream)
{
    uint8 id = 0;
    // ReadData runs only after the id matched; on a mismatch the id byte is already read.
    return stream.ReadByte(&id) && id == m_uMessageId && ReadData(stream);
}

void NetMessage::WriteData(NetMessageStream& /*stream*/) const
{
}

bool NetMessage::ReadData(NetMessageStream& /*stream*/)
{
    return true;
}
