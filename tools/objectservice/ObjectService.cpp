/*
 * Serves two ports: a login port that checks a user and hands out a client id, and an object port
 * where clients and location services meet. Update accepts sockets into m_links, lets each
 * connection work, and erases ended links last. A connection's Listener passes its hello to
 * OnHello, which admits or refuses it, and its frames to OnFrame, which answers, drops or relays
 * them. m_issued carries the login's result over to the object port, and m_locationNames holds the
 * locations on offer. An id of 0 means none throughout.
 */
#include "tools/objectservice/ObjectService.h"

#include <algorithm>
#include <fstream>
#include <string>

#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/ClientCreateLocationFailed.h"
#include "base/Network/NetMessages/ClientDestroyLocation.h"
#include "base/Network/NetMessages/ClientLoginData.h"
#include "base/Network/NetMessages/ClientLoginFailed.h"
#include "base/Network/NetMessages/ClientUpdateLocationList.h"
#include "base/Network/NetMessages/LocationServiceCreateObject.h"
#include "base/Network/NetMessages/LocationServiceCreateUserObject.h"
#include "base/Network/NetMessages/LocationServiceDestroyObject.h"
#include "base/Network/NetMessages/LocationServiceEnterAvatar.h"
#include "base/Network/NetMessages/LocationServiceLeaveAvatar.h"
#include "base/Network/NetMessages/NetworkPing.h"
#include "base/Network/NetMessages/ObjectServiceConnectLocationService.h"
#include "base/Network/NetMessages/ObjectServiceDisconnectLocationService.h"
#include "base/Network/NetMessages/ObjectServiceEnterLocation.h"
#include "base/Network/NetMessages/ObjectServiceLeaveLocation.h"
#include "base/utils/FileDigest.h"

// One accepted socket. The object lives on the heap and m_links holds only its pointer, so the
// reference kept by its Listener stays valid while the list grows or is compacted. A link that was
// refused keeps clientId and locationId at 0, which hides it from FindClient and FindLocation.
struct ObjectService::Link
{
    bool loginSide = false;
    bool fromLoopback = false;
    String peer;
    std::unique_ptr<NetConnection> connection;
    std::unique_ptr<Listener> listener;
    // A misbehaving login service's raw end (test modes); the connection is then unused.
    NetSocket raw;
    net::Role role = net::Role::kClient;
    uint32 clientId = 0;
    uint32 locationId = 0;
    uint32 enteredLocation = 0;
    String userName;
    bool ended = false;
};

// Binds a connection's callbacks to the link they belong to. The bool results are those of the
// service, where false from OnHello refuses the peer.
class ObjectService::Listener final : public NetFrameListener
{
public:
    Listener(ObjectService& service, Link& link) : m_service(service), m_link(link) {}
    bool OnHello(const net::Hello& hello) override { return m_service.OnHello(m_link, hello); }
    bool OnFrame(const net::FrameHeader& header, const uint8* payload) override
    {
        return m_service.OnFrame(m_link, header, payload);
    }

private:
    ObjectService& m_service;
    Link& m_link;
};

namespace
{
// The carriage return is trimmed for files with Windows line ends, since getline stops only at the
// line feed. "  ann " has first 2 and last 4, giving three characters; a blank text gives an empty
// string.
String Trimmed(const String& text)
{
    const std::size_t first = text.find_first_not_of(" \t\r");
    const std::size_t last = text.find_last_not_of(" \t\r");
    return first == String::npos ? String() : text.substr(first, last - first + 1);
}

// The message's text form for the transcript: the id's name and, for the login's answers,
// what they say (never a password: no message carries one).
String Describe(const NetMessage& message)
{
    String text = NumberText(message.GetMessageId()) + " " + GetNetMessageIdName(message.GetMessageId());
    if (auto* failed = dynamic_cast<const ClientLoginFailed*>(&message))
        text += " \"" + failed->m_sReason + "\"";
    if (auto* list = dynamic_cast<const ClientUpdateLocationList*>(&message))
        text += list->m_Ids.empty() ? String(" (empty)") : " (" + NumberText(int64(list->m_Ids.size())) + ")";
    return text;
}
} // namespace

