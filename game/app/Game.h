#pragma once
// The airline game's application object.
#include "base/application/Application.h"
#include "game/app/MainMenuState.h"

class Game : public Application
{
public:
    Game();
    ~Game() override;

    void SetupGameCallbacks() override;
    bool InitializeGame() override;
    void ShutdownGame() override;
    WString GetVersion() override { return m_sVersion; }
    int32 GetStartupStepCount() override { return 29; }
    void ReadGameSpecialFlags(IniFile& file) override;
    bool IsDeveloperMode() override { return HasSpecialFlag(kFlagGameDeveloper); }
    bool UseDataFileTest() override { return !IsDeveloperMode(); }
    bool GraphicDataSwitch() override { return !IsDeveloperMode(); }
    bool Render() override;
    bool GetTestLevelName(WString& out) override;
    void AddApplicationStates() override;

private:
    MainMenuState m_mainMenuState;
    bool m_bGraphicsStarted = false;
};

// The game layer's view of the running application, or null.
Game* GetGame();

// Allocates and constructs the game; never returns null (throws "bad allocation").
Application* CreateApplication();
