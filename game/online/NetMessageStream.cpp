#include "game/online/NetMessageStream.h"

#include <bit>

#include "engine/main/NiPoint3.h"
#include "platform/pathengine/cPosition.h"

namespace
{
// A plain field of byteCount bytes, least significant first.
void WritePlainField(BitStream& stream, uint64 value, uint32 byteCount)
{
    for (uint32 i = 0; i < byteCount; ++i)
        stream.WriteByte(static_cast<uint8>(value >> (8 * i)));
}

bool ReadPlainField(BitStream& stream, uint64* out, uint32 byteCount)
{
    if (stream.GetNumberOfUnreadBits() < 8 * byteCount)
        return false;
    uint64 value = 0;
    for (uint32 i = 0; i < byteCount; ++i)
    {
        uint8 byte = 0;
        stream.ReadByte(&byte);
        value |= static_cast<uint64>(byte) << (8 * i);
    }
    *out = value;
    return true;
}

void WriteIntegerField(NetMessageStream& stream, uint64 value, uint32 byteCount)
{
    if (stream.m_bCompressed)
        stream.WriteCompressed(value, byteCount);
    else
        WritePlainField(stream, value, byteCount);
}

bool ReadIntegerField(NetMessageStream& stream, uint64* out, uint32 byteCount)
{
    return stream.m_bCompressed ? stream.ReadCompressed(out, byteCount) : ReadPlainField(stream, out, byteCount);
}
} // namespace

void NetMessageStream::WriteInteger(int64 value)
{
    WriteIntegerField(*this, static_cast<uint64>(value), 8);
}

bool NetMessageStream::ReadInteger(int64* out)
{
    uint64 value = 0;
    if (!ReadIntegerField(*this, &value, 8))
        return false;
    *out = static_cast<int64>(value);
    return true;
}

void NetMessageStream::WriteU16(uint16 value)
{
    WriteIntegerField(*this, value, 2);
}

bool NetMessageStream::ReadU16(uint16* out)
{
    uint64 value = 0;
    if (!ReadIntegerField(*this, &value, 2))
        return false;
    *out = static_cast<uint16>(value);
    return true;
}

void NetMessageStream::WriteU32(uint32 value)
{
    WriteIntegerField(*this, value, 4);
}

bool NetMessageStream::ReadU32(uint32* out)
{
    uint64 value = 0;
    if (!ReadIntegerField(*this, &value, 4))
        return false;
    *out = static_cast<uint32>(value);
    return true;
}

void NetMessageStream::WritePoint3(const NiPoint3& point)
{
    for (const float value : {point.x, point.y, point.z})
        WriteUInt32(std::bit_cast<uint32>(value));
}

bool NetMessageStream::ReadPoint3(NiPoint3* out)
{
    const uint32 start = GetReadPosition();
    uint32 bits[3] = {};
    for (uint32& value : bits)
        if (!ReadUInt32(&value))
        {
            SetReadPosition(start);
            return false;
        }
    *out = NiPoint3(std::bit_cast<float>(bits[0]), std::bit_cast<float>(bits[1]), std::bit_cast<float>(bits[2]));
    return true;
}

void NetMessageStream::WritePosition(const cPosition& position)
{
    for (const int32 value : {position.cell, position.x, position.y})
        WriteU32(static_cast<uint32>(value));
}

bool NetMessageStream::ReadPosition(cPosition* out)
{
    const uint32 start = GetReadPosition();
    uint32 fields[3] = {};
    for (uint32& value : fields)
        if (!ReadU32(&value))
        {
            SetReadPosition(start);
            return false;
        }
    *out = cPosition(static_cast<int32>(fields[1]), static_cast<int32>(fields[2]), static_cast<int32>(fields[0]));
    return true;
}
