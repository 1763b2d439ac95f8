/*
 * Fills a quest from its file, writes its saved form, evaluates its objectives and runs its
 * command lists. Load reads the header values first, then the objectives and the three command
 * lists, whose entries come from QuestFactory. IsFulfilled combines the objectives' answers and
 * remembers them to detect progress. The Run methods share RunCommands, which counts active runs
 * so that a Clear requested by a command waits until the outermost run has ended. Time limits are
 * given in seconds but held in ticks.
 */
#include "base/QuestSystem/Quest.h"

#include <cstdlib>
#include <limits>
#include <string>

#include "base/QuestSystem/Command.h"
#include "base/QuestSystem/Objective.h"
#include "base/QuestSystem/QuestCodes.h"
#include "base/QuestSystem/QuestFactory.h"
#include "base/ai/AIHost.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"

namespace
{
bool QuestFailed(const char16_t* text)
{
    ErrorAt(u"Quest", __LINE__)->Console(text);
    return false;
}

float QuestTickSeconds()
{
    // The fallback keeps the divisor in QuestTicksOf above zero when the host reports no usable
    // tick length.
    const float tick = AISecondsPerTick();
    return tick > 0.0f ? tick : 0.02f;
}

// The ticks of seconds of game time, truncated; the whole int32 range is kept.
int32 QuestTicksOf(int32 seconds)
{
    const double ticks = static_cast<double>(static_cast<float>(seconds) / QuestTickSeconds());
    // Converting a double outside the int32 range is undefined, so large values stop at the
    // maximum: at 0.02 s per tick, 50,000,000 s would be 2,500,000,000 ticks. There is no lower
    // test because SetTimeToLiveSeconds passes no negative seconds.
    if (ticks >= static_cast<double>(std::numeric_limits<int32>::max()))
        return std::numeric_limits<int32>::max();
    return static_cast<int32>(ticks);
}

// One past the highest entry index present below the current tag, at most count: a count
// far beyond the entries written reads only those present.
uint32 QuestEntryLimit(XMLFile& file, const char* prefix, uint32 count)
{
    const XML::Node* node = file.GetCurrentNode();
    if (!node)
        return 0;
    const std::size_t length = std::char_traits<char>::length(prefix);
    uint64 limit = 0;
    for (const auto& [name, entry] : *node)
    {
        // An entry needs at least one character after the prefix and must be a tag with a node of
        // its own, which leaves out plain values such as "count".
        if (name.size() <= length || name.compare(0, length, prefix) != 0 || !entry.GetNode())
            continue;
        uint64 index = 0;
        bool digits = true;
        for (std::size_t i = length; i < name.size() && digits; ++i)
        {
            // Testing index against count before the next digit is added stops long numbers early,
            // so the uint64 cannot overflow. With count 2, "obj4" parses to 4 and is rejected
            // below; with count 1000 and the entries obj0, obj1 and obj4, the limit is 5.
            digits = name[i] >= '0' && name[i] <= '9' && index < count;
            index = index * 10 + static_cast<uint64>(name[i] - '0');
        }
        if (digits && index < count && index + 1 > limit)
            limit = index + 1;
    }
    return static_cast<uint32>(limit);
}

// Reads one command list ("pre0", "pre1", ... below its tag); a missing list is no failure.
bool LoadQuestCommands(XMLFile& file, const char* list, const char* prefix, const char16_t* failure,
                       STDvector<std::unique_ptr<Command>>& commands)
{
    // Without the tag, the list already held stays as it is; it is emptied only when a new one is
    // present.
    if (!file.EnterTag(list, true))
        return true;
    commands.clear();
    uint32 count = 0;
    bool loaded = file.Read("count", &count);
    if (!loaded)
        ErrorAt(u"Quest", __LINE__)->ConsoleFormat(u"Could not load # count", ToWide(list));
    const uint32 limit = loaded ? QuestEntryLimit(file, prefix, count) : 0;
    for (uint32 i = 0; i < limit && loaded; ++i)
    {
        const std::string tag = prefix + std::to_string(i);
        // Gaps in the numbering are skipped. The tag was not entered, so there is nothing to
        // leave.
        if (!file.EnterTag(tag.c_str()))
            continue;
        Command* command = QuestFactory::CreateCommand(&file);
        if (command)
            commands.emplace_back(command);
        else
            loaded = QuestFailed(failure);
        // Runs after a failed creation too, so the reader is back at the list's tag before the
        // loop ends. Commands created before the failure stay in the list.
        file.LeaveTag();
    }
    file.LeaveTag();
    return loaded;
}

bool LoadQuestObjectives(XMLFile& file, Quest& quest)
{
    // Its absence is the reader's record; the quest then has no objectives.
    if (!file.EnterTag("objectivelist"))
        return true;
    quest.m_Objectives.clear();
    quest.m_ObjectiveStates.clear();
    uint32 count = 0;
    bool loaded = file.Read("count", &count);
    if (!loaded)
        QuestFailed(u"Could not load objective count");
    const uint32 limit = loaded ? QuestEntryLimit(file, "obj", count) : 0;
    for (uint32 i = 0; i < limit && loaded; ++i)
    {
        const std::string tag = "obj" + std::to_string(i);
        if (!file.EnterTag(tag.c_str()))
            continue;
        Objective* objective = QuestFactory::CreateObjective(&file);
        if (objective)
        {
            objective->SetLocation(quest.m_sLocation);
            quest.m_Objectives.emplace_back(objective);
            // One state is added per objective, so both lists share their indices. Starting at
            // false makes an objective that is already fulfilled count as progress at the first
            // evaluation.
            quest.m_ObjectiveStates.push_back(false);
        }
        else
        {
            loaded = QuestFailed(u"Failed to create an objective");
        }
        file.LeaveTag();
    }
    file.LeaveTag();
    return loaded;
}

// Writes one command list with each command's name beside its own values.
bool SaveQuestCommands(XMLFile& file, const char* list, const char* prefix, const char16_t* countFailure,
                       const char16_t* commandFailure, const STDvector<std::unique_ptr<Command>>& commands)
{
    if (!file.EnterTag(list))
        return false;
    if (!XML::Write<uint32>("count", file, static_cast<uint32>(commands.size())))
    {
        file.LeaveTag();
        return QuestFailed(countFailure);
    }
    for (std::size_t i = 0; i < commands.size(); ++i)
    {
        const std::string tag = prefix + std::to_string(i);
        if (!file.EnterTag(tag.c_str()))
            continue;
        if (!XML::Write<String>("type", file, GetCommandName(commands[i]->GetType())))
            QuestFailed(u"Could not save command code");
        // A command that cannot be saved is only recorded and the next one follows; the result is
        // false only when the list's tag or its count fails.
        if (!commands[i]->Save(&file))
            ErrorAt(u"Quest", __LINE__)->ConsoleFormat(commandFailure, static_cast<uint32>(i));
        file.LeaveTag();
    }
    file.LeaveTag();
    return true;
}
} // namespace

