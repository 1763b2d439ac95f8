#include "game/events/MessageSystem.h"

#include "base/utils/XMLFile.h"

MessageSystem* MESSAGESYSTEM()
{
    return MessageSystem::Instance();
}

bool MessageSystem::Save(XMLFile& file, const std::map<uint32, uint32>& /*numbers*/)
{
    return file.EnterTag("messagesystem") && file.LeaveTag();
}

bool MessageSystem::Load(XMLFile& file, const std::map<uint32, uint32>& /*ids*/)
{
    return file.EnterTag("messagesystem", true) && file.LeaveTag();
}
