#pragma once
// What the account objectives share: their parameters, the month record they read and the
// category's display name. The account categories of the statistics map to an index; "sum"
// (12) stands for the total.
#include <map>

#include "base/utils/Types.h"

class XMLFile;
struct MonthData;

struct AccountTarget
{
    int64 target = 0;
    String accountType;

    // "value", then "accounttype"; false, with the record, for a missing one.
    bool Load(XMLFile& reader);
    bool IsSum() const { return accountType == "sum"; }
    // Writes current against the target into progress; whether current reaches it.
    bool Judge(WString& progress, int64 current) const;
    // The objective's label in its folder with the target and the category's name (from the
    // language folder "statistic"), the name first when asked.
    WString Text(const WString& label, const WString& folder, bool nameFirst) const;
};

// The statistics' month record that many places before the end, copied; false when the
// history is shorter, so the check is skipped.
bool CopyMonthRecord(uint32 fromEnd, MonthData& out);
// The amount a record books on the account; 0 for an account it does not hold.
int64 AccountAmount(const std::map<String, int32>& accounts, const String& type);
// The category's index, a new name added with index 0.
int32 AccountCategoryIndex(const String& type);
