#pragma once
// What the objectives ask of the libraries above game/objectives: the user manager's
// avatars, the windows and the game's states. The game installs its host at start-up
// (Game::SetupGameCallbacks); without it the objectives find no avatar and change nothing.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class ObjectivesHost : public HostDoor<ObjectivesHost>
{
public:
    virtual ~ObjectivesHost();
};
