#include "base/Network/BitStream.h"

#include <cstring>

namespace
{
// The bits are a big-endian string: a stream's first bit is its first byte's top bit.
// window holds bitCount bits (bitCount <= 64 - offset) in its top bits from offset on;
// they are ORed into the bytes from first, which are zero past the written bits.
void OrWindow(uint8* first, uint64 window, uint32 offset, uint32 bitCount)
{
    const uint32 bytes = (offset + bitCount + 7) / 8;
    for (uint32 i = 0; i < bytes; ++i)
        first[i] = static_cast<uint8>(first[i] | (window >> (56 - 8 * i)));
}
} // namespace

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

void BitStream::Assign(const uint8* bytes, uint32 byteCount, uint32 bitCount)
{
    m_data.resize(byteCount);
    if (byteCount != 0)
        std::memcpy(m_data.data(), bytes, byteCount);
    m_uBitsUsed = bitCount < byteCount * 8 ? bitCount : byteCount * 8;
    m_uReadPosition = 0;
}

void BitStream::Reset()
{
    m_data.clear();
    m_uBitsUsed = 0;
    m_uReadPosition = 0;
}

uint8* BitStream::Extend(uint32 bitCount)
{
    const std::size_t first = m_uBitsUsed >> 3;
    const uint32 offset = m_uBitsUsed & 7u;
    // A stream made from received bytes may hold more bytes than bits, and bits in its
    // last byte's padding: writes go on right after its last bit.
    if (offset != 0)
        m_data[first] = static_cast<uint8>(m_data[first] & (0xFF00u >> offset));
    const std::size_t written = first + (offset != 0 ? 1 : 0);
    if (m_data.size() > written) [[unlikely]]
        m_data.resize(written);
    const std::size_t size = (static_cast<std::size_t>(m_uBitsUsed) + bitCount + 7) >> 3;
    // A field's few bytes are pushed: a resize would call out to clear them.
    if (size - m_data.size() > 8)
        m_data.resize(size);
    while (m_data.size() < size)
        m_data.push_back(0);
    m_uBitsUsed += bitCount;
    return m_data.data() + first;
}

void BitStream::WriteBit(bool bit)
{
    const uint32 offset = m_uBitsUsed & 7u;
    uint8* out = Extend(1);
    if (bit)
        *out = static_cast<uint8>(*out | (0x80u >> offset));
}

void BitStream::WriteBits(uint64 value, uint32 bitCount)
{
    if (bitCount == 0)
        return;
    if (bitCount > 64)
        bitCount = 64;
    const uint32 offset = m_uBitsUsed & 7u;
    // More than a window holds goes in two writes, the high bits first.
    if (offset + bitCount > 64)
    {
        WriteBits(value >> 32, bitCount - 32);
        WriteBits(value & 0xFFFFFFFFu, 32);
        return;
    }
    const uint64 window = (value << (64 - bitCount)) >> offset;
    OrWindow(Extend(bitCount), window, offset, bitCount);
}

void BitStream::WriteLittleEndianBits(uint64 value, uint32 byteCount)
{
    if (byteCount == 0)
        return;
    if (byteCount > 8)
        byteCount = 8;
    // Byte by byte, least significant first: the swapped value's bits in stream order.
    WriteBits(__builtin_bswap64(value) >> (64 - 8 * byteCount), 8 * byteCount);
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
        WriteBytes(bytes, k + 1);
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
    if (count == 0)
        return;
    const uint32 offset = m_uBitsUsed & 7u;
    // On a byte boundary the bytes go in as they are: up to four pushed, more copied into
    // room made at once (a push reloads the vector's ends after every byte it stores).
    if (offset == 0 && m_data.size() == (m_uBitsUsed >> 3))
    {
        if (count <= 4)
            for (uint32 i = 0; i < count; ++i)
                m_data.push_back(bytes[i]);
        else
        {
            const std::size_t start = m_data.size();
            m_data.resize(start + count);
            std::memcpy(m_data.data() + start, bytes, count);
        }
        m_uBitsUsed += 8 * count;
        return;
    }
    uint8* out = Extend(8 * count);
    if (offset == 0)
    {
        std::memcpy(out, bytes, count);
        return;
    }
    // Each byte straddles two: its high bits end the one begun, its low bits open the next.
    for (uint32 i = 0; i < count; ++i)
    {
        out[i] = static_cast<uint8>(out[i] | (bytes[i] >> offset));
        out[i + 1] = static_cast<uint8>(bytes[i] << (8 - offset));
    }
}

