#pragma once
// The main menu: where the program starts.
#include "base/application/ApplicationState.h"

class MainMenuState : public ApplicationState
{
public:
    void OnStateEnter(const String& /*previous*/) override {}
    void OnStateLeave(const String& /*next*/) override {}
};
