#include "base/Network/NetMessages/ClientLocationObjectOperation.h"

#include <bit>

#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/SharedMessageCode.h"

template <class Family, uint8 Id> float ObjectOperation<Family, Id>::GetFloatValue() const
{
    if (m_Value.size() != 4)
        return 0.0f;
    const uint32 bits = static_cast<uint32>(m_Value[0]) | static_cast<uint32>(m_Value[1]) << 8 |
        static_cast<uint32>(m_Value[2]) << 16 | static_cast<uint32>(m_Value[3]) << 24;
    return std::bit_cast<float>(bits);
}

template <class Family, uint8 Id> void ObjectOperation<Family, Id>::WriteData(NetMessageStream& stream) const
{
    stream.WriteU32(m_uTargetId);
    sharedmessage::WriteKey(stream, m_kKey);
    stream.WriteByte(m_uDataType);
    stream.WriteByte(m_uOperator);
    stream.WriteByte(static_cast<uint8>(m_Value.size()));
    for (const uint8 byte : m_Value)
        stream.WriteByte(byte);
}

template <class Family, uint8 Id> bool ObjectOperation<Family, Id>::ReadData(NetMessageStream& stream)
{
    uint32 objectId = 0;
    uint8 size = 0;
    if (!stream.ReadU32(&objectId) || !sharedmessage::ReadKey(stream, &m_kKey) || !stream.ReadByte(&m_uDataType) ||
        !stream.ReadByte(&m_uOperator) || !stream.ReadByte(&size))
        return false;
    m_Value.assign(size, 0);
    for (uint8& byte : m_Value)
        if (!stream.ReadByte(&byte))
            return false;
    m_uTargetId = objectId;
    this->SetObjectId(objectId);
    return true;
}

template class ObjectOperation<ClientNetMessage, 20>;
template class ObjectOperation<LocationServiceNetMessage, 40>;