// Registers the kinds that OnFrame and its helpers decode with Create. A kind handled there later
// needs its creator known to the factory too; kinds that are only sent or relayed unread do not.
ObjectService::ObjectService()
{
    NETMESSAGEFACTORY()->Initialize();
    NETMESSAGEFACTORY()->Register(ObjectServiceEnterLocation::kMessageId,
                                  &NetMessageFactory::CreateMessage<ObjectServiceEnterLocation>);
    NETMESSAGEFACTORY()->Register(ObjectServiceLeaveLocation::kMessageId,
                                  &NetMessageFactory::CreateMessage<ObjectServiceLeaveLocation>);
    NETMESSAGEFACTORY()->Register(ObjectServiceConnectLocationService::kMessageId,
                                  &NetMessageFactory::CreateMessage<ObjectServiceConnectLocationService>);
    NETMESSAGEFACTORY()->Register(ObjectServiceDisconnectLocationService::kMessageId,
                                  &NetMessageFactory::CreateMessage<ObjectServiceDisconnectLocationService>);
    NETMESSAGEFACTORY()->Register(LocationServiceCreateObject::kMessageId,
                                  &NetMessageFactory::CreateMessage<LocationServiceCreateObject>);
    NETMESSAGEFACTORY()->Register(LocationServiceDestroyObject::kMessageId,
                                  &NetMessageFactory::CreateMessage<LocationServiceDestroyObject>);
    NETMESSAGEFACTORY()->Register(LocationServiceCreateUserObject::kMessageId,
                                  &NetMessageFactory::CreateMessage<LocationServiceCreateUserObject>);
}

// Defined here, where Link and Listener are complete types, as destroying the unique_ptr members
// requires.
ObjectService::~ObjectService() = default;

bool ObjectService::LoadUsers(const String& path)
{
    std::ifstream file(path.c_str());
    if (!file)
        return false;
    std::string line;
    while (std::getline(file, line))
    {
        const String text(line.c_str());
        // A comment mark counts only in the first column; an indented one is read as part of a
        // user line.
        if (text.rfind("//", 0) == 0 || text.rfind("#", 0) == 0)
            continue;
        // Split at the first "=", so "ann = abc" gives the name "ann" and the digest "abc", and
        // any later "=" stays in the digest. Lines without one are skipped.
        const std::size_t equals = text.find('=');
        if (equals != String::npos)
            AddUser(Trimmed(text.substr(0, equals)), Trimmed(text.substr(equals + 1)));
    }
    return true;
}

// A user's position in m_users fixes its client id, so entries may be appended but not removed or
// reordered while ids are in use. Of two entries with one name, the lookups find the first.
void ObjectService::AddUser(const String& name, const String& passwordDigest)
{
    if (!name.empty())
        m_users.emplace_back(name, passwordDigest);
}

bool ObjectService::Start(const Settings& settings, String* error)
{
    m_settings = settings;
    // The login service is for this machine; the object service takes clients from anywhere.
    return m_login.Listen(settings.loginPort, true, error) && m_object.Listen(settings.objectPort, false, error);
}

void ObjectService::Update(uint32 nowMs)
{
    // Stored for SendTo and the relays, which are called from callbacks that carry no time.
    m_uNowMs = nowMs;
    Accept(m_login, true, nowMs);
    Accept(m_object, false, nowMs);
    // Ended links are only marked inside this loop and erased after it, because Drop and the
    // callbacks walk m_links themselves and hold references into it.
    for (std::size_t i = 0; i < m_links.size(); ++i)
    {
        Link& link = *m_links[i];
        // Links in a test mode have a raw socket and no connection; they are never updated and
        // stay until the service itself goes.
        if (!link.ended && link.connection && !link.raw.IsOpen())
        {
            link.connection->Update(nowMs);
            if (!link.connection->IsConnected())
                Drop(link);
        }
    }
    m_links.erase(std::remove_if(m_links.begin(), m_links.end(), [](const auto& link) { return link->ended; }),
                  m_links.end());
}

