#pragma once
// The unattended soak test: a main menu under its own name, entered and left as the menu is.
#include "game/app/StateMainMenu.h"

class StateStressTest : public StateMainMenu
{
public:
    StateStressTest() : StateMainMenu("stresstest") {}
};
