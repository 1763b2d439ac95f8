/*
 * Keeps the news queue and the notes per object, composes their texts from language entries and
 * stores the queue as XML. AddMessage puts a dated message at the front, tells the host and may
 * speak the label. GetText resolves label and values only when asked, so the result depends on the
 * language folder selected at that time. That folder is shared state, which is why lookups in a
 * fixed folder go through FolderScope. Save and Load walk the queue by index under the same tag
 * names.
 */
#include "game/events/MessageSystem.h"

#include <algorithm>
#include <string>

#include "base/ai/AITime.h"
#include "base/ai/CalendarLogic.h"
#include "base/application/audio/AudioSystem.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/LanguageText.h"
#include "base/utils/ToWString.h"
#include "base/utils/XMLFile.h"
#include "game/events/EventsHost.h"

namespace
{
// Not saved with the queue, so loaded messages get new ids. The first id given is 1.
int32 s_iLastMessageId = 0;

constexpr float kMessageSpeechVolume = 0.4f;

int32 NextMessageId()
{
    return ++s_iLastMessageId;
}

// Selects a folder for one lookup and gives the caller's back afterwards.
class FolderScope
{
public:
    // The initializer must remember the old folder before the body selects the new one.
    explicit FolderScope(const WString& folder) : m_sPrevious(LANGUAGE()->GetFolderName())
    {
        LANGUAGE()->SetFolder(folder);
    }
    ~FolderScope() { LANGUAGE()->SetFolder(m_sPrevious); }
    // A copy would put the folder back a second time, possibly over a later selection.
    FolderScope(const FolderScope&) = delete;
    FolderScope& operator=(const FolderScope&) = delete;

private:
    WString m_sPrevious;
};

// The label's text with up to three values; false for more.
bool ComposeLabelText(const MessageSystem::tMessageLocal& message, WString& out)
{
    if (message.m_Parameters.size() > 3)
    {
        ErrorAt(u"MessageSystem", __LINE__)->Debug(u"Messagesystem has more than 3 Parameters!");
        out.clear();
        return false;
    }
    out = LANGUAGE()->GetEntry(message.m_sLabel).textual;
    // Each value fills the first placeholder still open, so their order matters: with the values A
    // and B the first placeholder gets A, the second B.
    for (const WString& parameter : message.m_Parameters)
        languagetext::FillFirstPlaceholder(out, parameter);
    return true;
}

// Serves saving and loading alike; the caller passes the table for its direction. With a table
// holding only 12 to 3, id 12 becomes 3 and 13 becomes 0; without a table 13 stays 13.
uint32 MapObjectId(uint32 id, const MessageSystem::IdTable* ids)
{
    if (!ids || id == 0)
        return id;
    const auto found = ids->find(id);
    return found == ids->end() ? 0 : found->second;
}

// The pointer leads into the buffer and is good only until the buffer changes, so the name must be
// used before the next call.
const char* IndexName(std::size_t index, std::string& buffer)
{
    buffer = std::to_string(index);
    return buffer.c_str();
}

// One message tag's values; the caller enters and leaves the tag.
bool ReadMessage(XMLFile& file, MessageSystem::tMessage& message, const MessageSystem::IdTable* ids)
{
    if (!file.Read("label", &message.m_sLabel) || !file.Read("reporter", &message.m_sReporter) ||
        !file.Read("date", &message.m_sDate))
        return false;
    uint32 objectId = 0;
    // An object id that cannot be read does not spoil the message; it keeps 0 and concerns no
    // object.
    if (file.Read("objectid", &objectId, true))
        message.m_uObjectId = MapObjectId(objectId, ids);
    uint32 count = 0;
    if (!file.Read("camerajump", &message.m_bCameraJump) || !file.Read("size", &count))
        return false;
    // Grown per value read: the count is the file's word, not a size to trust.
    std::string name;
    for (uint32 i = 0; i < count; ++i)
    {
        WString parameter;
        // A count larger than the values present ends here at the first missing one.
        if (!file.Read(IndexName(i, name), &parameter))
            return false;
        message.m_Parameters.push_back(std::move(parameter));
    }
    return true;
}

bool WriteMessage(XMLFile& file, const MessageSystem::tMessage& message, const MessageSystem::IdTable* ids)
{
    // The names must stay the same as in ReadMessage, which finds the values by them.
    if (!XML::Write<WString>("label", file, message.m_sLabel) ||
        !XML::Write<WString>("reporter", file, message.m_sReporter) ||
        !XML::Write<WString>("date", file, message.m_sDate) ||
        !XML::Write<uint32>("objectid", file, MapObjectId(message.m_uObjectId, ids)) ||
        !XML::Write<bool>("camerajump", file, message.m_bCameraJump) ||
        !XML::Write<uint32>("size", file, static_cast<uint32>(message.m_Parameters.size())))
        return false;
    std::string name;
    for (std::size_t i = 0; i < message.m_Parameters.size(); ++i)
        if (!XML::Write<WString>(IndexName(i, name), file, message.m_Parameters[i]))
            return false;
    return true;
}
} // namespace