Quest::Quest(const WString& name, uint32 id) : m_sName(name), m_uId(id) {}

Quest::~Quest()
{
    Clear();
}

void Quest::Clear()
{
    // Deleting now would destroy the command whose Execute is still on the stack, so the request
    // is noted and RunCommands carries it out.
    if (m_iCommandRuns > 0)
    {
        m_bClearPending = true;
        return;
    }
    m_Objectives.clear();
    m_PreCommands.clear();
    m_PostCommands.clear();
    m_AbortCommands.clear();
}

bool Quest::Load(XMLFile& file, bool headerOnly)
{
    // A name given to the constructor takes precedence, and the file's name is not read then.
    if (m_sName.empty() && !file.Read("name", &m_sName))
        return QuestFailed(u"Could not load quest name");
    // Most optional values are set to their defaults before reading, so a second load does not
    // keep a value the file leaves out.
    m_iPlayerNumber = 0;
    file.Read("playernumber", &m_iPlayerNumber, true);
    m_bObjectiveConjunction = true;
    // The key's spelling belongs to the file format and must match the one Save writes.
    file.Read("objectiveconjuction", &m_bObjectiveConjunction, true);
    m_bHideContinueButton = false;
    file.Read("hidecontinuebutton", &m_bHideContinueButton, true);
    m_bHideCloseButton = false;
    file.Read("hideclosebutton", &m_bHideCloseButton, true);
    String type;
    if (file.Read("type", &type, true))
    {
        // GetQuestTypeCode gives 0 for an unknown name, which fails the load. Without the tag the
        // current type stays.
        m_iType = GetQuestTypeCode(type);
        if (m_iType == 0)
            return QuestFailed(u"invalid quest type!");
    }
    m_sRewardName.clear();
    file.Read("rewardname", &m_sRewardName, true);
    m_sRewardFolder.clear();
    file.Read("rewardfolder", &m_sRewardFolder, true);
    m_bVisible = true;
    file.Read("visible", &m_bVisible, true);
    m_sLocation.clear();
    file.Read("assignedlocation", &m_sLocation, true);
    m_sText.clear();
    file.Read("text", &m_sText, true);
    String text;
    // The news text, icon parts and fulfilled indication change only when their tags are present.
    if (file.Read("newstext", &text, true))
        m_sNewsText = ToWide(text);
    int32 seconds = 0;
    m_iTimeToLive = -1;
    if (file.Read("timetolive", &seconds, true))
        SetTimeToLiveSeconds(seconds);
    m_iAITimeToLive = -1;
    file.Read("aitimetolive", &m_iAITimeToLive, true);
    m_iQuestLevel = -1;
    file.Read("questlevel", &m_iQuestLevel, true);
    if (file.Read("iconname", &text, true))
        m_sIconName = ToWide(text);
    if (file.Read("iconfolder", &text, true))
        m_sIconFolder = ToWide(text);
    if (file.Read("fullfilledindication", &text, true))
        m_sFulfilledIndication = ToWide(text);
    if (headerOnly)
        return true;

    // The objectives need m_sLocation, so the header has to be read before them. The chain stops
    // at the first list that fails, leaving the later ones untouched.
    return LoadQuestObjectives(file, *this) &&
           LoadQuestCommands(file, "precommandlist", "pre", u"Failed to create an precommand", m_PreCommands) &&
           LoadQuestCommands(file, "postcommandlist", "post", u"Failed to create a command", m_PostCommands) &&
           LoadQuestCommands(file, "abortcommandlist", "abort", u"Failed to create a command", m_AbortCommands);
}

