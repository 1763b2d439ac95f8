#include "game/app/Game.h"

#include "base/application/profiling/FrameProfiler.h"
#include "game/devtools/GuiBrowserFolder.h"
#include "game/devtools/GuiBrowserObject.h"
#include "game/devtools/GuiEditObject.h"
#include "game/devtools/GuiTextureView.h"

Game::Game() : Application(u"Application") {}

Game::~Game() = default;

Game* GetGame()
{
    return dynamic_cast<Game*>(GetBaseApplication());
}

Application* CreateApplication()
{
    return new Game();
}

void Game::SetupGameCallbacks()
{
    m_developerWindows.browserFolder = [] { return GUIBROWSERFOLDER()->Initialize(); };
    m_developerWindows.browserObject = [] { return GUIBROWSEROBJECT()->Initialize(); };
    m_developerWindows.editObject = [] { return GUIEDITOBJECT()->Initialize(); };
    m_developerWindows.textureView = [] { return GUITEXTUREVIEW()->Initialize(); };
}

bool Game::InitializeGame()
{
    return true;
}

void Game::ShutdownGame() {}

void Game::ReadGameSpecialFlags(IniFile&) {}

bool Game::Render()
{
    FrameProfiler::FrameTick();
    return true;
}

bool Game::GetTestLevelName(WString&)
{
    return false;
}

void Game::AddApplicationStates()
{
    m_states["mainmenu"] = &m_mainMenuState;
}
