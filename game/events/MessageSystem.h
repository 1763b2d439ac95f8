#pragma once
// The game's news: messages of a reporter with a language label of the folder "message"
// and up to three values for its "<value>" placeholders, newest first, dated with the game
// day. A new message makes the menu bar's news button blink (through EventsHost) and is
// spoken at normal speed. The queue goes into the user's profile as "messagesystem". Beside
// it, unsaved, the short notes the people's controllers keep per object.
#include <cstddef>
#include <deque>
#include <map>
#include <unordered_map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class XMLFile;

class MessageSystem : public Singleton<MessageSystem>
{
public:
    // Object ids as stored, to object ids as meant (both ways of the profile's numbering).
    using IdTable = std::map<uint32, uint32>;

    // A label and its values. Every default or copy construction takes the next id of one
    // counter, so a copy is never found under its source's id; a move keeps the id, and an
    // assignment carries it with the content (the queue's erase shifts messages by it).
    struct tMessageLocal
    {
        tMessageLocal();
        tMessageLocal(const tMessageLocal& other);
        tMessageLocal(tMessageLocal&& other) noexcept = default;
        tMessageLocal& operator=(const tMessageLocal& other) = default;
        tMessageLocal& operator=(tMessageLocal&& other) noexcept = default;
        virtual ~tMessageLocal() = default;

        // The label's text in the current language folder with its placeholders filled;
        // empty, and a debug record, for more than three values.
        virtual WString GetText() const;

        WString m_sLabel;
        WStringList m_Parameters;
        int32 m_iMessageId = 0;
        WString m_sReporter;
        WString m_sDate;
    };

    struct tMessage : tMessageLocal
    {
        // "<date>: <reporter's text>: <text>", the reporter part left out when its text is empty.
        WString GetText() const override;

        uint32 m_uObjectId = 0;
        bool m_bCameraJump = false;
    };

    // Queues a new message at the front, values as given (numbers written by the caller with
    // ToWString). Without an object id the message concerns none; only the objectives ask
    // for the camera jump.
    void AddMessage(const WString& reporter, const WString& label, const WStringList& parameters = {},
                    uint32 objectId = 0, bool cameraJump = false);
    // Both erase every queued message whose reporter (label) is exactly the text.
    void RemoveMessagesOfReporter(const WString& reporter);
    void RemoveMessagesWithLabel(const WString& label);
    // The queued message of that id, or null.
    const tMessage* GetMessageById(int32 id) const;
    // Nothing for a position past the queue.
    void EraseMessage(std::size_t position);
    void ClearMessages() { m_Messages.clear(); }
    const std::deque<tMessage>& GetMessages() const { return m_Messages; }

    // The game day as "DD <month's short name>", the name of the folder "global".
    static WString GetDateText();
    // Speaks the audio entry of the label in that folder, unless the game runs faster than
    // normal speed; the caller's language folder stays selected.
    static void PlayMessageAudio(const WString& label, const WString& folder);
    // Plays a language entry's audio text ("folder\file", the folder optional) as a one-shot
    // of that kind; nothing for an empty text or without the audio system.
    static void PlayAudioEntry(const WString& audio, int32 kind, float volume);

    // Nothing is kept for object id 0.
    void AddObjectMessage(uint32 objectId, const WString& label, const WString& parameter = WString());
    void RemoveObjectMessages(uint32 objectId) { m_ObjectMessages.erase(objectId); }
    void ClearObjectMessages() { m_ObjectMessages.clear(); }
    std::size_t CountObjectMessages(uint32 objectId) const;

    // The "messagesystem" block at the file's current tag. An object id is written (read)
    // through the table when there is one, an id the table lacks as 0. Load empties the
    // queue and the notes first and keeps only the messages read whole; false without the
    // block, its "size", or at the first message that is damaged or missing.
    bool Save(XMLFile& file, const IdTable* ids) const;
    bool Load(XMLFile& file, const IdTable* ids);

    // Speaking new messages; on from the start.
    bool m_bSpeech = true;

private:
    std::deque<tMessage> m_Messages;
    std::unordered_map<uint32, std::deque<tMessageLocal>> m_ObjectMessages;
};

MessageSystem* MESSAGESYSTEM();
