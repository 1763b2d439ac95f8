#pragma once
// The airline game's application object.
#include "base/application/Application.h"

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

    // The state changes (GameStateChanges.cpp). A request with a location sets it on the
    // state first (forcing a new entry when it differs); one with an entry name queues
    // that quest for the state's next entry. fromMenu marks the main menu's new-game start.
    void SetStateAndLocation(const String& state, const WString& location, const WString& entry = WString(),
                             bool fromMenu = false);
    // The current state's location; false (out untouched) in a state without one.
    bool GetLocationName(WString& out) const;
    bool AllowStateChange(const String& next, const String& current) override;
    bool OnStateChanged(const String& current, const String& previous) override;

private:
    // The front end's window accessors and the commands its windows reach above them.
    static void RegisterGameWindows();
    // Once per frame: the cameras and the queued scene changes before the frame is drawn.
    void UpdateGraphic();

    bool m_bGraphicsStarted = false;
};

// The game layer's view of the running application, or null.
Game* GetGame();

// Allocates and constructs the game; never returns null (throws "bad allocation").
Application* CreateApplication();