bool Quest::Save(XMLFile& file) const
{
    if (!XML::Write<bool>("objectiveconjuction", file, m_bObjectiveConjunction))
        return QuestFailed(u"Could not save conjuction");
    if (!XML::Write<WString>("name", file, m_sName))
        return QuestFailed(u"Could not save name");
    if (!XML::Write<WString>("folder", file, m_sFolder))
        return QuestFailed(u"Could not save folder");
    if (!XML::Write<int64>("creationtime", file, m_iCreationTime))
        return QuestFailed(u"Could not save creation time");
    // From here to the lists, values are written only when they differ from their defaults, and a
    // failed write does not fail the save.
    if (m_iType != kDefault)
        XML::Write<String>("type", file, GetQuestTypeName(m_iType));
    if (!m_sLocation.empty())
        XML::Write<String>("assignedlocation", file, m_sLocation);
    if (m_iTimeToLive >= 0)
        XML::Write<int32>("timetolive", file, GetTimeToLiveSeconds());
    if (m_iQuestLevel >= 0)
        XML::Write<int32>("questlevel", file, m_iQuestLevel);
    if (!m_sIconName.empty())
        XML::Write<String>("iconname", file, ToNarrow(m_sIconName));
    if (!m_sIconFolder.empty())
        XML::Write<String>("iconfolder", file, ToNarrow(m_sIconFolder));
    if (m_sFulfilledIndication != u"questcompleted")
        XML::Write<String>("fullfilledindication", file, ToNarrow(m_sFulfilledIndication));

    if (!file.EnterTag("objectivelist"))
        return false;
    if (!XML::Write<uint32>("count", file, static_cast<uint32>(m_Objectives.size())))
    {
        file.LeaveTag();
        return QuestFailed(u"Could not save objective count");
    }
    for (std::size_t i = 0; i < m_Objectives.size(); ++i)
    {
        const std::string tag = "obj" + std::to_string(i);
        const bool saved = file.EnterTag(tag.c_str()) && m_Objectives[i] && m_Objectives[i]->Save(&file);
        file.LeaveTag();
        // An objective that fails to save is recorded and passed over; the count written above
        // still includes it.
        if (!saved)
            ErrorAt(u"Quest", __LINE__)->ConsoleFormat(u"Could not save objective #", static_cast<uint32>(i));
    }
    file.LeaveTag();

    return SaveQuestCommands(file, "precommandlist", "pre", u"Could not save precommand count",
                             u"Could not save precommand #", m_PreCommands) &&
           SaveQuestCommands(file, "postcommandlist", "post", u"Could not save postcommand count",
                             u"Could not save postcommand #", m_PostCommands) &&
           SaveQuestCommands(file, "abortcommandlist", "abort", u"Could not save abortcommand count",
                             u"Could not save abortcommand #", m_AbortCommands);
}

