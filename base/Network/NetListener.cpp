/*
 * Opens an IPv4 TCP listening socket and hands out the connections waiting on it without blocking.
 * Listen has to succeed first: it fills the descriptor that Accept takes peers from, and the port
 * number read back from the system. The destructor closes the listening descriptor, while an
 * accepted one goes to the NetSocket that Accept returns.
 */
#include "base/Network/NetListener.h"

#include <arpa/inet.h>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>
#include <unistd.h>

#include "base/Network/NetAddress.h"

namespace
{
bool SetListenerNonBlocking(int fd)
{
    const int flags = fcntl(fd, F_GETFL, 0);
    return flags >= 0 && fcntl(fd, F_SETFL, flags | O_NONBLOCK) == 0;
}
} // namespace

NetListener::~NetListener()
{
    if (m_fd >= 0)
        close(m_fd);
}

bool NetListener::Listen(uint16 port, bool loopbackOnly, String* error)
{
    m_fd = socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    const int on = 1;
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_port = htons(port);
    address.sin_addr.s_addr = htonl(loopbackOnly ? INADDR_LOOPBACK : INADDR_ANY);
    socklen_t length = sizeof(address);
    // The chain stops at the first call that fails, so errno still belongs to that call when the
    // text is made. getsockname has to follow bind, because with port 0 the number is not chosen
    // before then.
    if (m_fd < 0 || setsockopt(m_fd, SOL_SOCKET, SO_REUSEADDR, &on, sizeof(on)) != 0 ||
        bind(m_fd, reinterpret_cast<sockaddr*>(&address), sizeof(address)) != 0 || listen(m_fd, 16) != 0 ||
        !SetListenerNonBlocking(m_fd) || getsockname(m_fd, reinterpret_cast<sockaddr*>(&address), &length) != 0)
    {
        *error = std::strerror(errno);
        return false;
    }
    m_uPort = ntohs(address.sin_port);
    return true;
}

NetSocket NetListener::Accept(String* peer, bool* fromLoopback)
{
    sockaddr_in address{};
    socklen_t length = sizeof(address);
    const int fd = accept4(m_fd, reinterpret_cast<sockaddr*>(&address), &length, SOCK_CLOEXEC | SOCK_NONBLOCK);
    // An accept error looks the same to the caller as an empty queue, and peer and fromLoopback
    // keep their old values.
    if (fd < 0)
        return NetSocket();
    const int on = 1;
    setsockopt(fd, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
    char text[INET_ADDRSTRLEN] = {};
    // The loopback test below looks at the top byte in host order: 0x7F000001 >> 24 is 127.
    inet_ntop(AF_INET, &address.sin_addr, text, sizeof(text));
    *peer = String(text) + ":" + NumberText(ntohs(address.sin_port));
    *fromLoopback = (ntohl(address.sin_addr.s_addr) >> 24) == 127;
    return NetSocket(fd);
}
