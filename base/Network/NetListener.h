#pragma once
#include "base/Network/NetListener.h"
#include "base/Network/NetSocket.h"
#include "base/utils/Types.h"

// A listening socket; Accept hands over waiting peers, non-blocking.
class NetListener
{
public:
    NetListener() = default;
    ~NetListener();
    NetListener(const NetListener&) = delete;
    NetListener& operator=(const NetListener&) = delete;

    // Port 0 lets the system choose; GetPort tells which it chose.
    bool Listen(uint16 port, bool loopbackOnly, String* error);
    // An invalid socket when none is waiting; peer the dotted address and port.
    NetSocket Accept(String* peer, bool* fromLoopback);
    uint16 GetPort() const { return m_uPort; }
    int GetFd() const { return m_fd; }

private:
    int m_fd = -1;
    uint16 m_uPort = 0;
};
