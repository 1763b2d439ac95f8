#pragma once
// A stream of bits for net and record messages: bits most significant first within each
// byte, multi-byte values little-endian on every host. Writes append; reads advance a
// position and fail, leaving it where it was, when too few bits remain.
#include "base/utils/Types.h"

class BitStream
{
public:
    // Empty, with room for 256 bytes before it grows.
    BitStream();
    // A copy of bytes, all of them written and unread.
    BitStream(const uint8* bytes, uint32 byteCount);
    // A copy of bytes of which only the first bitCount bits were written.
    BitStream(const uint8* bytes, uint32 byteCount, uint32 bitCount);
    // The same in place, keeping the room already held: a reader used for frame after frame.
    void Assign(const uint8* bytes, uint32 byteCount, uint32 bitCount);

    void WriteBit(bool bit);
    void WriteBits(uint64 value, uint32 bitCount);
    void WriteByte(uint8 value) { WriteLittleEndian(value, 1); }
    void WriteUInt32(uint32 value) { WriteLittleEndian(value, 4); }
    void WriteInt64(int64 value) { WriteLittleEndian(static_cast<uint64>(value), 8); }
    // The low byteCount (1 to 8) bytes of value, least significant first.
    void WriteLittleEndian(uint64 value, uint32 byteCount)
    {
        // Most fields start on a byte boundary: their bytes go in as they are.
        if ((m_uBitsUsed & 7u) == 0 && byteCount <= 8 && m_data.size() == (m_uBitsUsed >> 3))
        {
            for (uint32 i = 0; i < byteCount; ++i)
                m_data.push_back(static_cast<uint8>(value >> (8 * i)));
            m_uBitsUsed += 8 * byteCount;
            return;
        }
        WriteLittleEndianBits(value, byteCount);
    }
    // An unsigned value of byteCount bytes with its zero high bytes left out: a 1 bit per
    // skipped byte, a 0 bit before the bytes that remain; with only the lowest byte left, a
    // 0 bit and its 8 bits, or a 1 bit and its low nibble when its high nibble is zero.
    void WriteCompressed(uint64 value, uint32 byteCount);
    // The same form for a value of any width held as bytes, least significant first (a
    // 16-byte block).
    void WriteCompressedBytes(const uint8* bytes, uint32 byteCount);
    void WriteBytes(const uint8* bytes, uint32 count);
    // Every bit other holds, after ours.
    void AppendBits(const BitStream& other);
    // A 16-bit length and the bytes: a record's variable names.
    void WriteShortString(const String& text);

    bool ReadBit(bool* out);
    bool ReadBits(uint64* out, uint32 bitCount);
    bool ReadByte(uint8* out)
    {
        uint64 value = 0;
        if (!ReadLittleEndian(&value, 1))
            return false;
        *out = static_cast<uint8>(value);
        return true;
    }
    bool ReadUInt32(uint32* out)
    {
        uint64 value = 0;
        if (!ReadLittleEndian(&value, 4))
            return false;
        *out = static_cast<uint32>(value);
        return true;
    }
    bool ReadInt64(int64* out)
    {
        uint64 value = 0;
        if (!ReadLittleEndian(&value, 8))
            return false;
        *out = static_cast<int64>(value);
        return true;
    }
    bool ReadLittleEndian(uint64* out, uint32 byteCount)
    {
        if ((m_uReadPosition & 7u) == 0 && byteCount - 1 < 8 && GetNumberOfUnreadBits() >= 8 * byteCount)
        {
            const uint8* in = m_data.data() + (m_uReadPosition >> 3);
            uint64 value = 0;
            for (uint32 i = 0; i < byteCount; ++i)
                value |= static_cast<uint64>(in[i]) << (8 * i);
            m_uReadPosition += 8 * byteCount;
            *out = value;
            return true;
        }
        return ReadLittleEndianBits(out, byteCount);
    }
    bool ReadCompressed(uint64* out, uint32 byteCount);
    bool ReadCompressedBytes(uint8* out, uint32 byteCount);
    bool ReadBytes(uint8* out, uint32 count);
    bool ReadShortString(String* out);

    uint32 GetNumberOfBitsUsed() const { return m_uBitsUsed; }
    uint32 GetNumberOfUnreadBits() const { return m_uBitsUsed - m_uReadPosition; }
    uint32 GetReadPosition() const { return m_uReadPosition; }
    void SetReadPosition(uint32 bit) { m_uReadPosition = bit < m_uBitsUsed ? bit : m_uBitsUsed; }
    // The written bytes; the last one padded with zero bits.
    const STDvector<uint8>& GetData() const { return m_data; }
    void Reset();

private:
    // The two above off a byte boundary, and their refusals.
    void WriteLittleEndianBits(uint64 value, uint32 byteCount);
    bool ReadLittleEndianBits(uint64* out, uint32 byteCount);
    // Room for bitCount more bits, zero; the byte that holds the first of them.
    uint8* Extend(uint32 bitCount);
    // The next bitCount (1 to 64) bits, which the caller knows are there.
    uint64 TakeBits(uint32 bitCount);

    STDvector<uint8> m_data;
    uint32 m_uBitsUsed = 0;
    uint32 m_uReadPosition = 0;
};