MessageSystem* MESSAGESYSTEM()
{
    return MessageSystem::Instance();
}

MessageSystem::tMessageLocal::tMessageLocal() : m_iMessageId(NextMessageId()) {}

// Everything but the id is copied. A member added to the struct must be added here too, or copies
// lose it.
MessageSystem::tMessageLocal::tMessageLocal(const tMessageLocal& other)
    : m_sLabel(other.m_sLabel), m_Parameters(other.m_Parameters), m_iMessageId(NextMessageId()),
      m_sReporter(other.m_sReporter), m_sDate(other.m_sDate)
{
}

WString MessageSystem::tMessageLocal::GetText() const
{
    WString text;
    ComposeLabelText(*this, text);
    return text;
}

// Reporter and label are both looked up in the folder the caller has selected; none is selected
// here.
WString MessageSystem::tMessage::GetText() const
{
    WString text = m_sDate + u": ";
    if (!m_sReporter.empty())
    {
        const WString reporter = LANGUAGE()->GetEntry(m_sReporter).textual;
        if (!reporter.empty())
            text += reporter + u": ";
    }
    WString body;
    ComposeLabelText(*this, body);
    return text + body;
}

void MessageSystem::AddMessage(const WString& reporter, const WString& label, const WStringList& parameters,
                               uint32 objectId, bool cameraJump)
{
    tMessage message;
    message.m_uObjectId = objectId;
    message.m_bCameraJump = cameraJump;
    message.m_sLabel = label;
    message.m_sReporter = reporter;
    message.m_sDate = GetDateText();
    message.m_Parameters = parameters;
    // The queue stores a copy with an id of its own: on a fresh counter the local message has 1
    // and the queued one 2. GetMessageById finds only the latter.
    m_Messages.push_front(message);
    EventsHost::Get()->HighlightNewsButton();
    if (m_bSpeech)
        PlayMessageAudio(label, u"message");
}

void MessageSystem::RemoveMessagesOfReporter(const WString& reporter)
{
    std::erase_if(m_Messages, [&](const tMessage& message) { return message.m_sReporter == reporter; });
}

void MessageSystem::RemoveMessagesWithLabel(const WString& label)
{
    std::erase_if(m_Messages, [&](const tMessage& message) { return message.m_sLabel == label; });
}

// The pointer leads into the queue, so it must not be kept past an erase, a clear or a load.
const MessageSystem::tMessage* MessageSystem::GetMessageById(int32 id) const
{
    const auto found =
        std::find_if(m_Messages.begin(), m_Messages.end(), [id](const tMessage& message) { return message.m_iMessageId == id; });
    return found == m_Messages.end() ? nullptr : &*found;
}

void MessageSystem::EraseMessage(std::size_t position)
{
    if (position < m_Messages.size())
        m_Messages.erase(m_Messages.begin() + static_cast<std::ptrdiff_t>(position));
}

