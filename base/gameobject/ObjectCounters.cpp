/*
 * Keeps one table of counts per wide-string key and carries it to and from XML. Counting, queries,
 * saving and loading all reach the table through the same accessor. Load merges into what is
 * there, so a caller wanting only the file's counts calls Reset first.
 */
#include "base/gameobject/ObjectCounters.h"

#include <algorithm>
#include <string>

#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"

ObjectCounters::Table& ObjectCounters::Counters()
{
    // Built on the first call, so static objects in other files can count before main starts.
    static Table s_table;
    return s_table;
}

uint32 ObjectCounters::Next(const WString& key)
{
    return ++Counters()[key];
}

uint32 ObjectCounters::Get(const WString& key)
{
    // Searches instead of indexing, so asking about an unknown key adds no zero entry for Save to
    // write.
    const auto found = Counters().find(key);
    return found != Counters().end() ? found->second : 0;
}

void ObjectCounters::Reset()
{
    Counters().clear();
}

bool ObjectCounters::Save(XMLFile& xml)
{
    if (!xml.EnterTag("objectcounter"))
        return false;
    bool ok = XML::Write<uint32>("numobjectcounters", xml, static_cast<uint32>(Counters().size()));
    uint32 index = 0;
    for (auto it = Counters().begin(); ok && it != Counters().end(); ++it, ++index)
    {
        if (!xml.EnterTag(std::to_string(index).c_str()))
        {
            ok = false;
            break;
        }
        ok = XML::Write<String>("n", xml, ToNarrow(it->first)) && XML::Write<uint32>("c", xml, it->second);
        // LeaveTag comes first because && would skip it after a failed write.
        ok = xml.LeaveTag() && ok;
    }
    // Leave the tag even after a failed write, so the caller's position stays right.
    ok = xml.LeaveTag() && ok;
    return ok;
}

bool ObjectCounters::Load(XMLFile& xml)
{
    if (!xml.EnterTag("objectcounter"))
        return false;
    uint32 count = 0;
    if (!xml.Read<uint32>("numobjectcounters", &count))
    {
        xml.LeaveTag();
        return false;
    }
    // A damaged count must not send the loop through billions of absent tags: there
    // cannot be more entries than the tag holds children.
    if (const XML::Node* node = xml.GetCurrentNode())
        count = std::min<uint32>(count, static_cast<uint32>(node->size()));
    for (uint32 index = 0; index < count; ++index)
    {
        // A missing number skips just that entry: with count 3 and no tag 1, entries 0 and 2 still
        // load.
        if (!xml.EnterTag(std::to_string(index).c_str()))
            continue;
        String name;
        uint32 value = 0;
        xml.Read<String>("n", &name);
        xml.Read<uint32>("c", &value);
        Counters()[ToWide(name)] = value;
        xml.LeaveTag();
    }
    xml.LeaveTag();
    return true;
}