void ObjectService::Accept(NetListener& listener, bool loginSide, uint32 nowMs)
{
    for (;;)
    {
        // The link is made before it is known whether a socket waits, because Accept fills in its
        // peer fields. With none waiting, the closed socket ends the loop and the link is
        // discarded.
        auto link = std::make_unique<Link>();
        NetSocket socket = listener.Accept(&link->peer, &link->fromLoopback);
        if (!socket.IsOpen())
            return;
        link->loginSide = loginSide;
        Transcript(*link, "in", "connected");
        // The test modes touch the login port only; the object port behaves normally in all of
        // them.
        if (loginSide && !m_settings.mode.empty())
        {
            link->raw = std::move(socket);
            if (m_settings.mode == "garbage")
            {
                const uint8 garbage[] = {0x47, 0x41, 0x52, 0x42, 0xFF, 0x00, 0x13, 0x37, 0x99, 0x01};
                link->raw.Send(garbage, sizeof(garbage));
            }
            else if (m_settings.mode == "oversize")
            {
                STDvector<uint8> frame;
                net::FrameHeader header;
                header.messageId = ClientLoginData::kMessageId;
                // The header announces one byte more than a frame may hold, counted in bits, and
                // no payload is passed with it.
                header.bitCount = 8 * (net::kMaxFrameBytes + 1);
                net::AppendFrame(frame, header, nullptr);
                link->raw.Send(frame.data(), frame.size());
            }
            // "stall" holds the link open and never speaks.
            Transcript(*link, "out", "test mode " + m_settings.mode);
            // Keeping the link keeps its socket open; letting it go here would close the socket
            // and end the test at once.
            m_links.push_back(std::move(link));
            continue;
        }
        link->connection = std::make_unique<NetConnection>();
        link->connection->m_bCompressed = false;
        link->listener = std::make_unique<Listener>(*this, *link);
        // The listener is in place before Adopt takes the socket, so no callback can be missed.
        // The Link does not move when its pointer goes into m_links below.
        link->connection->SetFrameListener(link->listener.get());
        net::Hello hello;
        hello.role = loginSide ? net::Role::kLoginService : net::Role::kObjectService;
        link->connection->Adopt(std::move(socket), link->peer, hello, nowMs);
        m_links.push_back(std::move(link));
    }
}

bool ObjectService::OnHello(Link& link, const net::Hello& hello)
{
    Transcript(link, "in", hello.Describe());
    link.role = hello.role;
    link.userName = hello.userName;
    if (link.loginSide)
    {
        // True even when the login fails, so that the connection stays up to carry the
        // ClientLoginFailed answer.
        OnLoginHello(link, hello);
        return true;
    }
    if (hello.role == net::Role::kLocationService)
    {
        // Id 0 is refused because it stands for none, and an id in use because FindLocation
        // returns a single link per id.
        if ((m_settings.locationServicesFromLoopbackOnly && !link.fromLoopback) || hello.locationId == 0 ||
            FindLocation(hello.locationId))
        {
            Transcript(link, "out", "refused: location service");
            return false;
        }
        // Admitted but not yet on offer: clients see the location only once its connect message
        // has given it a name.
        link.locationId = hello.locationId;
        return true;
    }
    // The id must have been issued by the login port to the same user name. Ids start at 1, so a
    // hello with client id 0 fails here.
    const auto issued = m_issued.find(hello.clientId);
    const bool known = issued != m_issued.end() && issued->second == hello.userName;
    const auto user = std::find_if(m_users.begin(), m_users.end(),
                                   [&](const auto& entry) { return entry.first == hello.userName; });
    // The password is checked again on this port, so knowing an issued id is not enough. A second
    // connection under an id that is still connected is refused.
    if (!known || user == m_users.end() || user->second != GetTextDigest(hello.password) || FindClient(hello.clientId))
    {
        Transcript(link, "out", "refused: client " + NumberText(hello.clientId));
        return false;
    }
    // Set before the list is sent, because SendLocationList skips links whose clientId is 0.
    link.clientId = hello.clientId;
    SendLocationList(&link);
    return true;
}

void ObjectService::OnLoginHello(Link& link, const net::Hello& hello)
{
    const auto user = std::find_if(m_users.begin(), m_users.end(),
                                   [&](const auto& entry) { return entry.first == hello.userName; });
    // An unknown name and a wrong password get the same answer, so the reply does not tell which
    // names exist.
    if (user == m_users.end() || user->second != GetTextDigest(hello.password))
    {
        auto failed = std::make_unique<ClientLoginFailed>();
        failed->m_sReason = "unknown user or wrong password";
        SendTo(link, std::move(failed));
        return;
    }
    // The position plus one: the third user gets id 3, and 0 stays free for none. The same user
    // gets the same id at each login, so logging in again leaves an earlier issue valid.
    const uint32 clientId = static_cast<uint32>(user - m_users.begin()) + 1;
    m_issued[clientId] = hello.userName;
    auto data = std::make_unique<ClientLoginData>();
    data->SetHeaderId(static_cast<int32>(clientId));
    // The port the listener reports, not the one in the settings.
    data->m_uObjectServicePort = m_object.GetPort();
    data->m_sObjectServiceAddress = "127.0.0.1";
    SendTo(link, std::move(data));
}

