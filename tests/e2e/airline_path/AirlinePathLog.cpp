// The console log along the path, as a player's log folder holds it: small however long the
// game, and with the records of what a game day does once.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <filesystem>
#include <map>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

#include "game/users/UserManager.h"
#include "tests/e2e/airline_path/AirlinePath.h"

namespace airlinepath
{
namespace
{
// Forty game days' console log; a record per booking made it 80 MB.
constexpr std::size_t kMaxFortyDaysBytes = 1024 * 1024;

// The log's most frequent records, their numbers masked, with their counts: what grew.
std::string MostFrequentRecords(const std::string& log, std::size_t shown)
{
    std::map<std::string, std::size_t> counts;
    std::istringstream lines(log);
    for (std::string line; std::getline(lines, line);)
    {
        std::string masked;
        for (const char c : line)
            if (!std::isdigit(static_cast<unsigned char>(c)))
                masked += c;
            else if (masked.empty() || masked.back() != 'N')
                masked += 'N';
        ++counts[masked];
    }
    std::vector<std::pair<std::size_t, std::string>> sorted;
    for (const auto& [record, count] : counts)
        sorted.emplace_back(count, record);
    std::sort(sorted.rbegin(), sorted.rend());
    std::string out;
    for (std::size_t i = 0; i < sorted.size() && i < shown; ++i)
        out += std::to_string(sorted[i].first) + " x " + sorted[i].second + "\n";
    return out;
}

// The records a played game day writes once, in their order: the closing-time box, the
// autosave on the way to the office, the office, the calendar's day end at midnight, the
// morning's meeting and the way back to the airport.
const struct
{
    const char* what;
    const char* text;
} kDayRecords[] = {
    {"the closing-time box", "COMMENT: \"captionendofday: textendofday\""},
    {"the autosave", "/autosave.qv2 succeed\""},
    {"the office", "COMMENT: \"Load location office.loc succeed\""},
    {"the day end", "COMMENT: \"Day end: "},
    {"the meeting", "COMMENT: \"Perform state change to state meeting succeed\""},
    {"back at the airport", "COMMENT: \"Perform state change to state airport succeed\""},
};
} // namespace

void CheckConsoleLogSmall(Path& path)
{
    const std::string log = ReadBytes(path.logs + "/console.log");
    ASSERT_FALSE(log.empty());
    EXPECT_LT(log.size(), kMaxFortyDaysBytes) << "the most frequent records:\n" << MostFrequentRecords(log, 8);
}

void MakeAutosaveDue(Path& /*path*/)
{
    UserManager* users = USERMANAGER();
    ASSERT_GT(users->m_uAutosaveInterval, 0u) << "the sample's settings save automatically";
    users->m_iLastSaveTime = 0;
}

void CheckDayRecords(Path& path)
{
    const std::string log = ReadBytes(path.logs + "/console.log");
    // From the day's first record on, each after the one before it and once only.
    std::size_t at = log.find(kDayRecords[0].text);
    ASSERT_NE(at, std::string::npos) << "no record of " << kDayRecords[0].what;
    for (const auto& record : kDayRecords)
    {
        SCOPED_TRACE(record.what);
        at = log.find(record.text, at);
        ASSERT_NE(at, std::string::npos) << "no record after the one before";
        EXPECT_EQ(log.find(record.text, at + 1), std::string::npos) << "more than one";
    }
    // The autosave is the day's alone: the path's later steps continue the player's own save,
    // and a copy of the folder may stamp the autosave as the newer.
    std::filesystem::remove(path.saves + "/autosave.qv2");
}
} // namespace airlinepath
