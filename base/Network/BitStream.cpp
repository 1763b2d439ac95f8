#include "base/Network/BitStream.h"

#include <algorithm>

BitStream::BitStream()
{
    m_data.reserve(256);
}

BitStream::BitStream(const uint8* bytes, uint32 byteCount) : m_data(bytes, bytes + byteCount), m_uBitsUsed(byteCount * 8)
{
}

BitStream::BitStream(const uint8* bytes, uint32 byteCount, uint32 bitCount)
    : m_data(bytes, bytes + byteCount), m_uBitsUsed(bitCount < byteCount * 8 ? bitCount : byteCount * 8)
{
}

void BitStream::Reset()
{
    m_data.clear();
    m_uBitsUsed = 0;
    m_uReadPosition = 0;
}

void BitStream::WriteBit(bool bit)
{
    const uint32 offset = m_uBitsUsed & 7u;
    if (offset == 0)
        m_data.push_back(0);
    if (bit)
        m_data.back() = static_cast<uint8>(m_data.back() | (0x80u >> offset));
    ++m_uBitsUsed;
}

void BitStream::WriteBits(uint64 value, uint32 bitCount)
{
    // Whole bytes go in two pieces around the byte boundary rather than bit by bit.
    while (bitCount >= 8)
    {
        bitCount -= 8;
        const uint32 byte = static_cast<uint32>(value >> bitCount) & 0xFFu;
        const uint32 offset = m_uBitsUsed & 7u;
        if (offset == 0)
            m_data.push_back(static_cast<uint8>(byte));
        else
        {
            m_data.back() = static_cast<uint8>(m_data.back() | (byte >> offset));
            m_data.push_back(static_cast<uint8>(byte << (8 - offset)));
        }
        m_uBitsUsed += 8;
    }
    while (bitCount > 0)
    {
        --bitCount;
        WriteBit(((value >> bitCount) & 1u) != 0);
    }
}

void BitStream::WriteUInt32(uint32 value)
{
    for (uint32 i = 0; i < 4; ++i)
        WriteByte(static_cast<uint8>(value >> (8 * i)));
}

void BitStream::WriteInt64(int64 value)
{
    const uint64 bits = static_cast<uint64>(value);
    for (uint32 i = 0; i < 8; ++i)
        WriteByte(static_cast<uint8>(bits >> (8 * i)));
}

void BitStream::WriteCompressed(uint64 value, uint32 byteCount)
{
    uint8 bytes[8];
    for (uint32 i = 0; i < 8; ++i)
        bytes[i] = static_cast<uint8>(value >> (8 * i));
    WriteCompressedBytes(bytes, byteCount);
}

void BitStream::WriteCompressedBytes(const uint8* bytes, uint32 byteCount)
{
    // One flag per zero high byte; the lowest byte alone shrinks to a nibble when it can.
    for (uint32 k = byteCount - 1; k >= 1; --k)
    {
        if (bytes[k] == 0)
        {
            WriteBit(true);
            continue;
        }
        WriteBit(false);
        for (uint32 i = 0; i <= k; ++i)
            WriteByte(bytes[i]);
        return;
    }
    const uint32 low = bytes[0];
    if ((low & 0xF0u) != 0)
    {
        WriteBit(false);
        WriteByte(static_cast<uint8>(low));
    }
    else
    {
        WriteBit(true);
        WriteBits(low, 4);
    }
}

void BitStream::WriteBytes(const uint8* bytes, uint32 count)
{
    for (uint32 i = 0; i < count; ++i)
        WriteByte(bytes[i]);
}

void BitStream::WriteShortString(const String& text)
{
    const uint32 length = text.size() < 0xFFFFu ? static_cast<uint32>(text.size()) : 0xFFFFu;
    WriteBits(length, 16);
    for (uint32 i = 0; i < length; ++i)
        WriteByte(static_cast<uint8>(text[i]));
}

bool BitStream::ReadBit(bool* out)
{
    if (GetNumberOfUnreadBits() < 1)
        return false;
    *out = ((m_data[m_uReadPosition >> 3] << (m_uReadPosition & 7u)) & 0x80u) != 0;
    ++m_uReadPosition;
    return true;
}

bool BitStream::ReadBits(uint64* out, uint32 bitCount)
{
    if (bitCount > 64 || GetNumberOfUnreadBits() < bitCount)
        return false;
    uint64 value = 0;
    while (bitCount >= 8)
    {
        const uint32 index = m_uReadPosition >> 3;
        const uint32 offset = m_uReadPosition & 7u;
        uint32 byte = static_cast<uint32>(m_data[index] << offset) & 0xFFu;
        if (offset != 0)
            byte |= m_data[index + 1] >> (8 - offset);
        value = (value << 8) | byte;
        m_uReadPosition += 8;
        bitCount -= 8;
    }
    for (; bitCount > 0; --bitCount)
    {
        bool bit = false;
        ReadBit(&bit);
        value = (value << 1) | (bit ? 1u : 0u);
    }
    *out = value;
    return true;
}

