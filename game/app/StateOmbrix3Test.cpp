/*
 * Loads a test level given by name or path. SetLocation turns the request into a quest name and a
 * file path and logs a missing file; entry splits that path into folder and file, loads it, opens
 * the game windows, loads the user's objects and creates the quests. Failures are logged but do
 * not stop the entry. Leaving closes the windows and saves the user before OnLeaving runs.
 */
#include "game/app/StateOmbrix3Test.h"

#include "base/application/Application.h"
#include "base/application/audio/AudioSystem.h"
#include "base/gameobject/GameObject.h"
#include "base/gameobject/GameObjectPtr.h"
#include "base/gameobject/HashKeyVocabulary.h"
#include "base/utils/DataNames.h"
#include "base/utils/ErrorLog.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "base/utils/XMLFile.h"
#include "game/app/StateServices.h"
#include "game/users/LoadSaveImpl.h"
#include "game/users/UserManager.h"

namespace
{
const char* const kTestLevelOpens[] = {"GuiFrontMenuBuildoptions", "GuiFrontMenu", "GuiRadarMap",
                                       "GuiNewsMenu",              "GuiDeposit",   "GuiTradeShop"};

ErrorLog* TestLevelRecord(int32 line)
{
    return ErrorAt(u"StateOmbrix3Test", line);
}

// Either separator counts, so "maps/test.loc" and "maps\test.loc" are both paths with a folder.
bool HasFolder(const WString& path)
{
    return path.find_first_of(u"\\/") != WString::npos;
}

// The extension with its dot, as given; empty without one (a dot in a folder name is none).
WString GivenExtension(const WString& name)
{
    // In "maps.v2\test" the last dot is at 4 and the last separator at 7, so the dot belongs to
    // the folder and the result is empty.
    const std::size_t dot = name.rfind(u'.');
    const std::size_t separator = name.find_last_of(u"\\/");
    if (dot == WString::npos || (separator != WString::npos && dot < separator))
        return WString();
    return name.substr(dot);
}

// The file name without folder and extension, lower-cased; either separator counts.
WString LowerTitle(const WString& name)
{
    // "Maps\Test.OMBRIX" becomes "test". Only the last dot cuts, so "a.b.loc" becomes "a.b".
    const std::size_t separator = name.find_last_of(u"\\/");
    WString title = separator == WString::npos ? name : name.substr(separator + 1);
    const std::size_t dot = title.rfind(u'.');
    if (dot != WString::npos)
        title.resize(dot);
    return ToLowerAZ(title);
}
} // namespace

void StateOmbrix3Test::SetLocation(const WString& location)
{
    m_sLocationName = location;
    // An empty location clears only the name and leaves the file path alone; the next entry then
    // falls back to the default level.
    if (location.empty())
        return;
    const WString extension = GivenExtension(location);
    const WString lowered = ToLowerAZ(extension);
    // Level files, including names without an extension, are looked for in the level folders; any
    // other extension is taken for a save and sought in the save folders.
    const bool levelFile = extension.empty() || lowered == u".loc" || lowered == u".ombrix";
    m_sLocationFilePath = location;
    // "test" gives the path "test.loc" and keeps the name "test"; "Maps\Test.ombrix" keeps its
    // path and gets the name "test".
    if (extension.empty())
        m_sLocationFilePath += u".loc";
    else
        m_sLocationName = LowerTitle(location);

    // A path with a folder is tried as it stands first; if nothing is there, it is still tried
    // below each search folder.
    if (HasFolder(location) && FileExists(m_sLocationFilePath))
        return;
    const Application* application = GetStateApplication();
    if (application)
        for (const WString& folder : levelFile ? application->m_levelFolders : application->m_saveFolders)
            if (FileExists(folder + u"\\" + m_sLocationFilePath))
                return;
    // Only a log entry: name and path stay set, and entry will still try to load them.
    TestLevelRecord(__LINE__)->DebugFormat(u"Targetlocation (#) for state (#) does not exist!", m_sLocationName,
                                           ToWide(m_sName));
}

