#pragma once
// What the objectives ask of the libraries above game/objectives: the user manager's
// avatars, the windows and the game's states. The game installs its host at start-up
// (Game::SetupGameCallbacks); without it the objectives find no avatar and change nothing.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class ObjectivesHost : public HostDoor<ObjectivesHost>
{
public:
    virtual ~ObjectivesHost();

    // --- the calendar and clock objectives ---
    // The avatar status window's quest page takes in changed progress texts.
    virtual void RefreshQuestList() {}
    // Whether the day-change window, also the time skip's load screen, is open.
    virtual bool IsLoadScreenShown() { return false; }
    // Opens it with the text of the label in that language folder, its progress running
    // from one AI tick to the other and its bar at 0.
    virtual void ShowLoadScreen(const WString& /*label*/, const WString& /*folder*/, int64 /*from*/, int64 /*to*/) {}
};
