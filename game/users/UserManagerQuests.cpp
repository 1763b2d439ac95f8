/*
 * Keeps the current user's quests as a list of ids on the avatar, while the quests themselves live
 * in the quest system. A new quest is made there, put on the list by AddQuestToUser and then
 * shown; a saved quest takes the same path through GiveQuest and has its saved state laid over it
 * afterwards. Lookups, removal and saving start from the list, so without an avatar that has one
 * they find nothing to work on. The leader and the ranking come from the airlines' money or from
 * the progress of the missions on that list.
 */
#include <algorithm>
#include <limits>
#include <string>

#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestSystem.h"
#include "base/ai/AITime.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Balance.h"
#include "game/events/MessageSystem.h"
#include "game/events/PlayerController.h"
#include "game/objectives/Countdown.h"
#include "game/objectives/VIPOrderInProgress.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"

namespace
{
ErrorImpl* QuestLog(int line)
{
    return ErrorAt(u"UserManager", line);
}

// The avatar's quest list; none without an avatar or the list.
STDvector<uint32>* CurrentQuestIds()
{
    // The pointer reaches into the avatar's own variable, so a change made through it changes the
    // avatar. It is meant for immediate use: fetch it again rather than keeping it while the
    // avatar may change or go away.
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar || !avatar->HasVariable<STDvector<uint32>>(QUESTIDLIST))
        return nullptr;
    return &avatar->GetVariable<STDvector<uint32>>(QUESTIDLIST);
}

bool IsBankrupt(int32 playerNumber)
{
    GameObjectPtr avatar;
    USERMANAGER()->GetAvatarByPlayernumber(avatar, playerNumber);
    return PlayerController::IsBankrupt(avatar);
}

bool IsFreePlay()
{
    return UsersHost::Get()->IsFreePlay();
}

// The airline's money: the last entry of its avatar's deposit history; 0 without one.
int64 PlayerDeposit(int32 playerNumber)
{
    return BALANCE()->GetDeposit(playerNumber);
}

// The player number of the one strictly best value; -1 when none or several have it.
template <typename Value>
int32 UniqueBest(const STDvector<std::pair<int32, Value>>& values, Value below)
{
    // The start value has to lie below every real value, or a player at that value would not be
    // taken as best. 500, 800, 800 ends with a count of 2 and gives -1, while 800, 500, 500 gives
    // the first player. A higher value starts the count again, so ties further down do not matter.
    Value best = below;
    int32 bestPlayer = -1;
    int32 count = 0;
    for (const auto& [player, value] : values)
    {
        if (value > best)
        {
            best = value;
            bestPlayer = player;
            count = 1;
        }
        else if (value == best && bestPlayer != -1)
            ++count;
    }
    return count == 1 ? bestPlayer : -1;
}

// Largest value first; a stable sort keeps equal values in player order.
template <typename Value>
void RankPlayers(STDvector<std::pair<int32, Value>> records, STDvector<int32>& out)
{
    // The records arrive by value, so the caller's list keeps its order. Players 0, 1 and 2 with
    // 50, 90 and 50 come out as 1, 0, 2.
    std::stable_sort(records.begin(), records.end(), [](const auto& a, const auto& b) { return a.second > b.second; });
    out.clear();
    for (const auto& record : records)
        out.push_back(record.first);
}

void RefreshQuestList()
{
    UsersHost::Get()->RefreshQuestList();
}

// A notice quest's speech, the audio of its name's entry in "quest", replaces the speech
// playing, at the speech volume.
void PlayQuestSpeech(const WString& questName)
{
    // The language object has one current folder that the whole game shares, so the folder found
    // here is put back once the audio name has been copied out.
    LanguageImpl* language = LANGUAGE();
    const WString previous = language->GetFolderName();
    language->SetFolder(u"quest");
    const WString audio = language->FindEntry(questName).audio;
    language->SetFolder(previous);
    MessageSystem::PlayAudioEntry(audio, OneShotSpeech, 1.0f);
}

// A quest made again from a save has its news among the saved messages already.
void ShowQuest(const Quest& quest, bool restored)
{
    // Only the message type depends on restored; a tutorial or a notice is shown again after a
    // load. Other types, missions among them, have nothing to show here.
    UsersHost* host = UsersHost::Get();
    switch (quest.m_iType)
    {
    case Quest::kTutorial:
        host->ShowTutorial(quest.m_uId);
        break;
    case Quest::kNotice:
        host->ShowQuestNotice(quest.m_uId);
        PlayQuestSpeech(quest.m_sName);
        break;
    case Quest::kMessage:
        if (!restored)
            MESSAGESYSTEM()->AddMessage(WString(), quest.m_sName);
        break;
    default:
        break;
    }
}
} // namespace

