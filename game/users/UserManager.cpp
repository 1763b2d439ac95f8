#include "game/users/UserManager.h"

#include <cctype>

#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gui/Manager.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/DataImpl.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/IniFile.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/MTRand.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"
#include "base/utils/XMLFile.h"
#include "base/gameobject/AvatarSet.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectManager.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "game/objects/AppGameObject.h"
#include "game/users/LevelAccess.h"
#include "game/users/UsersHost.h"
#include "platform/win32/Win32.h"

namespace
{
const char16_t kProfileExtension[] = u".usr";

// Name and id of a profile file "name-id.usr"; false for a name without hyphen or id.
bool SplitProfileName(const WString& path, WString& name, uint32& id)
{
    const WString title = GetFileName(path, false);
    const std::size_t hyphen = title.find(u'-');
    if (title.empty() || hyphen == WString::npos || hyphen + 1 >= title.size() ||
        !std::isdigit(static_cast<unsigned char>(title[hyphen + 1])))
        return false;
    name = title.substr(0, hyphen);
    id = static_cast<uint32>(std::strtoul(ToNarrow(title.substr(hyphen + 1)).c_str(), nullptr, 10));
    return true;
}

ErrorLog* UserLog(int32 line)
{
    return ErrorAt(u"UserManager", line);
}

// Lower-case A to Z only, for the reserved names.
bool EqualsNoCase(const WString& a, const char16_t* b)
{
    return ToLowerAZ(a) == WString(b);
}

constexpr std::size_t kMaxUserNameLength = 64;

// The profile of a user in the save folder: name, "-", id, ".usr".
WString ProfilePath(const WString& name, uint32 id)
{
    return GetProfileFolder() + u"\\" + name + u"-" + ToWide(std::to_string(id)) + kProfileExtension;
}

} // namespace


UserManager* USERMANAGER()
{
    return UserManager::Instance();
}

// Without the manager no player has an avatar: the balance asks again.
UserManager::UserManager() : m_pProfileFile(std::make_unique<XMLFile>())
{
    AvatarSet::Changed();
}

UserManager::~UserManager()
{
    AvatarSet::Changed();
}

int64 GetFileStamp(const WString& path)
{
    // Seconds of the file time itself: a stamp built from calendar fields with 365-day
    // years orders files wrongly across a year's end.
    win32::FindData info;
    if (!win32::GetFileInfo(path, info) || info.isFolder)
        return -1;
    return static_cast<int64>(info.writeTime / 10000000ULL) - 11644473600LL;
}

WString GetProfileFolder()
{
    // The application's first save folder is the user folder "Save" (or, with the user
    // split off, the data's "savepath").
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    if (application && !application->m_saveFolders.empty())
        return application->m_saveFolders.front();
    return GetUserFolder(kUserFolderSave, false);
}

bool UserManager::Initialize()
{
    m_users.clear();
    m_Achievements.clear();
    if (!LoadConfig())
        return false;
    if (HasNetworkMode(BaseApplication::kClient | BaseApplication::kLocationService))
        return true;
    return ScanUsers();
}

bool UserManager::LoadConfig()
{
    if (!Config::Exists(u"usermanager", u"."))
        return false;
    Config config(u"usermanager", u".");
    if (config.HasValue<String>("defaultavatarfolder"))
        m_sDefaultAvatarFolder = ToWide(config.GetValue<String>("defaultavatarfolder", nullptr, String()));
    if (config.HasValue<String>("defaultavatar"))
        m_sDefaultAvatar = ToWide(config.GetValue<String>("defaultavatar", nullptr, String()));
    m_uMaxNumAnimal = 0;
    if (config.HasValue<uint16>("maxnumanimal"))
        m_uMaxNumAnimal = config.GetValue<uint16>("maxnumanimal", nullptr, 0);
    return true;
}

bool UserManager::ScanUsers()
{
    m_uCurrentUserId = FindLastUsedUser();
    return true;
}

