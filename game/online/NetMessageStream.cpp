/*
 * Turns integers, points and positions into bit stream fields and back. The integer methods share
 * one pair of helpers that picks the compressed or the plain form by m_bCompressed, so writer and
 * reader must have the flag set alike: nothing on the stream tells the two forms apart. The
 * readers set their output only when the whole value has arrived.
 */
#include "game/online/NetMessageStream.h"

#include <bit>
#include <functional>

#include "engine/main/NiPoint3.h"
#include "platform/pathengine/cPosition.h"

namespace
{
// A plain field of byteCount bytes, least significant first.
void WritePlainField(BitStream& stream, uint64 value, uint32 byteCount)
{
    // With byteCount 2, 0x0102 goes out as 02, then 01.
    for (uint32 i = 0; i < byteCount; ++i)
        stream.WriteByte(static_cast<uint8>(value >> (8 * i)));
}

bool ReadPlainField(BitStream& stream, uint64* out, uint32 byteCount)
{
    // Checked up front, so a short stream loses no bytes and the results of ReadByte below can be
    // ignored.
    if (stream.GetNumberOfUnreadBits() < 8 * byteCount)
        return false;
    uint64 value = 0;
    for (uint32 i = 0; i < byteCount; ++i)
    {
        uint8 byte = 0;
        stream.ReadByte(&byte);
        // Widened before the shift: an eight-byte field shifts by up to 56, more than a promoted
        // int can take.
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

template <class T> bool ReadIntegerField(NetMessageStream& stream, T* out)
{
    // The width is the size of T, so each Read method's type must match the byte count its Write
    // method passes.
    uint64 value = 0;
    const bool read = stream.m_bCompressed ? stream.ReadCompressed(&value, sizeof(T))
                                           : ReadPlainField(stream, &value, sizeof(T));
    if (read)
        *out = static_cast<T>(value);
    return read;
}
// All three fields or none: a cut leaves the position where it was.
template <class Read> bool ReadThreeFields(NetMessageStream& stream, uint32 (&fields)[3], Read read)
{
    const uint32 start = stream.GetReadPosition();
    for (uint32& value : fields)
        if (!std::invoke(read, stream, &value))
        {
            stream.SetReadPosition(start);
            return false;
        }
    return true;
}
} // namespace

void NetMessageStream::WriteInteger(int64 value)
{
    // A negative value travels as its two's complement bits; the cast in ReadIntegerField turns
    // them back, so -1 returns as -1.
    WriteIntegerField(*this, static_cast<uint64>(value), 8);
}

bool NetMessageStream::ReadInteger(int64* out)
{
    return ReadIntegerField(*this, out);
}

void NetMessageStream::WriteU16(uint16 value)
{
    WriteIntegerField(*this, value, 2);
}

bool NetMessageStream::ReadU16(uint16* out)
{
    return ReadIntegerField(*this, out);
}

void NetMessageStream::WriteU32(uint32 value)
{
    WriteIntegerField(*this, value, 4);
}

bool NetMessageStream::ReadU32(uint32* out)
{
    return ReadIntegerField(*this, out);
}

void NetMessageStream::WritePoint3(const NiPoint3& point)
{
    for (const float value : {point.x, point.y, point.z})
        WriteUInt32(std::bit_cast<uint32>(value));
}

bool NetMessageStream::ReadPoint3(NiPoint3* out)
{
    uint32 bits[3] = {};
    if (!ReadThreeFields(*this, bits, &BitStream::ReadUInt32))
        return false;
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
    // In stream order fields[0] is the cell, but the constructor takes it last, hence the indexes
    // 1, 2, 0.
    uint32 fields[3] = {};
    if (!ReadThreeFields(*this, fields, &NetMessageStream::ReadU32))
        return false;
    *out = cPosition(static_cast<int32>(fields[1]), static_cast<int32>(fields[2]), static_cast<int32>(fields[0]));
    return true;
}
