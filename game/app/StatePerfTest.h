#pragma once
// The unattended performance run over a test location.
#include "base/application/ApplicationState.h"

class StatePerfTest : public ApplicationState
{
public:
    StatePerfTest() : ApplicationState("perftest") {}
    void OnStateEnter(const String& /*previous*/) override {}
    void OnStateLeave(const String& /*next*/) override {}
};