bool Quest::IsFulfilled()
{
    m_bProgressChanged = false;
    // A quest without objectives counts as fulfilled, and this is also the answer after Clear has
    // emptied the list.
    if (m_Objectives.empty())
        return true;
    if (m_ObjectiveStates.size() != m_Objectives.size())
        m_ObjectiveStates.resize(m_Objectives.size(), false);
    // The starting value is the answer that a single objective can overturn: true when all are
    // needed, false when one is enough. For the answers true and false, the result is false in the
    // first case and true in the second.
    bool result = m_bObjectiveConjunction;
    for (std::size_t i = 0; i < m_Objectives.size(); ++i)
    {
        if (!m_Objectives[i])
            continue;
        // Every objective is asked: each keeps its own state.
        const bool fulfilled = m_Objectives[i]->IsFulfilled();
        // Must be compared before the new answer replaces the old one in the next step.
        if (fulfilled != m_ObjectiveStates[i])
            m_bProgressChanged = true;
        m_ObjectiveStates[i] = fulfilled;
        if (m_bObjectiveConjunction && !fulfilled)
            result = false;
        else if (!m_bObjectiveConjunction && fulfilled)
            result = true;
    }
    return result;
}

bool Quest::RunPreCommands(bool onlyOnLoad)
{
    return RunCommands(m_PreCommands, onlyOnLoad);
}

bool Quest::RunPostCommands()
{
    return RunCommands(m_PostCommands, false);
}

bool Quest::RunAbortCommands()
{
    return RunCommands(m_AbortCommands, false);
}

bool Quest::RunCommands(const STDvector<std::unique_ptr<Command>>& commands, bool onlyOnLoad)
{
    ++m_iCommandRuns;
    bool all = true;
    for (const std::unique_ptr<Command>& command : commands)
    {
        // A command may have called Clear. The remaining commands are skipped, and the result
        // covers those that ran.
        if (m_bClearPending)
            break;
        // Execute stands left of the && so that it is called even after an earlier command failed.
        if (command && (!onlyOnLoad || command->m_bExecuteOnLoad))
            all = command->Execute() && all;
    }
    // Only the outermost run clears. If a command starts another run of this quest, the count goes
    // from 2 to 1 when the inner one ends and the lists survive. The count must be 0 before Clear
    // is called, or it would only set the flag again.
    if (--m_iCommandRuns == 0 && m_bClearPending)
    {
        m_bClearPending = false;
        Clear();
    }
    return all;
}

WString Quest::GetText() const
{
    return ToWide(m_sText);
}

bool Quest::GetIcon(WString& name, WString& folder) const
{
    // Having just one of the two parts counts as having no icon, so a name is not paired with a
    // folder from elsewhere.
    if (!m_sIconName.empty() && !m_sIconFolder.empty())
    {
        name = m_sIconName;
        folder = m_sIconFolder;
        return true;
    }
    for (const std::unique_ptr<Objective>& objective : m_Objectives)
        if (objective && objective->GetIcon(name, folder))
            break;
    return true;
}

int32 Quest::GetTimeToLiveSeconds() const
{
    if (m_iTimeToLive < 0)
        return -1;
    // The float tick is a little off a round number (4450 ticks of 0.02f are 88.999998 s):
    // a hair's allowance keeps whole seconds whole through save and load.
    const double seconds = static_cast<double>(m_iTimeToLive) * static_cast<double>(QuestTickSeconds());
    // In the example above, 88.999998 + 0.001 is 89.000998, which truncates to 89 instead of 88.
    return static_cast<int32>(seconds + 1e-3);
}

void Quest::SetTimeToLiveSeconds(int32 seconds)
{
    // Any negative input becomes -1, the mark for no limit, while 0 stays a real limit of zero
    // ticks.
    m_iTimeToLive = seconds < 0 ? -1 : QuestTicksOf(seconds);
}
