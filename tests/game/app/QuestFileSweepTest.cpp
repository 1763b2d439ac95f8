// Damaged copies of every shipped quest file, given to the player of a running free game: the
// quest system reads the file with the game's objectives and commands and the pre-commands
// run on the game; the save's round trip keeps the quest in its saved form, made again from
// its file, and the frames that follow judge its objectives and run the post-commands of a
// fulfilled one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <string>
#include <vector>

#include "base/utils/DataNames.h"
#include "base/utils/StringConversion.h"
#include "game/users/UserManager.h"
#include "tests/game/app/GameFileSweep.h"

namespace questfilesweep
{
// The shipped quest files below init/quest, in name order: their folder there and name.
std::vector<std::pair<std::string, std::string>> ShippedQuests()
{
    namespace fs = std::filesystem;
    const fs::path root = fs::path(SKYROUTE_SOURCE_DIR) / "data" / "init" / "quest";
    std::vector<std::pair<std::string, std::string>> quests;
    for (const fs::directory_entry& entry : fs::recursive_directory_iterator(root))
        if (entry.is_regular_file() && entry.path().extension() == ".qst")
            quests.emplace_back(fs::relative(entry.path().parent_path(), root).string(), entry.path().stem().string());
    std::sort(quests.begin(), quests.end());
    return quests;
}

TEST(QuestFileSweep, DamagedQuestFilesAreRefusedOrRunSaveTheSameBytesTwiceAndPlayOn)
{
    apptest::GameFileSweep sweep("questfilesweep");
    ASSERT_TRUE(sweep.Start());
    const auto quests = ShippedQuests();
    ASSERT_GE(quests.size(), 10u);
    std::vector<apptest::GameFile> files;
    for (const auto& [folder, name] : quests)
    {
        apptest::GameFile file{"quest " + folder + "/" + name, "init/quest/" + folder + "/" + name + ".qst", nullptr,
                               nullptr};
        file.takeIn = [folder, name] {
            uint32 id = 0;
            return USERMANAGER()->CreateQuestForActiveUser(DataFolderName(ToWide(folder)), DataEntryName(ToWide(name)),
                                                           true, id);
        };
        // Counts far past what the game can use, and a put of an entry the data lacks. (A put
        // at its bound makes 255 wide-bodies, some 3 s under the sanitizers: the command
        // tests take that one.)
        if (folder == "mission" && name == "hangar")
            file.kept = {{"<objectnumber.l>1<", "<objectnumber.l>9999999999999999999999999<"},
                         {"<objectnumber.l>1<", "<objectnumber.l>100000<"},
                         {"<objectname.st>widebody<", "<objectname.st>widebodb<"}};
        files.push_back(file);
    }
    const std::size_t cases = sweep.RunAll(files, 1360, 20);
    std::printf("quest file sweep: %zu cases, %zu saved games loaded back\n", cases, sweep.Restarts());
    EXPECT_GT(cases, 0u);
}
} // namespace questfilesweep
