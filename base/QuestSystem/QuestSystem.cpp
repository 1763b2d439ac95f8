/*
 * Runs the game's quests: reads them from files, passes events to their objectives and ends them
 * when fulfilled or out of time. Quests sit in a table by id, and their objectives' handlers are
 * filed by type with plain pointers into the quest, so handlers must go before their quest.
 * CreateQuest opens the shared reader; ActivateQuest loads from it, files the handlers and runs
 * pre-commands. SendObjectiveEvent calls the handlers, while the timer-driven Update finds
 * finished and expired quests. Checks and commands may add or remove quests, so both loops are
 * built to survive such changes.
 */
#include "base/QuestSystem/QuestSystem.h"

#include <algorithm>

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestSystemHost.h"
#include "base/ai/AIHost.h"
#include "base/ai/AITime.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/EventData.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"

namespace
{
// Registration and removal of the timer callback must use the same name, so both take it from
// here.
constexpr const char* kQuestUpdateName = "QuestSystem::Update";
// Quests read for their header only never run, so their id is one no running quest has.
constexpr uint32 kRandomQuestId = 3999999999u;

ErrorLog* QuestSystemLog(int32 line)
{
    return ErrorAt(u"QuestSystem", line);
}

// A folder from a quest file or a save game stays below the quest folder: no parent
// steps, no drive, no root.
bool IsQuestSubFolder(const WString& folder)
{
    if (folder.empty())
        return true;
    if (folder.front() == u'\\' || folder.front() == u'/' || folder.find(u':') != WString::npos)
        return false;
    std::size_t start = 0;
    while (start <= folder.size())
    {
        std::size_t end = folder.find_first_of(u"\\/", start);
        if (end == WString::npos)
            end = folder.size();
        // Only a whole segment equal to ".." is refused: "a\..\b" fails at its second segment,
        // while "..a" passes as an ordinary name.
        if (folder.compare(start, end - start, u"..") == 0)
            return false;
        start = end + 1;
    }
    return true;
}
} // namespace

QuestSystem* QUESTSYSTEM()
{
    return QuestSystem::Instance();
}

QuestSystem::ObjectiveHandler::ObjectiveHandler(uint32 id, Quest* owner, Objective* from, CheckCallback* callback,
                                               uint64 serial)
    : questId(id), quest(owner), objective(from), check(callback), number(serial)
{
    // Compares the objective's callback with a plain call of Objective::Check on the same object.
    // When they are equal, SendObjectiveEvent can skip the callback and call Check itself.
    const MethodCallback1Param<Objective, bool, const Objective&> own(from, &Objective::Check);
    direct = check->Equals(own);
}

QuestSystem::ObjectiveHandler::~ObjectiveHandler()
{
    if (check)
        FreeCallback(check);
}

QuestSystem::ObjectiveHandler& QuestSystem::ObjectiveHandler::operator=(ObjectiveHandler&& other) noexcept
{
    if (this != &other)
    {
        // The handler owns its callback, so the old one is freed before the new one is taken over.
        // The source's pointer is then nulled, or both destructors would free the same callback.
        // Erasing from a handler list moves later handlers down through this operator.
        if (check)
            FreeCallback(check);
        questId = other.questId;
        quest = other.quest;
        objective = other.objective;
        check = other.check;
        number = other.number;
        direct = other.direct;
        other.check = nullptr;
    }
    return *this;
}

QuestSystem::QuestSystem() : m_pQuestFile(std::make_unique<XMLFile>()) {}

QuestSystem::~QuestSystem()
{
    Shutdown();
}

bool QuestSystem::Initialize(const WString& root)
{
    // Makes a repeated call start from nothing: without it the timer would be registered twice and
    // the random quests listed twice.
    Shutdown();
    if (!root.empty())
    {
        m_sQuestFolder = root + u"\\quest";
        m_sRandomQuestFolder = m_sQuestFolder + u"\\random";
    }
    m_bTimerRegistered =
        AIRegisterCallback(kQuestUpdateName,
                           NewCallback<MethodCallback1Param<QuestSystem, bool, const EventData&>>(this, &QuestSystem::Update),
                           evtTimer, 0, 0, m_uUpdateInterval, 0);
    return LoadRandomQuests();
}

void QuestSystem::Shutdown()
{
    if (m_bTimerRegistered)
        AIUnregisterCallback(evtTimer, kQuestUpdateName);
    m_bTimerRegistered = false;
    // Handlers go first because they point into the quests cleared below. Raising the change count
    // tells a running SendObjectiveEvent that its place in the list is no longer valid.
    m_Handlers.clear();
    ++m_uHandlerChanges;
    for (auto& [id, quest] : m_Quests)
        if (quest)
            quest->Clear();
    m_Quests.clear();
    QuestsChanged();
    m_RandomQuests.clear();
}