namespace
{
// The box of a quest file a step cannot go on without, naming the file: not there, or there
// and not loadable. Its caption is the failed load's.
void ShowQuestFileFailed(const WString& path, bool missing)
{
    const WString text =
        path + (missing ? u" could not be loaded: the file is missing" : u" could not be loaded: the file is damaged");
    LanguageImpl* language = LANGUAGE();
    const WString previous = language->GetFolderName();
    language->SetFolder(u"messagebox");
    const WString caption = language->GetEntry(u"captionloadfailed").textual;
    language->SetFolder(previous);
    // Without a user interface the same caption and text go to the log, so the failure still
    // leaves a trace.
    if (gui::Manager::Exists())
        GUIMANAGER()->ShowMessageBox(caption, text, gui::codeNone, gui::codeNone, gui::codeOk, WString(), WString(),
                                     WString(), gui::kNoTranslation);
    else
        QuestLog(__LINE__)->ConsoleFormat(u"#: #", caption, text);
}
} // namespace

// The file is looked up before the quest is made, so that a failure can be told apart afterwards.
// An optional quest with no file fails silently, but one whose file exists and does not load still
// brings up the box.
bool UserManager::CreateNeededQuest(const DataFolderName& folder, const DataEntryName& name, bool optional)
{
    QuestSystem* quests = QUESTSYSTEM();
    WString path = quests->FindQuestFile(name.Get(), folder.Get());
    const bool missing = path.empty();
    GameObjectPtr avatar;
    GetCurrentUserAvatar(avatar);
    if (CreateQuestForActiveUser(folder, name))
        return true;
    // Without a user no quest is the file's fault; an optional quest may have no file.
    if (!avatar || (missing && optional))
        return false;
    if (missing)
    {
        // The lookup found no path to show, so the expected one is put together from its parts. An
        // empty folder adds nothing, which avoids a doubled backslash before the name.
        const WString& sub = folder.Get();
        path = quests->GetQuestFolder() + (sub.empty() ? WString() : u"\\" + sub) + u"\\" + name.Get() +
               quests->GetQuestFileEnding();
    }
    ShowQuestFileFailed(path, missing);
    return false;
}

bool UserManager::CreateQuestForActiveUser(const DataFolderName& folder, const DataEntryName& name,
                                           bool runPreCommands, uint32& questId)
{
    return GiveQuest(folder, name, runPreCommands, false, questId);
}

// The id is handed out only on success. A quest the user cannot take, for want of an avatar or its
// list, is removed from the quest system again, or it would run on without an owner. True means
// that the quest was made and shown; a second quest of a known name gets this far without being on
// the list.
bool UserManager::GiveQuest(const DataFolderName& folder, const DataEntryName& name, bool runPreCommands,
                            bool restored, uint32& questId)
{
    const uint32 id = QUESTSYSTEM()->CreateQuest(folder.Get(), name.Get(), GetUserName(m_uCurrentUserId), runPreCommands);
    if (id == 0)
    {
        // Which quest was asked stays traceable while quest files are missing.
        QuestLog(__LINE__)->DebugFormat(u"UserManager::CreateQuestForActiveUser # #: quest not loaded", folder.Get(),
                                        name.Get());
        return false;
    }
    if (!AddQuestToUser(id))
    {
        QUESTSYSTEM()->RemoveQuest(id);
        return false;
    }
    const QuestPtr quest = QUESTSYSTEM()->GetQuest(id);
    QuestLog(__LINE__)->ConsoleFormat(u"Usermanager: Created Quest [#]!", quest->m_sName);
    RefreshQuestList();
    ShowQuest(*quest, restored);
    questId = id;
    return true;
}

bool UserManager::CreateQuestForActiveUser(const DataFolderName& folder, const DataEntryName& name)
{
    uint32 id = 0;
    return CreateQuestForActiveUser(folder, name, true, id);
}

bool UserManager::CreateQuestForActiveUser(const DataFolderName& folder, const DataEntryName& name, int32& questId)
{
    uint32 id = 0;
    const bool added = CreateQuestForActiveUser(folder, name, true, id);
    // Callers of this form get -1 for a failure, where the quest system itself uses 0 for no
    // quest.
    questId = added ? static_cast<int32>(id) : -1;
    return added;
}

