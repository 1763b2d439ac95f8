#pragma once
// One non-blocking TCP socket over IPv4: connecting within a time bound, sending what the
// kernel takes, receiving what has arrived. Closed on destruction.
#include "base/utils/Types.h"

class NetSocket
{
public:
    NetSocket() = default;
    explicit NetSocket(int fd);
    ~NetSocket();
    NetSocket(NetSocket&& other) noexcept;
    NetSocket& operator=(NetSocket&& other) noexcept;
    NetSocket(const NetSocket&) = delete;
    NetSocket& operator=(const NetSocket&) = delete;

    // host: a numeric text as inet_addr reads it, else a name for getaddrinfo. localPort 0
    // lets the system choose. False with the reason in error.
    bool Connect(const String& host, uint16 port, uint16 localPort, int32 timeoutMs, String* error);
    // Bytes the kernel took (0 when it takes none now); -1 when the link broke.
    int64 Send(const uint8* bytes, std::size_t count);
    // Bytes read (0 when none are waiting); -1 when the link broke or the peer closed it.
    int64 Receive(uint8* bytes, std::size_t count);
    void Close();
    bool IsOpen() const { return m_fd >= 0; }
    // An IPv4 address (network byte order) for a numeric text or a host name; false with the
    // reason in error.
    static bool ResolveIpv4(const String& host, uint32* address, String* error);
    int GetFd() const { return m_fd; }

private:
    int m_fd = -1;
};
