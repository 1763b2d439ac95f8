#pragma once
// The frames a link carries, little-endian: "SR", kind, message id, the message's exact bit
// count, the route id (the header id the relay routes by) and its age in ms; then the bytes.
// A hello opens a link each way; keepalives hold it open and measure its round trip.
#include <optional>

#include "base/utils/Types.h"

class BitStream;

namespace net
{
enum class FrameKind : uint8
{
    kMessage = 0,
    kHello = 1,
    kKeepalive = 2,
    kKeepaliveAnswer = 3,
};

inline constexpr uint32 kFrameHeaderBytes = 16;
inline constexpr uint32 kMaxFrameBytes = 256u * 1024u;
inline constexpr uint16 kProtocolVersion = 1;

struct FrameHeader
{
    FrameKind kind = FrameKind::kMessage;
    uint8 messageId = 0;
    uint32 bitCount = 0;
    int32 routeId = 0;
    uint32 ageMs = 0;

    uint32 PayloadBytes() const { return (bitCount + 7) / 8; }
};

enum class FrameError
{
    kNone,
    kIncomplete,
    kBadMagic,
    kBadKind,
    kOversize,
};

// Header and payload appended to out.
void AppendFrame(STDvector<uint8>& out, const FrameHeader& header, const uint8* payload);
// The header alone, for a payload the caller appends in pieces.
void AppendFrameHeader(STDvector<uint8>& out, const FrameHeader& header);
// The header's kFrameHeaderBytes bytes written at out.
void WriteFrameHeader(uint8* out, const FrameHeader& header);
// count bytes appended to out in one copy.
void AppendBytes(STDvector<uint8>& out, const uint8* bytes, std::size_t count);
// The header at the start of bytes; kIncomplete until all of it (and its payload) arrived.
FrameError ParseFrameHeader(const uint8* bytes, std::size_t count, FrameHeader* out);
const char* FrameErrorText(FrameError error);

enum class Role : uint8
{
    kClient = 1,
    kLoginService = 2,
    kObjectService = 3,
    kLocationService = 4,
};

// The first frame each way. The password travels only here and is never logged.
struct Hello
{
    uint16 version = kProtocolVersion;
    Role role = Role::kClient;
    bool compressed = false;
    String userName;
    String password;
    uint32 clientId = 0;
    uint32 locationId = 0;

    void Write(BitStream& stream) const;
    static std::optional<Hello> Read(const uint8* bytes, uint32 bitCount);
    // What the log and the transcript show: the password left out.
    String Describe() const;
};
} // namespace net
