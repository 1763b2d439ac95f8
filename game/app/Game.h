#pragma once
// The airline game's application object.
#include "base/application/Application.h"
#include "game/app/StateMainMenu.h"
#include "game/app/StateDebug.h"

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
    void Update() override;
    bool Render() override;
    bool GetTestLevelName(WString& out) override;
    void AddApplicationStates() override;

private:
    // The front end's window accessors and the commands its windows reach above them.
    static void RegisterGameWindows();
    // Once per frame: the cameras and the queued scene changes before the frame is drawn.
    void UpdateGraphic();

    StateMainMenu m_mainMenuState;
    StateDebug m_debugState;
    bool m_bGraphicsStarted = false;
};

// The game layer's view of the running application, or null.
Game* GetGame();

// Allocates and constructs the game; never returns null (throws "bad allocation").
Application* CreateApplication();
