/*
 * Puts one operation on an object's variable on the wire and takes it back. The operand has no
 * length field, so it must stay last: the reader sizes it from the bits that are left. The
 * template bodies live here, so each family and id needs its own instantiation at the end.
 */
#include "base/Network/NetMessages/ClientLocationObjectOperation.h"

#include <bit>

#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/SharedMessageCode.h"

template <class Family, uint8 Id> float ObjectOperation<Family, Id>::GetFloatValue() const
{
    if (m_Value.size() != 4)
        return 0.0f;
    // Joined lowest byte first on any machine: 00 00 80 3F gives 0x3F800000, which is 1.0.
    const uint32 bits = static_cast<uint32>(m_Value[0]) | static_cast<uint32>(m_Value[1]) << 8 |
        static_cast<uint32>(m_Value[2]) << 16 | static_cast<uint32>(m_Value[3]) << 24;
    return std::bit_cast<float>(bits);
}

template <class Family, uint8 Id> void ObjectOperation<Family, Id>::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uTargetId);
    sharedmessage::WriteKey(stream, m_kKey);
    stream.WriteByte(m_uOperator);
    stream.WriteByte(m_uDataType);
    // The operand's bytes are the rest of the message.
    stream.WriteBytes(m_Value.data(), static_cast<uint32>(m_Value.size()));
}

template <class Family, uint8 Id> bool ObjectOperation<Family, Id>::ReadData(NetMessageStream& stream)
{
    uint32 objectId = 0;
    HashKey key;
    uint8 op = 0;
    uint8 type = 0;
    if (!stream.ReadU32(&objectId) || !sharedmessage::ReadKey(stream, &key) || !stream.ReadByte(&op) ||
        !stream.ReadByte(&type) || !sharedmessage::ValueBlockFits(stream))
        return false;
    // Counts whole bytes: 32 unread bits give an operand of 4.
    m_Value.resize(stream.GetNumberOfUnreadBits() / 8);
    stream.ReadBytes(m_Value.data(), static_cast<uint32>(m_Value.size()));
    m_uTargetId = objectId;
    m_kKey = key;
    m_uOperator = op;
    m_uDataType = type;
    // Keeps the base message's object id equal to m_uTargetId, as the constructor does.
    this->SetObjectId(objectId);
    return true;
}

template class ObjectOperation<ClientNetMessage, 20>;
template class ObjectOperation<LocationServiceNetMessage, 40>;
