#pragma once
// The quest command that starts a game: the user manager's new game with the home airport,
// the start airplane and the home routes, then the first location. So far the free-play
// selection runs it in place of the free-play quest. Both steps belong to the layers
// above, which install them at start-up; a step without its hook is skipped.
#include "base/utils/Types.h"

class SystemStartGame
{
public:
    using StartHook = void (*)(const String& homePortName, bool giveStartAirplane, bool rentHomeRoutes);
    using EnterHook = void (*)(const String& state, const WString& location);

    // The new game, then the state "airport" at "airport_public".
    static void Execute(const String& homePortName, bool giveStartAirplane, bool rentHomeRoutes);

    static StartHook s_pStartNewGame;
    static EnterHook s_pSetStateAndLocation;
};
