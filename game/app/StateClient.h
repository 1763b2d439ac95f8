#pragma once
// The live online view with its menus; its changes show no load bar. Entering opens the
// online panels and starts the online tutorial once per user; leaving closes the panels.
#include "base/application/ApplicationState.h"

class StateClient : public ApplicationState
{
public:
    StateClient() : ApplicationState("client") {}
    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    int32 GetEnterSteps() override { return 0; }
    int32 GetLeaveSteps() override { return 0; }
};
