/*
 * Turns numbers and IPv4 addresses into text and address text back into an ip, without keeping any
 * state.
 */
#include "base/Network/NetAddress.h"

#include <charconv>

#include <arpa/inet.h>
#include <netinet/in.h>

#include <string>

String NumberText(int64 value)
{
    const std::string text = std::to_string(value);
    return String(text.begin(), text.end());
}

String FloatText(float value)
{
    char text[32];
    // to_chars writes no terminating zero, so the end pointer it returns bounds the string.
    const auto end = std::to_chars(text, text + sizeof(text), value).ptr;
    return String(text, end);
}

String NetAddress::ToString() const
{
    in_addr address{};
    // No byte swap: s_addr holds network order too.
    address.s_addr = ip;
    char text[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, text, sizeof(text));
    return text;
}

String NetAddress::ToStringWithPort() const
{
    return ToString() + ":" + NumberText(port);
}

uint32 NetAddress::ParseIp(const String& text)
{
    return inet_addr(text.c_str());
}
