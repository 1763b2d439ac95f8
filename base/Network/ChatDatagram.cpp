/*
 * Turns a chat event into its wire bytes and back, with Decode accepting only the sizes Encode can
 * produce.
 */
#include "base/Network/ChatDatagram.h"

#include <algorithm>

STDvector<uint8> ChatDatagram::Encode() const
{
    // The cap also makes the length fit its single byte at offset 8.
    const std::size_t length = std::min(text.size(), kMaxText);
    STDvector<uint8> bytes(kHeaderSize + length);
    bytes[0] = 'S';
    bytes[1] = 'C';
    bytes[2] = kVersion;
    bytes[3] = kind;
    const auto id = static_cast<uint32>(sessionId);
    for (int i = 0; i < 4; ++i)
        bytes[4 + i] = static_cast<uint8>(id >> (8 * i));
    bytes[8] = static_cast<uint8>(length);
    std::copy_n(text.data(), length, bytes.begin() + kHeaderSize);
    return bytes;
}

bool ChatDatagram::Decode(const uint8* bytes, std::size_t count)
{
    if (count < kHeaderSize || bytes[0] != 'S' || bytes[1] != 'C' || bytes[2] != kVersion)
        return false;
    // The size must match exactly: with a length byte of 5, only 14 bytes pass. The fields are
    // assigned after this, so a refused datagram leaves them as they were.
    if (bytes[3] < kJoin || bytes[3] > kKeepalive || count != kHeaderSize + bytes[8])
        return false;
    kind = bytes[3];
    uint32 id = 0;
    for (int i = 0; i < 4; ++i)
        id |= static_cast<uint32>(bytes[4 + i]) << (8 * i);
    sessionId = static_cast<int32>(id);
    text.assign(reinterpret_cast<const char*>(bytes + kHeaderSize), bytes[8]);
    return true;
}

const char* ChatDatagram::KindName(uint8 kind)
{
    static const char* const kNames[] = {"?", "join", "joined", "name", "message", "whisper", "leave", "keepalive"};
    return kind <= kKeepalive ? kNames[kind] : "?";
}
