/*
 * Encodes and decodes the pieces that several messages have in common: move orders, destroyed
 * objects, variable keys, variable lists and ground values. Keys travel as name hashes and are
 * turned back into local keys while reading, so an unknown name stops the read. Lists are filtered
 * and counted before their entries go out, and checked against the bits left before they are
 * stored. Each read has to mirror its write field by field.
 */
#include "base/Network/NetMessages/SharedMessageCode.h"

#include <algorithm>

#include "base/Network/NetAddress.h"
#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/NetMessageHelpers.h"
#include "base/gameobject/HashKeyCache.h"
#include "base/utils/StringConversion.h"

namespace sharedmessage
{
String ObjectKindText(uint32 objectId, const WString& folder, const WString& name)
{
    return "[" + NumberText(objectId) + "] " + ToNarrow(folder) + "\\" + ToNarrow(name) + "\n";
}

void MoveOrder::Write(NetMessageStream& stream) const
{
    stream.WriteU32(locationId);
    stream.WriteU32(objectId);
    stream.WritePoint3(first);
    stream.WritePoint3(second);
    stream.WriteU16(code);
}

bool MoveOrder::Read(NetMessageStream& stream)
{
    return stream.ReadU32(&locationId) && stream.ReadU32(&objectId) && stream.ReadPoint3(&first) &&
           stream.ReadPoint3(&second) && stream.ReadU16(&code);
}
void WriteDestroyedObject(NetMessageStream& stream, uint32 firstId, uint32 objectId)
{
    stream.WriteU32(firstId);
    stream.WriteU32(objectId);
}

bool ReadDestroyedObject(NetMessageStream& stream, uint32* firstId, uint32* objectId)
{
    return stream.ReadU32(firstId) && stream.ReadU32(objectId);
}

void WriteKey(NetMessageStream& stream, HashKey key)
{
    stream.WriteU32(HashKeyCache::GetWireHash(key));
}

namespace
{
bool KeyOfWireHash(uint32 hash, HashKey* out)
{
    // The hash of no name is answered here with an empty key, without asking the cache.
    if (hash == HashKey::kNone)
    {
        *out = HashKey();
        return true;
    }
    return HashKeyCache::FindWireHash(hash, out);
}
} // namespace

bool ReadKey(NetMessageStream& stream, HashKey* out)
{
    // The position is kept so that a failed read, whether short or with an unknown hash, puts the
    // stream back where it was.
    const uint32 start = stream.GetReadPosition();
    uint32 hash = 0;
    if (stream.ReadU32(&hash) && KeyOfWireHash(hash, out))
        return true;
    stream.SetReadPosition(start);
    return false;
}

void WriteVariableList(NetMessageStream& stream, const STDvector<NetMessage::Variable>& variables,
                       GameObject* object)
{
    // The count goes out ahead of the entries, so a first pass counts them; IsListed must answer
    // the same in both passes.
    std::size_t count = 0;
    for (const NetMessage::Variable& variable : variables)
        count += NetMessageHelpers::IsListed(object, variable) ? 1 : 0;
    count = std::min<std::size_t>(count, 0xFFFFu);
    stream.WriteU16(static_cast<uint16>(count));
    for (std::size_t i = 0; count > 0 && i < variables.size(); ++i)
    {
        const NetMessage::Variable& variable = variables[i];
        if (!NetMessageHelpers::IsListed(object, variable))
            continue;
        // In a compressed stream type 5 with hash 0x12345678 becomes the single value
        // 0x1234567800000005.
        const uint32 hash = HashKeyCache::GetWireHash(variable.key);
        if (stream.m_bCompressed)
            stream.WriteCompressed(static_cast<uint8>(variable.type) | static_cast<uint64>(hash) << 32, 8);
        else
        {
            stream.WriteByte(static_cast<uint8>(variable.type));
            stream.WriteUInt32(hash);
        }
        --count;
    }
}

bool ReadVariableList(NetMessageStream& stream, STDvector<NetMessage::Variable>* out)
{
    // A count of 10 demands 400 unread bits plain or 120 compressed, so a false count fails before
    // memory is set aside for it.
    uint16 count = 0;
    if (!stream.ReadU16(&count))
        return false;
    // Before anything is reserved: an entry takes 40 bits plain, at least 12 compressed.
    if (stream.GetNumberOfUnreadBits() < (stream.m_bCompressed ? 12u : 40u) * count)
        return false;
    // From here on the caller's list is replaced, and a bad entry further down leaves it partly
    // filled.
    out->clear();
    out->reserve(count);
    for (uint16 i = 0; i < count; ++i)
    {
        uint64 entry = 0;
        uint32 hash = 0;
        uint8 type = 0;
        if (stream.m_bCompressed)
        {
            // The three bytes between type and hash are zero in every entry written.
            if (!stream.ReadCompressed(&entry, 8) || (entry & 0xFFFFFF00u) != 0)
                return false;
            type = static_cast<uint8>(entry);
            hash = static_cast<uint32>(entry >> 32);
        }
        else if (!stream.ReadByte(&type) || !stream.ReadUInt32(&hash))
            return false;
        HashKey key;
        if (!KeyOfWireHash(hash, &key))
            return false;
        out->push_back({type, key});
    }
    return true;
}

void EndValueBlock(NetMessageStream& stream, uint32 start)
{
    // Padding counts from start, not from the beginning of the stream: 13 bits written leave a
    // rest of 5 and get 3 zero bits, while 16 bits get none.
    if (const uint32 rest = (stream.GetNumberOfBitsUsed() - start) % 8)
        stream.WriteBits(0, 8 - rest);
}

bool ValueBlockFits(const NetMessageStream& stream)
{
    return stream.GetNumberOfUnreadBits() % 8 == 0;
}

void GroundUpdate::Write(NetMessageStream& stream) const
{
    stream.WriteU32(locationId);
    stream.WriteU32Vector(cells);
    // The values get a stream of their own so that they pad from their own first bit; the
    // compression mode is copied because the reader decodes them in the outer stream's mode.
    NetMessageStream values;
    values.m_bCompressed = stream.m_bCompressed;
    NetMessageHelpers::WriteGroundCells(cells, values);
    // Appended as whole bytes: the block's own padding travels with it.
    stream.WriteBytes(values.GetData().data(), static_cast<uint32>(values.GetData().size()));
}

bool GroundUpdate::Read(NetMessageStream& stream)
{
    // The terrain read comes last because it has effects outside this object; the list and the
    // size of the block are checked first.
    if (!stream.ReadU32(&locationId) || !stream.ReadU32Vector(&cells) || cells.empty() || !ValueBlockFits(stream) ||
        !NetMessageHelpers::ReadGroundCells(cells, stream))
        return false;
    // Skips whatever padding the value reader left, so the stream ends fully read.
    stream.SetReadPosition(stream.GetNumberOfBitsUsed());
    return true;
}
} // namespace sharedmessage
