// Save games: copies of the profile taken at chosen moments, the dialogs that make and
// choose them, continuing the last one, the autosave, and the load sequence that makes a
// chosen one the running game. A save game is checked as a whole before anything of the
// running game is released or any file replaced.

#include "base/gui/Manager.h"
#include "base/gui/MessageBoxW.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/LanguageImpl.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"
#include "platform/win32/Win32.h"

namespace
{
const char16_t kSaveGameExtension[] = u".qv2";
const char16_t kAutosaveName[] = u"autosave";
const char16_t kLastSavedFile[] = u"lastsavedfile.ini";

ErrorLog* SaveGameLog(int32 line)
{
    return ErrorAt(u"UserManager", line);
}

// The typed name without folder and extension; empty for a name that would leave the
// user's folder or has nothing left.
WString SaveGameTitle(const WString& chosen)
{
    WString title = GetFileName(chosen, false);
    if (title == u"." || title == u"..")
        return WString();
    return title;
}

// The file dialog over folder, loading or saving; false without a GUI or when cancelled.
bool AskForSaveGame(const char16_t* captionKey, bool load, WString& folder, WString& chosen)
{
    if (!gui::Manager::Exists())
        return false;
    LanguageImpl* language = LANGUAGE();
    language->SetFolder(u"loadsavemenu");
    const WString caption = language->GetEntry(captionKey).textual;
    const int32 answer =
        GUIMANAGER()->ShowLoadSave(caption, chosen, u"qv2", folder, load, !load, load ? WString() : WString(u"test"));
    return answer == (load ? 0 : 1) && !chosen.empty();
}

// A notice with one "Ok", in the last button's place so that Escape answers it too; its
// texts are the message boxes' own, its label the global one.
void ShowLoadFailed()
{
    if (gui::Manager::Exists())
        GUIMANAGER()->ShowMessageBox(u"captionloadfailed", u"textloadfailed", gui::codeNone, gui::codeNone,
                                     gui::codeOk);
    else
        SaveGameLog(__LINE__)->Console(u"textloadfailed");
}
} // namespace


bool UserManager::GetSaveFolder(WString& out) const
{
    WString folder;
    if (!GetCurrentUserSaveFolder(folder))
        return false;
    // The file layer answers whether it is there; the working folder is never changed.
    if (!win32::FolderExists(folder) && !win32::CreateFolder(folder))
        return false;
    out = folder + u"\\";
    return true;
}

namespace
{
// "applocation" and "appstate" of the avatar, always the first object the profile writer
// collects.
bool ReadAvatarPlace(XMLFile& file, WString& location, String& state)
{
    bool ok = file.EnterTag("objects", true);
    if (ok)
    {
        ok = file.EnterTag("0", true);
        if (ok)
        {
            ok = file.Read("applocation", &location, true) && file.Read("appstate", &state, true);
            file.LeaveTag();
        }
        file.LeaveTag();
    }
    return ok;
}
} // namespace

bool UserManager::IsSaveGameValid(const WString& path)
{
    SavedPlace place;
    return CheckSaveGame(path, place);
}

bool UserManager::CheckSaveGame(const WString& path, SavedPlace& place)
{
    XMLFile file;
    if (!win32::FileExists(path) || !file.Open(path, XMLFile::MODE_READ))
        return false;
    const bool valid = CheckProfile(file);
    if (valid)
        place.read = ReadAvatarPlace(file, place.location, place.state);
    file.Close();
    return valid;
}

bool UserManager::ReadSaveGameLocation(uint32 userId, WString& location, String& state) const
{
    const WString profile = GetProfilePath(userId);
    XMLFile file;
    if (profile.empty() || !file.Open(profile, XMLFile::MODE_READ))
        return false;
    const bool ok = ReadAvatarPlace(file, location, state);
    file.Close();
    return ok;
}

bool UserManager::ActivateSaveGame(const WString& path)
{
    const WString profile = GetProfilePath(m_uCurrentUserId);
    if (profile.empty() || !win32::FileExists(profile))
        return false;
    // Through a temporary file and a rename: a failed copy keeps the profile whole.
    return win32::CopyFileReplace(path, profile);
}

void UserManager::RememberActivatedPlace(const SavedPlace& place)
{
    m_ActivatedPlace = place;
    m_bActivatedPlaceKnown = true;
}

