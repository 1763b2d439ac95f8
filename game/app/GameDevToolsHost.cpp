/*
 * Two hosts without state of their own, one for the developer tools and one for the level editor,
 * pass requests to the game, the meeting state, the screenshot handler and the test tools. Both
 * ask the game for the location's name in the same way.
 */
#include "game/app/GameDevToolsHost.h"

#include "game/app/Game.h"
#include "game/app/GameStateNames.h"
#include "game/app/GameStates.h"
#include "game/app/StateMeeting.h"
#include "game/app/ScreenshotHandler.h"
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/TestImpl.h"
#include "game/editor/EditorHost.h"

namespace
{
class GameDevToolsHost : public DevToolsHost
{
public:
    bool IsGameState(const String& state) override { return IsGameStateName(state); }
    bool IsGameReady() override
    {
        const Game* game = GetGame();
        // The Game object alone is not enough: it can be there before its initialisation has
        // finished, and that still counts as not ready.
        return game && game->m_bGameInitialized;
    }
    void TakeScreenshot() override { SCREENSHOTHANDLER()->TakeScreenshot(); }
    void TakeLevelShot() override { SCREENSHOTHANDLER()->TakeLevelShot(); }
    void TickScreenshot() override
    {
        // A tick without a screenshot handler does nothing.
        if (ScreenshotHandler::Exists())
            SCREENSHOTHANDLER()->Tick();
    }
    bool GetLocationName(WString& name) override
    {
        const Game* game = GetGame();
        // Without a game the answer is false and name stays as the caller passed it.
        return game && game->GetLocationName(name);
    }
    bool IsMeetingRunning() override { return STATEMEETING()->m_bInMeeting; }
    void SetStateAndLocation(const String& state, const WString& location) override
    {
        // Without a game the jump is dropped, and the caller is not told.
        if (Game* game = GetGame())
            game->SetStateAndLocation(state, location, WString(), false);
    }
};

// The editor asks for the open location's name and switches the grid.
class GameEditorHost : public EditorHost
{
public:
    bool GetLocationName(WString& name) override
    {
        const Game* game = GetGame();
        return game && game->GetLocationName(name);
    }
    void ToggleGridBased() override { TestImpl::Instance()->ToggleGridBased(); }
};
} // namespace

DevToolsHost* GetGameDevToolsHost()
{
    static GameDevToolsHost s_host;
    return &s_host;
}

EditorHost* GetGameEditorHost()
{
    static GameEditorHost s_host;
    return &s_host;
}
