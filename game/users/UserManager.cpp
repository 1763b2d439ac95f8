#include "game/users/UserManager.h"

#include <cctype>

#include "base/application/Application.h"
#include "base/gameobject/Config.h"
#include "base/gui/Manager.h"
#include "base/utils/BaseApplication.h"
#include "base/utils/CallRecord.h"
#include "base/utils/DataImpl.h"
#include "base/utils/ErrorImpl.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/IniFile.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/UserFolders.h"

namespace
{
const char16_t kProfileExtension[] = u".usr";
const char16_t kSaveExtension[] = u".qv2";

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

// The stamp of a file that opens; missing.
int64 StampOf(const WString& path, int64 missing)
{
    return FileExists(path) ? GetFileTimeStamp(path) : missing;
}

} // namespace

UserManager* USERMANAGER()
{
    return UserManager::Instance();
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
        const int64 stamp = GetFileTimeStamp(file);
        if (!found || stamp > newestStamp)
        {
            newestId = id;
            newestStamp = stamp;
            found = true;
        }
    }
    return newestId;
}

WString UserManager::GetUserName(uint32 id) const
{
    auto it = m_users.find(id);
    return it == m_users.end() ? WString() : it->second;
}

bool UserManager::GetUserSaveFolder(WString& out, uint32 id) const
{
    const WString name = GetUserName(id);
    if (name.empty())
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
            name = ToWide(file.GetItem(0));
            return;
        }
}

bool UserManager::ContinueLastGame()
{
    WString folder;
    if (!GetCurrentUserSaveFolder(folder))
        return false;
    const int64 autosaveStamp = StampOf(folder + u"\\autosave" + kSaveExtension, 0);
    WString lastSave;
    ReadLastSavedFile(lastSave);
    if (lastSave.empty() && autosaveStamp == 0)
        return false;
    const WString manual = folder + u"\\" + lastSave + kSaveExtension;
    const int64 manualStamp = lastSave.empty() ? -1 : StampOf(manual, -1);
    const WString chosen = manualStamp < autosaveStamp ? folder + u"\\autosave" + kSaveExtension : manual;
    ErrorAt(u"UserManager", __LINE__)->ConsoleFormat(u"Continue with #: loading save games comes later", chosen);
    return false;
}

void UserManager::LoadGameMenu()
{
    if (!gui::Manager::Exists())
        return;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"loadsavemenu");
    const WString caption = language->GetEntry(u"loadcaption").textual;
    WString folder;
    if (!GetCurrentUserSaveFolder(folder))
        folder = GetProfileFolder();
    WString chosen;
    if (GUIMANAGER()->ShowLoadSave(caption, chosen, u"qv2", folder, true, false, WString()) != 0 || chosen.empty())
        return;
    const WString path = folder + u"\\" + chosen;
    if (!FileExists(path))
    {
        GUIMANAGER()->ShowMessageBox(u"captionloadfailed", u"textloadfailed", 11, 0, 0, WString(), WString(),
                                     WString(), u"loadsavemenu");
        return;
    }
    ErrorAt(u"UserManager", __LINE__)->ConsoleFormat(u"Load #: loading save games comes later", path);
}

bool UserManager::SaveGame(const WString&)
{
    CallRecord::Add("UserManager::SaveGame");
    return false;
}
