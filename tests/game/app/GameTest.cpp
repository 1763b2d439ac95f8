#include <gtest/gtest.h>

#include <filesystem>

#include "base/utils/SingletonRegistry.h"
#include "game/app/Game.h"
#include "support/TestSupport.h"

namespace fs = std::filesystem;

TEST(Game, StartsOnTheSampleDataAndEntersTheMainMenu)
{
    const std::string folder = testsupport::MakeTempFolder("data");
    // The build's data: its start-up definition carries the data files' digests.
    fs::copy(fs::path(SKYROUTE_BINARY_DIR) / "data", folder, fs::copy_options::recursive);
    // The start-up definition is named after the executable.
    fs::copy_file(fs::path(folder) / "skyroute.def", fs::path(folder) / "test_game_app.def");
    const fs::path previous = fs::current_path();
    fs::current_path(folder);
    {
        Game game;
        ASSERT_TRUE(game.Initialize());
        EXPECT_EQ(GetGame(), &game);
        game.m_bRunning = true;
        for (int pass = 0; pass < 200 && game.GetCurrentState() != "mainmenu"; ++pass)
            if (!game.PumpOneMessage())
                game.Tick();
        EXPECT_EQ(game.GetCurrentState(), "mainmenu");
        game.Shutdown();
    }
    EXPECT_EQ(GetGame(), nullptr);
    SingletonRegistry::DestroyAll();
    fs::current_path(previous);
}

TEST(Game, DeveloperModeIsTheGamesOwnFlag)
{
    struct Case
    {
        uint32 flags;
        bool developer;
    };
    for (const Case c :
         {Case{0, false}, Case{kFlagGameDeveloper, true}, Case{kFlagDeveloperA | kFlagDeveloperB, false}})
    {
        Game game;
        game.m_uSpecialFlags = c.flags;
        EXPECT_EQ(game.IsDeveloperMode(), c.developer) << c.flags;
        // Outside developer mode the data files are checked and the graphic data tested.
        EXPECT_EQ(game.UseDataFileTest(), !c.developer) << c.flags;
        EXPECT_EQ(game.GraphicDataSwitch(), !c.developer) << c.flags;
    }
}
