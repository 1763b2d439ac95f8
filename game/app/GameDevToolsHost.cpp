#include "game/app/GameDevToolsHost.h"

#include "game/app/Game.h"
#include "game/app/GameStateNames.h"
#include "game/app/ScreenshotHandler.h"
#include "game/devtools/DevToolsHost.h"

namespace
{
class GameDevToolsHost : public DevToolsHost
{
public:
    bool IsGameState(const String& state) override { return IsGameStateName(state); }
    bool IsGameReady() override
    {
        const Game* game = GetGame();
        return game && game->m_bGameInitialized;
    }
    void TakeScreenshot() override { SCREENSHOTHANDLER()->TakeScreenshot(); }
    void TakeLevelShot() override { SCREENSHOTHANDLER()->TakeLevelShot(); }
    void TickScreenshot() override
    {
        if (ScreenshotHandler::Exists())
            SCREENSHOTHANDLER()->Tick();
    }
};
} // namespace

DevToolsHost* GetGameDevToolsHost()
{
    static GameDevToolsHost s_host;
    return &s_host;
}
