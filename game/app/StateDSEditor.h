#pragma once
// "dseditor": the scene in the handheld-export view, with the two editor dialogs that
// work needs.
#include "base/application/ApplicationState.h"
#include "base/utils/Singleton.h"

class StateDSEditor : public ApplicationState, public Singleton<StateDSEditor>
{
public:
    static constexpr int32 kDialogs[] = {1, 14};

    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
};

StateDSEditor* STATEDSEDITOR();
