#pragma once
// The quest engine: loads the quests and runs them on the event system's timer. Quests
// wait for objective events; the engine hands each event to the handlers registered for
// its type.
#include <map>

#include "base/QuestSystem/Quest.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class Objective;

class QuestSystem : public Singleton<QuestSystem>
{
public:
    using ObjectiveHandler = void (*)(const Objective& event);

    // Loads the quest files below initFolder.
    bool Initialize(const WString& /*initFolder*/) { return true; }
    void Shutdown() {}

    void SetCurrentLocation(const String& location) { m_sCurrentLocation = location; }
    const String& GetCurrentLocation() const { return m_sCurrentLocation; }
    // Runs every handler registered for the event's type, in registration order.
    void SendObjectiveEvent(const Objective& event);
    void AddObjectiveHandler(int32 type, ObjectiveHandler handler);
    void RemoveObjectiveHandler(int32 type, ObjectiveHandler handler);
    // Drops a running quest with its handlers; false when there is none of that id.
    bool RemoveQuest(uint32 id);
    // The new quest's id, 0 when the host cannot load it.
    uint32 LoadQuest(const WString& folder, const WString& name, const WString& userName,
                     bool runPreCommands);
    // Holds quest under the next free id and returns it.
    uint32 AddQuest(QuestPtr quest);
    // None for an unknown id.
    QuestPtr GetQuest(uint32 id) const;

    // The quest update runs only while this is set.
    bool m_bUpdate = true;

private:
    struct HandlerEntry
    {
        int32 type;
        ObjectiveHandler handler;
    };
    String m_sCurrentLocation;
    STDvector<HandlerEntry> m_handlers;
    std::map<uint32, QuestPtr> m_quests;
    uint32 m_uLastQuestId = 0;
};

QuestSystem* QUESTSYSTEM();
