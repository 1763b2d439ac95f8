/*
 * Keeps a UDP link to a chat session service without blocking on the socket. Join opens the socket
 * and asks for membership; Pump, which must be called regularly, repeats that request until a
 * joined answer supplies our id, then sends keepalives and passes the session's events on. The
 * socket and the id end together: Close resets both, and Join starts by leaving whatever was open.
 * Times are the caller's milliseconds, so Join and Pump need the same clock.
 */
#include "base/Network/ChatLink.h"

#include <arpa/inet.h>
#include <cstdlib>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Network/NetSocket.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"

namespace
{
constexpr const char* kChatScheme = "SESSION://UDP@";
constexpr const char* kChatSessionKey = "/{SESSIONNAME=";
} // namespace

ChatLink::~ChatLink()
{
    Leave();
}

bool ChatLink::ParseAddress(const String& address, String* host, uint16* port, String* session)
{
    const String scheme = kChatScheme;
    if (address.compare(0, scheme.size(), scheme) != 0 || address.empty() || address.back() != '}')
        return false;
    // With host:5000 after the scheme, then the session key, abc and the closing brace, the
    // results are host, 5000 and abc.
    const std::size_t colon = address.find(':', scheme.size());
    const std::size_t key = address.find(kChatSessionKey, scheme.size());
    if (colon == String::npos || key == String::npos || colon > key)
        return false;
    const String portText = address.substr(colon + 1, key - colon - 1);
    char* end = nullptr;
    const unsigned long value = std::strtoul(portText.c_str(), &end, 10);
    if (portText.empty() || *end != '\0' || value == 0 || value > 65535)
        return false;
    *host = address.substr(scheme.size(), colon - scheme.size());
    *port = static_cast<uint16>(value);
    const std::size_t nameStart = key + String(kChatSessionKey).size();
    *session = address.substr(nameStart, address.size() - 1 - nameStart);
    return !host->empty() && !session->empty() && session->size() <= ChatDatagram::kMaxText;
}

bool ChatLink::Join(const String& address, uint32 nowMs, String* error)
{
    // Comes first, so even a malformed address ends the session in progress.
    Leave();
    String host;
    uint16 port = 0;
    if (!ParseAddress(address, &host, &port, &m_sSession))
    {
        *error = "not a session address: " + address;
        return false;
    }
    uint32 ip = 0;
    if (!NetSocket::ResolveIpv4(host, &ip, error))
        return false;
    m_fd = socket(AF_INET, SOCK_DGRAM, 0);
    // Non-blocking, or Pump's recvfrom would wait on an empty socket.
    if (m_fd < 0 || fcntl(m_fd, F_SETFL, fcntl(m_fd, F_GETFL, 0) | O_NONBLOCK) != 0)
    {
        *error = "cannot open a datagram socket";
        Close();
        return false;
    }
    m_service = {ip, port};
    m_iOwnId = -1;
    m_uLastHeardMs = nowMs;
    m_bSilenceReported = false;
    Send(ChatDatagram::kJoin, -1, m_sSession);
    m_uLastSentMs = nowMs;
    return true;
}

void ChatLink::Leave()
{
    if (!IsOpen())
        return;
    // Goes out before Close, which clears the socket and the id it needs.
    if (IsJoined())
        Send(ChatDatagram::kLeave, m_iOwnId, String());
    Close();
}

void ChatLink::Close()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
    m_iOwnId = -1;
}

void ChatLink::Send(uint8 kind, int32 id, const String& text)
{
    if (!IsOpen())
        return;
    ChatDatagram datagram;
    datagram.kind = kind;
    datagram.sessionId = id;
    datagram.text = text;
    const STDvector<uint8> bytes = datagram.Encode();
    sockaddr_in to{};
    to.sin_family = AF_INET;
    // The address goes in unchanged, so m_service.ip has to be in network byte order, while the
    // port is kept in host order and swapped here.
    to.sin_addr.s_addr = m_service.ip;
    to.sin_port = htons(m_service.port);
    // A datagram the kernel refuses is lost as the network may lose it.
    sendto(m_fd, bytes.data(), bytes.size(), 0, reinterpret_cast<const sockaddr*>(&to), sizeof(to));
}

void ChatLink::SendWhenJoined(uint8 kind, int32 id, const String& text)
{
    if (IsJoined())
        Send(kind, id, text);
}

void ChatLink::Pump(uint32 nowMs, STDvector<ChatDatagram>* events)
{
    if (!IsOpen())
        return;
    if (nowMs - m_uLastSentMs >= kKeepaliveMs)
    {
        // Until the service answers, the join is asked again instead.
        if (IsJoined())
            Send(ChatDatagram::kKeepalive, m_iOwnId, String());
        else
            Send(ChatDatagram::kJoin, -1, m_sSession);
        m_uLastSentMs = nowMs;
    }
    // One byte more than the largest datagram: an oversized one arrives as 265 bytes and fails
    // Decode's size test, where a 264-byte buffer could cut it to a length that passes.
    uint8 buffer[ChatDatagram::kMaxSize + 1];
    // What is left past the cap waits in the socket for the next Pump.
    for (int32 i = 0; i < kMaxPerPump; ++i)
    {
        sockaddr_in from{};
        socklen_t fromSize = sizeof(from);
        const ssize_t count = recvfrom(m_fd, buffer, sizeof(buffer), 0, reinterpret_cast<sockaddr*>(&from), &fromSize);
        if (count < 0)
            break;
        ChatDatagram datagram;
        const bool fromService = from.sin_addr.s_addr == m_service.ip && ntohs(from.sin_port) == m_service.port;
        if (!fromService || !datagram.Decode(buffer, static_cast<std::size_t>(count)))
        {
            ++m_uDropped;
            continue;
        }
        m_uLastHeardMs = nowMs;
        m_bSilenceReported = false;
        if (datagram.kind == ChatDatagram::kJoined)
        {
            // A repeated join can be answered twice; only the first answer for this session sets
            // the id, and later ones count as dropped.
            if (IsJoined() || datagram.sessionId < 0 || datagram.text != m_sSession)
            {
                ++m_uDropped;
                continue;
            }
            m_iOwnId = datagram.sessionId;
        }
        else if (!IsJoined() || datagram.kind == ChatDatagram::kKeepalive || datagram.sessionId == m_iOwnId)
        {
            // Before the join nothing is ours; keepalives only show the service is there.
            if (datagram.kind != ChatDatagram::kKeepalive)
                ++m_uDropped;
            continue;
        }
        events->push_back(std::move(datagram));
    }
    // Reported once per silence: a datagram from the service that Decode accepts clears the flag
    // and restarts the wait.
    if (!m_bSilenceReported && nowMs - m_uLastHeardMs >= kSilenceMs)
    {
        m_bSilenceReported = true;
        ErrorAt(u"ChatLink", __LINE__)
            ->Console(u"The chat session service at " + ToWide(m_service.ToStringWithPort()) + u" does not answer");
    }
}
