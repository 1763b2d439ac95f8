#pragma once
// Who plays: the profiles found in the save folder (user name, "-", id, ".usr"), the
// current user, and the ways into that user's saved games. Loading a saved game waits
// for the profile reader: continuing and the load dialog pick the file and say so, but
// change no file yet.
#include <map>

#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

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

    // The current user's avatar: player 0's in single play, none in location-service mode.
    bool GetCurrentUserAvatar(GameObjectPtr& out) const;
    uint32 GetCurrentUserAvatarId() const;
    // Drops the current user's objects.
    void ReleaseUser();
    // Writes the current user's profile; false on failure.
    bool SaveCurrentUser();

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
