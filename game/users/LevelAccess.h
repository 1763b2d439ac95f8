#pragma once
// What the level-access module does for a deleted user: its saved games, their pictures and
// the record of the last save go, then its save folder when nothing else is left in it.
// So far the campaign's access list is only held here: the front end reads and stores the
// lists of missions and maps when it comes.
#include <map>

#include "base/utils/Types.h"

class LevelAccess
{
public:
    // False when the user has no save folder of its own or a file could not be deleted; the
    // folder is removed only when every deletion succeeded and nothing else remains.
    static bool DeleteUserGames(uint32 userId);

    // A level's flags: bit 0 unlocked (available), bit 1 completed, bit 2 a working copy exists.
    enum Flag : uint32
    {
        kUnlocked = 1,
        kCompleted = 2,
        kWorkingCopy = 4,
    };
    // The campaign missions of the current user by name.
    static std::map<String, uint32>& CampaignMissions();
    // Unlocks the mission once; false, changing nothing, for a name not in the list.
    static bool MakeAvailable(const String& mission);
};
