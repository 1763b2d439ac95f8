/*
 * Translates the codes of objectives, commands and quest types to the names used in files and
 * back. Each kind has its own table, filled from a macro list when first needed and only read
 * afterwards. The public functions pick the table and pass the lookup on.
 */
#include "base/QuestSystem/QuestCodes.h"

#include <map>
#include <string_view>
#include <unordered_map>

namespace
{
struct CodeRow
{
    int32 code;
    const char* name;
};

// Both directions of one table, built on the first lookup.
class CodeTable
{
public:
    template <size_t N> explicit CodeTable(const CodeRow (&rows)[N])
    {
        for (const CodeRow& row : rows)
        {
            // emplace keeps the first entry, so if rows share a code or a name, the earliest one
            // answers.
            m_Names.emplace(row.code, row.name);
            m_Codes.emplace(row.name, row.code);
        }
    }
    String NameOf(int32 code) const
    {
        const auto found = m_Names.find(code);
        return String(found == m_Names.end() ? "none" : found->second);
    }
    int32 CodeOf(const String& name) const
    {
        // The map's keys are views of string literals, which last for the whole program. The match
        // is exact, including case.
        const auto found = m_Codes.find(std::string_view(name.data(), name.size()));
        return found == m_Codes.end() ? 0 : found->second;
    }

private:
    std::map<int32, const char*> m_Names;
    std::unordered_map<std::string_view, int32> m_Codes;
};

// Turns a list row into a CodeRow; the third column is not used here.
#define SKYROUTE_X(code, name, id) {code, name},
constexpr CodeRow kObjectiveRows[] = {SKYROUTE_OBJECTIVE_CODES(SKYROUTE_X)};
constexpr CodeRow kCommandRows[] = {SKYROUTE_COMMAND_CODES(SKYROUTE_X)};
constexpr CodeRow kQuestTypeRows[] = {SKYROUTE_QUEST_TYPES(SKYROUTE_X)};
#undef SKYROUTE_X

const CodeTable& ObjectiveTable()
{
    static const CodeTable s_table(kObjectiveRows);
    return s_table;
}

const CodeTable& CommandTable()
{
    static const CodeTable s_table(kCommandRows);
    return s_table;
}

const CodeTable& QuestTypeTable()
{
    static const CodeTable s_table(kQuestTypeRows);
    return s_table;
}
} // namespace

String GetObjectiveName(int32 code)
{
    return ObjectiveTable().NameOf(code);
}

int32 GetObjectiveCode(const String& name)
{
    return ObjectiveTable().CodeOf(name);
}

String GetCommandName(int32 code)
{
    return CommandTable().NameOf(code);
}

int32 GetCommandCode(const String& name)
{
    return CommandTable().CodeOf(name);
}

String GetQuestTypeName(int32 code)
{
    return QuestTypeTable().NameOf(code);
}

int32 GetQuestTypeCode(const String& name)
{
    return QuestTypeTable().CodeOf(name);
}
