#pragma once
// The quest command "actorremoveobject": the addressed objects stop being user objects of
// the current user's avatar.
#include "game/quests/AppObjectCommand.h"

class ActorRemoveObject : public AppObjectCommand
{
public:
    ActorRemoveObject();

    // False without an avatar, else true.
    bool Execute() override;
};
