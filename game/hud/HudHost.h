#pragma once
// What the head-up display asks of the game libraries above game/hud: the screenshot of the
// radar map's button, the test environment's save and load commands of the in-game options,
// the change of state they lead to, which states are the game's own and whether the meeting
// room still has its manager's messages to present, the quest info window, the animal list's
// selection, the current location and the airplanes of objects. The game installs its host at start-up
// (Game::SetupGameCallbacks); without it no screenshot is taken, save and load are refused,
// no state changes, no state is a game state, no meeting presents and
// no object is an airplane's, nothing is selected, no trade shop is left or closed and no
// quest is loaded.
#include "base/gameobject/GameObjectPtr.h"
#include "base/utils/HostDoor.h"
#include "base/utils/Types.h"

class HudHost : public HostDoor<HudHost>
{
public:
    virtual ~HudHost() = default;

    virtual void TakeScreenshot() {}
    // The save dialog (or the load dialog); false when the command refused.
    virtual bool SaveUser() { return false; }
    virtual bool LoadUser() { return false; }
    // A change to the state on the next state tick; an empty location keeps the state's own.
    virtual void SetStateAndLocation(const String& /*state*/, const WString& /*location*/) {}
    virtual bool IsGameStateName(const String& /*state*/) { return false; }
    virtual bool IsMeetingPresenting() { return false; }
    // The quest info window on that text key, its speech played; an empty key only opens it.
    virtual void ShowQuestText(const String& /*key*/) {}
    virtual void CloseQuestInfo() {}
    // The object id of the animal list's selected entry; 0 without a list or a selection.
    virtual uint32 GetSelectedAnimalId() { return 0; }
    // The current state's location, empty outside a location.
    virtual String GetLocationName() { return String(); }
    // The airplane the object is or lies in (through its PARENTID chain); false without one.
    virtual bool GetAirplaneOfObject(const GameObjectPtr& /*object*/, GameObjectPtr& /*out*/) { return false; }
    virtual bool IsAirplaneObject(const GameObjectPtr& /*object*/) { return false; }
    // The selection (game/objectwindows) takes the object, as a click would; keepWindows
    // leaves the windows that follow the selection alone.
    virtual void SelectObject(uint32 /*id*/, bool /*keepWindows*/) {}
    // The trade shop (game/objectwindows) leaves its shop mode, when it is in it, before the
    // build menu opens on a build category; CloseTradeShop closes the shop window.
    // The shop's market is open; LeaveTradeShopMode leaves it (its categories reset, the market's
    // windows closed, the radar map back).
    virtual bool IsTradeShopInShopMode() { return false; }
    virtual void LeaveTradeShopMode() {}
    virtual void CloseTradeShop() {}
    // The developer's quest loader: a quest file chosen and created for the active user.
    virtual void CreateQuest() {}
};
