/*
 * Records the changes of game objects into a file and plays them back later over the location they
 * started from. Recording first saves the running location, which also yields the table of live
 * ids to stored numbers, then gathers timed messages in one bit stream that is written into the
 * same file when recording stops. For a replay, LoadRecord must come before StartReplay: it loads
 * the location, fills the stream and tidies the scene, after which a timer callback hands over
 * each message once the AI clock reaches its tick. Recording and replay share that stream, and no
 * message is recorded while a replay runs.
 */
#include "game/users/RecordSystem.h"

#include <optional>

#include "base/ai/AITime.h"
#include "base/application/input/EventSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/XMLFile.h"
#include "game/objects/AppGameObject.h"
#include "game/objects/FindVariable.h"
#include "base/Network/NetMessage.h"
#include "base/Network/NetMessageFactory.h"
#include "base/Network/NetMessageStream.h"
#include "base/Network/NetMessages/RecordUpdateGameObject.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserObjects.h"
#include "game/users/UsersHost.h"

namespace
{
ErrorImpl* RecordLog(int32 line)
{
    return ErrorAt(u"RecordSystem", line);
}

WString RecordPath(WString name, const WString& folder)
{
    // The test is whether the extension contains "rec", not whether it equals it: "walk" becomes
    // "walk.rec", while "walk.rec" stays as it is.
    if (GetExtension(name).find(u"rec") == WString::npos)
        name += u".rec";
    return folder + u"\\" + name;
}

void ClearText(GameObject& object, HashKey key)
{
    if (object.HasVariable<WString>(key))
        object.GetVariable<WString>(key).clear();
}

// The id variable key of object as the saved location holds it: ids of objects it does not
// hold are cleared, as its saver clears them.
void RenumberHeldIds(GameObject& object, HashKey key, const InstanceIdMap& ids)
{
    // 0 stands for "no object"; the saver numbers from 1, so no held object can get it.
    auto numberOf = [&](uint32 id)
    {
        const auto found = ids.find(id);
        return found == ids.end() ? 0u : found->second;
    };
    if (uint32* id = FindVariable<uint32>(object, key))
        *id = numberOf(*id);
    if (STDvector<uint32>* list = FindVariable<STDvector<uint32>>(object, key))
    {
        // Unheld ids are dropped rather than kept as 0, and the order of the rest stays. With the
        // table 812 to 1 and 815 to 2, the list 812, 900, 815 becomes 1, 2.
        STDvector<uint32> kept;
        for (const uint32 id : *list)
            if (const uint32 number = numberOf(id))
                kept.push_back(number);
        list->swap(kept);
    }
}
} // namespace


RecordSystem* RECORDSYSTEM()
{
    return RecordSystem::Instance();
}

RecordSystem::RecordSystem() : m_pStream(std::make_unique<NetMessageStream>()), m_pDocument(std::make_unique<XMLFile>())
{
}

RecordSystem::~RecordSystem()
{
    // The timer callback points at this object, so it has to go first; at shutdown the event
    // system may already be gone.
    if (EventSystem::Exists())
        EVENTSYSTEM()->UnregisterCallback(evtTimer, kUpdateName);
}

bool RecordSystem::Initialize()
{
    NETMESSAGEFACTORY()->Initialize();
    // Update makes its messages from a type byte through the factory, so the type is registered
    // here, ahead of the first replay.
    NETMESSAGEFACTORY()->Register(RecordUpdateGameObject::kMessageId, &RecordUpdateGameObject::Create);
    return true;
}

