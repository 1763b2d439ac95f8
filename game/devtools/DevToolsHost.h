#pragma once
// What the developer tools ask of the game library above game/devtools: which states are the
// game's own (only there may a game be saved), whether the game's start-up has finished (the
// mouse commands wait for it) and the screenshot handler's request and tick. The game
// installs its host at start-up (Game::SetupGameCallbacks); without it no state is a game
// state, the game is never ready, no location is open and no jump goes anywhere; the
// screenshot key and tick do nothing.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class DevToolsHost : public HostDoor<DevToolsHost>
{
public:
    virtual ~DevToolsHost() = default;

    virtual bool IsGameState(const String& /*state*/) { return false; }
    virtual bool IsGameReady() { return false; }
    virtual void TakeScreenshot() {}
    virtual void TickScreenshot() {}
    // A picture of the whole location from its level-shot camera.
    virtual void TakeLevelShot() {}
    // The location the current state shows; false outside a location state.
    virtual bool GetLocationName(WString& /*name*/) { return false; }
    virtual bool IsMeetingRunning() { return false; }
    // Enters the state with that location, as a jump does (not from the menu).
    virtual void SetStateAndLocation(const String& /*state*/, const WString& /*location*/) {}
};
