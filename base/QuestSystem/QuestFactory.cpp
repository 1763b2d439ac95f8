/*
 * Keeps two process-wide maps from code to creator function, one for objectives and one for
 * commands, and builds objects from quest-file tags through them. The public methods are thin
 * wrappers over shared templates, and the creator's pointer type selects the map. Registration has
 * to come before creation, since a tag whose code has no creator yields no object.
 */
#include "base/QuestSystem/QuestFactory.h"

#include <map>

#include "base/QuestSystem/QuestCodes.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"

namespace
{
// Ordered by code, so listings of what is registered are reproducible.
template <class Creator> std::map<int32, Creator>& Registry()
{
    // Each Creator type gets its own map, so equal objective and command codes do not meet. It is
    // built on first use, so it exists even for a registration made during static initialization.
    static std::map<int32, Creator> s_registry;
    return s_registry;
}

template <class Creator> bool RegisterCreator(int32 code, Creator creator)
{
    if (!creator)
        return false;
    Registry<Creator>()[code] = creator;
    return true;
}

template <class Creator> Creator FindCreator(int32 code)
{
    const auto& registry = Registry<Creator>();
    const auto found = registry.find(code);
    return found == registry.end() ? nullptr : found->second;
}

template <class Creator> STDvector<int32> RegisteredCodes()
{
    STDvector<int32> codes;
    for (const auto& [code, creator] : Registry<Creator>())
        codes.push_back(code);
    return codes;
}

// The class's object from its tag, or none with a debug record naming what is missing.
template <class Creator>
auto CreateFromTag(XMLFile* reader, int32 (*codeOf)(const String&), const char16_t* missingText)
    -> decltype(std::declval<Creator>()(*reader))
{
    if (!reader)
        return nullptr;
    String type;
    if (!reader->Read("type", &type))
        return nullptr;
    // An unknown type becomes 0 here and then fails in the same way as a known type without a
    // creator.
    const int32 code = codeOf(type);
    // A null from the creator itself is returned at once, so a failed load is not logged as a
    // missing creator.
    if (const Creator creator = FindCreator<Creator>(code))
        return creator(*reader);
    ErrorAt(u"QuestFactory", __LINE__)->DebugFormat(missingText, ToWide(type), code);
    return nullptr;
}
} // namespace

bool QuestFactory::RegisterObjective(int32 code, ObjectiveCreator creator)
{
    return RegisterCreator(code, creator);
}

bool QuestFactory::RegisterCommand(int32 code, CommandCreator creator)
{
    return RegisterCreator(code, creator);
}

Objective* QuestFactory::CreateObjective(XMLFile* reader)
{
    return CreateFromTag<ObjectiveCreator>(
        reader, &GetObjectiveCode, u"No Create function for Objective \"#\" (ObjectiveCode: #) registered");
}

Command* QuestFactory::CreateCommand(XMLFile* reader)
{
    return CreateFromTag<CommandCreator>(reader, &GetCommandCode,
                                         u"No Create function for Command \"#\" (CommandCode: #) registered");
}

QuestFactory::ObjectiveCreator QuestFactory::FindObjectiveCreator(int32 code)
{
    return FindCreator<ObjectiveCreator>(code);
}

QuestFactory::CommandCreator QuestFactory::FindCommandCreator(int32 code)
{
    return FindCreator<CommandCreator>(code);
}

STDvector<int32> QuestFactory::RegisteredObjectiveCodes()
{
    return RegisteredCodes<ObjectiveCreator>();
}

STDvector<int32> QuestFactory::RegisteredCommandCodes()
{
    return RegisteredCodes<CommandCreator>();
}

void QuestFactory::ClearCreators()
{
    // The name tables are untouched: codes still resolve, but tags create nothing until creators
    // are registered again.
    Registry<ObjectiveCreator>().clear();
    Registry<CommandCreator>().clear();
}
