#pragma once
// What the developer tools ask of the game library above game/devtools: which states are the
// game's own (only there may a game be saved) and the screenshot handler's request and tick.
// The game installs its host at start-up (Game::SetupGameCallbacks); without it no state is a
// game state and the screenshot key and tick do nothing.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class DevToolsHost : public HostDoor<DevToolsHost>
{
public:
    virtual ~DevToolsHost() = default;

    virtual bool IsGameState(const String& /*state*/) { return false; }
    virtual void TakeScreenshot() {}
    virtual void TickScreenshot() {}
};
