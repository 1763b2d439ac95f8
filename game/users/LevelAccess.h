#pragma once
// The current user's levels: the campaign missions ("LevelAccess.ini") and the free-play maps
// ("Free.ini"), each level with its order in its file and its state; what the user reached
// travels on the avatar (MISSIONLIST, MISSIONDATA, MAPLIST, MAPDATA). Also what the
// level-access module does for a deleted user: its saved games, their pictures and the record
// of the last save go, then its save folder when nothing else is left in it.
// A level start so far records what was asked for; copying and entering the level's working
// copy come with the campaign menu.
#include <map>
#include <optional>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/users/LevelSettings.h"

class LevelAccess
{
public:
    // False when the user has no save folder of its own or a file could not be deleted; the
    // folder is removed only when every deletion succeeded and nothing else remains. The
    // lists are forgotten when they are that user's.
    static bool DeleteUserGames(uint32 userId);

    // A level's flags: bit 0 unlocked (available), bit 1 completed, bit 2 a working copy exists.
    enum Flag : uint32
    {
        kUnlocked = 1,
        kCompleted = 2,
        kWorkingCopy = 4,
    };
    struct Entry
    {
        // Non-empty lines before the level's own in its file.
        uint16 order = 0;
        uint32 state = 0;
    };
    using Levels = std::map<String, Entry>;
    // Keyed by the lower-cased name as the file writes it.
    static Levels& CampaignMissions();
    static Levels& FreeplayMaps();

    // Empties both lists and forgets whose they are.
    static void Reset();
    // Both files, then the current avatar's states over them. False without an avatar or
    // when a file is missing or unreadable (the lists keep what was read); no record.
    static bool Load();
    // One access file into the list: each non-empty line's name (up to a tab, "=" or blank)
    // in file order, locked only by the number 0.
    static bool ReadAccessFile(const WString& path, Levels& levels);
    // Both lists into the avatar's variables, added when missing; the profile is saved when
    // anything changed.
    static bool StoreToUser(const GameObjectPtr& avatar);

    // Unlocks the mission once and stores the lists; nothing for a name not in the list.
    static bool MakeAvailable(const String& mission);
    // Marks the mission completed and stores the lists; nothing for a name not in the list.
    static bool MarkMissionCompleted(const String& mission);

    // What a level start asked for.
    struct StartRequest
    {
        String name;
        NewGameSettings settings;
        bool restart = false;
        bool map = false;
    };
    // False for a name the list lacks; otherwise the request is recorded.
    static bool StartMission(const String& name, const NewGameSettings& settings, bool restart);
    static bool StartFreeplayMap(const String& name, const NewGameSettings& settings, bool restart);
    // Only a listed, unlocked mission whose order is below the list's size; default
    // settings, no restart.
    static bool StartUnlockedMission(const String& name);
    static std::optional<StartRequest> s_LastStart;

private:
    static bool DeleteSaveFolderGames(uint32 userId);
    static bool StartLevel(const Levels& levels, const String& name, const NewGameSettings& settings, bool restart,
                           bool map);
    static bool StoreCurrent();
    static uint32 s_uMergedUserId;
};
