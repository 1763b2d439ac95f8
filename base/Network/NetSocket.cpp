/*
 * Wraps one TCP descriptor and owns it: moving hands it over, and -1 marks a socket that holds
 * none. Connect resolves the host, opens a non-blocking descriptor and waits in poll until the
 * attempt is decided or the time runs out. After that Send and Receive return at once, with 0 for
 * nothing done now and -1 for a link that is gone, and they leave closing to the caller.
 */
#include "base/Network/NetSocket.h"

#include "base/Network/NetAddress.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netdb.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <poll.h>
#include <string>
#include <sys/socket.h>
#include <unistd.h>

namespace
{
bool SetNonBlocking(int fd)
{
    // The present flags are read first so that adding O_NONBLOCK keeps the others.
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}
} // namespace

bool NetSocket::ResolveIpv4(const String& host, uint32* address, String* error)
{
    const in_addr_t numeric = inet_addr(host.c_str());
    if (numeric != INADDR_NONE || host == "255.255.255.255")
    {
        *address = numeric;
        return true;
    }
    addrinfo hints{};
    // Limiting the lookup to IPv4 is what allows the result to be read as a sockaddr_in.
    hints.ai_family = AF_INET;
    hints.ai_socktype = SOCK_STREAM;
    addrinfo* found = nullptr;
    if (host.empty() || getaddrinfo(host.c_str(), nullptr, &hints, &found) != 0 || !found)
    {
        *error = "cannot resolve \"" + host + "\"";
        return false;
    }
    *address = reinterpret_cast<sockaddr_in*>(found->ai_addr)->sin_addr.s_addr;
    freeaddrinfo(found);
    return true;
}

NetSocket::NetSocket(int fd) : m_fd(fd)
{
}

NetSocket::~NetSocket()
{
    Close();
}

NetSocket::NetSocket(NetSocket&& other) noexcept : m_fd(other.m_fd)
{
    // Without this the other object's destructor would close the descriptor that is now owned
    // here.
    other.m_fd = -1;
}

NetSocket& NetSocket::operator=(NetSocket&& other) noexcept
{
    if (this != &other)
    {
        Close();
        m_fd = other.m_fd;
        other.m_fd = -1;
    }
    return *this;
}

bool NetSocket::Connect(const String& host, uint16 port, uint16 localPort, int32 timeoutMs, String* error)
{
    // An open link is dropped first, even when the new attempt then fails.
    Close();
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    if (port == 0)
    {
        *error = "no port";
        return false;
    }
    if (!ResolveIpv4(host, &address.sin_addr.s_addr, error))
        return false;
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (m_fd < 0 || !SetNonBlocking(m_fd))
    {
        *error = std::strerror(errno);
        // Closed only after the error text is taken, since closing can change errno.
        Close();
        return false;
    }
    const int on = 1;
    // Turns off Nagle's algorithm, so small messages need not wait for earlier data to be
    // acknowledged.
    setsockopt(m_fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    if (localPort != 0)
    {
        // The login's link may still wait out its close on the same port.
        setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on));
        sockaddr_in local{};
        local.sin_family = AF_INET;
        local.sin_port = htons(localPort);
        if (bind(m_fd, reinterpret_cast<sockaddr*>(&local), sizeof(local)) != 0)
        {
            *error = "cannot bind local port " + NumberText(localPort) + ": " + std::strerror(errno);
            Close();
            return false;
        }
    }
    // A non-blocking connect usually reports EINPROGRESS; the outcome is settled by the wait
    // below.
    if (connect(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 && errno != EINPROGRESS)
    {
        *error = std::strerror(errno);
        Close();
        return false;
    }
    pollfd waiting{m_fd, POLLOUT, 0};
    int soError = 0;
    socklen_t length = sizeof(soError);
    const int ready = poll(&waiting, 1, timeoutMs);
    // Waking from poll does not mean connected: a refused connection wakes it too, and SO_ERROR
    // holds the real result.
    if (ready <= 0 || getsockopt(m_fd, SOL_SOCKET, SO_ERROR, &soError, &length) != 0 || soError != 0)
    {
        *error = ready == 0 ? "timed out" : std::strerror(soError != 0 ? soError : errno);
        Close();
        return false;
    }
    return true;
}

int64 NetSocket::Send(const uint8* bytes, std::size_t count)
{
    if (m_fd < 0)
        return -1;
    // MSG_NOSIGNAL makes a broken link an error return instead of a SIGPIPE, which by default ends
    // the process.
    const ssize_t sent = send(m_fd, bytes, count, MSG_NOSIGNAL);
    if (sent >= 0)
        return sent;
    return errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR ? 0 : -1;
}

int64 NetSocket::Receive(uint8* bytes, std::size_t count)
{
    if (m_fd < 0)
        return -1;
    const ssize_t got = recv(m_fd, bytes, count, 0);
    if (got > 0)
        return got;
    if (got < 0 && (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR))
        return 0;
    return -1;
}

void NetSocket::Close()
{
    if (m_fd >= 0)
        close(m_fd);
    m_fd = -1;
}
