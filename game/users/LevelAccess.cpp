#include "game/users/LevelAccess.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/FileIndex.h"
#include "base/utils/IniFile.h"
#include "base/application/Application.h"
#include "base/utils/StringConversion.h"
#include "game/objects/AppGameObject.h"
#include "game/users/UserManager.h"
#include "game/users/UsersHost.h"
#include "platform/win32/Win32.h"

uint32 LevelAccess::s_uMergedUserId = 0;
std::optional<LevelAccess::StartRequest> LevelAccess::s_LastStart;

namespace
{
// Files a user's game leaves in its save folder: saved games of both kinds, their pictures
// and the last-save record. Anything else there is not ours to delete.
bool IsUserGameFile(const WString& fileName)
{
    const WString extension = ToLowerAZ(GetExtension(fileName));
    return extension == u".qv2" || extension == u".sav" || extension == u".png" ||
           ToLowerAZ(fileName) == u"lastsavedfile.ini";
}

// The data folder whose index holds the file, then the file; empty without a data index.
WString AccessFilePath(const WString& name)
{
    const WString folder = GameObject::s_pDataFileIndex ? GameObject::s_pDataFileIndex->FindFolder(name) : WString();
    return folder.empty() ? WString() : folder + u"\\" + name;
}

// Only a value that reads wholly as the number 0 locks a level; words, other numbers and
// nothing at all leave it open.
bool ReadsAsZero(std::string_view value)
{
    if (!value.empty() && (value.front() == '+' || value.front() == '-'))
        value.remove_prefix(1);
    return !value.empty() && value.find_first_not_of('0') == std::string_view::npos;
}

// The avatar's name list and state list merged over the levels it names; names the lists
// lack are passed over, and a name without a state (a damaged profile) keeps the file's.
void MergeUserStates(const GameObjectPtr& avatar, HashKey names, HashKey states, LevelAccess::Levels& levels)
{
    if (!avatar->HasVariable<STDvector<String>>(names) || !avatar->HasVariable<STDvector<uint32>>(states))
        return;
    const STDvector<String>& list = avatar->GetVariable<STDvector<String>>(names);
    const STDvector<uint32>& data = avatar->GetVariable<STDvector<uint32>>(states);
    for (std::size_t i = 0; i < list.size() && i < data.size(); ++i)
        if (const auto found = levels.find(list[i]); found != levels.end())
            found->second.state = data[i];
}

// The levels into the avatar's pair of lists; true when anything changed. A damaged profile's
// shorter state list is first padded with the listed states (0 for names the lists lack), so
// that no write lands past its end; a longer one is cut to the names.
bool StoreLevels(const GameObjectPtr& avatar, HashKey names, HashKey states, const LevelAccess::Levels& levels)
{
    STDvector<String>& list = avatar->GetVariable<STDvector<String>>(names);
    STDvector<uint32>& data = avatar->GetVariable<STDvector<uint32>>(states);
    bool changed = data.size() != list.size();
    for (std::size_t i = data.size(); i < list.size(); ++i)
    {
        const auto found = levels.find(list[i]);
        data.push_back(found == levels.end() ? 0u : found->second.state);
    }
    data.resize(list.size());
    for (const auto& [name, entry] : levels)
    {
        const auto at = std::find(list.begin(), list.end(), name);
        if (at == list.end())
        {
            list.push_back(name);
            data.push_back(entry.state);
            changed = true;
        }
        else if (uint32& stored = data[static_cast<std::size_t>(at - list.begin())]; stored != entry.state)
        {
            stored = entry.state;
            changed = true;
        }
    }
    return changed;
}

// The keys of a list by their order; a damaged file's gaps are closed, so the vector never
// runs past the list's size.
bool NamesByOrder(const LevelAccess::Levels& levels, STDvector<String>& out)
{
    STDvector<std::pair<uint16, String>> ordered;
    for (const auto& [name, entry] : levels)
        ordered.emplace_back(entry.order, name);
    std::sort(ordered.begin(), ordered.end());
    out.clear();
    for (auto& [order, name] : ordered)
        out.push_back(std::move(name));
    return !out.empty();
}

// A key line as the ini reader sees it: up to a comment, blanks and tabs dropped.
bool IsIniKeyLine(std::string_view line)
{
    line = line.substr(0, line.find("//"));
    return line.find_first_not_of(" \t\r") != std::string_view::npos;
}

bool IsSectionLine(std::string_view line)
{
    line = line.substr(0, line.find("//"));
    const std::size_t open = line.find('[');
    return open != std::string_view::npos && line.find(']', open) != std::string_view::npos;
}

const WStringList& LevelFolders()
{
    static const WStringList s_none;
    const auto* application = dynamic_cast<const Application*>(GetBaseApplication());
    return application ? application->m_levelFolders : s_none;
}

// The picture beside a copy: its extension replaced by ".png". Deleted when it is there;
// false only when it is there and stays.
bool DeletePicture(const WString& copy)
{
    const std::size_t dot = copy.rfind(u'.');
    const WString picture = (dot == WString::npos ? copy : copy.substr(0, dot)) + u".png";
    return !win32::FileExists(picture) || win32::DeleteFile(picture);
}

const struct
{
    const char* names;
    const char* states;
} kUserLists[] = {{"missionlist", "missiondata"}, {"maplist", "mapdata"}};
} // namespace

