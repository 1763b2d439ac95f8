#include "game/events/MessageSystem.h"

#include <algorithm>
#include <string>

#include "base/utils/XMLFile.h"

MessageSystem* MESSAGESYSTEM()
{
    return MessageSystem::Instance();
}

void MessageSystem::AddMessage(const String& reporter, const String& label, const STDvector<int64>& parameters)
{
    Message message;
    message.m_sLabel = label;
    message.m_sReporter = reporter;
    for (int64 parameter : parameters)
        message.m_Parameters.push_back(String(std::to_string(parameter).c_str()));
    m_Messages.push_front(std::move(message));
}

void MessageSystem::AddMessageWithParameters(const String& reporter, const String& label,
                                             const STDvector<String>& parameters)
{
    Message message;
    message.m_sLabel = label;
    message.m_sReporter = reporter;
    message.m_Parameters = parameters;
    m_Messages.push_front(std::move(message));
}

void MessageSystem::RemoveMessagesOfLabel(const String& label)
{
    std::erase_if(m_Messages, [&](const Message& message) { return message.m_sLabel == label; });
}

void MessageSystem::RemoveMessagesOfReporter(const String& reporter)
{
    std::erase_if(m_Messages, [&](const Message& message) { return message.m_sReporter == reporter; });
}

void MessageSystem::AddObjectMessage(uint32 objectId, const String& label, const WString& parameter)
{
    if (objectId != 0)
        m_ObjectMessages[objectId].push_back({label, parameter});
}

size_t MessageSystem::CountObjectMessages(uint32 objectId) const
{
    const auto found = m_ObjectMessages.find(objectId);
    return found == m_ObjectMessages.end() ? 0 : found->second.size();
}

// The block is written in its full form's frame, "size" first: an element holding no child
// would be read back as a value of no type and dropped, so an empty block never loads. The
// queue's messages themselves are kept from the news windows' issue on; the count written
// is of the messages written, none so far.
bool MessageSystem::Save(XMLFile& file, const std::map<uint32, uint32>& /*numbers*/)
{
    if (!file.EnterTag("messagesystem"))
        return false;
    const bool written = XML::Write<uint32>("size", file, 0u);
    return file.LeaveTag() && written;
}

bool MessageSystem::Load(XMLFile& file, const std::map<uint32, uint32>& /*ids*/)
{
    ClearMessages();
    ClearObjectMessages();
    if (!file.EnterTag("messagesystem", true))
        return false;
    uint32 size = 0;
    const bool read = file.Read("size", &size, true);
    return file.LeaveTag() && read;
}
