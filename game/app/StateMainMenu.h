#pragma once
// The main menu: where the program starts. Entering closes the game's windows, stops the
// music and opens the menu over its backdrop (or over the living location "mainmenu", with
// the option "LivingMenu"), then plays the menu's music; leaving closes the menu.
#include "game/app/LocationState.h"

class StateMainMenu : public LocationState
{
public:
    StateMainMenu();

    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    // The user is known now: the menu's buttons follow that user's saved games. Coming from
    // the in-game menu's new game, the new game starts at once.
    void OnEntered(const String& previous, bool locationChanged) override;

    // Set when the in-game menu asks for the main menu; consumed on entering.
    bool m_bFromMenu = false;
    // From "mainmenumusic" of the data object "audio".
    WStringList m_musicList;

protected:
    // For the states that are main menus under another name.
    StateMainMenu(const String& name);
};
