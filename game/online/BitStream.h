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

    void WriteBit(bool bit);
    void WriteBits(uint64 value, uint32 bitCount);
    void WriteByte(uint8 value) { WriteBits(value, 8); }
    void WriteUInt32(uint32 value);
    void WriteInt64(int64 value);
    // An unsigned value of byteCount bytes with its zero high bytes left out: one flag bit
    // per skipped byte, then a 0 bit and the remaining bytes (the lowest always follows).
    void WriteCompressed(uint64 value, uint32 byteCount);
    // A 16-bit length and the bytes.
    void WriteString(const String& text);

    bool ReadBit(bool* out);
    bool ReadBits(uint64* out, uint32 bitCount);
    bool ReadByte(uint8* out);
    bool ReadUInt32(uint32* out);
    bool ReadInt64(int64* out);
    bool ReadCompressed(uint64* out, uint32 byteCount);
    bool ReadString(String* out);

    uint32 GetNumberOfBitsUsed() const { return m_uBitsUsed; }
    uint32 GetNumberOfUnreadBits() const { return m_uBitsUsed - m_uReadPosition; }
    uint32 GetReadPosition() const { return m_uReadPosition; }
    void SetReadPosition(uint32 bit) { m_uReadPosition = bit < m_uBitsUsed ? bit : m_uBitsUsed; }
    // The written bytes; the last one padded with zero bits.
    const STDvector<uint8>& GetData() const { return m_data; }
    void Reset();

private:
    bool ReadLittleEndian(uint64* out, uint32 byteCount);

    STDvector<uint8> m_data;
    uint32 m_uBitsUsed = 0;
    uint32 m_uReadPosition = 0;
};
