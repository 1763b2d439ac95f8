/*
 * Gives messages their common layout on a stream and turns ids into names. Write puts down the
 * optional timestamp, the id byte, the header ids and the data; Read takes them in the same order
 * and stops at the first part that fails. Derived classes fill in the header ids and data through
 * virtual calls, so a change to one side of a Write and Read pair needs the same change in the
 * other.
 */
#include "base/Network/NetMessage.h"

#include <string>

#include "base/Network/NetAddress.h"
#include "base/Network/NetMessageStream.h"

NetMessage::NetMessage(uint32 messageId, uint32 objectId, uint32 locationId)
    : m_uMessageId(messageId), m_uObjectId(objectId), m_uLocationId(locationId)
{
}

NetMessage::~NetMessage() = default;

void NetMessage::AddVariable(int32 type, HashKey key)
{
    m_Variables.push_back({type, key});
}

void NetMessage::Write(NetMessageStream& stream) const
{
    WriteHead(stream);
    WriteData(stream);
}

void NetMessage::WriteHead(NetMessageStream& stream) const
{
    // Nothing else on the stream says whether this part is there: Read looks for it when its own
    // m_bTimestamped is set, so both ends must agree on the flag for a given id.
    if (m_bTimestamped)
    {
        stream.WriteByte(kTimestampMarker);
        stream.WriteU32(m_uTime);
    }
    // One byte travels, while Read compares it with the full 32-bit id; an id above 255 would not
    // match itself when read back.
    stream.WriteByte(static_cast<uint8>(m_uMessageId));
    WriteHeaderIds(stream);
}

bool NetMessage::Read(NetMessageStream& stream)
{
    uint8 marker = 0;
    if (m_bTimestamped && (!stream.ReadByte(&marker) || marker != kTimestampMarker || !stream.ReadU32(&m_uTime)))
        return false;
    uint8 id = 0;
    // The order of the && chain is the order on the stream. On failure the message can be partly
    // filled, with the time or header id already replaced, so a caller should drop it.
    return stream.ReadByte(&id) && id == m_uMessageId && ReadHeaderIds(stream) && ReadData(stream);
}

String NetMessage::ToString() const
{
    String text = "Type: " + GetNetMessageIdName(m_uMessageId) + "\n";
    if (m_bTimestamped)
        text += "Delay: " + NumberText(GetDelay()) + "\n";
    return text;
}

void ClientNetMessage::WriteHeaderIds(NetMessageStream& stream) const
{
    // The signed id travels as its 32-bit pattern: -1 goes out as 0xFFFFFFFF, and the cast in
    // ReadHeaderIds makes it -1 again.
    stream.WriteU32(static_cast<uint32>(m_iHeaderId));
}

bool ClientNetMessage::ReadHeaderIds(NetMessageStream& stream)
{
    uint32 id = 0;
    if (!stream.ReadU32(&id))
        return false;
    m_iHeaderId = static_cast<int32>(id);
    return true;
}

namespace
{
// The index is the message id, so an entry added or removed in the middle renames the ids after
// it. The null at 52 marks an id without a name, and the extra last entry is index kNumIds itself.
constexpr const char* kIdNames[NetMessage::kNumIds + 1] = {
    "MID_START_IDS", "MID_NETWORK_CONNECTIONLOST", "MID_NETWORK_PING", "MID_CLIENT_LOGINDATA",
    "MID_CLIENT_LOGINFAILED", "MID_CLIENT_CONNECTIONSUCCESS", "MID_CLIENT_CONNECTIONFAILURE",
    "MID_CLIENT_UPDATEUSEROBJECTLIST", "MID_CLIENT_USEROBJECT", "MID_CLIENT_UPDATELOCATIONLIST",
    "MID_CLIENT_CREATELOCATION", "MID_CLIENT_CREATELOCATIONFINISHED", "MID_CLIENT_CREATELOCATIONFAILED",
    "MID_CLIENT_DESTROYLOCATION", "MID_CLIENT_UPDATELOCATIONGROUND", "MID_CLIENT_UPDATELOCATIONWATER",
    "MID_CLIENT_UPDATELOCATIONWEATHER", "MID_CLIENT_CREATELOCATIONOBJECT", "MID_CLIENT_DESTROYLOCATIONOBJECT",
    "MID_CLIENT_UPDATELOCATIONOBJECT", "MID_CLIENT_LOCATIONOBJECTOPERATION", "MID_CLIENT_MOVELOCATIONOBJECT",
    "MID_OBJECTSERVICE_CONNECTUSER", "MID_OBJECTSERVICE_DISCONNECTUSER",
    "MID_OBJECTSERVICE_CONNECTLOCATIONSERVICE", "MID_OBJECTSERVICE_DISCONNECTLOCATIONSERVICE",
    "MID_OBJECTSERVICE_REQUESTUSEROBJECTLIST", "MID_OBJECTSERVICE_REQUESTLOCATIONLIST",
    "MID_OBJECTSERVICE_ENTERLOCATION", "MID_OBJECTSERVICE_LEAVELOCATION", "MID_OBJECTSERVICE_CREATEUSEROBJECT",
    "MID_OBJECTSERVICE_DESTROYUSEROBJECT", "MID_OBJECTSERVICE_REQUESTUSEROBJECT",
    "MID_OBJECTSERVICE_UPDATEUSEROBJECT", "MID_LOCATIONSERVICE_CONNECTIONSUCESS",
    "MID_LOCATIONSERVICE_CONNECTIONFAILURE", "MID_LOCATIONSERVICE_CREATEOBJECT",
    "MID_LOCATIONSERVICE_DESTROYOBJECT", "MID_LOCATIONSERVICE_REQUESTOBJECT", "MID_LOCATIONSERVICE_UPDATEOBJECT",
    "MID_LOCATIONSERVICE_OBJECTOPERATION", "MID_LOCATIONSERVICE_UPDATEGROUND", "MID_LOCATIONSERVICE_ENTERAVATAR",
    "MID_LOCATIONSERVICE_LEAVEAVATAR", "MID_LOCATIONSERVICE_MOVEOBJECT",
    "MID_LOCATIONSERVICE_CONTROLAVATARDIRECTION", "MID_LOCATIONSERVICE_CONTROLAVATARTARGETPOSITION",
    "MID_LOCATIONSERVICE_CONTROLAVATARTARGETOBJECT", "MID_LOCATIONSERVICE_STOPAVATAR",
    "MID_LOCATIONSERVICE_CREATEUSEROBJECT", "MID_LOGINSERVICE_LOGINREQUEST", "MID_LOGINSERVICE_LOGOUTREQUEST",
    nullptr, "MID_NUM_IDS"};
} // namespace

String GetNetMessageIdName(uint32 id)
{
    // The table has kNumIds + 1 entries, so <= stays inside it: 53 gives "MID_NUM_IDS", while 52
    // finds null and gives "NO BASE TYPE [52]".
    if (id <= NetMessage::kNumIds && kIdNames[id])
        return kIdNames[id];
    return "NO BASE TYPE [" + NumberText(id) + "]";
}

void NetMessage::WriteData(NetMessageStream& /*stream*/) const
{
}

bool NetMessage::ReadData(NetMessageStream& /*stream*/)
{
    // True, because having no data is not a failure; Read would otherwise refuse messages that
    // consist of their head alone.
    return true;
}