uint32 UserManager::FindLastUsedUser()
{
    WStringList files;
    FindFiles(GetProfileFolder(), kProfileExtension, true, files, false);
    uint32 newestId = 1;
    int64 newestStamp = 0;
    bool found = false;
    for (const WString& file : files)
    {
        WString name;
        uint32 id = 0;
        if (!SplitProfileName(file, name, id))
            continue;
        m_users[id] = name;
        const int64 stamp = GetFileStamp(file);
        if (!found || stamp > newestStamp)
        {
            newestId = id;
            newestStamp = stamp;
            found = true;
        }
    }
    return newestId;
}

uint32 UserManager::CreateUserId(const WString& name)
{
    uint32 id = 1;
    if (name != u"default")
    {
        id = static_cast<uint32>(m_users.size()) + 2;
        while (m_users.count(id))
            ++id;
    }
    m_users[id] = name;
    m_uCurrentUserId = id;
    // The same name draws the same numbers.
    STDvector<uint32> key(name.begin(), name.end());
    if (!key.empty())
        MTRAND()->SeedByArray(key.data(), static_cast<int32>(key.size()));
    return id;
}

bool UserManager::FindUserId(const WString& name, uint32& id) const
{
    for (const auto& [userId, userName] : m_users)
        if (userName == name)
        {
            id = userId;
            return true;
        }
    return false;
}

bool UserManager::IsUserNameAllowed(const WString& name)
{
    // A name becomes a file name of the save folder ("name-id.usr") and a folder of its
    // save games; the scan reads the id after the first hyphen.
    if (name.empty() || name.size() > kMaxUserNameLength || name == u"." || name == u"..")
        return false;
    if (name.back() == u'.' || name.back() == u' ')
        return false;
    if (EqualsNoCase(name, u"shader") || EqualsNoCase(name, u"shadercache"))
        return false;
    for (const char16_t c : name)
        if (c < 0x20 || c == 0x7f || WString(u"-\\/:*?\"<>|").find(c) != WString::npos)
            return false;
    return true;
}

bool UserManager::CreateUser(const WString& name)
{
    // Checked before anything is released: a refused name keeps the running game.
    if (!IsUserNameAllowed(name))
    {
        UserLog(__LINE__)->ConsoleFormat(u"selected username '#' is not allowed!", name);
        return false;
    }
    ReleaseUser();
    GameObjectPtr created;
    AppGameObject::CreateObject(created, u"default", u"user", NiPoint3(0.0f, 0.0f, 0.0f), -1.0f, false, 0, 0, 0);
    if (!created)
        return false;
    GameObjectPtr avatar;
    GetCurrentUserAvatar(avatar);
    if (!avatar)
        return false;
    avatar->GetVariable<WString>(OBJECTNAME) = name;
    m_Achievements.clear();
    return SaveCurrentUserAs(name);
}

bool UserManager::DeleteUser(uint32 id)
{
    UserLog(__LINE__)->ConsoleFormat(u"Delete user with id #", id);
    const auto found = m_users.find(id);
    if (found == m_users.end())
        return false;
    const WString name = found->second;
    // Saved games of every kind go with the user: a new user of the same name must not
    // find them.
    LevelAccess::DeleteUserLevelFiles(id);
    m_users.erase(found);
    const WString title = name + u"-" + ToWide(std::to_string(id));
    WStringList profiles;
    FindFiles(GetProfileFolder(), kProfileExtension, true, profiles, false);
    for (const WString& profile : profiles)
        if (GetFileName(profile, false) == title)
            return win32::DeleteFile(profile);
    return false;
}

void UserManager::SetDefaultUser()
{
    uint32 id = 0;
    if (!FindUserId(u"default", id))
    {
        CreateDefaultUser();
        SaveCurrentUser();
        FindUserId(u"default", id);
    }
    m_uCurrentUserId = id;
}

