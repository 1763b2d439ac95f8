/*
 * Writes typed values to a bit stream and reads them back in the same form. Integers take a
 * compressed or a plain little-endian form depending on m_bCompressed, and since the stream
 * carries no mark of the choice, reader and writer must have the same setting. Floats, doubles and
 * points go out as their raw bits without looking at that flag here. Text is a 16-bit length that
 * counts the closing zero, then the bytes. Composite reads go back to their start when they fail,
 * so a caller finds the position unchanged.
 */
#include "base/Network/NetMessageStream.h"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstring>
#include <functional>

#include "base/utils/StringConversion.h"
#include "engine/main/NiPoint3.h"
#include "platform/pathengine/cPosition.h"

namespace
{
// A plain field of byteCount bytes, least significant first.
void WritePlainField(BitStream& stream, uint64 value, uint32 byteCount)
{
    stream.WriteLittleEndian(value, byteCount);
}

bool ReadPlainField(BitStream& stream, uint64* out, uint32 byteCount)
{
    return stream.ReadLittleEndian(out, byteCount);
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
    // The field width comes from T, so the type read must be as wide as the byteCount its writer
    // passes: WriteU16 passes 2 and ReadU16 reads a uint16. On failure the target is left alone.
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
    // std::invoke lets the caller pass a member function of either the stream or its BitStream
    // base, which is how points and positions share this loop.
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
    WriteIntegerField(*this, static_cast<uint64>(value), 8);
}

bool NetMessageStream::ReadInteger(int64* out)
{
    return ReadIntegerField(*this, out);
}

void NetMessageStream::WriteChar(int8 value)
{
    // Going through uint8 keeps the sign from spreading into the 64-bit value: -1 is passed on as
    // 0xFF, not as eight bytes of 0xFF.
    WriteIntegerField(*this, static_cast<uint8>(value), 1);
}

bool NetMessageStream::ReadChar(int8* out)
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

void NetMessageStream::WriteFloat(float value)
{
    // The bit pattern is sent rather than a converted number, so the value comes back exactly,
    // negative zero included.
    WriteUInt32(std::bit_cast<uint32>(value));
}

bool NetMessageStream::ReadFloat(float* out)
{
    uint32 bits = 0;
    if (!ReadUInt32(&bits))
        return false;
    *out = std::bit_cast<float>(bits);
    return true;
}

void NetMessageStream::WriteDouble(double value)
{
    WriteInt64(std::bit_cast<int64>(value));
}

bool NetMessageStream::ReadDouble(double* out)
{
    int64 bits = 0;
    if (!ReadInt64(&bits))
        return false;
    *out = std::bit_cast<double>(bits);
    return true;
}

// ReadFloat accepts whatever bits arrive; this one refuses NaN and infinity as well as a cut
// stream. In both cases the position goes back and out keeps its value.
bool NetMessageStream::ReadFiniteFloat(float* out)
{
    const uint32 start = GetReadPosition();
    float value = 0.0f;
    if (!ReadFloat(&value) || !std::isfinite(value))
    {
        SetReadPosition(start);
        return false;
    }
    *out = value;
    return true;
}

void NetMessageStream::WriteFloatBlock(const float (&values)[4])
{
    // The four floats are laid out as one run of 16 bytes so that compression sees them together.
    // The byte order is fixed by the shifts, not by the machine: 1.0f is 0x3F800000 and becomes 00
    // 00 80 3F.
    uint8 bytes[16];
    for (uint32 i = 0; i < 4; ++i)
    {
        const uint32 bits = std::bit_cast<uint32>(values[i]);
        for (uint32 b = 0; b < 4; ++b)
            bytes[4 * i + b] = static_cast<uint8>(bits >> (8 * b));
    }
    if (m_bCompressed)
        WriteCompressedBytes(bytes, 16);
    else
        WriteBytes(bytes, 16);
}

bool NetMessageStream::ReadFloatBlock(float (&out)[4])
{
    uint8 bytes[16] = {};
    // The bytes are collected first, so out changes only when the whole block was read.
    if (!(m_bCompressed ? ReadCompressedBytes(bytes, 16) : ReadBytes(bytes, 16)))
        return false;
    for (uint32 i = 0; i < 4; ++i)
    {
        uint32 bits = 0;
        for (uint32 b = 0; b < 4; ++b)
            bits |= static_cast<uint32>(bytes[4 * i + b]) << (8 * b);
        out[i] = std::bit_cast<float>(bits);
    }
    return true;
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
    // The cell goes first on the stream, ahead of x and y.
    for (const int32 value : {position.cell, position.x, position.y})
        WriteU32(static_cast<uint32>(value));
}

bool NetMessageStream::ReadPosition(cPosition* out)
{
    // The fields arrive as cell, x, y but the constructor takes x, y, cell, which is why the
    // indexes below run 1, 2, 0.
    uint32 fields[3] = {};
    if (!ReadThreeFields(*this, fields, &NetMessageStream::ReadU32))
        return false;
    *out = cPosition(static_cast<int32>(fields[1]), static_cast<int32>(fields[2]), static_cast<int32>(fields[0]));
    return true;
}

bool NetMessageStream::ReadU64(uint64* out)
{
    // Shares the signed 64-bit form; the cast back restores values above the signed range.
    int64 value = 0;
    if (!ReadInteger(&value))
        return false;
    *out = static_cast<uint64>(value);
    return true;
}

namespace
{
// The longest text a 16-bit length with its zero can carry.
constexpr std::size_t kLongestText = 0xFFFEu;

void WriteTextBytes(BitStream& stream, const String& text)
{
    // The cut must be the same as the one the callers use for the length field, or the reader
    // would look for the next value in the wrong place.
    const std::size_t length = std::min(text.size(), kLongestText);
    stream.WriteBytes(reinterpret_cast<const uint8*>(text.data()), static_cast<uint32>(length));
    stream.WriteByte(0);
}

// length bytes, up to the first zero; all of them when a peer left the zero out.
bool ReadTextBytes(BitStream& stream, uint32 length, String* out)
{
    // A written length counts the zero, so it is at least 1 and 0 marks damaged input. Comparing
    // with the bits left comes before anything is allocated or touched; the largest length, 65535,
    // makes 524280 bits, which fits in 32 bits.
    if (length == 0 || stream.GetNumberOfUnreadBits() < 8 * length)
        return false;
    // On a byte boundary the text is taken from where it stands.
    const uint32 position = stream.GetReadPosition();
    // The low three bits of the position are the offset within a byte. At position 24 they are
    // zero and the text starts at byte 3 of the data.
    if ((position & 7u) == 0)
    {
        const char* in = reinterpret_cast<const char*>(stream.GetData().data()) + position / 8;
        const void* zero = std::memchr(in, 0, length);
        out->assign(in, zero ? static_cast<std::size_t>(static_cast<const char*>(zero) - in) : length);
        // The position moves over the full length even when a zero ended the text early, because
        // the next field starts after the announced bytes.
        stream.SetReadPosition(position + 8 * length);
        return true;
    }
    // Off a byte boundary the characters straddle bytes, so ReadBytes has to shift them into a
    // buffer. Its result needs no test, since the bits were counted above.
    String text(length, '\0');
    stream.ReadBytes(reinterpret_cast<uint8*>(text.data()), length);
    const std::size_t zero = text.find('\0');
    if (zero != String::npos)
        text.resize(zero);
    *out = std::move(text);
    return true;
}
} // namespace

void NetMessageStream::WriteString(const String& text)
{
    // Plain strings are not carried on a compressed stream: nothing is written here, and
    // ReadString returns false without reading.
    if (m_bCompressed)
        return;
    const std::size_t length = std::min(text.size(), kLongestText);
    // A short text goes in with its length and zero as one write.
    uint8 field[64];
    // Two length bytes and the zero leave room for 61 characters. "abc" becomes 04 00 61 62 63 00,
    // the same bytes that the longer path below produces in separate writes.
    if (length + 3 <= sizeof(field))
    {
        field[0] = static_cast<uint8>(length + 1);
        field[1] = static_cast<uint8>((length + 1) >> 8);
        std::memcpy(field + 2, text.data(), length);
        field[length + 2] = 0;
        WriteBytes(field, static_cast<uint32>(length + 3));
        return;
    }
    WritePlainField(*this, length + 1, 2);
    WriteTextBytes(*this, text);
}

bool NetMessageStream::ReadString(String* out)
{
    if (m_bCompressed)
        return false;
    // Taken before the length is read, so that a failure in the text also gives the length back.
    const uint32 start = GetReadPosition();
    uint64 length = 0;
    if (ReadPlainField(*this, &length, 2) && ReadTextBytes(*this, static_cast<uint32>(length), out))
        return true;
    SetReadPosition(start);
    return false;
}

void NetMessageStream::WriteWString(const WString& text)
{
    // The length has to be counted on the narrow text, since those are the bytes that follow; it
    // can differ from the number of wide characters.
    const String narrow = ToNarrow(text);
    // Unlike WriteString, this works on a compressed stream: the length then goes out compressed,
    // followed by the text bytes as they are. An empty text is length 1 and a single zero.
    WriteU16(static_cast<uint16>(std::min(narrow.size(), kLongestText) + 1));
    WriteTextBytes(*this, narrow);
}

bool NetMessageStream::ReadWString(WString* out)
{
    const uint32 start = GetReadPosition();
    uint16 length = 0;
    // Reading into a local keeps out unchanged if the length or the bytes are cut short.
    String narrow;
    if (ReadU16(&length) && ReadTextBytes(*this, length, &narrow))
    {
        *out = ToWide(narrow);
        return true;
    }
    SetReadPosition(start);
    return false;
}

void NetMessageStream::WriteFloatVector(const STDvector<float>& values)
{
    // std::mem_fn makes the member function a callable that takes the stream as its first
    // argument. The reader must be given the matching member, here ReadFloat for WriteFloat.
    WriteList(values, std::mem_fn(&NetMessageStream::WriteFloat));
}

bool NetMessageStream::ReadFloatVector(STDvector<float>* out)
{
    return ReadList(out, std::mem_fn(&NetMessageStream::ReadFloat));
}

void NetMessageStream::WriteU32Vector(const STDvector<uint32>& values)
{
    WriteList(values, std::mem_fn(&NetMessageStream::WriteU32));
}

bool NetMessageStream::ReadU32Vector(STDvector<uint32>* out)
{
    return ReadList(out, std::mem_fn(&NetMessageStream::ReadU32));
}

// A compressed stream's strings write nothing: the count alone.
void NetMessageStream::WriteStringVector(const STDvector<String>& values)
{
    WriteList(values, std::mem_fn(&NetMessageStream::WriteString));
}

bool NetMessageStream::ReadStringVector(STDvector<String>* out)
{
    // ReadString refuses on a compressed stream, in step with WriteString, which puts nothing
    // there.
    return ReadList(out, std::mem_fn(&NetMessageStream::ReadString));
}
