// The location file's block of the economy: the deposit, the configured account types with
// their income and outgo totals, and the blocked flags.
#include <string>

#include "base/utils/ErrorLog.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XML.h"
#include "base/utils/XMLFile.h"
#include "game/economy/EcoSimImpl.h"
#include "game/economy/EconomyHost.h"

namespace
{
// The returned pointer belongs to holder and is good only until holder changes, so a name must be
// used before the next call.
const char* EcoIndexName(std::size_t index, std::string& holder)
{
    holder = std::to_string(index);
    return holder.c_str();
}

void EcoReportDamage(const char16_t* what)
{
    ErrorAt(u"EcoSimImpl", __LINE__)->ConsoleFormat(u"ecosim: damaged #", WString(what));
}

// The list's "size", entered and left again. A block may lack its lists: the new-game
// settings write the deposit alone.
bool EcoReadSize(XMLFile& file, const char* list, uint32& size)
{
    if (!file.EnterTag(list, true))
        return false;
    // The result is kept until the tag is left again, so a missing size does not leave the reader
    // one level too deep.
    const bool ok = file.Read<uint32>("size", &size);
    file.LeaveTag();
    return ok;
}

// The named values of a list tag ("0", "1", ...) up to the first missing one, at most size:
// a damaged size cannot make the reader run past what the file holds.
template <class T> STDvector<T> EcoReadIndexed(XMLFile& file, uint32 size)
{
    STDvector<T> values;
    std::string holder;
    for (uint32 i = 0; i < size; ++i)
    {
        T value{};
        // Stops at the first gap: a size of 5 with only 0, 1 and 2 present gives three values, and
        // the callers detect the damage by comparing lengths.
        if (!file.Read<T>(EcoIndexName(i, holder), &value))
            break;
        values.push_back(value);
    }
    return values;
}

STDvector<String> EcoReadNames(XMLFile& file)
{
    uint32 size = 0;
    if (!EcoReadSize(file, "accounttypelist", size) || !file.EnterTag("accounttypelist"))
        return STDvector<String>();
    // Names read before a gap are kept, since their positions still match those in the totals
    // lists.
    STDvector<String> names = EcoReadIndexed<String>(file, size);
    file.LeaveTag();
    if (names.size() != size)
        EcoReportDamage(u"accounttypelist");
    return names;
}

// One of the totals lists: "size" and the values in a binary block.
STDvector<int32> EcoReadTotals(XMLFile& file, const char* list)
{
    STDvector<int32> values;
    uint32 size = 0;
    if (!EcoReadSize(file, list, size) || !file.EnterTag(list))
        return values;
    if (file.BeginVector<int32>("btag") && file.GetCurrentVector())
        if (const STDvector<int32>* block = file.GetCurrentVector()->GetVector<int32>())
            values.assign(block->begin(), block->end());
    file.LeaveTag();
    // A block of 5 values with size 3 is cut to 3; one of 2 values stays short, and the type after
    // it keeps its reset total of 0.
    if (values.size() != size)
    {
        EcoReportDamage(ToWide(list).c_str());
        if (values.size() > size)
            values.resize(size);
    }
    return values;
}

STDvector<int32> EcoReadBlocked(XMLFile& file)
{
    STDvector<int32> flags;
    if (!file.EnterTag("blockedaccountlist", true))
        return flags;
    uint32 size = 0;
    if (file.EnterTag("blockedaccount"))
    {
        // Save writes no vector tag for an empty list, so size 0 must not try to enter it. The
        // size read here is the inner one, which counts the flags.
        if (file.Read<uint32>("size", &size) && size > 0 && file.EnterTag("vector"))
        {
            flags = EcoReadIndexed<int32>(file, size);
            file.LeaveTag();
        }
        file.LeaveTag();
    }
    file.LeaveTag();
    if (flags.size() != size)
        EcoReportDamage(u"blockedaccountlist");
    return flags;
}

void EcoSetSaved(std::map<String, int32>& totals, const STDvector<String>& names,
                 const STDvector<int32>& values)
{
    for (std::size_t i = 0; i < names.size() && i < values.size(); ++i)
    {
        // Values are matched by name, not by place in the configuration, so reordered account
        // types still get their own totals; find keeps dropped types from being added again.
        const auto it = totals.find(names[i]);
        if (it != totals.end())
            it->second = values[i];
    }
}

bool EcoWriteSize(XMLFile& file, std::size_t size)
{
    return XML::Write<uint32>("size", file, static_cast<uint32>(size));
}

bool EcoWriteTotals(XMLFile& file, const char* list, const STDvector<String>& types,
                    const std::map<String, int32>& totals)
{
    if (!file.EnterTag(list) || !EcoWriteSize(file, types.size()) || !file.BeginVector<int32>("btag"))
        return false;
    for (const String& type : types)
    {
        // One value is written for each type, in the order of the names, because loading pairs
        // both lists by index.
        const auto it = totals.find(type);
        if (!file.AddElement<int32>(it != totals.end() ? it->second : 0))
            return false;
    }
    return file.LeaveTag();
}
} // namespace

