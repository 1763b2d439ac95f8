/*
 * Relays chat datagrams between the members of a session over one non-blocking UDP socket. Start
 * binds it; each Update drains what has arrived, sends every decoded datagram through OnDatagram,
 * and then removes members that have been silent too long. A sender is known by its address alone,
 * and m_members ties that address to the id and session that replies and relayed events carry.
 * Handlers take the time from m_uNowMs, which Update sets first.
 */
#include "tools/objectservice/ChatService.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
// Control bytes would break the transcript's lines.
String Printable(const String& text)
{
    // Bytes from 0x80 up are kept, so UTF-8 text survives. The cast matters where char is signed:
    // such bytes would be negative and count as below 0x20. "a", line feed, "b" becomes "a?b".
    String out = text;
    for (char& c : out)
        if (static_cast<unsigned char>(c) < 0x20 || c == 0x7F)
            c = '?';
    return out;
}
} // namespace

ChatService::~ChatService()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool ChatService::Start(uint16 port, String* error)
{
    m_fd = socket(AF_INET, SOCK_DGRAM, 0);
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_ANY);
    address.sin_port = htons(port);
    socklen_t size = sizeof(address);
    // Non-blocking mode is essential, since Update reads until nothing is left and would otherwise
    // hang there. getsockname fetches the real port, which differs from the argument when that is
    // 0.
    if (m_fd < 0 || fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL, 0) | O_NONBLOCK) != 0 ||
        bind(m_fd, reinterpret_cast<const sockaddr*>(&address), sizeof(address)) != 0 ||
        getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &size) != 0)
    {
        *error = "cannot bind the chat port " + NumberText(port);
        if (m_fd >= 0)
            close(m_fd);
        // Back to -1, so that Update does nothing and the destructor does not close the descriptor
        // again.
        m_fd = -1;
        return false;
    }
    m_uPort = ntohs(address.sin_port);
    return true;
}

void ChatService::Update(uint32 nowMs)
{
    if (m_fd < 0)
        return;
    m_uNowMs = nowMs;
    // One byte more than the largest datagram, so an overlong one arrives with a count above
    // kMaxSize instead of being cut to a length that looks valid.
    uint8 buffer[ChatDatagram::kMaxSize + 1];
    // The cap lets a flood delay the caller for one bounded round only; the rest waits for the
    // next Update.
    for (int32 i = 0; i < kMaxPerUpdate; ++i)
    {
        sockaddr_in from{};
        socklen_t size = sizeof(from);
        const ssize_t count = recvfrom(m_fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &size);
        if (count < 0)
            break;
        // The ip stays in network byte order while the port is turned to host order. SendTo relies
        // on the same split.
        const NetAddress sender{from.sin_addr.s_addr, ntohs(from.sin_port)};
        ChatDatagram datagram;
        if (!datagram.Decode(buffer, static_cast<std::size_t>(count)))
            Drop(sender, "no chat event");
        else
            OnDatagram(sender, datagram);
    }
    // Runs after the reading, so a member whose datagram was waiting counts as heard. Going
    // backwards keeps the remaining indexes right when Remove erases. The unsigned difference
    // survives a wrap of the clock: last heard at 4294967290 and now 10 is 16 ms.
    for (std::size_t i = m_members.size(); i-- > 0;)
        if (nowMs - m_members[i].lastHeardMs >= kSilenceMs)
            Remove(i, "silent");
}

void ChatService::OnDatagram(const NetAddress& from, const ChatDatagram& datagram)
{
    // A join comes first because its sender need not be a member yet.
    if (datagram.kind == ChatDatagram::kJoin)
    {
        OnJoin(from, datagram.text);
        return;
    }
    Member* member = FindMember(from);
    if (!member)
    {
        Drop(from, "not a member");
        return;
    }
    // The id names the sender in every kind but a whisper, where it names the addressee.
    if (datagram.sessionId != member->id && datagram.kind != ChatDatagram::kWhisper)
    {
        Drop(from, "another member's id");
        return;
    }
    member->lastHeardMs = m_uNowMs;
    switch (datagram.kind)
    {
    case ChatDatagram::kName:
        member->name = datagram.text;
        Transcript(*member, datagram.kind, datagram.text);
        PassOn(*member, ChatDatagram::kName, datagram.text);
        break;
    case ChatDatagram::kMessage:
        Transcript(*member, datagram.kind, datagram.text);
        PassOn(*member, ChatDatagram::kMessage, datagram.text);
        break;
    case ChatDatagram::kWhisper:
        // The addressee must be another member of the same session; otherwise the whisper vanishes
        // without being counted as dropped. The transcript notes who whispered to whom, not the
        // words.
        for (const Member& other : m_members)
            if (other.id == datagram.sessionId && other.session == member->session && &other != member)
            {
                Transcript(*member, datagram.kind, "to " + NumberText(other.id));
                SendTo(other.address, ChatDatagram::kWhisper, member->id, datagram.text);
            }
        break;
    case ChatDatagram::kLeave:
        // Remove erases the element, so member must not be used after this.
        Remove(static_cast<std::size_t>(member - m_members.data()), "left");
        break;
    case ChatDatagram::kKeepalive:
        SendTo(from, ChatDatagram::kKeepalive, member->id, String());
        break;
    default:
        Drop(from, "a service's event");
        break;
    }
}

