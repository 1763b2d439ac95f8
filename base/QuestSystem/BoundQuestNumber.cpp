/*
 * Cuts a number read from a quest file into a range and records any cut on the console, so callers
 * keep the returned value.
 */
#include "base/QuestSystem/BoundQuestNumber.h"

#include <algorithm>

#include "base/utils/ErrorLog.h"
#include "base/utils/XMLFile.h"

int64 BoundQuestNumber(const XMLFile& reader, const char* name, int64 value, int64 least, int64 most)
{
    // least must not exceed most, as std::clamp requires.
    const int64 bounded = std::clamp<int64>(value, least, most);
    if (bounded != value)
        ErrorAt(u"BoundQuestNumber", __LINE__)
            ->ConsoleFormat(u"\"#\": # = # lies outside # to #; # is used", reader.GetFileName(), name, value,
                            least, most, bounded);
    return bounded;
}
