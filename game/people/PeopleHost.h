#pragma once
// What the people's controllers ask of the game library above game/people: each basic update
// of a passenger goes to the cabin viewer, which seats it while it is shown; the staff asks
// the user manager for the airlines' avatars and gives it the hired members. The game installs
// its host at start-up (Game::SetupGameCallbacks); without it the update does nothing.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class PeopleHost : public HostDoor<PeopleHost>
{
public:
    virtual ~PeopleHost() = default;

    virtual void SeatPassenger(const GameObjectPtr& /*passenger*/) {}

    // --- staff: the airlines' avatars and the user's objects (the user manager) ---
    // The avatar of the player number; default none.
    virtual GameObjectPtr GetAvatarByPlayernumber(int32 /*playerNumber*/) { return GameObjectPtr(); }
    // The current user's avatar; default none.
    virtual GameObjectPtr GetCurrentUserAvatar() { return GameObjectPtr(); }
    // Player numbers run from 0 to this less one; default none.
    virtual int32 GetPlayerCount() { return 0; }
    // Adds the object to the owner avatar's objects; default refused.
    virtual bool AddUserObject(uint32 /*ownerId*/, uint32 /*objectId*/) { return false; }
};
