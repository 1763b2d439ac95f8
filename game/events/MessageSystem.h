#pragma once
// The message queue of the news list: messages of a reporter with a language label and
// their parameters, newest first. Its block in the user's profile ("messagesystem") is so
// far written and read with its "size" alone, no messages; the news button
// and the speech of a new message come with the news windows.
#include <deque>
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class MessageSystem : public Singleton<MessageSystem>
{
public:
    struct Message
    {
        String m_sLabel;
        String m_sReporter;
        // Decimal texts.
        STDvector<String> m_Parameters;
        WString m_sDate;
    };

    // The new message goes to the front of the queue.
    void AddMessage(const String& reporter, const String& label, const STDvector<int64>& parameters);
    // The same with texts as the parameters (airport names, say), as they stand.
    void AddMessageWithParameters(const String& reporter, const String& label, const STDvector<String>& parameters);
    void RemoveMessagesOfLabel(const String& label);
    void RemoveMessagesOfReporter(const String& reporter);
    const std::deque<Message>& GetMessages() const { return m_Messages; }
    // The whole queue emptied (the news list's delete-all, the user's release).
    void ClearMessages() { m_Messages.clear(); }

    // The short notes the people's controllers keep per object; never saved. Nothing is
    // kept for object id 0.
    void AddObjectMessage(uint32 objectId, const String& label, const WString& parameter = WString());
    void RemoveObjectMessages(uint32 objectId) { m_ObjectMessages.erase(objectId); }
    void ClearObjectMessages() { m_ObjectMessages.clear(); }
    size_t CountObjectMessages(uint32 objectId) const;

    // numbers: object id -> number in the file.
    bool Save(XMLFile& file, const std::map<uint32, uint32>& numbers);
    // ids: number in the file -> object id. The queue and the object notes are emptied
    // first; false without the block or its "size" (a profile of an older save).
    bool Load(XMLFile& file, const std::map<uint32, uint32>& ids);

private:
    struct ObjectMessage
    {
        String m_sLabel;
        WString m_sParameter;
    };
    std::deque<Message> m_Messages;
    std::map<uint32, std::deque<ObjectMessage>> m_ObjectMessages;
};

MessageSystem* MESSAGESYSTEM();