void StateOmbrix3Test::SplitLocationPath(const WString& path, const WString& firstLevelFolder, WString& folder,
                                         WString& file)
{
    // A bare file name belongs to the first level folder, which the caller passes in and which may
    // be empty.
    if (!HasFolder(path))
    {
        folder = firstLevelFolder;
        file = path;
        return;
    }
    // Separators are made uniform on a copy, so the split sees one kind and the caller's path
    // stays unchanged.
    WString normal = path;
    ToBackslashes(normal);
    SplitPath(normal, file, folder);
    // The extension is put back from the same normalised path, so the loader gets the complete
    // file name.
    file += GetExtension(normal);
}

WString StateOmbrix3Test::GetLocationQuestFile(const WString& saveFolder, const WString& location)
{
    // The file is meant to lie beside the user's saves, never at the file-system root.
    return saveFolder + location + u".sav";
}

void StateOmbrix3Test::OnStateEnter(const String& previous)
{
    // Covers entry without a request. This must come before the split below, which needs the file
    // path SetLocation builds.
    if (m_sLocationName.empty())
        SetLocation(u"ombrix3test");
    gui::LoadBar* bar = FetchStateLoadBar();
    if (AudioSystem::Exists())
        AUDIOSYSTEM()->StopMusic(false);
    StepStateLoadBar(bar, u"LoadingLocation");

    const Application* application = GetStateApplication();
    WString folder, file;
    const WString firstLevelFolder =
        application && !application->m_levelFolders.empty() ? application->m_levelFolders.front() : WString();
    SplitLocationPath(m_sLocationFilePath, firstLevelFolder, folder, file);
    // A failed load is logged and entry goes on, so windows and user are still set up.
    if (!LOADSAVE()->LoadLocation(folder, false, file))
        TestLevelRecord(__LINE__)->DebugFormat(u"Could not load location #", m_sLocationFilePath);

    for (const char* window : kTestLevelOpens)
        OpenWindowOfClass(window);

    UserManager* users = USERMANAGER();
    // User id 0 means nobody is active; then no user objects are loaded.
    if (users->m_uCurrentUserId != 0)
        users->LoadCurrentUser();
    else
        TestLevelRecord(__LINE__)->Debug(u"loading location without active user!");

    // The entry name asks for one extra quest. It is created first, so that it is there when the
    // location quests are saved.
    if (!m_sEntryName.empty())
    {
        users->CreateQuestForActiveUser(DataFolderName(u""), DataEntryName(m_sEntryName));
        WString saveFolder;
        XMLFile questFile;
        // The order matters: GetSaveFolder fills the folder that the next condition builds the
        // file name from.
        if (users->GetSaveFolder(saveFolder) &&
            questFile.Open(GetLocationQuestFile(saveFolder, m_sLocationName), XMLFile::MODE_UPDATE))
        {
            users->SaveLocationQuests(questFile);
            questFile.Close();
        }
        // Cleared even if the quest file could not be opened, so a later entry does not create the
        // quest again.
        m_sEntryName.clear();
    }
    // A test level may carry a location quest of its own, as a location does; most have none.
    users->CreateNeededQuest(DataFolderName(u"location"), DataEntryName(m_sLocationName), true);
    OnEntered(previous, LocationChanged(m_sName, previous));
}

void StateOmbrix3Test::OnStateLeave(const String& next)
{
    FetchStateLoadBar();
    CloseAllGameWindows();
    // A failed save is only logged; leaving goes on regardless.
    if (!USERMANAGER()->SaveCurrentUser())
        TestLevelRecord(__LINE__)->Debug(u"Could not store user objects");
    OnLeaving(next);
}

bool StateOmbrix3Test::IsObjectSelectable(const GameObjectPtr& object)
{
    // Any one of the three flags is enough; the null test comes first because the flags are read
    // through the pointer.
    return object && (object->GetBoolVariable(PLANT) || object->GetBoolVariable(ACTOR) ||
                      object->GetBoolVariable(BUILDING));
}
