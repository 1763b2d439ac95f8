#include "game/online/NetMessageFactory.h"

#include "base/utils/ErrorLog.h"
#include "game/online/NetMessage.h"

NetMessageFactory* NETMESSAGEFACTORY()
{
    return NetMessageFactory::Instance();
}

void NetMessageFactory::Register(uint8 id, Creator creator)
{
    m_creators[id] = creator;
}

std::unique_ptr<NetMessage> NetMessageFactory::Create(uint8 id, NetMessageStream& stream) const
{
    if (!m_creators[id])
    {
        // Damaged input (a record, a peer's message) is refused; it must not end the game.
        ErrorAt(u"NetMessageFactory", __LINE__)->ConsoleFormat(u"No creator for net message type #", uint32{id});
        return nullptr;
    }
    return m_creators[id](stream);
}