bool RecordSystem::LoadRecord(const WString& name, const WString& folder)
{
    // Besides ending a replay this empties the stream, so a record without a "dataflow" block
    // replays nothing. It also drops a recording in progress without writing it; StopRecording has
    // to be called first to keep that.
    StopReplay();
    const WString path = RecordPath(name, folder);
    m_pDocument->Close();
    if (!m_pDocument->Open(path, XMLFile::MODE_READ))
    {
        RecordLog(__LINE__)->DebugFormat(u"Could not open record file #", path);
        return false;
    }
    // A refused location part is a refused record: replaying its messages over whatever
    // runs now would move other objects.
    if (!LOADSAVE()->Load(*m_pDocument, u"rec"))
    {
        RecordLog(__LINE__)->Debug(u"Could not load current state");
        m_pDocument->Close();
        return false;
    }

    if (m_pDocument->EnterTag("dataflow", true))
    {
        int32 size = 0;
        if (!m_pDocument->Read("bitstreamsize", &size))
        {
            m_pDocument->LeaveTag();
            return false;
        }
        if (m_pDocument->BeginVector<uint8>("bitstream"))
        {
            XML::Entry* entry = m_pDocument->GetCurrentVector();
            const STDvector<uint8>* bytes = entry ? entry->GetVector<uint8>() : nullptr;
            const std::size_t stored = bytes ? bytes->size() : 0;
            // The stream is the value's last size bytes; a size outside the value is damage.
            if (size < 0 || static_cast<std::size_t>(size) > stored)
            {
                RecordLog(__LINE__)->DebugFormat(u"Stored bitstream size # outside its # bytes", size, stored);
                m_pDocument->LeaveTag();
                return false;
            }
            // With 8 stored bytes and a size of 5, reading starts at byte 3.
            m_pStream = std::make_unique<NetMessageStream>(bytes->data() + (stored - size), static_cast<uint32>(size));
            m_pStream->m_bCompressed = m_bCompressed;
        }
        else
            RecordLog(__LINE__)->Debug(u"could not open stored bitstream");
        m_pDocument->LeaveTag();
    }
    TidyLoadedScene();
    return true;
}

// Clears what the saved location still shows of paths and way points, then matches the avatar's
// current way guide with the first loaded one. Way point ids without an object are passed over,
// and without a loaded guide or an avatar the last step is left out.
void RecordSystem::TidyLoadedScene()
{
    for (const GameObjectPtr& indicator : ObjectsFlagged(PATHINDICATOR))
        AppGameObject::DestroyObject(indicator->GetId(), false, 0);

    for (const GameObjectPtr& way : ObjectsFlagged(WAY))
    {
        if (!way->HasVariable<STDvector<uint32>>(WAYPOINTLIST))
            continue;
        for (const uint32 id : way->GetVariable<STDvector<uint32>>(WAYPOINTLIST))
        {
            GameObjectPtr point;
            if (!GameObjectManager::GetInstance()->GetObject(id, &point) || !point)
                continue;
            for (const HashKey key : {INDICATIONLAYERGEOMVISUALISATION, INDICATIONKEYVISUALISATION,
                                      INDICATIONOBJECTVISUALISATION})
                ClearText(*point, key);
        }
    }

    const STDvector<GameObjectPtr> guides = ObjectsFlagged(WAYGUIDE);
    GameObjectPtr avatar;
    if (guides.empty() || !GameObjectManager::GetInstance()->GetObjectByHashKey(AVATAR, &avatar) || !avatar)
        return;
    GameObjectPtr current;
    AppGameObject::GetWayGuide(&current, avatar);
    if (!current)
        return;
    AppGameObject::CopyMoveOffsets(current, guides.front());
    AppGameObject::CopyTransitionTimes(current, guides.front());
}

bool RecordSystem::StartReplay()
{
    auto* callback = NewCallback<MethodCallback1Param<RecordSystem, bool, const EventData&>>(this, &RecordSystem::Update);
    EVENTSYSTEM()->RegisterCallback(kUpdateName, callback, evtTimer, 0, 0, 1, 0);
    m_bReplay = true;
    return true;
}

bool RecordSystem::StopReplay()
{
    m_pStream = std::make_unique<NetMessageStream>();
    m_pStream->m_bCompressed = m_bCompressed;
    m_pDocument->Close();
    m_bRecording = false;
    m_RecordedIds.clear();
    m_bReplay = false;
    // -1 means that the first tick has not been read yet; Update relies on it to begin at the head
    // of the stream.
    m_iNextTick = -1;
    EVENTSYSTEM()->UnregisterCallback(evtTimer, kUpdateName);
    return true;
}

bool RecordSystem::Update(const EventData& /*event*/)
{
    if (!m_bReplay || !m_pStream)
        return false;
    // Any read that fails ends the replay at once: an empty or damaged stream would
    // otherwise log at every timer event until the state is left.
    if (m_iNextTick == -1 && !m_pStream->ReadInteger(&m_iNextTick))
    {
        m_iNextTick = -1;
        RecordLog(__LINE__)->Debug(u"Could not read initial ai count");
        EndReplay();
        return false;
    }
    const int64 now = AITIME()->GetCount();
    // The stream holds a tick, a type byte and a message, over and over. With ticks 100, 100 and
    // 105, an event at 100 plays two messages and keeps 105 for later; after the third, no further
    // tick can be read, and that failed read is the normal end.
    while (m_pStream->GetNumberOfUnreadBits() > 0)
    {
        // The tick is already consumed, so it stays in m_iNextTick and the stream waits at the
        // type byte until a later event.
        if (m_iNextTick > now)
            return false;
        uint8 type = 0;
        if (!m_pStream->ReadByte(&type) || !NETMESSAGEFACTORY()->Create(type, *m_pStream) || !m_pStream->ReadInteger(&m_iNextTick))
            break;
    }
    EndReplay();
    return false;
}

