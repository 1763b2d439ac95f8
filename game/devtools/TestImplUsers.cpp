// The test environment's commands on the user manager: load and save, the active player and
// the active user's quests.
#include "base/QuestSystem/QuestSystem.h"
#include "base/application/Application.h"
#include "base/gui/BrowserFolder.h"
#include "base/gui/BrowserObject.h"
#include "base/gui/Manager.h"
#include "base/utils/DataNames.h"
#include "base/utils/FileFunctions.h"
#include "base/utils/StringConversion.h"
#include "game/airline/AppAI.h"
#include "game/devtools/DevToolsHost.h"
#include "game/devtools/TestImpl.h"
#include "game/devtools/TestImplShared.h"
#include "game/frontend/GuiGlobals.h"
#include "game/users/UserManager.h"

bool TestImpl::LoadUser(const EventData&)
{
    // A load is refused while a new game is set up and while the working day closes.
    if (TestCurrentState() == "newgame" || AppAI::IsNightRunning())
        return false;
    USERMANAGER()->LoadGameMenu();
    return true;
}

// True means that the save menu was called, not that a game was saved. Without an application,
// outside a game state, during a new game or while the night runs, the answer is false and no menu
// appears.
bool TestImpl::SaveUser(const EventData&)
{
    if (!CurrentApplication())
        return false;
    const String state = TestCurrentState();
    if (!DevToolsHost::Get()->IsGameState(state) || state == "newgame" || AppAI::IsNightRunning())
        return false;
    USERMANAGER()->SaveGameMenu();
    return true;
}

// SaveUser makes the night test again, so its rules apply here unchanged and its answer is passed
// on.
bool TestImpl::OfferSaveGame()
{
    return !AppAI::IsNightRunning() && SaveUser();
}

bool TestImpl::SetActivePlayer(const EventData& event)
{
    const String state = TestCurrentState();
    if (!DevToolsHost::Get()->IsGameState(state) || state == "newgame" || state == "loadgame")
        return false;
    if ((gui::BrowserObject::Exists() && GUIBROWSEROBJECT()->IsShown()) ||
        (gui::BrowserFolder::Exists() && GUIBROWSERFOLDER()->IsShown()))
        return false;
    UserManager* users = USERMANAGER();
    // The digit key is the player's index: with three players, '2' shows player 2, while '5' is
    // out of range and falls back to player 0. With no players none is selected, but the windows
    // are still refreshed.
    const int32 player = event.key - '0';
    if (player >= 0 && player < users->m_iPlayerCount)
        users->SetDisplayedPlayer(player);
    else if (users->m_iPlayerCount > 0)
        users->SetDisplayedPlayer(0);
    RefreshAllGameWindows();
    return true;
}

// Splits a file given relative to the quest folder into subfolder and name. A leading backslash is
// cut, so "\intro" becomes "intro", and an empty subfolder is accepted. The name is written before
// the last test, so use the outputs only when the result is true.
bool TestImpl::QuestOfFile(const WString& questFolder, const WString& file, WString& folder, WString& name)
{
    WString path = questFolder + u"\\" + file;
    ToBackslashes(path);
    name = GetFileName(path, true);
    if (name.empty() || !GetRelativeFolder(questFolder, path, folder))
        return false;
    if (!folder.empty() && folder.front() == u'\\')
        folder.erase(0, 1);
    return true;
}

bool TestImpl::CreateQuest(const EventData&)
{
    if (TestCurrentState() == "newgame")
        return false;
    if (!gui::Manager::Exists() || !QuestSystem::Exists())
        return true;
    WString folder = QUESTSYSTEM()->GetQuestFolder();
    // Kept apart because the chooser can change the folder variable; the original is needed below
    // to cut the prefix.
    const WString questFolder = folder;
    WString chosen;
    if (GUIMANAGER()->ShowLoadSave(u"Load Quest for the active user", chosen, u"qst", folder, true, false,
                                   {}) == 2)
        return true;
    // The chooser may have walked into a subfolder: the file lies there.
    WString file = folder + u"\\" + chosen;
    // With the quest folder "data\quest", the file "data\quest\intro\a.qst" becomes "intro\a.qst";
    // the extra 1 removes the backslash. QuestOfFile expects this relative form, as it puts the
    // quest folder in front again.
    if (file.size() > questFolder.size() && file.compare(0, questFolder.size(), questFolder) == 0)
        file.erase(0, questFolder.size() + 1);
    WString questSubfolder;
    WString name;
    if (QuestOfFile(questFolder, file, questSubfolder, name))
        USERMANAGER()->CreateQuestForActiveUser(DataFolderName(questSubfolder), DataEntryName(name));
    return true;
}

// Only the box result 3 deletes; any other answer leaves the quests alone and still returns true.
// False is returned only during a new game.
bool TestImpl::DeleteAllQuests(const EventData&)
{
    if (TestCurrentState() == "newgame")
        return false;
    // Developer texts, not language entries: the box shows a key it does not find as it is.
    if (!gui::Manager::Exists() ||
        GUIMANAGER()->ShowMessageBox(u"Delete all quests",
                                     u"Do you really want to delete all quests from your current avatar?", 3,
                                     11, 4) != 3)
        return true;
    // The quests are gathered in a list of their own first, so removing them from the user does
    // not disturb the loop.
    STDvector<QuestPtr> quests;
    USERMANAGER()->GetCurrentUserQuests(quests);
    for (const QuestPtr& quest : quests)
        if (quest)
            USERMANAGER()->RemoveQuestFromUser(quest->m_uId, true);
    return true;
}
