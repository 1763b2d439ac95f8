// A new game whose quest file is missing, cut in half or has a changed byte, on the game
// itself in a copy of the sample data: a free game started from the menu, and the sample
// mission started at its location. Each stops with a box naming the file and goes back to
// the main menu; the saves and the profile stay as they were. Headless, a box is a record of
// the console log (and standard error) answered with its default.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>

#include "base/QuestSystem/QuestSystem.h"
#include "base/utils/UserFolders.h"
#include "game/frontend/GuiAvatarCreate.h"
#include "game/frontend/GuiAvatarIntro.h"
#include "game/frontend/GuiFreeplaySelection.h"
#include "game/frontend/GuiMainMenu.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"
#include "support/TestSupport.h"
#include "tests/game/app/SampleDataFolder.h"
#include "tests/game/app/TestClockGame.h"

namespace damagedqueststart
{
enum class Damage
{
    kMissing,
    kCut,
    kFlipped,
};

void DamageFile(const std::string& path, Damage damage)
{
    if (damage == Damage::kMissing)
    {
        std::filesystem::remove(path);
        return;
    }
    std::string bytes = testsupport::ReadFile(path);
    if (damage == Damage::kCut)
        bytes.resize(bytes.size() / 2);
    else
        bytes[bytes.find('<') + 1] ^= 1;
    testsupport::WriteFile(path, bytes);
}

// Every file below the folder with its bytes.
std::map<std::string, std::string> FilesBelow(const std::string& folder)
{
    std::map<std::string, std::string> files;
    if (!std::filesystem::exists(folder))
        return files;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder))
        if (entry.is_regular_file())
            files[entry.path().string()] = testsupport::ReadFile(entry.path().string());
    return files;
}

class DamagedQuestStart : public testing::Test
{
protected:
    void Frame()
    {
        if (!m_game->PumpOneMessage())
            m_game->Tick();
    }
    bool RunUntilState(const char* state, int32 frames = 600)
    {
        for (int32 i = 0; i < frames && m_game->GetCurrentState() != state; ++i)
            Frame();
        return m_game->GetCurrentState() == state;
    }
    // The user folder as the game named it.
    static std::string UserFolder()
    {
        return std::filesystem::path(win32::ToFileSystemPath(GetUserFolder(kUserFolderSave, false)))
            .parent_path()
            .string();
    }
    // Free play from the menu: the avatar creation, its intro, the selection's Enter.
    void StartFreeGame()
    {
        GUIMAINMENU()->OnFreeplay();
        ASSERT_TRUE(RunUntilState("newgame"));
        GUIAVATARCREATE()->OnContinue();
        for (int32 page = 0; page < 20 && GUIAVATARINTRO()->IsShown(); ++page)
            GUIAVATARINTRO()->ShowNextPage();
        ASSERT_TRUE((GUIFREEPLAYSELECTION()->IsOpening() || GUIFREEPLAYSELECTION()->IsOpen()));
        GUIFREEPLAYSELECTION()->StartFreePlay();
    }
    void Shutdown()
    {
        if (m_game)
            m_game->Shutdown();
        delete m_game;
        m_game = nullptr;
        testsupport::TearDownSingletons();
    }
    void TearDown() override { Shutdown(); }

    apptest::TestClockGame* m_game = nullptr;
};

TEST_F(DamagedQuestStart, AQuestFileThatCannotBeLoadedStopsTheNewGameWithItsBox)
{
    struct Case
    {
        const char* name;
        const char* file;
        Damage damage;
        bool mission;
    };
    const Case cases[] = {
        {"free play, missing", "init/quest/freeplay/freeplay.qst", Damage::kMissing, false},
        {"free play, cut", "init/quest/freeplay/freeplay.qst", Damage::kCut, false},
        {"free play, a changed byte", "init/quest/freeplay/freeplay.qst", Damage::kFlipped, false},
        {"mission, missing", "init/quest/mission/missiontest0.qst", Damage::kMissing, true},
        {"mission, cut", "init/quest/mission/missiontest0.qst", Damage::kCut, true},
        {"mission, a changed byte", "init/quest/mission/missiontest0.qst", Damage::kFlipped, true},
    };
    for (const Case& c : cases)
    {
        SCOPED_TRACE(c.name);
        const apptest::SampleDataFolder data("damagedquest",
                                             c.mission ? "airport\nstartlevel = missiontest" : std::string(),
                                             apptest::SampleDataFolder::Home::kOwn,
                                             apptest::SampleDataFolder::Windows::kGame);
        ASSERT_TRUE(data.m_bStartStateFound);
        setenv("SKYROUTE_HEADLESS", "1", 1);
        DamageFile(data.m_folder + "/" + c.file, c.damage);
        m_game = new apptest::TestClockGame();
        ASSERT_TRUE(m_game->Initialize());
        m_game->m_bRunning = true;
        const std::string saves = UserFolder() + "/Save";
        std::map<std::string, std::string> before;
        if (c.mission)
            ASSERT_TRUE(RunUntilState("mainmenu")) << "the mission is given up";
        else
        {
            ASSERT_TRUE(RunUntilState("mainmenu"));
            before = FilesBelow(saves);
            StartFreeGame();
            ASSERT_TRUE(RunUntilState("mainmenu")) << "back in the main menu";
        }

        std::string wanted = c.file;
        std::replace(wanted.begin(), wanted.end(), '/', '\\');
        wanted += c.damage == Damage::kMissing ? " could not be loaded: the file is missing"
                                                 : " could not be loaded: the file is damaged";
        const std::string console = testsupport::ReadFile(UserFolder() + "/Log/console.log");
        EXPECT_NE(console.find("Loading failed: " + wanted), std::string::npos) << "the box names the file";
        // The free game never reaches its airport; the mission, started there, never its meeting.
        EXPECT_EQ(console.find(c.mission ? "Perform state change to state meeting"
                                         : "Perform state change to state airport"),
                  std::string::npos)
            << "the game did not go on";

        if (c.mission)
        {
            // The profile of the first start was written on entering the mission's airport;
            // after the box nothing is written and no game saved.
            const std::size_t box = console.find("Loading failed: ");
            EXPECT_EQ(console.find("Save user file", box), std::string::npos);
            for (const auto& [file, bytes] : FilesBelow(saves))
                EXPECT_EQ(std::filesystem::path(file).extension(), ".usr") << file;
        }
        else
            EXPECT_EQ(FilesBelow(saves), before) << "the saves and the profile are as they were";
        // Nothing of the game given up runs on.
        EXPECT_TRUE(QUESTSYSTEM()->GetQuests().empty()) << QUESTSYSTEM()->GetQuests().size() << " quests";
        Shutdown();
    }
}
} // namespace damagedqueststart
