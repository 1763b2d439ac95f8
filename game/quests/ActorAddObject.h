#pragma once
// The quest command "actoraddobject": the addressed objects become user objects of the
// current user's avatar, as far as the user manager takes them (actors only, within the
// animal limit).
#include "game/quests/AppObjectCommand.h"

class ActorAddObject : public AppObjectCommand
{
public:
    ActorAddObject();

    // False without an avatar; true otherwise, whatever the user manager took.
    bool Execute() override;
};
