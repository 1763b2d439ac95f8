#pragma once
// What the quest commands and the game's quest set-up ask of the game libraries above
// game/quests: the user manager's new game, the application's next state and location, and
// which state runs. The game installs its host at start-up (Game::SetupGameCallbacks); the
// defaults skip the step, and without an application no state runs.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class QuestsHost : public HostDoor<QuestsHost>
{
public:
    virtual ~QuestsHost() = default;

    // The user manager's new game with the home airport, the start airplane and the home routes.
    virtual void StartNewGame(const String& /*homePortName*/, bool /*giveStartAirplane*/,
                              bool /*rentHomeRoutes*/)
    {
    }
    // The application enters the state at the location.
    virtual void SetStateAndLocation(const String& /*state*/, const WString& /*location*/) {}
    // The main menu, entered as the menu's own way back from a game.
    virtual void ReturnToMainMenu() {}
    // The application's current state; empty without an application.
    virtual String GetCurrentStateName() { return String(); }
    // The state is one of the game's play states (not the menus, the login or the new game).
    virtual bool IsGameStateName(const String& /*state*/) { return false; }

    // --- the end of a mission ---
    // The new-game state makes this avatar again on its next entry and offers the mission.
    virtual void SetNewGameAvatar(const WString& /*folder*/, const WString& /*name*/, const WString& /*mission*/) {}
};
