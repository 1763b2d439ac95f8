#pragma once
// The quest engine: finds quest files below the quest folder, makes running quests of them,
// hands each objective event to the objectives of its type code, and on its timer judges
// every running quest: a fulfilled one runs its post-commands and goes, an expired one its
// abort-commands. It keeps the random quests by quest level too. What a fulfilled or
// expired quest means to the game is the host's say (QuestSystemHost.h); which quests a
// user holds is the user manager's business.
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
    // Gives the running quest from the id to (a restored quest keeps its saved id); false when
    // from runs no quest or to is 0 or held.
    bool RenumberQuest(uint32 from, uint32 to);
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
    static bool IsQuestInLocation(const Quest& quest, const String& location)
    {
        return quest.m_sLocation.empty() || quest.m_sLocation == location;
    }

    // The timer handler: judges and ages every running quest. Never takes the event.
    bool Update(const EventData& event);

    const WString& GetQuestFolder() const { return m_sQuestFolder; }
    const WString& GetRandomQuestFolder() const { return m_sRandomQuestFolder; }
    // How the quest files' names end (".qst").
    const WString& GetQuestFileEnding() const { return m_sQuestExtension; }

    // While disabled (a save game loading) quests are neither judged nor aged; events still
    // reach their objectives.
    void Enable(bool on) { m_bEnabled = on; }
    bool m_bEnabled = true;
    // Timer ticks between updates, and the time to live every update takes off.
    uint16 m_uUpdateInterval = 2;

private:
    // One objective's check, filed under its type code. It owns the callback.
    struct ObjectiveHandler
    {
        ObjectiveHandler(uint32 id, Quest* owner, Objective* from, CheckCallback* callback, uint64 serial);
        ObjectiveHandler(ObjectiveHandler&& other) noexcept
            : questId(other.questId), quest(other.quest), objective(other.objective), check(other.check),
              number(other.number), direct(other.direct)
        {
            other.check = nullptr;
        }
        ObjectiveHandler& operator=(ObjectiveHandler&& other) noexcept;
        virtual ~ObjectiveHandler();

        uint32 questId;
        Quest* quest; // lives as long as its handlers
        Objective* objective; // the one whose callback this is
        CheckCallback* check;
        uint64 number; // ascending in filing order: a walk knows by it where it stood
        // The callback only binds the objective's own check, which is then called directly:
        // one event reaches a thousand objectives, and each call through the callback costs
        // two more dependent loads.
        bool direct;
    };
    // In filing order, so the numbers ascend.
    using HandlerList = STDvector<ObjectiveHandler>;

    void QuestsChanged() { m_bRunningStale = true; }
    bool LoadRandomQuests();
    // The position of the first handler of type numbered above number; null when none.
    const HandlerList* FindHandlersAfter(int32 type, uint64 number, std::size_t& index) const;

    // Type code -> handlers in filing order; codes ascend.
    std::map<int32, HandlerList> m_Handlers;
    std::map<uint32, QuestPtr> m_Quests;
    // The quest table as a flat list for the update's walk, remade after a change.
    STDvector<std::pair<uint32, QuestPtr>> m_Running;
    bool m_bRunningStale = false;
    WString m_sQuestFolder = u"init\\quest";
    WString m_sRandomQuestFolder = u"init\\quest\\random";
    WString m_sQuestExtension = u".qst";
    String m_sCurrentLocation;
    std::multimap<int32, WString> m_RandomQuests;
    // The reader every quest creation shares.
    std::unique_ptr<XMLFile> m_pQuestFile;
    bool m_bTimerRegistered = false;
    uint64 m_uHandlerNumber = 0;
    // Counts every filing and removal of handlers, so that a walk over them finds its place
    // again only after one.
    uint64 m_uHandlerChanges = 0;
    // Kept between updates.
    STDvector<uint32> m_CompletedIds;
    STDvector<uint32> m_ExpiredIds;
    STDvector<QuestPtr> m_CompletedQuests;
};

QuestSystem* QUESTSYSTEM();
