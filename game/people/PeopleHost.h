#pragma once
// What the people's controllers ask of the game library above game/people: each basic update
// of a passenger goes to the cabin viewer, which seats it while it is shown. The game installs
// its host at start-up (Game::SetupGameCallbacks); without it the update does nothing.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"

class PeopleHost : public HostDoor<PeopleHost>
{
public:
    virtual ~PeopleHost() = default;

    virtual void SeatPassenger(const GameObjectPtr& /*passenger*/) {}
};