// Returns true on every path: a frame that is malformed, misdirected or not allowed is dropped
// while the link stays up.
bool ObjectService::OnFrame(Link& link, const net::FrameHeader& header, const uint8* payload)
{
    if (link.loginSide)
    {
        Transcript(link, "in", NumberText(header.messageId) + " ignored");
        return true;
    }
    NetMessageStream stream(payload, header.PayloadBytes(), header.bitCount);
    switch (header.messageId)
    {
    case ObjectServiceEnterLocation::kMessageId:
        if (link.role == net::Role::kClient)
            Enter(link, payload, header);
        return true;
    // The body is not read, as a client can only leave the location recorded on its own link. For
    // a location service enteredLocation stays 0, so Leave does nothing.
    case ObjectServiceLeaveLocation::kMessageId:
        Transcript(link, "in", "29 " + GetNetMessageIdName(header.messageId));
        Leave(link);
        return true;
    case ObjectServiceConnectLocationService::kMessageId:
    {
        std::unique_ptr<NetMessage> message = NETMESSAGEFACTORY()->Create(header.messageId, stream);
        auto* connect = dynamic_cast<ObjectServiceConnectLocationService*>(message.get());
        // The message must repeat the id from the service's hello, so one service cannot name
        // another's location.
        if (connect && link.role == net::Role::kLocationService && connect->m_uLocationId == link.locationId)
        {
            // This entry is what puts the location on offer: Enter demands it and SendLocationList
            // is built from it. A repeated message replaces the name.
            m_locationNames[link.locationId] = connect->m_sLocationName;
            Transcript(link, "in", "24 location " + NumberText(link.locationId) + " \"" + connect->m_sLocationName + "\"");
            SendLocationList(nullptr);
        }
        return true;
    }
    case ObjectServiceDisconnectLocationService::kMessageId:
    {
        std::unique_ptr<NetMessage> message = NETMESSAGEFACTORY()->Create(header.messageId, stream);
        auto* withdraw = dynamic_cast<ObjectServiceDisconnectLocationService*>(message.get());
        if (withdraw && link.role == net::Role::kLocationService && withdraw->m_uLocationId == link.locationId)
        {
            // Only the location is withdrawn; the service's connection stays open.
            Transcript(link, "in", "25 location " + NumberText(link.locationId) + " withdrawn");
            WithdrawLocation(link);
        }
        return true;
    }
    case NetworkPing::kMessageId:
        // A client's ping is routed by its content in RelayPing. One from a location service goes
        // by the frame's route id, like its other messages.
        if (link.role == net::Role::kClient)
            RelayPing(link, header, payload);
        else
            Relay(link, header, payload);
        return true;
    case LocationServiceCreateObject::kMessageId:
    case LocationServiceDestroyObject::kMessageId:
    case LocationServiceCreateUserObject::kMessageId:
    {
        // A client builds, removes and buys only in its own name.
        const uint32 claimed = ClaimedClientId(header.messageId, stream);
        // Decoding has used up the stream, but Relay passes on the raw payload, so the location
        // receives the sender's bytes unchanged. Client 3 sending a frame that claims 4 ends here.
        if (link.role != net::Role::kClient || claimed != link.clientId)
        {
            Transcript(link, "in",
                       NumberText(header.messageId) + " dropped: client id " + NumberText(claimed) +
                           " is not the sender's");
            return true;
        }
        Relay(link, header, payload);
        return true;
    }
    // Other kinds are relayed without being decoded; only their route is checked.
    default:
        Relay(link, header, payload);
        return true;
    }
}

uint32 ObjectService::ClaimedClientId(uint8 messageId, NetMessageStream& stream)
{
    // Create may give null for a damaged payload. Each dynamic_cast of it is then null as well,
    // and the result is 0.
    const std::unique_ptr<NetMessage> message = NETMESSAGEFACTORY()->Create(messageId, stream);
    if (auto* create = dynamic_cast<LocationServiceCreateObject*>(message.get()))
        return create->m_uClientId;
    if (auto* destroy = dynamic_cast<LocationServiceDestroyObject*>(message.get()))
        return destroy->m_uClientId;
    if (auto* buy = dynamic_cast<LocationServiceCreateUserObject*>(message.get()))
        return buy->m_uClientId;
    // Unreadable: no sender's id can match it.
    return 0;
}

