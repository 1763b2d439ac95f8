#pragma once
// What the front end's windows ask of the game libraries above game/frontend: the test
// environment's load command of the main menu, and for the object browser's glue the game's
// selection; the state changes of the new game's windows and the new-game state's avatar
// choice; the location list's jump and the trade shop's tabs and building mode. The game
// installs its host at start-up (Game::SetupGameCallbacks); without it there is no load
// command.
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class FrontendHost : public HostDoor<FrontendHost>
{
public:
    virtual ~FrontendHost() = default;

    // The main menu's load button.
    virtual void LoadGame() {}
    // The game's selection of the object (the object actions' select).
    virtual void SelectObject(uint32 /*id*/, bool /*keepWindows*/) {}
    // A state change with its location and no entry (the avatar selection's continue).
    virtual void SetStateAndLocation(const String& /*state*/, const WString& /*location*/) {}
    // The next entry of the new-game state opens the avatar creation.
    virtual void SetNewGameAvatarChoice() {}
    // The test environment's location jump of a hot key ("c", "m", ...); true when made.
    virtual bool JumpToLocation(const WString& /*key*/) { return false; }
    // The trade shop: the category tab of that name (the empty name deselects all) and its
    // building mode.
    virtual void SelectTradeShopTab(const WString& /*name*/) {}
    virtual bool IsTradeShopBuildingMode() { return false; }
    virtual void SetTradeShopBuildingMode(bool /*on*/) {}
    // The inventory window in its colour mode, and its close (the colour window closes it with
    // itself then).
    virtual bool IsInventoryInColourMode() { return false; }
    virtual void CloseInventory() {}
    // The developer object browser's editor shows the terrain list's entry.
    virtual void ShowTerrainObjectInBrowser(int32 /*index*/) {}
};
