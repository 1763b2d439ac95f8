#pragma once
// What the quest commands ask of the game libraries above game/quests: the user manager's new
// game and the application's next state and location. The game installs its host at start-up
// (Game::SetupGameCallbacks); the defaults skip the step.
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
};
