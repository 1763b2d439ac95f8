/*
 * Formats progress values, stores the text in the caller's string and then asks the host to
 * refresh the quest list. The fraction overloads share one template, so they differ only in number
 * type, and both fractions and percentages end in Store.
 */
#include "game/objectives/ObjectiveProgress.h"

#include <sstream>

#include "game/objectives/ObjectivesHost.h"

namespace
{
void Store(WString& progress, const std::string& text)
{
    // Widens char by char without decoding, which relies on plain ASCII text. The text must be in
    // place before the refresh that shows it.
    progress.assign(text.begin(), text.end());
    ObjectivesHost::Get()->RefreshQuestList();
}

template <class T> void StoreFraction(WString& progress, T current, T target)
{
    std::ostringstream stream;
    stream.precision(4);
    stream << current << '/' << target;
    Store(progress, stream.str());
}
} // namespace

void SetProgressText(WString& progress, int64 current, int64 target)
{
    StoreFraction(progress, current, target);
}

void SetProgressText(WString& progress, int32 current, int32 target)
{
    StoreFraction(progress, current, target);
}

void SetProgressText(WString& progress, int16 current, int16 target)
{
    StoreFraction(progress, current, target);
}

void SetProgressText(WString& progress, uint32 current, uint32 target)
{
    StoreFraction(progress, current, target);
}

void SetProgressText(WString& progress, double current, double target)
{
    StoreFraction(progress, current, target);
}

void SetProgressPercent(WString& progress, int32 value)
{
    Store(progress, std::to_string(value) + " %");
}
