/*
 * Keeps one process-wide table of folder names and full paths, and creates those folders on disk.
 * Names have to be set before CreateUserFolders, which builds the paths from them; the getters
 * then read the stored paths. Existing folders are detected by entering them, so the current
 * folder moves during the run and is put back at the end.
 */
#include "base/utils/UserFolders.h"

#include "base/utils/StringConversion.h"
#include "platform/win32/Win32.h"

namespace
{
struct UserFolderTable
{
    // Both lists have their full length from the start, so any slot below kUserFolderCount can be
    // indexed before a name is set.
    WStringList names = WStringList(kUserFolderCount);
    WStringList paths = WStringList(kUserFolderCount);
    WString unmade;
};

UserFolderTable& Table()
{
    static UserFolderTable table;
    return table;
}

WString JoinFolder(const WString& folder, const WString& name)
{
    WString path = folder;
    // Avoids a doubled separator: "C:\" and "Logs" give "C:\Logs", and "C:\Docs" gives
    // "C:\Docs\Logs".
    if (path.empty() || path.back() != u'\\')
        path += u'\\';
    return path + name;
}

// A folder counts as there when it can be entered; the caller restores the current folder.
bool FolderUsable(const WString& path)
{
    return win32::SetCurrentFolder(path);
}

bool MakeFolder(const WString& path, bool* created = nullptr)
{
    // An existing folder leaves created untouched, which is how the caller tells it from a new
    // one.
    if (FolderUsable(path))
        return true;
    if (!win32::CreateFolder(path))
    {
        WString& unmade = Table().unmade;
        // Later failures do not replace the first one.
        if (unmade.empty())
            unmade = path;
        return false;
    }
    if (created)
        *created = true;
    return true;
}

bool BuildFolders(bool documentsMode, const WString& startFolder)
{
    UserFolderTable& table = Table();
    const WString firstRoot = documentsMode ? ToWString16(win32::GetDocumentsFolder()) : startFolder;
    const WString secondRoot = documentsMode ? ToWString16(win32::GetCommonDataFolder()) : startFolder;
    if (firstRoot.empty())
    {
        table.unmade = ToWString16(win32::GetDocumentsFolderName());
        return false;
    }

    WStringList& paths = table.paths;
    const WStringList& names = table.names;
    // Parents come first. If either of these two fails, the run ends before the folders below them
    // and the shared ones are tried.
    paths[kUserFolderCompany] = JoinFolder(firstRoot, names[kUserFolderCompany]);
    if (!MakeFolder(paths[kUserFolderCompany]))
        return false;
    paths[kUserFolderApplication] = JoinFolder(paths[kUserFolderCompany], names[kUserFolderApplication]);
    if (!MakeFolder(paths[kUserFolderApplication]))
        return false;

    bool ok = true;
    for (uint32 slot = kUserFolderSettings; slot < kUserFolderCount; ++slot)
    {
        paths[slot] = JoinFolder(paths[kUserFolderApplication], names[slot]);
        // MakeFolder stands left of && so that it still runs after an earlier slot has failed.
        ok = MakeFolder(paths[slot]) && ok;
    }

    // The shared slots take the application and settings names, not their own. With start folder
    // C:\G and names Co, App and Set, the application folder is C:\G\Co\App, the shared one
    // C:\G\App and its cache C:\G\App\Set.
    paths[kUserFolderShared] = JoinFolder(secondRoot, names[kUserFolderApplication]);
    paths[kUserFolderSharedCache] = JoinFolder(paths[kUserFolderShared], names[kUserFolderSettings]);
    for (uint32 slot : {kUserFolderShared, kUserFolderSharedCache})
    {
        bool created = false;
        if (!MakeFolder(paths[slot], &created))
            ok = false;
        else if (created)
            SetFolderAccess(paths[slot]);
    }
    return ok;
}
} // namespace

void SetUserFolderName(const WString& name, uint32 slot)
{
    if (slot < kUserFolderCount)
        Table().names[slot] = name;
}

bool CreateUserFolders(bool documentsMode)
{
    Table().unmade.clear();
    const WString startFolder = ToWString16(win32::GetCurrentFolder());
    if (startFolder.empty())
        return false;
    const bool ok = BuildFolders(documentsMode, startFolder);
    // Needed after failure as well as success, since probing has moved the current folder.
    win32::SetCurrentFolder(startFolder);
    return ok;
}

WString GetUserFolder(uint32 slot, bool addBackslash)
{
    // An out-of-range slot reads as an empty path.
    WString path = slot < kUserFolderCount ? Table().paths[slot] : WString();
    if (addBackslash)
        path += u'\\';
    return path;
}

WString GetUnmadeUserFolder()
{
    return Table().unmade;
}

WString GetUserFolderPath(uint32 slot)
{
    return GetUserFolder(slot, true);
}

bool SetFolderAccess(const WString& /*folder*/)
{
    return true;
}