bool UserManager::AddQuestToUser(uint32 questId)
{
    STDvector<uint32>* ids = CurrentQuestIds();
    const QuestPtr quest = QUESTSYSTEM()->GetQuest(questId);
    if (!ids || !quest)
        return false;
    // The stamp is set before the list is looked at, so a quest the user already holds is stamped
    // again. LoadQuestElement overwrites it with the saved time where there is one.
    quest->m_iCreationTime = AITime::Exists() ? AITIME()->GetCount() : 0;
    // The id is asked first: a quest the user holds always matches its own name, and would
    // otherwise be reported as another quest of that name.
    if (std::find(ids->begin(), ids->end(), questId) != ids->end())
        QuestLog(__LINE__)->Console(u"User is already on that quest!");
    // Kept as it stands: a second quest of a known name is shown but belongs to nobody.
    else if (HasQuestNamed(quest->m_sName))
        QuestLog(__LINE__)->Console(u"User has already this quest BUT NOT with the same questid");
    else
    {
        ids->push_back(questId);
        RefreshQuestList();
    }
    return true;
}

bool UserManager::GetCurrentUserQuests(STDvector<QuestPtr>& out)
{
    // False means that there is no list; an empty list gives true and no quests. An id whose quest
    // is gone is left out of the result but stays on the list. The result is a copy, so callers
    // may change the list while walking it.
    out.clear();
    const STDvector<uint32>* ids = CurrentQuestIds();
    if (!ids)
        return false;
    for (const uint32 id : *ids)
        if (QuestPtr quest = QUESTSYSTEM()->GetQuest(id))
            out.push_back(std::move(quest));
    return true;
}

namespace
{
// The first of the quests that matches; out is written only on success.
template <class Match>
bool FirstMatchingQuest(STDvector<QuestPtr>& quests, Match match, QuestPtr& out)
{
    for (QuestPtr& quest : quests)
        if (match(*quest))
        {
            out = std::move(quest);
            return true;
        }
    return false;
}
} // namespace

bool UserManager::FindUserQuest(const WString& name, QuestPtr& out)
{
    STDvector<QuestPtr> quests;
    GetCurrentUserQuests(quests);
    return FirstMatchingQuest(quests, [&](const Quest& quest) { return quest.m_sName == name; }, out);
}

bool UserManager::FindActiveUserQuest(const WString& label, QuestPtr& out)
{
    // An empty label would match the first quest that has no text, so it is refused before the
    // search.
    if (label.empty())
        return false;
    STDvector<QuestPtr> quests;
    GetCurrentUserQuests(quests);
    return FirstMatchingQuest(quests, [&](const Quest& quest) { return quest.GetText() == label; }, out);
}

bool UserManager::HasQuestNamed(const WString& name)
{
    QuestPtr quest;
    return FindUserQuest(name, quest);
}

void UserManager::RemoveQuestFromUser(uint32 questId, bool alsoFromQuestSystem)
{
    STDvector<uint32>* ids = CurrentQuestIds();
    if (!ids)
        return;
    // An id that is not on the list ends the call here, even with alsoFromQuestSystem set: a quest
    // that is not the user's is not taken from the quest system this way.
    const auto found = std::find(ids->begin(), ids->end(), questId);
    if (found == ids->end())
        return;
    ids->erase(found);
    if (alsoFromQuestSystem)
        QUESTSYSTEM()->RemoveQuest(questId);
    RefreshQuestList();
}

// One removal is enough, since AddQuestToUser puts no second quest of the same name on the list.
void UserManager::RemoveQuestByName(const WString& name)
{
    QuestPtr quest;
    if (FindUserQuest(name, quest))
        RemoveQuestFromUser(quest->m_uId, true);
}

bool UserManager::RemoveQuestsOfLocation(const String& location)
{
    // The quests are gathered beforehand because each removal erases an entry from the id list,
    // which would upset a walk over that list itself.
    STDvector<QuestPtr> quests;
    GetCurrentUserQuests(quests);
    for (const QuestPtr& quest : quests)
        if (quest->m_sLocation == location)
            RemoveQuestFromUser(quest->m_uId, true);
    return true;
}

// The list of the current user also carries the missions of the other airlines, told apart by
// player number. The first mission of that player decides, and if it has no objective the search
// does not go on. The pointer belongs to the quest and must not be kept once the quest may be
// removed.
const Objective* UserManager::GetMissionObjective(int32 playerNumber)
{
    STDvector<QuestPtr> quests;
    GetCurrentUserQuests(quests);
    for (const QuestPtr& quest : quests)
        if (quest->m_iType == Quest::kMission && quest->m_iPlayerNumber == playerNumber)
            return quest->m_Objectives.empty() ? nullptr : quest->m_Objectives.front().get();
    return nullptr;
}

