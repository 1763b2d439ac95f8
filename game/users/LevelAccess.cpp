#include "game/users/LevelAccess.h"

#include <algorithm>
#include <string_view>
#include <vector>

#include "base/gameobject/GameObject.h"
#include "base/gui/GuiHost.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/FileIndex.h"
#include "base/utils/IniFile.h"
#include "base/utils/StringConversion.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"

std::optional<LevelAccess::StartRequest> LevelAccess::s_LastStart;
uint32 LevelAccess::s_uMergedUserId = 0;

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

// The data folder whose index holds the file, then the file.
WString AccessFilePath(const WString& name)
{
    return gui::GuiHost::Get()->GetMenuFolders().FindFolder(name) + u"\\" + name;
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
// lack are passed over, states missing at the end leave their levels as the file has them.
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

// The levels into the avatar's pair of lists; true when anything changed. The lists are
// made the same length first, so a damaged profile cannot index past its states.
bool StoreLevels(const GameObjectPtr& avatar, HashKey names, HashKey states, const LevelAccess::Levels& levels)
{
    STDvector<String>& list = avatar->GetVariable<STDvector<String>>(names);
    STDvector<uint32>& data = avatar->GetVariable<STDvector<uint32>>(states);
    bool changed = data.size() != list.size();
    data.resize(list.size(), 0);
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

const struct
{
    const char* names;
    const char* states;
} kUserLists[] = {{"missionlist", "missiondata"}, {"maplist", "mapdata"}};
} // namespace

bool LevelAccess::DeleteUserGames(uint32 userId)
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
        // A carriage return ends the name as well, so that files written with CR LF read alike.
        const std::string_view line = text.substr(start, end - start);
        const std::string_view name = line.substr(0, line.find_first_of("\t=\r "));
        start = end + 1;
        if (name.empty())
            continue;
        levels[ToLowerAZ(name)].order = order++;
    }
    IniFile file;
    if (!file.Load(path, false))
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

bool LevelAccess::MakeAvailable(const String& mission)
{
    const auto found = CampaignMissions().find(ToLowerAZ(std::string_view(mission)));
    if (found == CampaignMissions().end() || (found->second.state & kUnlocked))
        return false;
    found->second.state |= kUnlocked;
    StoreCurrent();
    return true;
}

bool LevelAccess::MarkMissionCompleted(const String& mission)
{
    const auto found = CampaignMissions().find(ToLowerAZ(std::string_view(mission)));
    if (found == CampaignMissions().end())
        return false;
    found->second.state |= kCompleted;
    StoreCurrent();
    return true;
}

bool LevelAccess::StartMission(const String& name, const NewGameSettings& settings, bool restart)
{
    return StartLevel(CampaignMissions(), name, settings, restart, false);
}

bool LevelAccess::StartFreeplayMap(const String& name, const NewGameSettings& settings, bool restart)
{
    return StartLevel(FreeplayMaps(), name, settings, restart, true);
}

bool LevelAccess::StartUnlockedMission(const String& name)
{
    const Levels& missions = CampaignMissions();
    const auto found = missions.find(ToLowerAZ(std::string_view(name)));
    if (found == missions.end() || found->second.order >= missions.size() || !(found->second.state & kUnlocked))
        return false;
    return StartMission(name, NewGameSettings(), false);
}

bool LevelAccess::StartLevel(const Levels& levels, const String& name, const NewGameSettings& settings,
                             bool restart, bool map)
{
    if (levels.find(ToLowerAZ(std::string_view(name))) == levels.end())
        return false;
    s_LastStart = StartRequest{name, settings, restart, map};
    return true;
}
