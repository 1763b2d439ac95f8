#pragma once
// The quest command "actorlink": links the addressed objects to the current user's avatar,
// each target losing its other links first while the avatar keeps its own; a tag without
// marker and name dissolves every link of the avatar instead.
#include "game/quests/AppObjectCommand.h"

class ActorLink : public AppObjectCommand
{
public:
    ActorLink();

    // Always true; without an avatar the targets only lose their links.
    bool Execute() override;
};