WString QuestSystem::FindQuestFile(const WString& name, const WString& folder) const
{
    // A refused folder gives the same empty path as a file that is not found, so callers need only
    // one test.
    if (name.empty() || !IsQuestSubFolder(folder))
        return WString();
    const WString wanted = ToLowerAZ(name);
    const WString root = folder.empty() ? m_sQuestFolder : m_sQuestFolder + u"\\" + folder;
    WStringList files;
    FindFiles(root, m_sQuestExtension, true, files, false);
    for (const WString& path : files)
        if (GetFileName(path, true) == wanted)
            return path;
    return WString();
}

bool QuestSystem::QuestFileExists(const WString& name) const
{
    WStringList files;
    FindFiles(m_sQuestFolder, m_sQuestExtension, true, files, false);
    return std::any_of(files.begin(), files.end(),
                       [&](const WString& path) { return GetFileName(path, true) == name; });
}

uint32 QuestSystem::CreateQuest(const WString& folder, const WString& name, const WString& owner,
                                bool runPreCommands)
{
    const WString path = FindQuestFile(name, folder);
    if (path.empty())
    {
        QuestSystemLog(__LINE__)->ConsoleFormat(u"Quest file (# / #) does not exist", name, folder);
        return 0;
    }
    if (!FileExists(path))
    {
        QuestSystemLog(__LINE__)->ConsoleFormat(u"Quest file (#) does not exist", path);
        return 0;
    }
    XMLFile& file = *m_pQuestFile;
    file.Close();
    if (!file.Open(path, XMLFile::MODE_READ))
    {
        QuestSystemLog(__LINE__)->ConsoleFormat(u"Quest file (#) could not be loaded", path);
        return 0;
    }
    if (!file.EnterTag("quest"))
    {
        QuestSystemLog(__LINE__)->Console(u"Quest file doesn't contain <quest> tag!");
        file.Close();
        return 0;
    }
    // The reader now stands inside the quest tag, which is where ActivateQuest goes on reading.
    // The id passed in is provisional, as loading or a clash can change it.
    const uint32 id = ActivateQuest(owner, std::make_shared<Quest>(name, NextQuestId()), runPreCommands);
    QuestPtr quest;
    // Catches both a failed load, whose 0 is never an id in the table, and a quest that its own
    // pre-commands removed again.
    if (!GetQuest(id, quest))
    {
        QuestSystemLog(__LINE__)->ConsoleFormat(u"Quest (#) load failed!", name);
        file.Close();
        return 0;
    }
    quest->m_sFolder = folder;
    // Pre-commands may have made quests of their own, which reopened the reader.
    file.Close();
    QuestSystemHost::Get()->OnQuestAdded(quest);
    return id;
}

uint32 QuestSystem::ActivateQuest(const WString& owner, QuestPtr quest, bool runPreCommands)
{
    // A caller that passes no quest gets an unnamed one filled by Load. Such a quest skips the
    // search for a running twin, and its pre-commands are told so through !given.
    const bool given = quest != nullptr;
    if (!given)
        quest = std::make_shared<Quest>(WString(), NextQuestId());
    quest->m_sOwner = owner;
    if (!quest->Load(*m_pQuestFile, false))
    {
        QuestSystemLog(__LINE__)->Debug(u"Quest.Load failed");
        return 0;
    }
    // One owner runs a named quest only once: the freshly loaded copy is dropped and the caller
    // gets the id of the running one. The test comes after Load, so it uses the name as it stands
    // once loaded.
    if (given)
    {
        uint32 running = 0;
        for (const auto& [id, other] : m_Quests)
            if (other && other->m_sName == quest->m_sName && other->m_sOwner == owner)
                running = id;
        if (running != 0)
            return running;
    }
    if (quest->m_uId == 0 || m_Quests.count(quest->m_uId) != 0)
        quest->m_uId = NextQuestId();
    const uint32 id = quest->m_uId;
    m_Quests[id] = quest;
    QuestsChanged();

    for (const std::unique_ptr<Objective>& objective : quest->m_Objectives)
    {
        if (!objective)
        {
            QuestSystemLog(__LINE__)->DebugFormat(u"Quest (#) with invalid objective!", quest->m_sName);
            continue;
        }
        CheckCallback* check = objective->CreateCheckCallback();
        if (!check)
        {
            QuestSystemLog(__LINE__)->DebugFormat(u"Adding Handler for type # failed", objective->GetType());
            continue;
        }
        // Numbers only grow and handlers are appended, so each list stays sorted by number.
        // FindHandlersAfter relies on that order for its binary search.
        m_Handlers[objective->GetType()].emplace_back(id, quest.get(), objective.get(), check, ++m_uHandlerNumber);
        ++m_uHandlerChanges;
    }
    if (runPreCommands)
    {
        // Runs last, when the quest is in the table and its handlers are filed, so commands that
        // look up the quest or raise events find it complete.
        quest->RunPreCommands(!given);
        quest->m_bPreCommandsRun = true;
    }
    return id;
}

