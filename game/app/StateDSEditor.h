#pragma once
// "dseditor": the scene in the handheld-export view, with the two editor dialogs that
// work needs.
#include "base/application/ApplicationState.h"

class StateDSEditor : public ApplicationState
{
public:
    static constexpr int32 kDialogs[] = {1, 14};

    StateDSEditor() : ApplicationState("dseditor") {}
    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
};
