#pragma once
// What the level-access module does for a deleted user: its saved games, their pictures and
// the record of the last save go, then its save folder when nothing else is left in it.
// The access lists of missions and maps belong to the front end and come with it.
#include "base/utils/Types.h"

class LevelAccess
{
public:
    // False when the user has no save folder of its own or a file could not be deleted; the
    // folder is removed only when every deletion succeeded and nothing else remains.
    static bool DeleteUserGames(uint32 userId);
};
