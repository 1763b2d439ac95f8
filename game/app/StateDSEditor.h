#pragma once
// The handheld edition's editor view.
#include "base/application/ApplicationState.h"

class StateDSEditor : public ApplicationState
{
public:
    StateDSEditor() : ApplicationState("dseditor") {}
    void OnStateEnter(const String& /*previous*/) override {}
    void OnStateLeave(const String& /*next*/) override {}
};
