#pragma once
// Makes net messages from a stream by their 8-bit id: the creator registered for the id
// constructs the message and lets it read itself.
#include <array>
#include <memory>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NetMessage;
class NetMessageStream;

class NetMessageFactory : public Singleton<NetMessageFactory>
{
public:
    // The message, read; null when the read fails.
    using Creator = std::unique_ptr<NetMessage> (*)(NetMessageStream& stream);

    // The creators of the online client's own messages; none is read from a stream yet,
    // so there is nothing to register and a second call changes nothing either.
    void Initialize() {}
    void Register(uint8 id, Creator creator);
    // Null, with an error record, for an id without a creator; null when the read fails.
    std::unique_ptr<NetMessage> Create(uint8 id, NetMessageStream& stream) const;

private:
    std::array<Creator, 256> m_creators{};
};

NetMessageFactory* NETMESSAGEFACTORY();
