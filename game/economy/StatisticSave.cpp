// The statistics' block of the location file ("monthdata").
#include <algorithm>
#include <string>

#include "base/ai/CalendarLogic.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Statistic.h"

namespace statisticsave
{
// Files before this version have no statistics, before the second no birth counts.
constexpr int32 kFirstVersion = 27;
constexpr int32 kBirthCountVersion = 39;
// Load puts this in before the optional read of "maxparklevel", so a block without that value ends
// with 5.
constexpr uint16 kDefaultMaxParkLevel = 5;

// A record's values in the file's order; the account maps follow them.
template <class Record, class Visit> void VisitRecordValues(Record& r, Visit&& visit)
{
    // One list serves SaveRecord and LoadRecord, so names and order cannot drift apart. The walk
    // cannot be stopped: each caller keeps an ok flag and turns the remaining visits into no-ops
    // after a failure.
    visit("animalsatisfaction", r.animalsatisfaction);
    visit("visitorsatisfaction", r.visitorsatisfaction);
    visit("staffsatisfaction", r.staffsatisfaction);
    visit("plantsatisfaction", r.plantsatisfaction);
    visit("visitors", r.visitors);
    visit("staffs", r.staffs);
    visit("animals", r.animals);
    visit("plants", r.plants);
    visit("parkvalue", r.parkvalue);
    visit("parklevel", r.parklevel);
    // LoadRecord picks out its one optional value by comparing this name, so a rename here alone
    // would make the value required.
    visit("parksellvalue", r.parksellvalue);
    visit("moneyaccount", r.moneyaccount);
    visit("totalincome", r.totalincome);
    visit("totaloutgo", r.totaloutgo);
    visit("monthcounter", r.monthcounter);
    visit("year", r.year);
    visit("month", r.month);
}

// The current values up to the counts, in the file's order ("maxparklevel" among them).
template <class Visit> void VisitCurrentValues(Statistic& s, Visit&& visit)
{
    visit("animalsatisfaction", s.m_fAnimalSatisfaction);
    visit("visitorsatisfaction", s.m_fVisitorSatisfaction);
    visit("staffsatisfaction", s.m_fStaffSatisfaction);
    visit("plantsatisfaction", s.m_fPlantSatisfaction);
    visit("parkvalue", s.m_dParkValue);
    visit("parklevel", s.m_iParkLevel);
    visit("maxparklevel", s.m_usMaxParkLevel);
    visit("parksellvalue", s.m_dParkSellValue);
    visit("numanimals", s.m_uNumAnimals);
    visit("numvisitors", s.m_uNumVisitors);
    visit("numstaff", s.m_uNumStaff);
    visit("numplants", s.m_uNumPlants);
}

// Tag names of list entries are plain decimal numbers from "0", for accounts, births and month
// records alike; writing and reading both go through here.
std::string Index(std::size_t i)
{
    return std::to_string(i);
}

// Stores the map as two parallel lists joined by position. With {"a": 5, "b": 7} the tag holds
// size 2, then keys 0 = "a", 1 = "b", then values 0 = 5, 1 = 7. Both loops walk the same unchanged
// map, whose order is fixed by its keys, so equal indexes belong together.
bool SaveAccounts(XMLFile& file, const char* name, const std::map<String, int32>& accounts)
{
    bool ok = file.EnterTag(name) && XML::Write<uint32>("size", file, static_cast<uint32>(accounts.size())) &&
        file.EnterTag("keys");
    std::size_t i = 0;
    for (auto at = accounts.begin(); ok && at != accounts.end(); ++at)
        ok = XML::Write<String>(Index(i++).c_str(), file, at->first);
    ok = ok && file.LeaveTag() && file.EnterTag("values");
    // Numbering starts again, as LoadAccounts joins value i to key i.
    i = 0;
    for (auto at = accounts.begin(); ok && at != accounts.end(); ++at)
        ok = XML::Write<int32>(Index(i++).c_str(), file, at->second);
    return ok && file.LeaveTag() && file.LeaveTag();
}

// Reads n values name "0" to n - 1 of the current tag; stops at the first missing one, so a
// damaged n costs no more than the values present.
template <class T> bool ReadIndexed(XMLFile& file, uint32 n, STDvector<T>& out)
{
    for (uint32 i = 0; i < n; ++i)
    {
        T value{};
        if (!file.Read<T>(Index(i).c_str(), &value))
            return false;
        // Grows one value at a time; reserving n up front would let a damaged n claim the memory
        // before the first read.
        out.push_back(value);
    }
    return true;
}

// The map changes only when the whole map is present.
bool LoadAccounts(XMLFile& file, const char* name, std::map<String, int32>& accounts)
{
    if (!file.EnterTag(name, true))
        return false;
    uint32 size = 0;
    STDvector<String> keys;
    STDvector<int32> values;
    bool ok = file.Read<uint32>("size", &size);
    if (ok && file.EnterTag("keys"))
    {
        ok = ReadIndexed(file, size, keys);
        file.LeaveTag();
    }
    else
        ok = false;
    if (ok && file.EnterTag("values"))
    {
        ok = ReadIndexed(file, size, values);
        file.LeaveTag();
    }
    else
        ok = false;
    file.LeaveTag();
    if (!ok)
        return false;
    // ReadIndexed returned true twice, so both vectors hold exactly size entries and values[i]
    // exists. A repeated key keeps its last value.
    for (std::size_t i = 0; i < keys.size(); ++i)
        accounts[keys[i]] = values[i];
    return true;
}

bool SaveRecord(XMLFile& file, MonthData& record)
{
    bool ok = true;
    VisitRecordValues(record, [&](const char* name, const auto& value) { ok = ok && XML::Write(name, file, value); });
    return ok && SaveAccounts(file, "incomeaccounts", record.incomeaccounts) &&
        SaveAccounts(file, "outgoaccounts", record.outgoaccounts);
}

// False after the first missing value; "parksellvalue" and the account maps may be missing.
bool LoadRecord(XMLFile& file, MonthData& record)
{
    bool ok = true;
    VisitRecordValues(record,
                      [&](const char* name, auto& value)
                      {
                          // Compares the characters; comparing the two const char pointers would
                          // depend on where the literals are stored.
                          const bool optional = std::string_view(name) == "parksellvalue";
                          if (ok && !file.Read(name, &value, optional) && !optional)
                              ok = false;
                      });
    if (!ok)
        return false;
    // A missing or incomplete map is only reported: the record still counts as loaded and the map
    // stays as it was, empty in the fresh records Load hands in.
    if (!LoadAccounts(file, "incomeaccounts", record.incomeaccounts))
        ErrorAt(u"Statistic", __LINE__)->Console(u"'incomeaccounts' wurde nicht gefunden");
    if (!LoadAccounts(file, "outgoaccounts", record.outgoaccounts))
        ErrorAt(u"Statistic", __LINE__)->Console(u"'outgoaccounts' wurde nicht gefunden");
    return true;
}
} // namespace statisticsave

