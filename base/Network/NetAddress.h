#pragma once
// An IPv4 address as inet_addr gives it (network byte order in memory) and a port. Never
// written to a stream: the sending manager stamps it on a message for the transport.
#include "base/utils/Types.h"

// A number's decimal text.
String NumberText(int64 value);
// A float's shortest text that reads back the same value.
String FloatText(float value);

struct NetAddress
{
    uint32 ip = 0;
    uint16 port = 0;

    // The dotted form, as inet_ntoa gives it.
    String ToString() const;
    String ToStringWithPort() const;
    // inet_addr of the text: 0xFFFFFFFF (INADDR_NONE) when it is not an address.
    static uint32 ParseIp(const String& text);
    bool IsSet() const { return ip != 0 && port != 0; }
    friend bool operator==(const NetAddress&, const NetAddress&) = default;
};
