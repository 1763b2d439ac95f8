#pragma once
// The current user's levels: the campaign missions ("LevelAccess.ini") and the free-play maps
// ("Free.ini"), each level with its order in its file and its state; what the user reached
// travels on the avatar (MISSIONLIST, MISSIONDATA, MAPLIST, MAPDATA). A level is played from
// the user's own copy in the save folder ("<file>.sav"), made from its start file in the level
// folders, so that it can be continued, restarted or reset. Also what goes with a deleted
// user: its copies, saved games, their pictures and the record of the last save, then its
// save folder when nothing else is left in it. The state change of a start goes through
// UsersHost; the windows and quest commands above call this class directly.
#include <map>
#include <optional>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Types.h"
#include "game/users/LevelSettings.h"

struct LevelAccessEntry
{
    // Lines before the level's own in its file that the ini reader reads as keys.
    uint16 order = 0;
    uint32 state = 0;
};

class LevelAccess
{
public:
    enum Flag : uint32
    {
        kUnlocked = 1,
        kSolved = 2,
        // The user's copy exists and holds a game in progress.
        kStarted = 4,
    };
    using Levels = std::map<String, LevelAccessEntry>;
    // Keyed by the lower-cased name as the file writes it.
    static Levels& CampaignMissions();
    static Levels& FreeplayMaps();
    // The entry of that name (looked up lower-cased), null when the list lacks it.
    static LevelAccessEntry* Find(Levels& levels, const String& name);

    // Empties both lists and forgets whose they are.
    static void Reset();
    // Both files, then the current avatar's states over them. False without an avatar or
    // when a file is missing or unreadable (the lists keep what was read); no record.
    static bool Load();
    // One access file into the list: each key line's name (up to a tab, "=" or blank) in
    // file order, locked only by the number 0. Comments, section lines and what follows a
    // section get no order; a key twice keeps the order of its first line.
    static bool ReadAccessFile(const WString& path, Levels& levels);
    // Load, when both lists are empty: a continued game's user has its lists too.
    static bool EnsureLoaded();
    // Both lists into the avatar's variables, added when missing; the profile is saved when
    // anything changed.
    static bool StoreToUser(const GameObjectPtr& avatar);

    // Unlocks a listed, locked mission and stores the lists; nothing for any other name.
    static bool UnlockMission(const String& mission);
    // Marks a listed mission solved and stores the lists; nothing for a name not in the list.
    static bool MarkMissionSolved(const String& mission);
    // The keys by their order; true when there is any.
    static bool GetMissionNames(STDvector<String>& out);
    static bool GetMapNames(STDvector<String>& out);

    // What the last start of a listed level asked for, kept for the quest commands' reports.
    struct StartRequest
    {
        String name;
        NewGameSettings settings;
        bool restart = false;
        bool map = false;
    };
    static std::optional<StartRequest> s_LastStart;

    // False for a name the list lacks; otherwise StartLevel's result.
    static bool StartMission(const String& name, const NewGameSettings& settings, bool restart);
    static bool StartMap(const String& name, const NewGameSettings& settings, bool restart);
    // Only a listed, unlocked mission whose order is below the list's size; default
    // settings, no restart.
    static bool StartMissionIfUnlocked(const String& name);
    // Continues the user's copy of a started level, or makes a fresh copy from the start
    // file (a restart throws the game in progress away first) and enters it in
    // "ombrix3test". A restart whose start file is gone, or whose copy fails, refuses with
    // the game in progress kept.
    static bool StartLevel(LevelAccessEntry* entry, const NewGameSettings& settings, const String& name,
                           bool restart, bool isMap);
    // Throws away the game in progress of a started level: its copy, picture and quests.
    static bool ResetLevel(LevelAccessEntry* entry, const String& name);
    // The first level folder that holds fileName + extension.
    static bool FindStartFile(const WString& fileName, WString& folder, const WString& extension);
    // The current user's copy of the level: the save folder, the lower-cased file name and
    // ".sav"; empty without a current user.
    static void GetUserLevelPath(WString& out, const String& name);
    // The lower-cased file name without folder and extension, and the extension with its dot.
    static void SplitLevelName(const String& name, WString& fileName, WString& extension);

    // False when the user has no save folder of its own or a file could not be deleted; the
    // folder is removed only when every deletion succeeded and nothing else remains. The
    // lists are forgotten when they are that user's.
    static bool DeleteUserLevelFiles(uint32 userId);

private:
    static bool StartListed(Levels& levels, const String& name, const NewGameSettings& settings, bool restart,
                            bool isMap);
    static bool DeleteSaveFolderGames(uint32 userId);
    static bool ThrowAwayGameInProgress(LevelAccessEntry& entry, const WString& fileName, const WString& copy,
                                        bool deleteCopy);
    static bool StoreCurrent();
    static uint32 s_uMergedUserId;
};