bool EcoSimImpl::Load(XMLFile& file)
{
    // Besides zeroing what the block may lack, this creates the map entries that EcoSetSaved needs
    // to find.
    Reset();
    // A location without the block is a fresh economy, nothing blocked: as its own save,
    // which writes the block, loads again.
    if (!file.EnterTag("ecosim", true))
    {
        m_BlockedFlags.assign(m_AccountTypes.size(), 0);
        return true;
    }
    int64 deposit = 0;
    if (file.Read<int64>("deposit", &deposit))
        m_iDeposit = deposit;
    const STDvector<String> names = EcoReadNames(file);
    const STDvector<int32> income = EcoReadTotals(file, "incomeaccountlist");
    const STDvector<int32> outgo = EcoReadTotals(file, "outgoaccountlist");
    m_BlockedFlags = EcoReadBlocked(file);
    file.LeaveTag();
    // UpdateBlocking needs one flag per account type, so an empty list is filled with zeros; left
    // empty, it would keep blocking switched off.
    if (m_BlockedFlags.empty())
        m_BlockedFlags.assign(m_AccountTypes.size(), 0);
    EcoSetSaved(m_IncomeTotals, names, income);
    EcoSetSaved(m_OutgoTotals, names, outgo);
    // Reset refreshed the display with a deposit of 0, so it needs the loaded one. Thresholds are
    // not checked here; the next Transaction does that.
    EconomyHost::Get()->UpdateMoney();
    return true;
}

bool EcoSimImpl::Save(XMLFile& file)
{
    if (!file.EnterTag("ecosim") || !XML::Write<int64>("deposit", file, m_iDeposit))
        return false;
    if (!file.EnterTag("accounttypelist") || !EcoWriteSize(file, m_AccountTypes.size()))
        return false;
    std::string holder;
    for (std::size_t i = 0; i < m_AccountTypes.size(); ++i)
        if (!XML::Write<String>(EcoIndexName(i, holder), file, m_AccountTypes[i]))
            return false;
    if (!file.LeaveTag() || !EcoWriteTotals(file, "incomeaccountlist", m_AccountTypes, m_IncomeTotals) ||
        !EcoWriteTotals(file, "outgoaccountlist", m_AccountTypes, m_OutgoTotals))
        return false;
    // Two sizes are written: the configured types in the outer tag and the flags in the inner one.
    // After a Reset without Load the flags are empty, so the inner size is 0 and loading sets the
    // types free.
    if (!file.EnterTag("blockedaccountlist") || !EcoWriteSize(file, m_AccountTypes.size()) ||
        !file.EnterTag("blockedaccount") || !EcoWriteSize(file, m_BlockedFlags.size()))
        return false;
    if (!m_BlockedFlags.empty())
    {
        if (!file.EnterTag("vector"))
            return false;
        for (std::size_t i = 0; i < m_BlockedFlags.size(); ++i)
            if (!XML::Write<int32>(EcoIndexName(i, holder), file, m_BlockedFlags[i]))
                return false;
        file.LeaveTag();
    }
    // Closes blockedaccount, blockedaccountlist and ecosim, in that order.
    return file.LeaveTag() && file.LeaveTag() && file.LeaveTag();
}