bool LevelAccess::DeleteUserLevelFiles(uint32 userId)
{
    const bool deleted = DeleteSaveFolderGames(userId);
    if (userId == s_uMergedUserId)
        Reset();
    return deleted;
}

bool LevelAccess::DeleteSaveFolderGames(uint32 userId)
{
    // The save folder is the user's own child of the profile folder or nothing: a name read
    // from a stray file ("..-3.usr") must not point the deletion elsewhere.
    WString folder;
    if (!USERMANAGER()->GetUserSaveFolder(folder, userId))
        return false;
    if (!win32::FolderExists(folder))
        return true;
    std::vector<win32::FindData> files;
    if (!win32::FindFiles(folder + u"\\*.*", files))
        return false;
    bool deleted = true;
    for (const win32::FindData& file : files)
    {
        const WString fileName(file.name.begin(), file.name.end());
        if (!file.isFolder && IsUserGameFile(fileName))
            deleted = win32::DeleteFile(folder + u"\\" + fileName) && deleted;
    }
    return deleted && win32::RemoveFolder(folder);
}

LevelAccess::Levels& LevelAccess::CampaignMissions()
{
    static Levels s_missions;
    return s_missions;
}

LevelAccess::Levels& LevelAccess::FreeplayMaps()
{
    static Levels s_maps;
    return s_maps;
}

LevelAccessEntry* LevelAccess::Find(Levels& levels, const String& name)
{
    const auto found = levels.find(ToLowerAZ(std::string_view(name)));
    return found == levels.end() ? nullptr : &found->second;
}

void LevelAccess::Reset()
{
    s_uMergedUserId = 0;
    CampaignMissions().clear();
    FreeplayMaps().clear();
}

bool LevelAccess::Load()
{
    Reset();
    UserManager* users = USERMANAGER();
    GameObjectPtr avatar;
    users->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return false;
    s_uMergedUserId = users->m_uCurrentUserId;
    if (!ReadAccessFile(AccessFilePath(u"LevelAccess.ini"), CampaignMissions()) ||
        !ReadAccessFile(AccessFilePath(u"Free.ini"), FreeplayMaps()))
        return false;
    MergeUserStates(avatar, MISSIONLIST, MISSIONDATA, CampaignMissions());
    MergeUserStates(avatar, MAPLIST, MAPDATA, FreeplayMaps());
    return true;
}

bool LevelAccess::EnsureLoaded()
{
    return (!CampaignMissions().empty() || !FreeplayMaps().empty()) || Load();
}

