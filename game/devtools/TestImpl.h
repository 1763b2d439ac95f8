#pragma once
// The test environment's commands that the game's windows and keys reach: the load (F2) and
// save (F3) dialogs of saved games, the developer's pause and single AI step (Ctrl+comma) keys,
// and the screenshot key (F12) with the update handler that ticks the screenshot countdown.
// The screenshot handler and the game's states live in the game above, reached through the
// developer tools' host (DevToolsHost).
#include <map>

#include "base/utils/EventData.h"
#include "base/utils/Singleton.h"
#include "base/utils/Types.h"

class TestImpl : public Singleton<TestImpl>
{
public:
    // Registers "TestImpl::OnMouseLPress" on the left press (alone, with shift and with
    // control), "TestImpl::OnMouseRRelease" on the right release, "TestImpl::Escape" on the release of Escape, "TestImpl::LoadUser" on F2, "TestImpl::SaveUser" on F3, in developer mode
    // "TestImpl::TogglePause" on the pause key and "TestImpl::SingleStepAI" on Ctrl+comma,
    // "TestImpl::TakeScreenShot" on F12 and
    // "TestImpl::OnUpdate" on the timer, and the attachment check the location loader runs
    // after a load.
    bool InitializeAfterGUI();
    // Unregisters the handlers and the loader's check.
    void Shutdown();
    // Between InitializeAfterGUI and Shutdown the location loader runs the check below.
    bool IsCheckingAttachments() const { return m_bCheckAttachments; }
    // Logs every node attachment that has no parent and that no object lists as its child,
    // limb, layer or inventory item, then their number; changes nothing. Always true.
    static bool CheckForInvalidAttachments();
    // Opens the user manager's load menu; refused (false) while a new game is being set up
    // and while the working day is being closed.
    bool LoadUser();
    // Opens the user manager's save menu; refused outside the game states, while a new game is
    // being set up and while the working day is being closed.
    bool SaveUser();
    // The save menu offered before another level starts: refused as SaveUser refuses, and
    // while the working day is being closed.
    bool OfferSaveGame();
    // Pauses the AI clock, or resumes it unless the load bar shows; nothing online.
    bool TogglePause();

    // The quest a jump or a quest command left for the next entered location; started and
    // cleared there.
    void SetEntryQuest(const WString& quest) { m_sEntryQuest = quest; }
    void StartEntryQuest();
    WString m_sEntryQuest;

    // The location shortcuts: a letter takes the avatar to its location. A jump is refused
    // outside the game states, for an avatar that may not jump, in the new and loaded game,
    // while a browser window is open or a meeting runs, for a location above the avatar's
    // quest level and for a location without a level file. The shortcut "o" sends the
    // avatar home by its quest. True when a jump or the quest started.
    bool JumpToLocation(const WString& shortcut);
    // The row of the first valid shortcut with that key; index may be null.
    static bool FindLocationShortcut(char16_t key, int32* index);
    struct LocationShortcut
    {
        char16_t key;
        const char16_t* name;
        const char* state;
        const char16_t* location;
        const char16_t* entryQuest; // null: none
    };
    static const LocationShortcut kLocationShortcuts[20];
    // A letter key's jump.
    bool LocationJump(const EventData& event);
    // Shift+F2: a location file chosen from the first level folder is entered in the test
    // state. Shift+F3: the open location is saved under a chosen name there. Both consume.
    bool LoadLocation(const EventData& event);
    bool SaveLocation(const EventData& event);
    // Shift+F9's release: the editor's opener opens or closes. Consumes.
    bool ToggleDlg(const EventData& event);
    // A pending quest written as a path: its folder (drive and directories, lower-cased, no
    // trailing separator) and its name (the file name without extension, lower-cased); one
    // without a folder part comes from the folder "location" under its whole text. The quest
    // system finds nothing for a folder that leaves the quest folder.
    static void SplitPendingQuest(const WString& quest, WString& folder, WString& name);
    // Where leaving the location leads: the exit state and location of the location map (the
    // data entry "locationmap", read once: each location = exit location, exit state), when
    // a level file of the exit's name and ".loc" is in one of the level folders. False, the
    // outputs untouched, otherwise. The first form searches the application's level folders.
    bool FindLocationExit(const WString& location, String& state, WString& exitLocation);
    bool FindLocationExit(const WString& location, const WStringList& levelFolders, String& state,
                          WString& exitLocation);
    // The handlers; none takes the event.
    // The release of Escape: in a game state the in-game options open; "camp" and "outdoor"
    // ask to go to the main menu, the location service to quit.
    bool Escape(const EventData& event);
    bool TakeScreenShot(const EventData& event);
    bool OnUpdate(const EventData& event);
    bool OnLoadUserKey(const EventData& event);
    bool OnSaveUserKey(const EventData& event);
    bool OnTogglePauseKey(const EventData& event);
    // One step of the AI (AppAI::UpdateAITime), so that a stopped clock can be walked on.
    bool OnSingleStepAIKey(const EventData& event);
    // The left press in a scene: ends the placing of an influence area, else selects what
    // is under the mouse; in the level editor and the test state a press on bare ground
    // shows the cell instead. The build tools' steps come with them.
    bool OnMouseLPress(const EventData& event);
    // The right release drops the selection, in the game states but the new and loaded
    // game's, while the pointer is over no window and the in-game options are closed.
    bool OnMouseRRelease(const EventData& event);

private:
    struct LocationExit
    {
        WString location;
        String state;
    };
    bool m_bCheckAttachments = false;
    bool m_bLocationMapRead = false;
    std::map<WString, LocationExit> m_LocationMap;
};

