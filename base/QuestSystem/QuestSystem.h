#pragma once
// The quest engine: loads the quests and runs them on the event system's timer. Quests
// wait for objective events; the engine hands each event to the handlers registered for
// its type.
#include <map>

#include "base/QuestSystem/Quest.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class ObjectiveEvent;

class QuestSystem : public Singleton<QuestSystem>
{
public:
    using ObjectiveHandler = void (*)(const ObjectiveEvent& event);
    // Makes the quest of a folder and name for a user, its id not yet set; none when the
    // quest cannot be loaded.
    using QuestLoader = QuestPtr (*)(const WString& folder, const WString& name, const WString& userName,
                                     bool runPreCommands);

    // Loads the quest files below initFolder.
    bool Initialize(const WString& /*initFolder*/) { return true; }
    void Shutdown() {}

    void SetCurrentLocation(const String& location) { m_sCurrentLocation = location; }
    const String& GetCurrentLocation() const { return m_sCurrentLocation; }
    // Runs every handler registered for the event's type, in registration order.
    void SendObjectiveEvent(const ObjectiveEvent& event);
    void AddObjectiveHandler(uint32 type, ObjectiveHandler handler);
    void RemoveObjectiveHandler(uint32 type, ObjectiveHandler handler);
    // Drops a running quest with its handlers; false when there is none of that id.
    bool RemoveQuest(uint32 id);
    // The new quest's id, 0 when it cannot be loaded (also without a loader).
    uint32 LoadQuest(const WString& folder, const WString& name, const WString& userName, bool runPreCommands);
    // Holds quest under the next free id and returns it.
    uint32 AddQuest(QuestPtr quest);
    // None for an unknown id.
    QuestPtr GetQuest(uint32 id) const;

    static void SetLoader(QuestLoader loader) { s_pLoader = loader; }
    static QuestLoader GetLoader() { return s_pLoader; }

    // The quest update runs only while this is set.
    bool m_bUpdate = true;

private:
    static QuestLoader s_pLoader;
    struct HandlerEntry
    {
        uint32 type;
        ObjectiveHandler handler;
    };
    String m_sCurrentLocation;
    STDvector<HandlerEntry> m_handlers;
    std::map<uint32, QuestPtr> m_quests;
    uint32 m_uLastQuestId = 0;
};

QuestSystem* QUESTSYSTEM();
