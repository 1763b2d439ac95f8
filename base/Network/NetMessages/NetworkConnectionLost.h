#pragma once
// Message 1. Delivered by the transport when a link breaks; no payload.
#include "base/Network/NetMessage.h"

class NetworkConnectionLost : public NetMessage
{
public:
    static constexpr uint8 kMessageId = 1;
    NetworkConnectionLost() : NetMessage(kMessageId) {}
};