bool QuestSystem::RemoveQuest(uint32 id)
{
    const auto found = m_Quests.find(id);
    if (found == m_Quests.end())
        return false;
    RemoveObjectiveHandlers(id);
    // The table's reference keeps the quest alive until its commands are gone.
    const QuestPtr quest = found->second;
    // The quest leaves the table before Clear runs, so anything Clear sets off no longer finds it
    // by id.
    m_Quests.erase(found);
    QuestsChanged();
    if (quest)
        quest->Clear();
    return true;
}

bool QuestSystem::RemoveObjectiveHandlers(uint32 id)
{
    if (id == 0)
        return false;
    for (auto it = m_Handlers.begin(); it != m_Handlers.end();)
    {
        std::erase_if(it->second, [id](const ObjectiveHandler& h) { return h.questId == id; });
        // Empty lists are dropped, so a type without handlers has no entry at all.
        it = it->second.empty() ? m_Handlers.erase(it) : std::next(it);
    }
    ++m_uHandlerChanges;
    return true;
}

bool QuestSystem::RenumberQuest(uint32 from, uint32 to)
{
    const auto found = m_Quests.find(from);
    if (found == m_Quests.end() || to == 0 || m_Quests.count(to) != 0)
        return false;
    QuestPtr quest = found->second;
    m_Quests.erase(found);
    if (quest)
        quest->m_uId = to;
    m_Quests.emplace(to, std::move(quest));
    QuestsChanged();
    // The Quest object stays where it is, so the handlers' pointers remain good and only their ids
    // need changing. Order and numbers are untouched, so a running event walk does not have to
    // find its place again.
    for (auto& [type, handlers] : m_Handlers)
        for (ObjectiveHandler& handler : handlers)
            if (handler.questId == from)
                handler.questId = to;
    return true;
}

bool QuestSystem::GetQuest(uint32 id, QuestPtr& out) const
{
    const auto found = m_Quests.find(id);
    if (found == m_Quests.end() || !found->second)
        return false;
    out = found->second;
    return true;
}

QuestPtr QuestSystem::GetQuest(uint32 id) const
{
    QuestPtr quest;
    GetQuest(id, quest);
    return quest;
}

uint32 QuestSystem::NextQuestId() const
{
    // Starts just past the number of quests and steps over taken ids: with 1, 2 and 4 in use it
    // tries 4 and returns 5. The result is not reserved, so two calls without an insertion between
    // them return the same id.
    uint32 id = static_cast<uint32>(m_Quests.size()) + 1;
    while (m_Quests.count(id) != 0)
        ++id;
    return id;
}

const QuestSystem::HandlerList* QuestSystem::FindHandlersAfter(int32 type, uint64 number, std::size_t& index) const
{
    const auto found = m_Handlers.find(type);
    if (found == m_Handlers.end())
        return nullptr;
    const HandlerList& list = found->second;
    // Finds the first handler numbered above the given one, even if that one is gone. After 7, the
    // list 3, 7, 9 gives index 2, and 3, 9 gives index 1.
    index = static_cast<std::size_t>(
        std::upper_bound(list.begin(), list.end(), number,
                         [](uint64 value, const ObjectiveHandler& h) { return value < h.number; }) -
        list.begin());
    return &list;
}

// True means that handlers were filed for this type, not that an objective was met or even
// checked.
bool QuestSystem::SendObjectiveEvent(const Objective* event)
{
    if (!event)
        return false;
    const int32 type = event->GetType();
    std::size_t index = 0;
    const HandlerList* list = FindHandlersAfter(type, 0, index);
    if (!list || list->empty())
        return false;

    // A check may give or remove quests (a follow-up quest). The walk covers the handlers
    // filed when it began, in order: after any change it finds its place again by number,
    // so handlers gone meanwhile are skipped and those filed meanwhile wait for the next event.
    const uint64 last = list->back().number;
    uint64 changes = m_uHandlerChanges;
    while (list && index < list->size())
    {
        const ObjectiveHandler* handler = list->data() + index;
        const ObjectiveHandler* const end = list->data() + list->size();
        uint64 done = 0;
        bool changed = false;
        for (; handler != end && handler->number <= last; ++handler)
        {
            // Read before the call: a change may move the list.
            done = handler->number;
            if (IsQuestInLocation(*handler->quest, m_sCurrentLocation))
            {
                if (handler->direct)
                    handler->objective->Check(*event);
                else
                    handler->check->Invoke(*event);
            }
            // The handler pointer must not be used after the call until this test has passed, as
            // the list may have moved or vanished.
            if (changes != m_uHandlerChanges)
            {
                changed = true;
                break;
            }
        }
        if (!changed)
            break;
        changes = m_uHandlerChanges;
        // Suppose handlers 3, 7 and 9 are filed and the check of 3 removes 7 and files 12. The
        // search after 3 lands on 9, and 12 lies above last, so it ends the walk.
        list = FindHandlersAfter(type, done, index);
    }
    return true;
}