bool LevelAccess::ReadAccessFile(const WString& path, Levels& levels)
{
    STDvector<uint8> bytes;
    if (!ReadWholeFile(path, bytes))
        return false;
    const std::string_view text(reinterpret_cast<const char*>(bytes.data()), bytes.size());
    uint16 order = 0;
    for (size_t start = 0; start < text.size();)
    {
        size_t end = text.find('\n', start);
        if (end == std::string_view::npos)
            end = text.size();
        const std::string_view line = text.substr(start, end - start);
        start = end + 1;
        // Keys after a section line are not the file's global keys.
        if (IsSectionLine(line))
            break;
        // A carriage return ends the name as well, so that files written with CR LF read alike.
        const std::string_view name = line.substr(0, line.find_first_of("\t=\r "));
        if (name.empty() || !IsIniKeyLine(name))
            continue;
        if (levels.try_emplace(ToLowerAZ(name), LevelAccessEntry{order, 0}).second)
            ++order;
    }
    IniFile file;
    if (!file.Open(path, false, true, false))
        return false;
    file.SetSection(String());
    String key;
    while (file.NextKey(key))
    {
        // A key only the ini reader sees (one it trimmed otherwise) gets no order of its own.
        const auto found = levels.find(ToLowerAZ(std::string_view(key)));
        if (found == levels.end())
            continue;
        if (ReadsAsZero(file.GetItem(0)))
            found->second.state &= ~kUnlocked;
        else
            found->second.state |= kUnlocked;
    }
    return true;
}

bool LevelAccess::StoreToUser(const GameObjectPtr& avatar)
{
    if (!avatar)
        return false;
    bool changed = false;
    for (const auto& lists : kUserLists)
    {
        if (!avatar->HasVariable<STDvector<String>>(lists.names))
        {
            if (!avatar->AddVariable<STDvector<String>>(lists.names, STDvector<String>()))
                return false;
            changed = true;
        }
        if (!avatar->HasVariable<STDvector<uint32>>(lists.states))
        {
            if (!avatar->AddVariable<STDvector<uint32>>(lists.states, STDvector<uint32>()))
                return false;
            changed = true;
        }
    }
    changed = StoreLevels(avatar, MISSIONLIST, MISSIONDATA, CampaignMissions()) || changed;
    changed = StoreLevels(avatar, MAPLIST, MAPDATA, FreeplayMaps()) || changed;
    return !changed || USERMANAGER()->SaveCurrentUser();
}

bool LevelAccess::StoreCurrent()
{
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar && StoreToUser(avatar);
}

bool LevelAccess::UnlockMission(const String& mission)
{
    LevelAccessEntry* entry = Find(CampaignMissions(), mission);
    if (!entry || (entry->state & kUnlocked))
        return false;
    entry->state |= kUnlocked;
    StoreCurrent();
    return true;
}

bool LevelAccess::MarkMissionSolved(const String& mission)
{
    LevelAccessEntry* entry = Find(CampaignMissions(), mission);
    if (!entry)
        return false;
    entry->state |= kSolved;
    StoreCurrent();
    return true;
}

bool LevelAccess::GetMissionNames(STDvector<String>& out)
{
    return NamesByOrder(CampaignMissions(), out);
}

bool LevelAccess::GetMapNames(STDvector<String>& out)
{
    return NamesByOrder(FreeplayMaps(), out);
}

bool LevelAccess::StartListed(Levels& levels, const String& name, const NewGameSettings& settings, bool restart,
                              bool isMap)
{
    LevelAccessEntry* entry = Find(levels, name);
    if (!entry)
        return false;
    s_LastStart = StartRequest{name, settings, restart, isMap};
    return StartLevel(entry, settings, name, restart, isMap);
}

bool LevelAccess::StartMission(const String& name, const NewGameSettings& settings, bool restart)
{
    return StartListed(CampaignMissions(), name, settings, restart, false);
}

bool LevelAccess::StartMap(const String& name, const NewGameSettings& settings, bool restart)
{
    return StartListed(FreeplayMaps(), name, settings, restart, true);
}