void ObjectService::Enter(Link& client, const uint8* payload, const net::FrameHeader& header)
{
    NetMessageStream stream(payload, header.PayloadBytes(), header.bitCount);
    std::unique_ptr<NetMessage> message = NETMESSAGEFACTORY()->Create(header.messageId, stream);
    auto* enter = dynamic_cast<ObjectServiceEnterLocation*>(message.get());
    // A request in another client's name is ignored without an answer.
    if (!enter || enter->m_uClientId != client.clientId)
        return;
    Transcript(client, "in", "28 enter " + NumberText(enter->m_uLocationId));
    Link* location = FindLocation(enter->m_uLocationId);
    // Both are needed: a connected service that has not sent its name, or has withdrawn, cannot be
    // entered. This is settled before Leave, so a failed request leaves the client where it was.
    if (!location || !m_locationNames.count(enter->m_uLocationId))
    {
        auto failed = std::make_unique<ClientCreateLocationFailed>();
        failed->SetHeaderId(static_cast<int32>(client.clientId));
        failed->m_uLocationId = enter->m_uLocationId;
        failed->m_sReason = "no such location";
        SendTo(client, std::move(failed));
        return;
    }
    // The old location hears of the leave before the new one hears of the entry. Entering the same
    // location again therefore sends a leave and then an enter.
    Leave(client);
    client.enteredLocation = enter->m_uLocationId;
    auto avatar = std::make_unique<LocationServiceEnterAvatar>();
    avatar->SetHeaderId(static_cast<int32>(location->locationId));
    avatar->m_uClientId = client.clientId;
    // The name comes from the hello that was checked against the password, not from this request.
    avatar->m_sUserName = client.userName;
    SendTo(*location, std::move(avatar));
}

// Works from the link's own record and may be called at any time: with no location entered it
// returns at once, and if the location has gone meanwhile it only clears the record.
void ObjectService::Leave(Link& client)
{
    if (client.enteredLocation == 0)
        return;
    if (Link* location = FindLocation(client.enteredLocation))
    {
        auto leave = std::make_unique<LocationServiceLeaveAvatar>();
        leave->SetHeaderId(static_cast<int32>(location->locationId));
        leave->m_uClientId = client.clientId;
        SendTo(*location, std::move(leave));
    }
    client.enteredLocation = 0;
}

// Null for only means every admitted client. The whole list is sent each time, not the change, so
// an empty list is how a client learns that the last location has gone.
void ObjectService::SendLocationList(Link* only)
{
    for (const auto& link : m_links)
    {
        if (link->loginSide || link->role != net::Role::kClient || link->clientId == 0 || link->ended)
            continue;
        if (only && link.get() != only)
            continue;
        auto list = std::make_unique<ClientUpdateLocationList>();
        list->SetHeaderId(static_cast<int32>(link->clientId));
        for (const auto& [id, name] : m_locationNames)
        {
            // Ids and names are parallel arrays; each id must have its name at the same index.
            list->m_Ids.push_back(id);
            list->m_Names.push_back(name);
        }
        SendTo(*link, std::move(list));
    }
}

void ObjectService::SendTo(Link& link, std::unique_ptr<NetMessage> message)
{
    // Described before the send, because the message is moved away in the next call. The link must
    // have a connection, which raw test links lack.
    Transcript(link, "out", Describe(*message));
    link.connection->Send(std::move(message), m_uNowMs);
}

// Forwards a frame only along a route both ends agree on. With client 3 in location 7, the
// client's frames must carry route 7 and the service's route 3. Any other route is dropped, as is
// a link that was never admitted.
void ObjectService::Relay(Link& from, const net::FrameHeader& header, const uint8* payload)
{
    Link* to = nullptr;
    if (from.role == net::Role::kClient && from.clientId != 0)
    {
        // Only into the location the client entered.
        if (header.routeId == static_cast<int32>(from.enteredLocation))
            to = FindLocation(from.enteredLocation);
    }
    else if (from.role == net::Role::kLocationService && from.locationId != 0)
    {
        Link* client = FindClient(static_cast<uint32>(header.routeId));
        // A service reaches only clients that are inside its own location, even if it knows the
        // ids of others.
        if (client && client->enteredLocation == from.locationId)
            to = client;
    }
    if (!to)
    {
        Transcript(from, "in", NumberText(header.messageId) + " dropped: route " + NumberText(header.routeId));
        return;
    }
    Transcript(from, "in", NumberText(header.messageId) + " relayed to " + to->peer);
    to->connection->SendFrame(header, payload, m_uNowMs);
}