bool BitStream::ReadByte(uint8* out)
{
    uint64 value = 0;
    if (!ReadBits(&value, 8))
        return false;
    *out = static_cast<uint8>(value);
    return true;
}

bool BitStream::ReadLittleEndian(uint64* out, uint32 byteCount)
{
    if (GetNumberOfUnreadBits() < 8 * byteCount)
        return false;
    uint64 value = 0;
    for (uint32 i = 0; i < byteCount; ++i)
    {
        uint8 byte = 0;
        ReadByte(&byte);
        value |= static_cast<uint64>(byte) << (8 * i);
    }
    *out = value;
    return true;
}

bool BitStream::ReadUInt32(uint32* out)
{
    uint64 value = 0;
    if (!ReadLittleEndian(&value, 4))
        return false;
    *out = static_cast<uint32>(value);
    return true;
}

bool BitStream::ReadInt64(int64* out)
{
    uint64 value = 0;
    if (!ReadLittleEndian(&value, 8))
        return false;
    *out = static_cast<int64>(value);
    return true;
}

bool BitStream::ReadCompressed(uint64* out, uint32 byteCount)
{
    uint8 bytes[8] = {};
    if (!ReadCompressedBytes(bytes, byteCount))
        return false;
    uint64 value = 0;
    for (uint32 i = 0; i < byteCount; ++i)
        value |= static_cast<uint64>(bytes[i]) << (8 * i);
    *out = value;
    return true;
}

bool BitStream::ReadCompressedBytes(uint8* out, uint32 byteCount)
{
    const uint32 start = m_uReadPosition;
    STDvector<uint8> value(byteCount, 0);
    // Only a run of zero flags down to the lowest byte reaches its nibble flag: a cut after
    // a flag that announced bytes fails rather than read that flag's bit as the next one.
    bool lowest = true;
    for (uint32 k = byteCount - 1; k >= 1; --k)
    {
        bool zero = false;
        if (!ReadBit(&zero))
        {
            lowest = false;
            break;
        }
        if (zero)
            continue;
        if (GetNumberOfUnreadBits() < 8 * (k + 1))
        {
            lowest = false;
            break;
        }
        for (uint32 i = 0; i <= k; ++i)
            ReadByte(&value[i]);
        std::copy(value.begin(), value.end(), out);
        return true;
    }
    bool nibble = false;
    uint64 low = 0;
    if (lowest && ReadBit(&nibble) && ReadBits(&low, nibble ? 4 : 8))
    {
        value[0] = static_cast<uint8>(low);
        std::copy(value.begin(), value.end(), out);
        return true;
    }
    m_uReadPosition = start;
    return false;
}

bool BitStream::ReadBytes(uint8* out, uint32 count)
{
    if (GetNumberOfUnreadBits() < 8 * count)
        return false;
    for (uint32 i = 0; i < count; ++i)
        ReadByte(&out[i]);
    return true;
}

bool BitStream::ReadShortString(String* out)
{
    const uint32 start = m_uReadPosition;
    uint64 length = 0;
    if (!ReadBits(&length, 16) || GetNumberOfUnreadBits() < 8 * length)
    {
        m_uReadPosition = start;
        return false;
    }
    String text(static_cast<std::size_t>(length), '\0');
    for (char& c : text)
    {
        uint8 byte = 0;
        ReadByte(&byte);
        c = static_cast<char>(byte);
    }
    *out = std::move(text);
    return true;
}

void BitStream::AppendBits(const BitStream& other)
{
    // On a byte boundary the bytes follow as they are: the last one's spare bits are zero.
    if (m_uBitsUsed % 8 == 0)
    {
        m_data.resize(m_uBitsUsed / 8);
        m_data.insert(m_data.end(), other.m_data.begin(), other.m_data.begin() + (other.m_uBitsUsed + 7) / 8);
        m_uBitsUsed += other.m_uBitsUsed;
        return;
    }
    BitStream reader(other.m_data.data(), static_cast<uint32>(other.m_data.size()), other.m_uBitsUsed);
    uint64 chunk = 0;
    for (uint32 left = other.m_uBitsUsed; left > 0;)
    {
        const uint32 count = left < 32 ? left : 32;
        reader.ReadBits(&chunk, count);
        WriteBits(chunk, count);
        left -= count;
    }
}
