#include "base/Network/NetMessages/ClientLocationObjectOperation.h"

#include <bit>

#include "base/Network/BitStream.h"
#include "base/Network/NetMessageStream.h"

ClientLocationObjectOperation::ClientLocationObjectOperation(uint32 objectId)
    : NetMessage(kMessageId, objectId, 0), m_kKey(HashKey::kNone)
{
}

void ClientLocationObjectOperation::SetValue(float value, uint8 op, HashKey key)
{
    // The bytes as the stream writes them: little-endian on every host.
    BitStream bytes;
    bytes.WriteUInt32(std::bit_cast<uint32>(value));
    m_Value.clear();
    uint8 byte = 0;
    while (bytes.ReadByte(&byte))
        m_Value.push_back(byte);
    m_uDataType = static_cast<uint8>(kFloat);
    m_uOperator = op;
    m_kKey = key;
}

float ClientLocationObjectOperation::GetFloatValue() const
{
    if (m_Value.size() != 4)
        return 0.0f;
    const uint32 bits = static_cast<uint32>(m_Value[0]) | static_cast<uint32>(m_Value[1]) << 8 |
        static_cast<uint32>(m_Value[2]) << 16 | static_cast<uint32>(m_Value[3]) << 24;
    return std::bit_cast<float>(bits);
}

void ClientLocationObjectOperation::WriteData(NetMessageStream& stream) const
{
    stream.WriteUInt32(GetObjectId());
    stream.WriteUInt32(m_kKey.GetKey());
    stream.WriteByte(m_uDataType);
    stream.WriteByte(m_uOperator);
    stream.WriteByte(static_cast<uint8>(m_Value.size()));
    for (const uint8 byte : m_Value)
        stream.WriteByte(byte);
}

bool ClientLocationObjectOperation::ReadData(NetMessageStream& stream)
{
    uint32 objectId = 0;
    uint32 key = 0;
    uint8 size = 0;
    if (!stream.ReadUInt32(&objectId) || !stream.ReadUInt32(&key) || !stream.ReadByte(&m_uDataType) ||
        !stream.ReadByte(&m_uOperator) || !stream.ReadByte(&size))
        return false;
    m_Value.assign(size, 0);
    for (uint8& byte : m_Value)
        if (!stream.ReadByte(&byte))
            return false;
    SetObjectId(objectId);
    m_kKey = HashKey(key);
    return true;
}
