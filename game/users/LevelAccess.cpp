#include "game/users/LevelAccess.h"

#include <vector>

#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/users/UserManager.h"
#include "platform/win32/Win32.h"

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
} // namespace

bool LevelAccess::DeleteUserGames(uint32 userId)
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

std::map<String, uint32>& LevelAccess::CampaignMissions()
{
    static std::map<String, uint32> s_missions;
    return s_missions;
}

bool LevelAccess::MakeAvailable(const String& mission)
{
    const auto found = CampaignMissions().find(mission);
    if (found == CampaignMissions().end())
        return false;
    found->second |= kUnlocked;
    return true;
}
