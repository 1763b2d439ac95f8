#include <gtest/gtest.h>

#include <filesystem>
#include <utility>

#include "../../base/application/TestApplication.h"

#include "base/application/Options.h"
#include "base/application/input/EventSystem.h"
#include "base/gui/Picture.h"
#include "base/gui/ToolTip.h"
#include "base/graphics/GraphicSystemHost.h"
#include "base/utils/SingletonRegistry.h"
#include "base/utils/UserFolders.h"
#include "engine/main/NiRefPtr.h"
#include "engine/main/NiRenderer.h"
#include "engine/main/NiShader.h"
#include "engine/main/NiShaderLibCore.h"
#include "engine/main/NiShaderRegistry.h"
#include "game/app/Game.h"
#include "game/app/GameStateNames.h"
#include "game/frontend/GuiMainMenu.h"
#include "platform/win32/Win32.h"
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
        apptest::RecordCapture records;
        Game game;
        ASSERT_TRUE(game.Initialize());
        EXPECT_EQ(GetGame(), &game);
        // The start-up compiled the sample shader text in the user's shader working folder
        // and the binary library serves what it wrote.
        const fs::path working =
            win32::ToFileSystemPath(GetUserFolder(kUserFolderSharedCache, true) + u"shader");
        NiShaderRegistry* registry = NiShaderRegistry::GetRegistry();
        ASSERT_NE(registry, nullptr);
        NiShaderLibCore* library = registry->FindShaderLibrary("NSBShaderLib");
        ASSERT_NE(library, nullptr);
        for (const char* name : {"UnlitTextured", "LitTextured", "Glow"})
        {
            EXPECT_TRUE(fs::is_regular_file(working / (std::string(name) + ".NSB"))) << name;
            EXPECT_FALSE(fs::exists(fs::path(folder) / "shader" / (std::string(name) + ".NSB"))) << name;
            const NiRefPtr<NiShader> shader =
                library->GetShader(NiRenderer::GetRenderer(), name, 0xFFFFFFFFu);
            EXPECT_NE(shader, nullptr) << name;
        }
        game.m_bRunning = true;
        for (int pass = 0; pass < 200 && game.GetCurrentState() != "mainmenu"; ++pass)
            if (!game.PumpOneMessage())
                game.Tick();
        EXPECT_EQ(game.GetCurrentState(), "mainmenu");
        // The users and the windows come up in the game's start-up, the menu on entering.
        std::vector<std::string> order;
        for (const std::string& text : records.Texts())
            for (const char* wanted : {"Init Usermanager.", "Init GUI.", "Opening Mainmenu GUI", "Opend all Mainmenu GUI"})
                if (text == wanted)
                    order.push_back(text);
        EXPECT_EQ(order, (std::vector<std::string>{"Init Usermanager.", "Init GUI.", "Opening Mainmenu GUI",
                                                   "Opend all Mainmenu GUI"}));
        // The game's tooltip colours, its box filled with its background colour.
        const gui::ToolTip* tooltip = TOOLTIP();
        EXPECT_EQ(std::vector<int>(tooltip->m_aBackground, tooltip->m_aBackground + 4),
                  (std::vector<int>{118, 74, 35, 255}));
        EXPECT_EQ(std::vector<int>(tooltip->m_aTextColor, tooltip->m_aTextColor + 4),
                  (std::vector<int>{255, 242, 76, 255}));
        EXPECT_EQ(std::vector<int>(tooltip->m_aShadowColor, tooltip->m_aShadowColor + 4),
                  (std::vector<int>{47, 31, 9, 255}));
        EXPECT_NE(tooltip->GetBackgroundTexture(), nullptr);
        GuiMainMenu* menu = GUIMAINMENU();
        EXPECT_TRUE(menu->IsOpen() || menu->IsOpening());
        // The backdrop shows exactly when no living location runs behind the menu.
        ASSERT_NE(menu->m_pBackscreen, nullptr);
        EXPECT_EQ(menu->m_pBackscreen->IsVisible(), !OPTIONS()->GetBool("LivingMenu"));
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

TEST(Game, TheGameStatesAreExactlyTheLiveWorldsNames)
{
    for (const char* name : {"outdoor", "stabling", "airport_private", "meeting", "airplanevisualisation", "loadgame"})
        EXPECT_TRUE(IsGameStateName(name)) << name;
    for (const char* name : {"mainmenu", "login", "newgame", "perftest", "dseditor", "Meeting", "", "room "})
        EXPECT_FALSE(IsGameStateName(name)) << name;
}

TEST(Game, TheGraphicsHostAnswersTheEventSystemsMousePosition)
{
    Game game;
    ASSERT_EQ(GetGraphicSystemHost(), &game);
    if (EventSystem::Exists())
        EVENTSYSTEM()->Destroy();
    int32 x = 7, y = 7;
    EXPECT_FALSE(GraphicMousePosition(x, y)) << "no event system yet";
    EXPECT_EQ((std::pair<int32, int32>(x, y)), (std::pair<int32, int32>(0, 0)));

    EventData move;
    move.type = evtMouseMove;
    move.value = 300 | 200 << 16;
    EVENTSYSTEM()->PostEvent(move);
    EVENTSYSTEM()->Update(0.02f);
    EXPECT_TRUE(GraphicMousePosition(x, y));
    EXPECT_EQ((std::pair<int32, int32>(x, y)), (std::pair<int32, int32>(300, 200)));
    EVENTSYSTEM()->Destroy();
}