WString MessageSystem::GetDateText()
{
    const CalendarDate& date = CALENDARLOGIC()->m_Date;
    // Day 7 is written "07"; for month 3 the entry looked up below is "monthshort3".
    WString text = date.m_uDay < 10 ? u"0" + ToWString(date.m_uDay) : ToWString(date.m_uDay);
    FolderScope folder(u"global");
    return text + u" " + LANGUAGE()->GetEntry(u"monthshort" + ToWString(date.m_uMonth)).textual;
}

void MessageSystem::PlayMessageAudio(const WString& label, const WString& folder)
{
    if (AITIME()->GetTimeSpeed() > 1)
        return;
    WString audio;
    {
        // The text's lookup has warned of a missing label already; a missing one has no audio.
        FolderScope scope(folder);
        audio = LANGUAGE()->FindEntry(label).audio;
    }
    PlayAudioEntry(audio, OneShotVoice, kMessageSpeechVolume);
}

void MessageSystem::PlayAudioEntry(const WString& audio, int32 kind, float volume)
{
    if (audio.empty() || !AudioSystem::Exists())
        return;
    // Split at the last backslash, so a text of two folders and a file keeps both folders in the
    // directory part.
    const std::size_t slash = audio.rfind(u'\\');
    // The audio folders' own files are indexed under ".".
    const WString directory = slash == WString::npos ? WString(u".") : audio.substr(0, slash);
    const WString file = slash == WString::npos ? audio : audio.substr(slash + 1);
    AUDIOSYSTEM()->PlayOneShotSound(file, directory, kind, volume);
}

void MessageSystem::AddObjectMessage(uint32 objectId, const WString& label, const WString& parameter)
{
    if (objectId == 0)
        return;
    tMessageLocal note;
    note.m_sLabel = label;
    if (!parameter.empty())
        note.m_Parameters.push_back(parameter);
    // Notes are appended, so unlike the news the oldest stands first. The move keeps the note's
    // id.
    m_ObjectMessages[objectId].push_back(std::move(note));
}

std::size_t MessageSystem::CountObjectMessages(uint32 objectId) const
{
    // Looked up with find, because operator[] would create an empty list for an id without notes.
    const auto found = m_ObjectMessages.find(objectId);
    return found == m_ObjectMessages.end() ? 0 : found->second.size();
}

bool MessageSystem::Save(XMLFile& file, const IdTable* ids) const
{
    if (!file.EnterTag("messagesystem"))
        return false;
    bool written = XML::Write<uint32>("size", file, static_cast<uint32>(m_Messages.size()));
    std::string name;
    for (std::size_t i = 0; written && i < m_Messages.size(); ++i)
    {
        if (!file.EnterTag(IndexName(i, name)))
        {
            // The message's tag was not entered, so only the outer one is left.
            file.LeaveTag();
            return false;
        }
        written = WriteMessage(file, m_Messages[i], ids);
        // LeaveTag stands first so that it runs after a failed write too; the other way round the
        // short circuit would skip it and leave the file inside the message's tag.
        written = file.LeaveTag() && written;
    }
    return file.LeaveTag() && written;
}

bool MessageSystem::Load(XMLFile& file, const IdTable* ids)
{
    // Emptied before anything is read, so a failed load never leaves old messages mixed with new
    // ones.
    ClearMessages();
    ClearObjectMessages();
    if (!file.EnterTag("messagesystem", true))
        return false;
    uint32 size = 0;
    bool read = file.Read("size", &size, true);
    std::string name;
    for (uint32 i = 0; read && i < size; ++i)
    {
        if (!file.EnterTag(IndexName(i, name)))
        {
            read = false;
            break;
        }
        tMessage message;
        read = ReadMessage(file, message, ids);
        file.LeaveTag();
        // Appended, not pushed to the front: Save wrote the newest message as index 0, and this
        // keeps it first.
        if (read)
            m_Messages.push_back(message);
    }
    // Reached after a damaged message as well, so the block's tag is left in either case and the
    // messages read before it stay queued.
    return file.LeaveTag() && read;
}
