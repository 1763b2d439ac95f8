#pragma once
// Plays a recorded game back.
#include "base/application/ApplicationState.h"

class StateReplay : public ApplicationState
{
public:
    StateReplay() : ApplicationState("replay") {}
    void OnStateEnter(const String& /*previous*/) override {}
    void OnStateLeave(const String& /*next*/) override {}
    void SetLocation(const WString& /*location*/) override {}
};
