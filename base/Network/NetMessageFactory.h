#pragma once
// Makes net messages from a stream by their 8-bit id: the creator registered for the id
// constructs the message and lets it read itself. Ids 1 and 2, the connection's own, come
// with Initialize; each manager registers the ids it reads.
#include <array>
#include <memory>

#include "base/Network/NetMessage.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NetMessageStream;

class NetMessageFactory : public Singleton<NetMessageFactory>
{
public:
    // The message, read; null when the read fails.
    using Creator = std::unique_ptr<NetMessage> (*)(NetMessageStream& stream);

    // The create function of one class: the message read, or null when the read fails.
    template <class T> static std::unique_ptr<NetMessage> CreateMessage(NetMessageStream& stream)
    {
        std::unique_ptr<NetMessage> message = std::make_unique<T>();
        if (!message->Read(stream))
            return nullptr;
        return message;
    }

    // True on the first call only; later calls keep every registered creator.
    bool Initialize();
    void Register(uint8 id, Creator creator);
    bool HasCreator(uint8 id) const { return id < NetMessage::kNumIds && m_creators[id] != nullptr; }
    // Null, with a console record, before Initialize and for an id without a creator; null
    // when the read fails.
    std::unique_ptr<NetMessage> Create(uint8 id, NetMessageStream& stream) const;

private:
    std::array<Creator, NetMessage::kNumIds> m_creators{};
    bool m_bInitialized = false;
};

NetMessageFactory* NETMESSAGEFACTORY();