void RecordSystem::EndReplay()
{
    EVENTSYSTEM()->UnregisterCallback(evtTimer, kUpdateName);
    // Cleared before the host is told, so the host already finds the replay over.
    m_bReplay = false;
    UsersHost::Get()->OnReplayFinished();
}

bool RecordSystem::RecordMessage(const RecordUpdateGameObject* message)
{
    if (m_bReplay || !m_bRecording || !m_pStream || !message || message->GetVariables().empty())
        return false;
    // A replay finds objects by the numbers the record's location gave them: a message
    // about an object that location does not hold could only move another one.
    const uint32 number = RecordedId(message->GetObjectId());
    GameObjectPtr object;
    if (!number || !GameObjectManager::GetInstance()->GetObject(message->GetObjectId(), &object) || !object)
        return false;

    // Ids the listed variables hold are written as the location holds them, on a copy: the
    // live object keeps its own.
    std::optional<GameObject> renumbered;
    for (const NetMessage::Variable& variable : message->GetVariables())
    {
        if (!HoldsInstanceIds(*object, variable.key))
            continue;
        // The copy is made at the first variable that holds ids and reused for the others; a
        // message without such variables is written from the live object.
        if (!renumbered)
            renumbered.emplace(*object);
        RenumberHeldIds(*renumbered, variable.key, m_RecordedIds);
    }
    // The order tick, type, message must match what Update reads.
    m_pStream->WriteInteger(AITIME()->GetCount());
    m_pStream->WriteByte(static_cast<uint8>(message->GetMessageId()));
    message->WriteAs(*m_pStream, number, renumbered ? &*renumbered : object.Get());
    return true;
}

uint32 RecordSystem::RecordedId(uint32 id) const
{
    const auto found = m_RecordedIds.find(id);
    return found == m_RecordedIds.end() ? 0 : found->second;
}

bool RecordSystem::StartRecording(const WString& name, const WString& folder)
{
    if (m_bReplay)
        return false;
    // Off while the location is being saved, so RecordMessage refuses messages until the id table
    // is complete, and a failed start leaves recording off. Objects created after the save get no
    // number, so their messages are not recorded.
    m_bRecording = false;
    m_RecordedIds.clear();
    m_sRecordPath = RecordPath(name, folder);
    // The location as recording starts: the messages are replayed on top of it.
    XMLFile file;
    if (!file.Open(m_sRecordPath, XMLFile::MODE_STREAM) || !LOADSAVE()->Save(file, &m_RecordedIds) || !file.Close())
    {
        file.Abandon();
        m_RecordedIds.clear();
        RecordLog(__LINE__)->DebugFormat(u"Could not write record file #", m_sRecordPath);
        return false;
    }
    m_pStream = std::make_unique<NetMessageStream>();
    m_pStream->m_bCompressed = m_bCompressed;
    m_bRecording = true;
    return true;
}

bool RecordSystem::StopRecording()
{
    if (!m_bRecording)
        return false;
    // Recording is over even when the write below fails: a second call returns false and does not
    // try again.
    m_bRecording = false;
    m_RecordedIds.clear();
    const STDvector<uint8>& bytes = m_pStream->GetData();
    XMLFile file;
    // Opened for update, because the file already holds the location that StartRecording saved,
    // and the messages are added to it.
    bool ok = file.Open(m_sRecordPath, XMLFile::MODE_UPDATE) && file.EnterTag("dataflow") &&
              XML::Write<int32>("bitstreamsize", file, static_cast<int32>(bytes.size())) &&
              file.BeginVector<uint8>("bitstream");
    for (std::size_t i = 0; ok && i < bytes.size(); ++i)
        ok = file.AddElement<uint8>(bytes[i]);
    ok = ok && file.LeaveTag() && file.Close();
    if (!ok)
        file.Abandon();
    RecordLog(__LINE__)->ConsoleFormat(ok ? u"Save record # succeed" : u"Save record # failed", m_sRecordPath);
    return ok;
}
