#pragma once
// The quest engine: finds quest files below the quest folder, makes running quests of them,
// hands each objective event to the objectives of its type code, and on its timer judges
// every running quest: a fulfilled one runs its post-commands and goes, an expired one its
// abort-commands. It keeps the random quests by quest level too. What a fulfilled or
// expired quest means to the game is the host's say (QuestSystemHost.h); which quests a
// user holds is the user manager's business.
#include <deque>
#include <map>
#include <memory>

#include "base/QuestSystem/Quest.h"
#include "base/utils/Callback.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class Objective;
class XMLFile;
struct EventData;

class QuestSystem : public Singleton<QuestSystem>
{
public:
    using CheckCallback = Callback1Param<bool, const Objective&>;

    QuestSystem();
    ~QuestSystem();

    // Starts afresh: the quest folder becomes root\quest (root empty: as it was), the timer
    // handler is registered and the random quests are read. Always true.
    bool Initialize(const WString& root);
    // Unregisters the timer and drops every handler, running quest and random quest.
    void Shutdown();

    void SetCurrentLocation(const String& location) { m_sCurrentLocation = location; }
    const String& GetCurrentLocation() const { return m_sCurrentLocation; }

    // The quest of a file below the quest folder, running for owner; 0 when it cannot be
    // made. A quest of that name already running for owner gives its id, and nothing runs.
    uint32 CreateQuest(const WString& folder, const WString& name, const WString& owner, bool runPreCommands);
    // Loads quest (none: a new nameless one, restricted to its on-load pre-commands) from the
    // quest file CreateQuest has opened, files its objectives and makes it run.
    uint32 ActivateQuest(const WString& owner, QuestPtr quest, bool runPreCommands);
    // False when no quest of that id runs.
    bool RemoveQuest(uint32 id);
    bool RemoveObjectiveHandlers(uint32 id);
    bool GetQuest(uint32 id, QuestPtr& out) const;
    // None for an unknown id.
    QuestPtr GetQuest(uint32 id) const;
    // The first free id from the number of running quests plus one.
    uint32 NextQuestId() const;
    // The running quests in ascending id.
    const std::map<uint32, QuestPtr>& GetQuests() const { return m_Quests; }

    // Calls the check of every objective filed under the event's type code whose quest is
    // judged here; false when none is filed.
    bool SendObjectiveEvent(const Objective* event);
    bool SendObjectiveEvent(const Objective& event) { return SendObjectiveEvent(&event); }

    void GetRandomQuestNames(int32 level, WStringList& out) const;
    // Whether a quest file of that name, as given, lies anywhere below the quest folder.
    bool QuestFileExists(const WString& name) const;
    // The path of the quest file of name (any case) below the quest folder or its sub-folder
    // folder; empty when there is none. A folder leading out of the quest folder finds none.
    WString FindQuestFile(const WString& name, const WString& folder) const;
    static bool IsQuestInLocation(const Quest& quest, const String& location);

    // The timer handler: judges and ages every running quest. Never takes the event.
    bool Update(const EventData& event);

    const WString& GetQuestFolder() const { return m_sQuestFolder; }
    const WString& GetRandomQuestFolder() const { return m_sRandomQuestFolder; }

    // While cleared (a save game loading) quests are neither judged nor aged; events still
    // reach their objectives.
    bool m_bEnabled = true;
    // Timer ticks between updates, and the time to live every update takes off.
    uint16 m_uUpdateInterval = 2;

private:
    struct ObjectiveHandler
    {
        ObjectiveHandler(uint32 id, Quest* owner, CheckCallback* callback, uint64 serial)
            : questId(id), quest(owner), check(callback), number(serial)
        {
        }
        virtual ~ObjectiveHandler();
        ObjectiveHandler(const ObjectiveHandler&) = delete;
        ObjectiveHandler& operator=(const ObjectiveHandler&) = delete;

        uint32 questId;
        Quest* quest; // lives as long as its handlers
        CheckCallback* check;
        uint64 number; // unique for the process: a snapshot tells a gone handler by it
    };
    using HandlerList = STDvector<std::unique_ptr<ObjectiveHandler>>;
    struct HandlerCall
    {
        ObjectiveHandler* handler;
        uint64 number;
    };

    bool LoadRandomQuests();
    bool IsHandlerFiled(int32 type, uint64 number) const;

    // Type code -> handlers in filing order; codes ascend.
    std::map<int32, HandlerList> m_Handlers;
    std::map<uint32, QuestPtr> m_Quests;
    WString m_sQuestFolder = u"init\\quest";
    WString m_sRandomQuestFolder = u"init\\quest\\random";
    WString m_sQuestExtension = u".qst";
    String m_sCurrentLocation;
    std::multimap<int32, WString> m_RandomQuests;
    // The reader every quest creation shares.
    std::unique_ptr<XMLFile> m_pQuestFile;
    bool m_bTimerRegistered = false;
    uint64 m_uHandlerNumber = 0;
    // Counts removals of handlers, so that a walk over a snapshot checks its entries only
    // when one may have gone.
    uint64 m_uHandlerRemovals = 0;
    // One snapshot buffer per nesting depth of SendObjectiveEvent, reused.
    std::deque<STDvector<HandlerCall>> m_Snapshots;
    uint32 m_uSendDepth = 0;
    // Kept between updates.
    STDvector<uint32> m_CompletedIds;
    STDvector<uint32> m_ExpiredIds;
    STDvector<QuestPtr> m_CompletedQuests;
};

QuestSystem* QUESTSYSTEM();
