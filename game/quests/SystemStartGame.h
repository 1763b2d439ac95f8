#pragma once
// The quest command that starts a game: the user manager's new game with the home airport,
// the start airplane and the home routes, then the first location. So far the free-play
// selection runs it in place of the free-play quest. Both steps belong to the layers
// above, which the quests' host (QuestsHost) reaches; without the game's host both are skipped.
#include "base/utils/Types.h"

class SystemStartGame
{
public:
    // The new game, then the state "airport" at "airport_public".
    static void Execute(const String& homePortName, bool giveStartAirplane, bool rentHomeRoutes);
};
