#pragma once
// Recording and replaying a piece of play. A record file is a location document with a
// "dataflow" element: the stream of recorded messages, each as its AI tick, its 8-bit
// type and the message as it writes itself. Replaying loads the location, then applies
// each message once the AI clock reaches its tick; game code leaves the objects alone
// while m_bReplay is set. The replay state is told through a hook it installs when the
// stream runs out. Recorded messages name objects by the numbers the record's saved
// location gives them, since that is what a replay loads.
#include <memory>

#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"
#include "game/users/InstanceRemap.h"

class NetMessageStream;
class RecordUpdateGameObject;
class XMLFile;

class RecordSystem : public Singleton<RecordSystem>
{
public:
    static constexpr const char* kUpdateName = "RecordSystem::Update";

    RecordSystem();
    ~RecordSystem() override;

    bool Initialize();
    // name gets ".rec" unless its extension holds "rec"; the path is folder\name.
    bool LoadRecord(const WString& name, const WString& folder);
    bool StartReplay();
    bool StopReplay();
    // Appends the message at the AI clock's tick; false while replaying, when not
    // recording, for a message with nothing to record, or about an object the record's
    // location does not hold.
    bool RecordMessage(const RecordUpdateGameObject* message);
    // The timer handler; never ends the dispatch.
    bool Update(const EventData& event);

    // Writes the running location as the record file folder\name (".rec" added as for
    // loading) and records on an empty stream; false, not recording, when the file cannot
    // be written or a replay runs. StopRecording adds the stream to that file.
    bool StartRecording(const WString& name, const WString& folder);
    bool StopRecording();
    // The number the record being written gives the live object id; 0 when it holds none.
    uint32 RecordedId(uint32 id) const;

    NetMessageStream& GetStream() { return *m_pStream; }

    int64 m_iNextTick = -1;
    bool m_bRecording = false;
    bool m_bReplay = false;
    bool m_bCompressed = false;

private:
    // Path indicators go, way points show their plain state, and the avatar's way guide
    // hands its movement values to the scene's first way guide.
    static void TidyLoadedScene();
    void EndReplay();

    std::unique_ptr<NetMessageStream> m_pStream;
    std::unique_ptr<XMLFile> m_pDocument;
    WString m_sRecordPath;
    // Live id -> number in the record's location, while recording.
    InstanceIdMap m_RecordedIds;
};

RecordSystem* RECORDSYSTEM();