void ChatService::OnJoin(const NetAddress& from, const String& session)
{
    // A join asked again (its answer lost) gets the same id.
    if (Member* member = FindMember(from))
    {
        if (member->session == session)
        {
            member->lastHeardMs = m_uNowMs;
            SendTo(from, ChatDatagram::kJoined, member->id, session);
            return;
        }
        // The old session is told of the leave, and the sender goes on below as a newcomer with a
        // new id.
        Remove(static_cast<std::size_t>(member - m_members.data()), "changed session");
    }
    if (session.empty() || m_members.size() >= kMaxMembers)
    {
        Drop(from, session.empty() ? "no session name" : "service full");
        return;
    }
    Member joined;
    joined.address = from;
    joined.id = m_iNextId++;
    joined.session = session;
    joined.lastHeardMs = m_uNowMs;
    // The newcomer gets its own id first, then the members already there. It is added to the list
    // only after that loop, so it is not told of itself.
    SendTo(from, ChatDatagram::kJoined, joined.id, session);
    // The newcomer learns who is there; their names follow, as each answers a join with it.
    for (const Member& other : m_members)
        if (other.session == session)
            SendTo(from, ChatDatagram::kJoin, other.id, String());
    m_members.push_back(joined);
    Transcript(joined, ChatDatagram::kJoin, from.ToStringWithPort());
    PassOn(m_members.back(), ChatDatagram::kJoin, String());
}

void ChatService::Remove(std::size_t index, const char* why)
{
    // A copy, because erasing moves later members into this slot. With the erase done first, the
    // leaving member gets no notice of its own leave.
    const Member gone = m_members[index];
    m_members.erase(m_members.begin() + static_cast<std::ptrdiff_t>(index));
    Transcript(gone, ChatDatagram::kLeave, why);
    for (const Member& other : m_members)
        if (other.session == gone.session)
            SendTo(other.address, ChatDatagram::kLeave, gone.id, String());
}

void ChatService::SendTo(const NetAddress& to, uint8 kind, int32 id, const String& text)
{
    ChatDatagram datagram;
    datagram.kind = kind;
    datagram.sessionId = id;
    datagram.text = text;
    const STDvector<uint8> bytes = datagram.Encode();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = to.ip;
    address.sin_port = htons(to.port);
    // The result is not looked at: a datagram that cannot be sent is simply lost, like any other
    // on UDP.
    sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&address), sizeof(address));
}

void ChatService::PassOn(const Member& from, uint8 kind, const String& text)
{
    for (const Member& other : m_members)
        if (other.session == from.session && other.id != from.id)
            SendTo(other.address, kind, from.id, text);
}

// The pointer leads into the vector and holds only until a member is added or removed.
ChatService::Member* ChatService::FindMember(const NetAddress& address)
{
    for (Member& member : m_members)
        if (member.address == address)
            return &member;
    return nullptr;
}

void ChatService::Transcript(const Member& member, uint8 kind, const String& text)
{
    if (!m_pTranscript)
        return;
    // Session, name and text come from the network, so each goes through Printable. The name is
    // empty until the member sends one.
    std::fprintf(m_pTranscript, "%s %s %d %s: %s\n", Printable(member.session).c_str(), ChatDatagram::KindName(kind),
                 member.id, Printable(member.name).c_str(), Printable(text).c_str());
    std::fflush(m_pTranscript);
}

void ChatService::Drop(const NetAddress& from, const char* why)
{
    // Counted, and told once: a flood must not fill the service's output.
    if (m_uDropped++ == 0)
        std::fprintf(stderr, "objectservice: chat datagram from %s dropped (%s)\n", from.ToStringWithPort().c_str(), why);
}
