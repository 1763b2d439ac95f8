#pragma once
// Serves a location to the online clients.
#include "base/application/ApplicationState.h"

class StateLocationService : public ApplicationState
{
public:
    StateLocationService() : ApplicationState("locationservice") {}
    void OnStateEnter(const String& /*previous*/) override {}
    void OnStateLeave(const String& /*next*/) override {}
    int32 GetLeaveSteps() override { return 0; }
};
