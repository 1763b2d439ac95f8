#pragma once
// Makes net messages from a stream by their 8-bit id: the creator registered for the id
// constructs the message and lets it read itself. Ids 1 and 2, the connection's own, come
// with Initialize; each manager registers the ids it reads. A class registered by its type
// can also be built in a MessagePool's room, which a link keeps from message to message.
#include <array>
#include <cstddef>
#include <memory>

#include "base/Network/NetMessage.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class NetMessageStream;

// Room for one message of each id, made the first time one is built and kept after it. A
// message built here lives until the next is built for its id or the pool goes, unless its
// holder destroys it first (PooledMessage).
class MessagePool
{
public:
    // Room of at least bytes for id, aligned for any message.
    void* RoomFor(uint8 id, std::size_t bytes);

private:
    struct Room
    {
        std::unique_ptr<std::max_align_t[]> storage;
        std::size_t bytes = 0;
    };
    std::array<Room, NetMessage::kNumIds> m_rooms;
};

// A message built in a pool's room or made on the heap, destroyed as it came when it goes.
class PooledMessage
{
public:
    PooledMessage() = default;
    PooledMessage(NetMessage* built, std::unique_ptr<NetMessage> made) : m_pBuilt(built), m_pMade(std::move(made)) {}
    PooledMessage(PooledMessage&& other) noexcept : m_pBuilt(other.m_pBuilt), m_pMade(std::move(other.m_pMade))
    {
        other.m_pBuilt = nullptr;
    }
    PooledMessage& operator=(PooledMessage&&) = delete;
    ~PooledMessage()
    {
        if (m_pBuilt)
            std::destroy_at(m_pBuilt);
    }

    NetMessage* get() const { return m_pBuilt ? m_pBuilt : m_pMade.get(); }
    NetMessage* operator->() const { return get(); }
    explicit operator bool() const { return get() != nullptr; }

private:
    NetMessage* m_pBuilt = nullptr;
    std::unique_ptr<NetMessage> m_pMade;
};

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

    // The same in room of sizeof(T) bytes: the message read, or null (destroyed again).
    using Builder = NetMessage* (*)(void* room, NetMessageStream& stream);
    template <class T> static NetMessage* BuildMessage(void* room, NetMessageStream& stream)
    {
        static_assert(alignof(T) <= alignof(std::max_align_t));
        T* message = std::construct_at(static_cast<T*>(room));
        if (message->Read(stream))
            return message;
        std::destroy_at(message);
        return nullptr;
    }

    // True on the first call only; later calls keep every registered creator.
    bool Initialize();
    // A creator alone: its messages are made on the heap.
    void Register(uint8 id, Creator creator);
    // A class's creator and builder, for the managers' tables of the ids they read.
    struct Entry
    {
        Creator create = nullptr;
        Builder build = nullptr;
        std::size_t bytes = 0;
    };
    template <class T> static constexpr Entry EntryOf() { return {&CreateMessage<T>, &BuildMessage<T>, sizeof(T)}; }
    void Register(uint8 id, const Entry& entry);
    bool HasCreator(uint8 id) const { return id < NetMessage::kNumIds && m_entries[id].create != nullptr; }
    // Null, with a console record, before Initialize and for an id without a creator; null
    // when the read fails.
    std::unique_ptr<NetMessage> Create(uint8 id, NetMessageStream& stream) const;
    // As Create, in pool's room for the id when the class was registered by its type.
    PooledMessage Build(uint8 id, MessagePool& pool, NetMessageStream& stream) const;

private:
    std::array<Entry, NetMessage::kNumIds> m_entries{};
    bool m_bInitialized = false;
};

NetMessageFactory* NETMESSAGEFACTORY();