bool UserManager::WriteLastSavedFile(const WString& name)
{
    WString folder;
    if (!GetSaveFolder(folder))
        return false;
    const String text = "lastsave=" + String(ToNarrow(name)) + "\r\n";
    return win32::WriteFileReplace(folder + kLastSavedFile, text.data(), text.size());
}

bool UserManager::SaveGameAs(const WString& chosen)
{
    const WString title = SaveGameTitle(chosen);
    WString folder;
    if (title.empty() || !m_pProfileFile || !GetSaveFolder(folder))
        return false;
    if (!SaveUser(folder + title + kSaveGameExtension))
        return false;
    WriteLastSavedFile(title);
    return true;
}

void UserManager::SaveGameMenu()
{
    WString folder;
    WString chosen;
    if (GetSaveFolder(folder) && AskForSaveGame(u"savecaption", false, folder, chosen))
        SaveGameAs(chosen);
}

void UserManager::LoadGameMenu()
{
    WString folder;
    WString chosen;
    // The chosen file as it was chosen, its extension kept; only a folder in it is dropped.
    if (GetCurrentUserSaveFolder(folder) && AskForSaveGame(u"loadcaption", true, folder, chosen))
        LoadSaveGame(folder + u"\\" + GetFileNameWithExtension(chosen));
}

bool UserManager::LoadSaveGame(const WString& path)
{
    SaveGameLog(__LINE__)->ConsoleFormat(u"Load save game #", path);
    // Checked whole before the running game is released or the profile replaced.
    SavedPlace place;
    if (!CheckSaveGame(path, place))
    {
        ShowLoadFailed();
        return false;
    }
    const WString profile = GetProfilePath(m_uCurrentUserId);
    if (profile.empty() || !win32::FileExists(profile))
    {
        ShowLoadFailed();
        return false;
    }
    ReleaseUser();
    if (!ActivateSaveGame(path))
        return false;
    RememberActivatedPlace(place);
    return LoadStateAndUser();
}

bool UserManager::ContinueLastGame()
{
    WString folder;
    if (!GetCurrentUserSaveFolder(folder))
        return false;
    const WString autosave = folder + u"\\" + kAutosaveName + kSaveGameExtension;
    const int64 autosaveStamp = win32::FileExists(autosave) ? GetFileStamp(autosave) : 0;
    WString lastSave;
    ReadLastSavedFile(lastSave);
    if (lastSave.empty() && autosaveStamp == 0)
        return false;
    const WString manual = folder + u"\\" + lastSave + kSaveGameExtension;
    const int64 manualStamp = !lastSave.empty() && win32::FileExists(manual) ? GetFileStamp(manual) : -1;
    const WString& chosen = manualStamp < autosaveStamp ? autosave : manual;
    SavedPlace place;
    if (!CheckSaveGame(chosen, place))
    {
        ShowLoadFailed();
        return false;
    }
    const bool activated = ActivateSaveGame(chosen);
    if (activated)
    {
        m_iLastSaveTime = UsersHost::Get()->Now();
        RememberActivatedPlace(place);
    }
    return activated;
}

bool UserManager::Autosave()
{
    WString folder;
    if (!m_pProfileFile || !GetSaveFolder(folder))
        return false;
    if (!SaveUser(folder + kAutosaveName + kSaveGameExtension))
        return false;
    m_iLastSaveTime = UsersHost::Get()->Now();
    return true;
}

bool UserManager::LoadStateAndUser()
{
    ReleaseUser();
    WString location;
    String state;
    WString file;
    // The save just activated was read whole by its check: its place is known without
    // reading the profile, which is its copy, once more.
    bool read = false;
    if (m_bActivatedPlaceKnown)
    {
        m_bActivatedPlaceKnown = false;
        read = m_ActivatedPlace.read;
        location = m_ActivatedPlace.location;
        state = m_ActivatedPlace.state;
    }
    else
        read = ReadSaveGameLocation(m_uCurrentUserId, location, state);
    if (read && !location.empty() && !state.empty())
        file = ToLowerAZ(GetFileName(location, false)) + u".loc";
    else
        state = "airport";
    return UsersHost::Get()->EnterState(state, file);
}
