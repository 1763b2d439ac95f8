/*
 * Loads, judges and words a target amount for one account category, and reads the amounts to
 * compare from the statistics' month records. An objective can copy a month with CopyMonthRecord,
 * take its account's sum with AccountAmount and hand that to Judge. The copy lets it work on the
 * record without holding on to the statistics.
 */
#include "game/objectives/AccountObjective.h"

#include "base/utils/LanguageText.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/economy/Statistic.h"
#include "game/objectives/CalendarObjectiveTools.h"
#include "game/objectives/ObjectiveProgress.h"

bool AccountTarget::Load(XMLFile& reader)
{
    if (!reader.Read("value", &target))
        return DateParameterMissing(__LINE__, u"Could not load value parameter");
    if (!reader.Read("accounttype", &accountType))
        return DateParameterMissing(__LINE__, u"Could not load accounttype parameter");
    return true;
}

bool AccountTarget::Judge(WString& progress, int64 current) const
{
    // The progress text is written whether or not the target is reached; reaching it exactly is
    // enough.
    SetProgressText(progress, current, target);
    return current >= target;
}

WString AccountTarget::Text(const WString& label, const WString& folder, bool nameFirst) const
{
    const WString name = LabelText(u"statistic", ToWide(accountType));
    LanguageImpl* language = LANGUAGE();
    // The folder is set after the category's name was fetched from "statistic", so that the label
    // is looked up in the objective's own folder.
    language->SetFolder(folder);
    return nameFirst ? GetTextWithParameter(language, label, name, target)
                     : GetTextWithParameter(language, label, target, name);
}

bool CopyMonthRecord(uint32 fromEnd, MonthData& out)
{
    const Statistic* statistic = STATISTIC();
    const uint32 count = statistic->GetMonthDataCount();
    // The test also keeps the unsigned subtraction below from wrapping. With 12 months, 1 reads
    // index 11, 12 reads index 0, and 13 is refused.
    if (count < fromEnd)
        return false;
    out = statistic->GetMonthData(count - fromEnd);
    return true;
}

int64 AccountAmount(const std::map<String, int32>& accounts, const String& type)
{
    const auto found = accounts.find(type);
    return found == accounts.end() ? 0 : int64(found->second);
}

int32 AccountCategoryIndex(const String& type)
{
    static std::map<String, int32> s_categories = {
        {"entrancefee", 0}, {"entrance", 1},     {"marketing", 2}, {"animal", 3},       {"plant", 4},
        {"service", 5},     {"construction", 6}, {"ground", 7},    {"salary", 8},       {"climateunit", 9},
        {"fodder", 10},     {"dung", 11},        {"sum", 12},
    };
    // emplace leaves an existing entry alone, so "salary" gives 8. An unknown name is stored with
    // 0, the index "entrancefee" also has, and stays in the static map for later calls.
    return s_categories.emplace(type, 0).first->second;
}