void BitStream::WriteShortString(const String& text)
{
    const uint32 length = text.size() < 0xFFFFu ? static_cast<uint32>(text.size()) : 0xFFFFu;
    WriteBits(length, 16);
    WriteBytes(reinterpret_cast<const uint8*>(text.data()), length);
}

bool BitStream::ReadBit(bool* out)
{
    if (GetNumberOfUnreadBits() < 1)
        return false;
    *out = ((m_data[m_uReadPosition >> 3] << (m_uReadPosition & 7u)) & 0x80u) != 0;
    ++m_uReadPosition;
    return true;
}

uint64 BitStream::TakeBits(uint32 bitCount)
{
    const uint32 offset = m_uReadPosition & 7u;
    if (offset + bitCount > 64)
    {
        const uint64 high = TakeBits(bitCount - 32);
        return (high << 32) | TakeBits(32);
    }
    const uint8* first = m_data.data() + (m_uReadPosition >> 3);
    const uint32 bytes = (offset + bitCount + 7) / 8;
    uint64 window = 0;
    for (uint32 i = 0; i < bytes; ++i)
        window |= static_cast<uint64>(first[i]) << (56 - 8 * i);
    m_uReadPosition += bitCount;
    return (window << offset) >> (64 - bitCount);
}

bool BitStream::ReadBits(uint64* out, uint32 bitCount)
{
    if (bitCount > 64 || GetNumberOfUnreadBits() < bitCount)
        return false;
    *out = bitCount == 0 ? 0 : TakeBits(bitCount);
    return true;
}

bool BitStream::ReadLittleEndianBits(uint64* out, uint32 byteCount)
{
    if (byteCount == 0 || byteCount > 8 || GetNumberOfUnreadBits() < 8 * byteCount)
        return false;
    *out = __builtin_bswap64(TakeBits(8 * byteCount)) >> (64 - 8 * byteCount);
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
        std::memset(out + k + 1, 0, byteCount - k - 1);
        ReadBytes(out, k + 1);
        return true;
    }
    bool nibble = false;
    uint64 low = 0;
    if (lowest && ReadBit(&nibble) && ReadBits(&low, nibble ? 4 : 8))
    {
        std::memset(out, 0, byteCount);
        out[0] = static_cast<uint8>(low);
        return true;
    }
    m_uReadPosition = start;
    return false;
}

bool BitStream::ReadBytes(uint8* out, uint32 count)
{
    if (GetNumberOfUnreadBits() / 8 < count)
        return false;
    if (count == 0)
        return true;
    const uint32 offset = m_uReadPosition & 7u;
    const uint8* in = m_data.data() + (m_uReadPosition >> 3);
    m_uReadPosition += 8 * count;
    if (offset == 0)
    {
        std::memcpy(out, in, count);
        return true;
    }
    for (uint32 i = 0; i < count; ++i)
        out[i] = static_cast<uint8>((in[i] << offset) | (in[i + 1] >> (8 - offset)));
    return true;
}

bool BitStream::ReadShortString(String* out)
{
    const uint32 start = m_uReadPosition;
    uint64 length = 0;
    if (!ReadBits(&length, 16) || GetNumberOfUnreadBits() / 8 < length)
    {
        m_uReadPosition = start;
        return false;
    }
    String text(static_cast<std::size_t>(length), '\0');
    ReadBytes(reinterpret_cast<uint8*>(text.data()), static_cast<uint32>(length));
    *out = std::move(text);
    return true;
}

void BitStream::AppendBits(const BitStream& other)
{
    const uint32 whole = other.m_uBitsUsed / 8;
    WriteBytes(other.m_data.data(), whole);
    if (const uint32 rest = other.m_uBitsUsed % 8)
        WriteBits(static_cast<uint64>(other.m_data[whole] >> (8 - rest)), rest);
}
