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
    Register(NetworkConnectionLost::kMessageId, &CreateMessage<NetworkConnectionLost>);
    Register(NetworkPing::kMessageId, &CreateMessage<NetworkPing>);
    return true;
}

void NetMessageFactory::Register(uint8 id, Creator creator)
{
    if (id < NetMessage::kNumIds)
        m_creators[id] = creator;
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
    return m_creators[id](stream);
}