bool UserManager::CreateDefaultUser()
{
    if (HasNetworkMode(BaseApplication::kClient))
        return false;
    ReleaseUser();
    const uint32 id = CreateUserId(u"default");
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    const WString initFolder = application && !application->m_initFolders.empty()
                                   ? application->m_initFolders.front()
                                   : WString(u"init");
    const WString shipped = initFolder + u"\\default" + kProfileExtension;
    if (FileExists(shipped) && LoadUser(shipped))
        return true;
    // Without its template in the data there is no avatar to make.
    if (!DataImpl::Exists() ||
        !DATA()->SelectEntry(DataFolderName(m_sDefaultAvatarFolder), DataEntryName(m_sDefaultAvatar)))
        return false;
    GameObjectPtr avatar;
    AppGameObject::CreateObject(avatar, m_sDefaultAvatar, m_sDefaultAvatarFolder, NiPoint3(0.0f, 0.0f, 0.0f), -1.0f,
                                false, 0, 0, 0);
    if (!avatar)
        return false;
    avatar->GetVariable<uint32>(USERID) = id;
    avatar->GetVariable<WString>(OBJECTNAME) = GetUserName(id);
    avatar->GetVariable<int32>(PLAYERNUMBER) = 0;
    AvatarSet::Changed();
    GameObjectPtr entrance;
    AppGameObject::EnterPortal(entrance, avatar, WString(), false, true, false);
    return true;
}

bool UserManager::SaveCurrentUserAs(const WString& name)
{
    uint32 id = 0;
    if (!FindUserId(name, id))
        id = CreateUserId(name);
    m_uCurrentUserId = id;
    return m_pProfileFile && SaveUser(ProfilePath(name, id));
}

bool UserManager::SaveCurrentUser()
{
    const WString name = GetUserName(m_uCurrentUserId);
    return !name.empty() && SaveCurrentUserAs(name);
}

bool UserManager::LoadCurrentUser()
{
    if (HasNetworkMode(BaseApplication::kClient))
        return false;
    if (m_uCurrentUserId == 0)
    {
        const bool created = CreateDefaultUser();
        UserLog(__LINE__)->Console(u"No user to load found, loading default user");
        return created;
    }
    if (IsCurrentUserAvatar())
        return true;
    if (!m_pProfileFile)
        return false;
    return LoadUser(ProfilePath(GetUserName(m_uCurrentUserId), m_uCurrentUserId));
}

void UserManager::SetProfileCompressed(bool compress)
{
    if (m_pProfileFile)
        m_pProfileFile->GetDocument().m_bCompress = compress;
}

WString UserManager::GetUserName(uint32 id) const
{
    auto it = m_users.find(id);
    return it == m_users.end() ? WString() : it->second;
}

WString UserManager::GetProfilePath(uint32 id) const
{
    const WString name = GetUserName(id);
    return name.empty() ? WString() : ProfilePath(name, id);
}

bool UserManager::GetUserSaveFolder(WString& out, uint32 id) const
{
    // A name that cannot be a folder of its own (one read from a stray "..-3.usr") has no
    // save folder: its saves would land beside or above the profiles.
    const WString name = GetUserName(id);
    if (!IsUserNameAllowed(name))
        return false;
    out = GetProfileFolder() + u"\\" + name;
    return true;
}

bool UserManager::GetCurrentUserSaveFolder(WString& out) const
{
    return GetUserSaveFolder(out, m_uCurrentUserId);
}

void UserManager::ReadLastSavedFile(WString& name) const
{
    name.clear();
    WString folder;
    if (!GetCurrentUserSaveFolder(folder))
        return;
    IniFile file;
    if (!file.Load(folder + u"\\lastsavedfile.ini", false))
        return;
    String key;
    while (file.NextKey(key))
        if (ToLowerAZ(std::string_view(key)) == "lastsave")
        {
            file.SetKey(key);
            // A remembered name that is no plain file name of the folder ("..\x") is none.
            const WString value = ToWide(file.GetItem(0));
            if (value.find_first_of(u"\\/:") == WString::npos && value != u"." && value != u"..")
                name = value;
            return;
        }
}