// Layout of the block: "birthcounter" with its size and numbered entries, the current values,
// "maxvisitors", "monthdatasize", then one numbered tag per month record, all directly under
// "monthdata".
bool Statistic::Save(XMLFile& file)
{
    using namespace statisticsave;
    if (!file.EnterTag("monthdata") || !file.EnterTag("birthcounter") ||
        !XML::Write<uint32>("size", file, static_cast<uint32>(m_BirthCounts.size())))
        return false;
    std::size_t i = 0;
    for (const auto& [name, births] : m_BirthCounts)
        if (!file.EnterTag(Index(i++).c_str()) || !XML::Write<String>("name", file, ToNarrow(name)) ||
            !XML::Write<uint32>("value", file, births) || !file.LeaveTag())
            return false;
    // Back to "monthdata" before the current values; otherwise they would land inside
    // "birthcounter", where Load does not look.
    bool ok = file.LeaveTag();
    VisitCurrentValues(*this, [&](const char* name, const auto& value) { ok = ok && XML::Write(name, file, value); });
    ok = ok && XML::Write<uint32>("maxvisitors", file, m_uMaxVisitors) &&
        XML::Write<uint32>("monthdatasize", file, static_cast<uint32>(m_MonthData.size()));
    for (std::size_t record = 0; ok && record < m_MonthData.size(); ++record)
    {
        if (!file.EnterTag(Index(record).c_str()))
            continue;
        ok = SaveRecord(file, m_MonthData[record]) && file.LeaveTag();
    }
    return ok && file.LeaveTag();
}

bool Statistic::Load(XMLFile& file, int32 version)
{
    using namespace statisticsave;
    // Cleared before the version test, so a file too old for statistics still succeeds with an
    // empty history.
    m_MonthData.clear();
    if (version < kFirstVersion)
        return true;
    if (!file.EnterTag("monthdata", true))
        return false;
    // Set first because the reads below are optional: a count missing from the file then stands at
    // zero and not at the number from before the load.
    m_uNumAnimals = m_uNumVisitors = m_uNumStaff = m_uNumPlants = 0;
    StoreCalendarDate();

    bool ok = true;
    if (version < kBirthCountVersion)
        m_BirthCounts.clear();
    else
    {
        if (!file.EnterTag("birthcounter"))
        {
            file.LeaveTag();
            return false;
        }
        uint32 size = 0;
        ok = file.Read<uint32>("size", &size);
        for (uint32 i = 0; ok && i < size; ++i)
        {
            String name;
            uint32 births = 0;
            ok = file.EnterTag(Index(i).c_str());
            if (!ok)
                break;
            // Leaving the entry's tag comes before ok is tested, so a broken entry does not leave
            // the file one level too deep for the LeaveTag after the loop.
            ok = file.Read<String>("name", &name) && file.Read<uint32>("value", &births);
            file.LeaveTag();
            if (ok)
                m_BirthCounts[ToWide(name)] = births;
        }
        file.LeaveTag();
    }

    m_usMaxParkLevel = kDefaultMaxParkLevel;
    VisitCurrentValues(*this, [&](const char* name, auto& value) { file.Read(name, &value, true); });
    uint32 records = 0;
    ok = ok && file.Read<uint32>("maxvisitors", &m_uMaxVisitors) && file.Read<uint32>("monthdatasize", &records);
    if (ok)
    {
        // A damaged size makes no more records than the block has entries.
        const XML::Node* block = file.GetCurrentNode();
        // The entries counted here include the single values as well as the records, so this is an
        // upper limit and not the real number. With 20 entries a "monthdatasize" of 4000000000
        // shrinks to 20 before resize allocates anything.
        records = std::min<uint32>(records, block ? static_cast<uint32>(block->size()) : 0u);
        m_MonthData.resize(records);
        for (uint32 i = 0; ok && i < records; ++i)
        {
            // A missing index leaves its default record in place, so later records keep their
            // position in m_MonthData.
            if (!file.EnterTag(Index(i).c_str(), true))
                continue;
            ok = LoadRecord(file, m_MonthData[i]);
            file.LeaveTag();
        }
    }
    file.LeaveTag();
    return ok;
}
