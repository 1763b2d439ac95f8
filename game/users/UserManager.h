#pragma once
// Who plays: the profiles found in the save folder (user name, "-", id, ".usr"), the
// current user, and the ways into that user's saved games. Loading a saved game waits
// for the profile reader: continuing and the load dialog pick the file and say so, but
// change no file yet.
#include <map>

#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class GameObjectPtr;
struct DataEntryName;
struct DataFolderName;

class UserManager : public Singleton<UserManager>
{
public:
    // Reads the configuration and, outside the online modes, the profiles on disk. False
    // without the configuration "usermanager".
    bool Initialize();
    bool LoadConfig();
    // Registers the profiles and makes the newest one current; always true.
    bool ScanUsers();
    // Registers the profiles; the id of the newest file, 1 when there is none.
    uint32 FindLastUsedUser();

    // Empty when the id is unknown.
    WString GetUserName(uint32 id) const;
    // The save folder, "\" and the user's name; false when the user has no name.
    bool GetUserSaveFolder(WString& out, uint32 id) const;
    bool GetCurrentUserSaveFolder(WString& out) const;
    // The key "lastsave" of the current user's "lastsavedfile.ini"; empty when missing.
    void ReadLastSavedFile(WString& name) const;
    // Which game would continue; false (nothing changed) while loading is not there.
    bool ContinueLastGame();
    // The load dialog over the current user's saved games.
    void LoadGameMenu();
    // Saves the current game under name (empty: the player is asked for one). Recorded
    // ("UserManager::SaveGame"); false until saving comes.
    bool SaveGame(const WString& name);

    // What the location states ask on entering and leaving. Profiles and saved games are
    // not read or written yet: these record their call and answer false (or nothing).
    void SetDefaultUser();
    // Whether the current avatar carries the current user's id.
    bool HasUserAvatar();
    void OnLocationChanged();
    bool LoadCurrentUser();
    bool SaveCurrentUser();
    bool CreateQuestForActiveUser(const DataFolderName& folder, const DataEntryName& name);
    void GetCurrentUserQuests(STDvector<uint32>& out);
    // An interval is set and that many minutes have passed since the last autosave.
    bool IsAutosaveDue() const;
    bool Autosave();
    void DestroyLocationObjects();
    void ReleaseUser();
    // Single play: the avatar listed under AVATAR; none in the location-service mode.
    void GetCurrentUserAvatar(GameObjectPtr& out);
    // Its object id, 0 without one.
    uint32 GetCurrentUserAvatarId();
    void GetCurrentUserActor(GameObjectPtr& out, bool noFallback);
    // Minutes; 0 switches autosave off.
    uint32 m_uAutosaveInterval = 0;
    // Seconds of the system clock at the last autosave.
    int64 m_iLastAutosaveTime = 0;

    const std::map<uint32, WString>& GetUsers() const { return m_users; }
    uint32 m_uCurrentUserId = 0;
    WString m_sDefaultAvatarFolder;
    WString m_sDefaultAvatar;
    uint16 m_uMaxNumAnimal = 0;
    int32 m_iPlayerCount = 4;

private:
    std::map<uint32, WString> m_users;
};

UserManager* USERMANAGER();
// The folder of the profiles and saved games: the application's first save folder.
WString GetProfileFolder();
