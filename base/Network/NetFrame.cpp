/*
 * Packs and unpacks the 16-byte header in front of each payload, and the hello that opens a link.
 * Writing goes through WriteFrameHeader, into a caller's buffer or onto the end of a vector.
 * Reading starts with ParseFrameHeader, repeated as bytes arrive until it gives kNone or a real
 * error; Hello::Read then decodes a hello's payload by the header's bit count. No state is kept
 * between calls.
 */
#include "base/Network/NetFrame.h"

#include <cstring>
#include <string>

#include "base/Network/NetAddress.h"
#include "base/Network/BitStream.h"

namespace net
{
namespace
{
void PutU32(uint8* out, uint32 value)
{
    // Shifts make the layout independent of the host's byte order: 0x0102 goes out as 02 01 00 00.
    for (uint32 i = 0; i < 4; ++i)
        out[i] = static_cast<uint8>(value >> (8 * i));
}

uint32 GetU32(const uint8* bytes)
{
    return uint32{bytes[0]} | uint32{bytes[1]} << 8 | uint32{bytes[2]} << 16 | uint32{bytes[3]} << 24;
}
} // namespace

void AppendFrame(STDvector<uint8>& out, const FrameHeader& header, const uint8* payload)
{
    AppendFrameHeader(out, header);
    // A null payload appends the header alone, whatever its bitCount says.
    if (payload)
        AppendBytes(out, payload, header.PayloadBytes());
}

void AppendFrameHeader(STDvector<uint8>& out, const FrameHeader& header)
{
    uint8 bytes[kFrameHeaderBytes];
    WriteFrameHeader(bytes, header);
    AppendBytes(out, bytes, kFrameHeaderBytes);
}

void WriteFrameHeader(uint8* out, const FrameHeader& header)
{
    out[0] = 'S';
    out[1] = 'R';
    out[2] = static_cast<uint8>(header.kind);
    out[3] = header.messageId;
    PutU32(out + 4, header.bitCount);
    PutU32(out + 8, static_cast<uint32>(header.routeId));
    PutU32(out + 12, header.ageMs);
}

void AppendBytes(STDvector<uint8>& out, const uint8* bytes, std::size_t count)
{
    // A range insert copies byte by byte under our allocator; resize and memcpy do not.
    if (count == 0)
        return;
    const std::size_t start = out.size();
    out.resize(start + count);
    // data() is taken after the resize, which may move the buffer; for the same reason bytes must
    // not point into out.
    std::memcpy(out.data() + start, bytes, count);
}

FrameError ParseFrameHeader(const uint8* bytes, std::size_t count, FrameHeader* out)
{
    // Judged byte by byte, so a wrong stream fails at once instead of waiting for a whole header.
    if (count >= 1 && bytes[0] != 'S')
        return FrameError::kBadMagic;
    if (count >= 2 && bytes[1] != 'R')
        return FrameError::kBadMagic;
    if (count >= 3 && bytes[2] > static_cast<uint8>(FrameKind::kKeepaliveAnswer))
        return FrameError::kBadKind;
    if (count < kFrameHeaderBytes)
        return FrameError::kIncomplete;
    FrameHeader header;
    header.kind = static_cast<FrameKind>(bytes[2]);
    header.messageId = bytes[3];
    header.bitCount = GetU32(bytes + 4);
    header.routeId = static_cast<int32>(GetU32(bytes + 8));
    header.ageMs = GetU32(bytes + 12);
    // Checked before any payload is awaited, so a huge count cannot make us buffer it.
    if (header.bitCount > 8 * kMaxFrameBytes)
        return FrameError::kOversize;
    *out = header;
    // The header is already in out when only the payload is short. A bitCount of 13 means 2
    // payload bytes, so 18 bytes complete the frame.
    return count < kFrameHeaderBytes + header.PayloadBytes() ? FrameError::kIncomplete : FrameError::kNone;
}

const char* FrameErrorText(FrameError error)
{
    switch (error)
    {
    case FrameError::kNone:
        return "none";
    case FrameError::kIncomplete:
        return "incomplete frame";
    case FrameError::kBadMagic:
        return "bad frame magic";
    case FrameError::kBadKind:
        return "bad frame kind";
    case FrameError::kOversize:
        return "frame over 256 KiB";
    }
    return "unknown";
}

void Hello::Write(BitStream& stream) const
{
    // Read takes the fields in this same order and width; a change here needs the same one there.
    stream.WriteBits(version, 16);
    stream.WriteByte(static_cast<uint8>(role));
    stream.WriteBit(compressed);
    stream.WriteShortString(userName);
    stream.WriteShortString(password);
    stream.WriteUInt32(clientId);
    stream.WriteUInt32(locationId);
}

std::optional<Hello> Hello::Read(const uint8* bytes, uint32 bitCount)
{
    BitStream stream(bytes, (bitCount + 7) / 8, bitCount);
    Hello hello;
    uint64 version = 0;
    uint8 role = 0;
    if (!stream.ReadBits(&version, 16) || !stream.ReadByte(&role) || !stream.ReadBit(&hello.compressed) ||
        !stream.ReadShortString(&hello.userName) || !stream.ReadShortString(&hello.password) ||
        !stream.ReadUInt32(&hello.clientId) || !stream.ReadUInt32(&hello.locationId))
        return std::nullopt;
    // Checked before the cast, so a returned role is one of the named ones. The version is left to
    // the caller, which can then report the number.
    if (role < static_cast<uint8>(Role::kClient) || role > static_cast<uint8>(Role::kLocationService))
        return std::nullopt;
    hello.version = static_cast<uint16>(version);
    hello.role = static_cast<Role>(role);
    return hello;
}

String Hello::Describe() const
{
    String text = "hello version " + NumberText(version) + " role " + NumberText(static_cast<int>(role));
    if (!userName.empty())
        text += " user \"" + userName + "\"";
    if (clientId != 0)
        text += " client " + NumberText(clientId);
    if (locationId != 0)
        text += " location " + NumberText(locationId);
    return text;
}
} // namespace net