void ObjectService::RelayPing(Link& from, const net::FrameHeader& header, const uint8* payload)
{
    // A ping names its sender first, so that the location service returns it there, and its
    // location second: it goes on by the location, and only in the sender's own name.
    NetMessageStream stream(payload, header.PayloadBytes(), header.bitCount);
    const std::unique_ptr<NetMessage> message = NETMESSAGEFACTORY()->Create(header.messageId, stream);
    const auto* ping = dynamic_cast<const NetworkPing*>(message.get());
    Link* to = nullptr;
    // Client 3 in location 7 must send header id 3 and location id 7. A ping that cannot be
    // decoded is null here and is dropped with the others.
    if (ping && from.clientId != 0 && ping->GetHeaderId() == static_cast<int32>(from.clientId) &&
        ping->GetLocationHeaderId() == static_cast<int32>(from.enteredLocation))
        to = FindLocation(from.enteredLocation);
    if (!to)
    {
        Transcript(from, "in", "2 dropped: route " + NumberText(header.routeId));
        return;
    }
    Transcript(from, "in", "2 relayed to " + to->peer);
    to->connection->SendFrame(header, payload, m_uNowMs);
}

void ObjectService::Drop(Link& link)
{
    // Marked first, so that the searches and broadcasts below pass this link over and nothing is
    // sent to a closed connection. Update erases it at the end of its round.
    link.ended = true;
    Transcript(link, "in", "ended");
    if (link.loginSide)
        return;
    if (link.role == net::Role::kClient)
        Leave(link);
    else if (link.role == net::Role::kLocationService)
        WithdrawLocation(link);
}

void ObjectService::WithdrawLocation(Link& link)
{
    // Zero means never admitted or already withdrawn, so a service that withdraws and then
    // disconnects is announced as gone only once.
    if (link.locationId == 0)
        return;
    const uint32 gone = link.locationId;
    // The name and the id are cleared before the clients are told, so the list sent at the end no
    // longer holds this location and FindLocation no longer finds it.
    m_locationNames.erase(gone);
    link.locationId = 0;
    for (const auto& other : m_links)
        if (!other->ended && other->enteredLocation == gone)
        {
            auto destroy = std::make_unique<ClientDestroyLocation>();
            destroy->SetHeaderId(static_cast<int32>(other->clientId));
            destroy->m_uLocationId = gone;
            // Cleared directly instead of through Leave, since no location is left to receive a
            // leave message.
            other->enteredLocation = 0;
            SendTo(*other, std::move(destroy));
        }
    // Clients inside get their destroy message first; then every client gets the shortened list.
    SendLocationList(nullptr);
}

ObjectService::Link* ObjectService::FindClient(uint32 clientId)
{
    // The test for 0 keeps links that have not been admitted, whose clientId is still 0, from
    // matching a search for 0.
    for (const auto& link : m_links)
        if (!link->ended && !link->loginSide && link->role == net::Role::kClient && link->clientId == clientId &&
            clientId != 0)
            return link.get();
    return nullptr;
}

ObjectService::Link* ObjectService::FindLocation(uint32 locationId)
{
    // The login side needs no test of its own here, because login links never receive a
    // locationId.
    for (const auto& link : m_links)
        if (!link->ended && link->role == net::Role::kLocationService && link->locationId == locationId &&
            locationId != 0)
            return link.get();
    return nullptr;
}

void ObjectService::Transcript(const Link& link, const char* direction, const String& text)
{
    if (!m_pTranscript)
        return;
    std::fprintf(m_pTranscript, "%s %s %s %s\n", link.loginSide ? "login" : "object", direction, link.peer.c_str(),
                 text.c_str());
    // Flushed line by line, so a reader following the file sees each event at once and a crash
    // loses none already written.
    std::fflush(m_pTranscript);
}