// A recorded winner outranks every calculation. Otherwise money decides in free play and mission
// progress elsewhere, with bankrupt players left out. A shared first place gives -1, the same
// value as no leader at all.
int32 UserManager::GetLeadingPlayer()
{
    if (m_iWinner != -1)
        return m_iWinner;
    if (IsFreePlay())
    {
        STDvector<std::pair<int32, int64>> deposits;
        for (int32 player = 0; player < m_iPlayerCount; ++player)
            if (!IsBankrupt(player))
                deposits.emplace_back(player, PlayerDeposit(player));
        return UniqueBest(deposits, std::numeric_limits<int64>::min());
    }
    STDvector<std::pair<int32, float>> fractions;
    for (int32 player = 0; player < m_iPlayerCount; ++player)
        if (const Objective* objective = GetMissionObjective(player); objective && !IsBankrupt(player))
            fractions.emplace_back(player, objective->GetProgressValue());
    // Starting from -1 lets a progress of 0 count: a single player at 0 leads, while two at 0 give
    // -1.
    return UniqueBest(fractions, -1.0f);
}

// Unlike the search for the leader, this keeps bankrupt players and puts them last through the
// lowest value. Progress of 0.2 for player 0, a bankrupt player 1 and 0.9 for player 2 give 2, 0,
// 1. Money is also used outside free play when player 0 has no mission. In the mission ranking a
// player without an avatar is left out, and one without an objective ranks level with the
// bankrupt.
void UserManager::GetPlayerRanking(STDvector<int32>& out)
{
    if (IsFreePlay() || !GetMissionObjective(0))
    {
        STDvector<std::pair<int32, int64>> deposits;
        for (int32 player = 0; player < m_iPlayerCount; ++player)
            deposits.emplace_back(player, IsBankrupt(player) ? std::numeric_limits<int64>::min() : PlayerDeposit(player));
        RankPlayers(std::move(deposits), out);
        return;
    }
    STDvector<std::pair<int32, float>> fractions;
    for (int32 player = 0; player < m_iPlayerCount; ++player)
    {
        GameObjectPtr avatar;
        GetAvatarByPlayernumber(avatar, player);
        if (!avatar)
            continue;
        const Objective* objective = GetMissionObjective(player);
        fractions.emplace_back(player, objective && !IsBankrupt(player) ? objective->GetProgressValue() : -1.0f);
    }
    RankPlayers(std::move(fractions), out);
}

// One routine writes both kinds of block, and the flag picks the quests. With the flag false, a
// quest that has a location compares false with false and is passed over; with it true, a quest
// without one is. The index moves only for written quests: three ids with the second passed over
// give elements 0 and 1 and a size of 2.
bool UserManager::SaveQuestBlock(XMLFile& file, bool locationQuests)
{
    if (!file.EnterTag("quests"))
        return false;
    // A copy of the ids, empty when there is no list; the block is then still written, with a size
    // of 0.
    const STDvector<uint32> ids = CurrentQuestIds() ? *CurrentQuestIds() : STDvector<uint32>();
    const WString owner = GetUserName(m_uCurrentUserId);
    int32 written = 0;
    for (const uint32 id : ids)
    {
        const QuestPtr quest = QUESTSYSTEM()->GetQuest(id);
        if (!quest)
        {
            QuestLog(__LINE__)->ConsoleFormat(u"could not get quest with qid [#]", id);
            continue;
        }
        // A profile holds the quests of no location; a location file only those of one.
        if (quest->m_sLocation.empty() == locationQuests)
            continue;
        quest->m_sOwner = owner;
        if (!file.EnterTag(std::to_string(written).c_str()))
            return false;
        const bool ran = quest->m_bPreCommandsRun;
        // Both forms hold the same two fields and differ only in their order, which the
        // left-to-right evaluation keeps. LoadQuestElement reads them by name.
        const bool head = locationQuests
                              ? XML::Write<bool>("execprecommands", file, ran) && XML::Write<uint32>("questid", file, id)
                              : XML::Write<uint32>("questid", file, id) && XML::Write<bool>("execprecommands", file, ran);
        const bool saved = head && quest->Save(file);
        if (!file.LeaveTag() || !saved)
            return false;
        ++written;
    }
    return XML::Write<int32>("size", file, written) && file.LeaveTag();
}

void UserManager::SaveLocationQuests(XMLFile& file)
{
    QuestLog(__LINE__)->Console(u"Save location quests");
    SaveQuestBlock(file, true);
    QuestLog(__LINE__)->Console(u"Save location quests succeed");
}

