#pragma once
// The main menu: where the program starts. Entering closes the game's windows and opens
// the menu over its backdrop (or over a living location, with the option "LivingMenu");
// leaving closes it.
#include "base/application/ApplicationState.h"

class StateMainMenu : public ApplicationState
{
public:
    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    // The user is known now: the menu's buttons follow that user's saved games.
    void OnEntered(const String& previous);
};
