#include "base/Network/NetMessages/SharedMessageCode.h"

#include "base/Network/NetAddress.h"
#include "base/Network/NetMessageStream.h"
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
} // namespace sharedmessage
