#pragma once
// One chat event on the wire: "SC", the version, the kind, the session id (int32,
// little-endian), the text's length and the text (at most 255 bytes, no terminator). A
// datagram of any other shape is no chat event. The client's link and the session service
// share it.
#include "base/utils/Types.h"

struct ChatDatagram
{
    enum Kind : uint8
    {
        kJoin = 1,      // client: join the session named by the text; service: a member joined
        kJoined = 2,    // service: the joining client's own session id
        kName = 3,      // the sender's name
        kMessage = 4,
        kWhisper = 5,   // client: to the member of the id; service: from the member of the id
        kLeave = 6,
        kKeepalive = 7,
    };
    static constexpr uint8 kVersion = 1;
    static constexpr std::size_t kHeaderSize = 9;
    static constexpr std::size_t kMaxText = 255;
    static constexpr std::size_t kMaxSize = kHeaderSize + kMaxText;

    uint8 kind = kKeepalive;
    int32 sessionId = -1;
    String text;

    // A text past 255 bytes is cut.
    STDvector<uint8> Encode() const;
    // False for anything but a whole datagram of this version and a known kind.
    bool Decode(const uint8* bytes, std::size_t count);
    static const char* KindName(uint8 kind);
};