// Only the ids go. The quests stay in the quest system, and without a list nothing happens.
void UserManager::ClearQuestIds()
{
    if (STDvector<uint32>* ids = CurrentQuestIds())
        ids->clear();
}

// One saved quest made again from its file; false only when the load must end.
bool UserManager::LoadQuestElement(XMLFile& file)
{
    WString name;
    WString folder;
    uint32 savedId = 0;
    // The chain stops at the first field that cannot be read and names it. Such an element is
    // skipped and the load goes on with the next.
    const char16_t* missing = !file.Read("name", &name)        ? u"Could not load quest name"
                              : !file.Read("folder", &folder)  ? u"Could not load quest folder"
                              : !file.Read("questid", &savedId) ? u"Could not load quest id"
                                                                : nullptr;
    if (missing)
    {
        QuestLog(__LINE__)->Debug(missing);
        return true;
    }
    // Without the list no quest could be given to the user, so this ends the load instead of
    // skipping one element.
    if (!CurrentQuestIds())
        return false;
    String location;
    bool ran = false;
    file.Read("assignedlocation", &location, true);
    file.Read("execprecommands", &ran, true);
    uint32 id = 0;
    // Pre-commands that ran before the save do not run again.
    if (!GiveQuest(DataFolderName(folder), DataEntryName(name), !ran, true, id))
        return true;
    // The saved id comes back while no running quest holds it, so that a continued game
    // saves as the game it continued.
    if (savedId != 0 && savedId != id && QUESTSYSTEM()->RenumberQuest(id, savedId))
    {
        // The list still holds the id given at creation. If the quest was made as 12 and saved as
        // 7, the entry 12 has to become 7, or lookups through the list would ask for an id the
        // quest no longer has. When the renumbering is refused, both the list and id stay at 12.
        STDvector<uint32>& ids = *CurrentQuestIds();
        std::replace(ids.begin(), ids.end(), id, savedId);
        id = savedId;
    }
    const QuestPtr quest = QUESTSYSTEM()->GetQuest(id);
    if (!quest)
        return true;
    if (quest->m_sLocation.empty())
        quest->m_sLocation = location;
    // They ran before the save: kept as run, or the next save and load would run them again.
    if (ran)
        quest->m_bPreCommandsRun = true;
    // -1 stands for nothing saved. A saved 0 is a real value and is applied.
    int32 timeToLive = -1;
    if (file.Read("timetolive", &timeToLive, true) && timeToLive >= 0)
        quest->SetTimeToLiveSeconds(timeToLive);
    // Replaces the stamp that AddQuestToUser set a moment ago with the time the quest was first
    // given.
    int64 creation = -1;
    if (file.Read("creationtime", &creation, true) && creation >= 0)
        quest->m_iCreationTime = creation;
    if (!file.EnterTag("objectivelist", true))
        return true;
    // Saved objectives are matched to the new ones by position alone, so a differing count leaves
    // no way to pair them and ends the load. A count that cannot be read is only logged, and the
    // quest keeps its objectives as newly made.
    uint32 count = 0;
    bool ok = true;
    if (!file.Read("count", &count))
        QuestLog(__LINE__)->Debug(u"Could not load objective count");
    else if (count != quest->m_Objectives.size())
    {
        QuestLog(__LINE__)->Debug(u"Could not load quests.");
        ok = false;
    }
    else
        for (uint32 j = 0; j < count; ++j)
        {
            // Elements are named "obj0", "obj1" and so on. An absent one leaves the objective at
            // that position as newly made.
            if (!file.EnterTag(("obj" + std::to_string(j)).c_str(), true))
                continue;
            if (!file.Read("fullfilled", &quest->m_Objectives[j]->m_bFullfilled))
                QuestLog(__LINE__)->Debug(u"Could not load objective fullfilled indication.");
            // A countdown goes on from its saved start rather than from this load.
            int64 start = -1;
            if (auto* countdown = dynamic_cast<Countdown*>(quest->m_Objectives[j].get());
                countdown && file.Read("creationtime", &start, true) && start >= 0)
                countdown->SetStartTick(start);
            // The order id lives in the profile only: the quest file cannot know it.
            int64 orderId = 0;
            if (auto* vip = dynamic_cast<VIPOrderInProgress*>(quest->m_Objectives[j].get());
                vip && file.Read("orderid", &orderId, true) && orderId != 0)
                vip->m_iOrderId = orderId;
            file.LeaveTag();
        }
    // Left after a count mismatch too, so that the file stands in the quest's own element again
    // when ForEachElement leaves it.
    file.LeaveTag();
    return ok;
}
