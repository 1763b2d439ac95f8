/*
 * Builds and serves the table of hireable employee types, and ties it to the controller's start
 * and shutdown. ReadParameters sorts the data folder's entries by crew kind and skill level, and
 * GetEmployeeTypes looks a list up with fallbacks to lower levels. The table is static and shared
 * by all controllers of the class. The per-object calls prepare the skill lists and refresh
 * satisfaction and salary before handing on to the actor base.
 */
#include "game/people/StaffAIController.h"

#include "base/utils/DataImpl.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "game/people/StaffVariables.h"

namespace
{
const char16_t kEmployeesFolder[] = u"staff\\employees";

const WStringList& NoEmployeeTypes()
{
    // Static, so that the reference handed out stays valid after the call.
    static const WStringList s_none;
    return s_none;
}

// The entry hires: saved with the user, an actor, with a skill level and a kind.
bool IsHireableEntry(const GameObjectPtr& entry)
{
    // The type checks on SKILLLEVEL and KIND also cover ReadParameters, which reads both
    // afterwards without asking again.
    return !entry->GetBoolVariable(NOSAVE) && entry->HasVariable<bool>(USERSAVE) && entry->GetBoolVariable(USERSAVE) &&
           entry->HasVariable<bool>(ACTOR) && entry->GetBoolVariable(ACTOR) && entry->HasVariable<uint16>(SKILLLEVEL) &&
           entry->HasVariable<String>(KIND);
}
} // namespace

bool StaffAIController::Initialize()
{
    ReadParameters();
    return ActorController::Initialize();
}

void StaffAIController::Shutdown()
{
    ReleaseParameters();
    ActorController::Shutdown();
}

bool StaffAIController::ReadParameters()
{
    // Every trade's controller reads the one table at its start: read again, it is not doubled.
    ReleaseParameters();
    if (!DataImpl::Exists())
        return true;
    DataImpl* data = DATA();
    const DataFolderName folder(kEmployeesFolder);
    const uint32 count = data->GetEntryCount(folder);
    for (uint32 index = 0; index < count; ++index)
    {
        const WString name = data->GetEntryName(folder, index);
        GameObjectPtr entry;
        if (!data->GetEntryParameters(entry, DataEntryName(name), folder) || !entry || !IsHireableEntry(entry))
            continue;
        const int32 kind = staffvars::CrewKindOf(entry->GetVariable<String>(KIND));
        if (kind < 0)
            continue;
        const uint16 level = entry->GetVariable<uint16>(SKILLLEVEL);
        // A level the crews cannot ask for would never be hired.
        if (level < 1 || level > kMaxSkillLevel)
        {
            ErrorAt(u"StaffAIController", __LINE__)->DebugFormat(u"Employee # has skill level # outside 1 to 5", name,
                                                                ToWide(std::to_string(level)));
            continue;
        }
        // Rows and lists grow on demand. A first entry of kind 1 and level 3 makes two rows, row 0
        // empty, and three lists in row 1, with the name in the last. The reference to the row is
        // taken only after this resize, which may move the rows.
        if (s_EmployeeTypes.size() <= static_cast<std::size_t>(kind))
            s_EmployeeTypes.resize(kind + 1);
        STDvector<WStringList>& row = s_EmployeeTypes[kind];
        if (row.size() < level)
            row.resize(level);
        row[level - 1].push_back(name);
    }
    return true;
}

void StaffAIController::ReleaseParameters()
{
    // Lists returned earlier by GetEmployeeTypes are gone after this, so callers must not keep the
    // references across a new read.
    s_EmployeeTypes.clear();
}

const WStringList& StaffAIController::GetEmployeeTypes(int32 crewKind, uint16 skillLevel)
{
    const uint16 level = skillLevel == 0 ? 1 : skillLevel;
    // The kind is tested before the cast, so a negative one cannot become a huge index. An empty
    // row is refused here because back() and row[0] below need at least one list.
    if ((crewKind != kPilot && crewKind != kSteward) || level > kMaxSkillLevel ||
        s_EmployeeTypes.size() <= static_cast<std::size_t>(crewKind) || s_EmployeeTypes[crewKind].empty())
        return NoEmployeeTypes();
    const STDvector<WStringList>& row = s_EmployeeTypes[crewKind];
    // Level 5 asked of a row with three lists gives level 3. That last list is not empty, since a
    // row grows only to take a name at its new end.
    if (row.size() < level)
        return row.back();
    // With names at levels 1 and 4 only, asking for 3 passes the empty lists 3 and 2 and gives
    // level 1. With names at 4 only, the answer is the empty first list: a higher level is not
    // offered.
    for (uint16 at = level; at >= 1; --at)
        if (!row[at - 1].empty())
            return row[at - 1];
    return row[0];
}

bool StaffAIController::OnAddObject(GameObjectPtr object)
{
    if (object && object->HasVariable<STDvector<String>>(SKILLLIST))
    {
        // Both lists run parallel to SKILLLIST. With three skills and two progress values, a third
        // of 0 is added and the first two are kept; surplus values are cut off. A list the object
        // lacks is not created.
        const std::size_t size = object->GetVariable<STDvector<String>>(SKILLLIST).size();
        if (object->HasVariable<STDvector<float>>(SKILLPROGRESSLIST))
            object->GetVariable<STDvector<float>>(SKILLPROGRESSLIST).resize(size, 0.0f);
        if (object->HasVariable<STDvector<bool>>(SKILLACTIVELIST))
            object->GetVariable<STDvector<bool>>(SKILLACTIVELIST).resize(size, false);
    }
    return ActorController::OnAddObject(object);
}

void StaffAIController::OnUpdate(GameObjectPtr object)
{
    UpdateSkillSatisfaction(object);
    UpdateSalary(object);
    ActorController::OnUpdate(object);
}