bool LevelAccess::StartMissionIfUnlocked(const String& name)
{
    const Levels& missions = CampaignMissions();
    const LevelAccessEntry* entry = Find(CampaignMissions(), name);
    if (!entry || entry->order >= missions.size() || !(entry->state & kUnlocked))
        return false;
    return StartMission(name, NewGameSettings(), false);
}

void LevelAccess::SplitLevelName(const String& name, WString& fileName, WString& extension)
{
    WString path = ToWide(name);
    ToBackslashes(path);
    fileName = GetFileName(path, true);
    extension = GetExtension(GetFileNameWithExtension(path));
}

void LevelAccess::GetUserLevelPath(WString& out, const String& name)
{
    WString folder;
    out.clear();
    if (!USERMANAGER()->GetCurrentUserSaveFolder(folder))
        return;
    WString fileName;
    WString extension;
    SplitLevelName(name, fileName, extension);
    out = folder + u"\\" + fileName + u".sav";
}

bool LevelAccess::FindStartFile(const WString& fileName, WString& folder, const WString& extension)
{
    if (fileName.empty())
        return false;
    for (const WString& levelFolder : LevelFolders())
        if (win32::FileExists(levelFolder + u"\\" + fileName + extension))
        {
            folder = levelFolder;
            return true;
        }
    return false;
}

bool LevelAccess::ThrowAwayGameInProgress(LevelAccessEntry& entry, const WString& fileName, const WString& copy,
                                          bool deleteCopy)
{
    entry.state &= ~kStarted;
    if (deleteCopy)
        win32::DeleteFile(copy);
    bool result = USERMANAGER()->RemoveQuestsOfLocation(ToNarrow(fileName));
    if (!DeletePicture(copy))
        result = false;
    return result;
}

bool LevelAccess::StartLevel(LevelAccessEntry* entry, const NewGameSettings& settings, const String& name,
                             bool restart, bool isMap)
{
    if (!entry)
        return false;
    bool result = true;
    WString fileName;
    WString extension;
    SplitLevelName(name, fileName, extension);
    WString saveFolder;
    USERMANAGER()->GetCurrentUserSaveFolder(saveFolder);
    WString copy;
    GetUserLevelPath(copy, name);
    if (copy.empty())
        return false;

    const bool inProgress = (entry->state & kStarted) != 0;
    const bool fresh = !inProgress || restart;
    if (fresh)
    {
        // The start file is looked for, and copied over the game in progress, before anything
        // of that game is thrown away: a level whose start file is gone keeps it.
        WString levelFolder;
        if (!FindStartFile(fileName, levelFolder, extension))
            return false;
        if (saveFolder.empty())
            return false;
        if (!win32::FolderExists(saveFolder))
            win32::CreateFolder(saveFolder);
        const WString source = levelFolder + u"\\" + fileName + extension;
        if (!win32::CopyFileReplace(source, copy))
            return false;
        // The copy itself was replaced; the picture and the quests of the old game go.
        if (inProgress)
            result = ThrowAwayGameInProgress(*entry, fileName, copy, false);
        const bool written = isMap ? LevelSettings::WriteNewGameSettings(source, copy, settings)
                                   : LevelSettings::WriteLocationSource(source, copy);
        if (!written)
            return false;
        entry->state |= kStarted;
    }

    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    if (!avatar)
        return false;
    AppGameObject::MoveToLocation(avatar, "ombrix3test", copy);
    StoreToUser(avatar);
    UsersHost::Get()->SetStateAndLocation("ombrix3test", copy, fresh ? fileName : WString());
    return result;
}

bool LevelAccess::ResetLevel(LevelAccessEntry* entry, const String& name)
{
    if (!entry || !(entry->state & kStarted))
        return false;
    WString fileName;
    WString extension;
    SplitLevelName(name, fileName, extension);
    WString copy;
    GetUserLevelPath(copy, name);
    ThrowAwayGameInProgress(*entry, fileName, copy, true);
    GameObjectPtr avatar;
    USERMANAGER()->GetCurrentUserAvatar(avatar);
    return avatar && StoreToUser(avatar);
}
