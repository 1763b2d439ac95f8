/*
 * Keeps a table from message id to the functions that construct and read that message. Initialize
 * has to run before Create or Build can deliver anything. Build places the message in the pool's
 * room when the entry has a builder, and otherwise goes through Create, which makes it on the heap
 * and reports ids it cannot serve.
 */
#include "base/Network/NetMessageFactory.h"

#include "base/Network/NetMessages/NetworkConnectionLost.h"
#include "base/Network/NetMessages/NetworkPing.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"

NetMessageFactory* NETMESSAGEFACTORY()
{
    return NetMessageFactory::Instance();
}

bool NetMessageFactory::Initialize()
{
    if (m_bInitialized)
        return false;
    m_bInitialized = true;
    Register(NetworkConnectionLost::kMessageId, EntryOf<NetworkConnectionLost>());
    Register(NetworkPing::kMessageId, EntryOf<NetworkPing>());
    return true;
}

void NetMessageFactory::Register(uint8 id, Creator creator)
{
    Register(id, Entry{creator, nullptr, 0});
}

void NetMessageFactory::Register(uint8 id, const Entry& entry)
{
    // An id outside the table is dropped silently; a second registration for the same id replaces
    // the first.
    if (id < NetMessage::kNumIds)
        m_entries[id] = entry;
}

void* MessagePool::RoomFor(uint8 id, std::size_t bytes)
{
    Room& room = m_rooms[id];
    // The room is replaced when it is too small, which frees the old storage, so a message still
    // living there must be destroyed first. The id is used as an index unchecked; Build has tested
    // it with HasCreator.
    if (room.bytes < bytes)
    {
        // Rounds up to whole units: with a 32-byte max_align_t, 40 bytes become 2 units, or 64
        // bytes.
        const std::size_t units = (bytes + sizeof(std::max_align_t) - 1) / sizeof(std::max_align_t);
        room.storage = std::make_unique<std::max_align_t[]>(units);
        room.bytes = units * sizeof(std::max_align_t);
    }
    return room.storage.get();
}

PooledMessage NetMessageFactory::Build(uint8 id, MessagePool& pool, NetMessageStream& stream) const
{
    if (!m_bInitialized || !HasCreator(id) || !m_entries[id].build)
        return PooledMessage(nullptr, Create(id, stream));
    const Entry& entry = m_entries[id];
    return PooledMessage(entry.build(pool.RoomFor(id, entry.bytes), stream), nullptr);
}

std::unique_ptr<NetMessage> NetMessageFactory::Create(uint8 id, NetMessageStream& stream) const
{
    if (!m_bInitialized)
    {
        ErrorAt(u"Source\\NetMessageFactory", __LINE__)->Console(u"NetMessageFactory not initialized!");
        return nullptr;
    }
    if (!HasCreator(id))
    {
        // Damaged input (a record, a peer's message) is refused; it must not end the game.
        ErrorAt(u"NetMessageFactory", __LINE__)
            ->ConsoleFormat(u"No Create-function defined for netmessage [#]!", ToWide(GetNetMessageIdName(id)));
        return nullptr;
    }
    return m_entries[id].create(stream);
}