bool QuestSystem::Update(const EventData& /*event*/)
{
    if (!m_bEnabled)
        return false;
    m_CompletedIds.clear();
    m_ExpiredIds.clear();
    // These lists are not emptied at the end of a tick, so quests completed in the last one are
    // held until this point.
    m_CompletedQuests.clear();
    QuestSystemHost* host = QuestSystemHost::Get();
    const int64 now = AITIME()->GetCount();
    if (m_bRunningStale)
    {
        m_Running.assign(m_Quests.begin(), m_Quests.end());
        m_bRunningStale = false;
    }

    // The flat list holds its own references: a hook that drops a quest frees nothing here.
    for (const auto& [id, quest] : m_Running)
    {
        if (!quest)
            continue;
        if (IsQuestInLocation(*quest, m_sCurrentLocation))
        {
            if (quest->IsFulfilled())
            {
                // If the host declines, the quest stays and is offered again on the next tick.
                // Either way its time limits are not looked at in this tick.
                if (host->OnQuestFulfilled(quest))
                {
                    m_CompletedIds.push_back(id);
                    m_CompletedQuests.push_back(quest);
                }
                continue;
            }
            if (quest->m_bProgressChanged)
                host->OnQuestProgress(quest);
        }
        if (quest->m_iTimeToLive >= 0)
        {
            // A negative value means no limit. With 250 left and an interval of 100, the value
            // goes 150, 50, -50 and the quest expires on the third tick.
            quest->m_iTimeToLive -= m_uUpdateInterval;
            if (quest->m_iTimeToLive <= 0)
                m_ExpiredIds.push_back(id);
        }
        // This limit is measured in AI time from creation, apart from the countdown above. When
        // both run out together the id is listed twice, and once the first entry has removed the
        // quest, the second finds nothing.
        if (quest->m_iAITimeToLive >= 0 && now - quest->m_iCreationTime >= quest->m_iAITimeToLive)
            m_ExpiredIds.push_back(id);
    }

    // All post-commands run before any completed quest is removed, so a follow-up quest started
    // here cannot take the id of one still waiting for removal.
    for (const QuestPtr& quest : m_CompletedQuests)
        quest->RunPostCommands();
    for (uint32 id : m_CompletedIds)
        RemoveQuest(id);
    for (uint32 id : m_ExpiredIds)
    {
        QuestPtr quest;
        if (!GetQuest(id, quest) || !host->OnQuestAbort(quest))
            continue;
        quest->RunAbortCommands();
        RemoveQuest(id);
    }
    return false;
}

void QuestSystem::GetRandomQuestNames(int32 level, WStringList& out) const
{
    const auto [from, to] = m_RandomQuests.equal_range(level);
    // Names are added to what out already holds; a level without quests adds nothing.
    for (auto it = from; it != to; ++it)
        out.push_back(it->second);
}

bool QuestSystem::LoadRandomQuests()
{
    // A missing folder lists no file; the working folder is never changed to find out.
    WStringList files;
    FindFiles(m_sRandomQuestFolder, m_sQuestExtension, true, files, false);
    for (const WString& path : files)
    {
        // A reader of its own for each file leaves the shared one, which CreateQuest uses,
        // undisturbed.
        XMLFile file;
        if (!file.Open(path, XMLFile::MODE_READ))
        {
            QuestSystemLog(__LINE__)->ConsoleFormat(u"Can't open quest file: #", path);
            continue;
        }
        if (!file.EnterTag("quest"))
        {
            QuestSystemLog(__LINE__)->Console(u"Open quest subtag failed");
            continue;
        }
        Quest quest(GetFileName(path, true), kRandomQuestId);
        if (!quest.Load(file, true))
        {
            QuestSystemLog(__LINE__)->Console(u"Quest.Load failed");
            continue;
        }
        // A negative level keeps a quest out of the random list. Only level and name are kept, and
        // the temporary quest ends with this pass.
        if (quest.m_iQuestLevel >= 0)
            m_RandomQuests.emplace(quest.m_iQuestLevel, quest.m_sName);
    }
    // Unreadable files are logged and skipped, so neither they nor an empty folder make Initialize
    // fail.
    return true;
}
