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
void WriteKey(NetMessageStream& stream, HashKey key)
{
    stream.WriteShortString(HashKeyCache::GetName(key));
}

bool ReadKey(NetMessageStream& stream, HashKey* out)
{
    String name;
    if (!stream.ReadShortString(&name))
        return false;
    *out = name.empty() ? HashKey() : HashKey(name);
    return true;
}

void WriteVariableList(NetMessageStream& stream, const STDvector<NetMessage::Variable>& variables)
{
    const std::size_t count = std::min<std::size_t>(variables.size(), 0xFFFFu);
    stream.WriteU16(static_cast<uint16>(count));
    for (std::size_t i = 0; i < count; ++i)
    {
        stream.WriteByte(static_cast<uint8>(variables[i].type));
        WriteKey(stream, variables[i].key);
    }
}

bool ReadVariableList(NetMessageStream& stream, STDvector<NetMessage::Variable>* out)
{
    uint16 count = 0;
    if (!stream.ReadU16(&count))
        return false;
    out->clear();
    for (uint16 i = 0; i < count; ++i)
    {
        uint8 type = 0;
        HashKey key;
        if (!stream.ReadByte(&type) || !ReadKey(stream, &key))
            return false;
        out->push_back({type, key});
    }
    return true;
}

void GroundUpdate::Write(NetMessageStream& stream) const
{
    stream.WriteU32(locationId);
    stream.WriteU32Vector(cells);
    NetMessageStream values;
    values.m_bCompressed = stream.m_bCompressed;
    NetMessageHelpers::WriteGroundCells(cells, values);
    stream.AppendBits(values);
}

bool GroundUpdate::Read(NetMessageStream& stream)
{
    return stream.ReadU32(&locationId) && stream.ReadU32Vector(&cells) && !cells.empty() &&
           NetMessageHelpers::ReadGroundCells(cells, stream);
}
} // namespace sharedmessage
