#pragma once
// An application for the selection's tests: a current state that a test enters by name, the
// state objects it registers (kept by the test) and the level editor and developer switches.
#include "base/application/Application.h"

namespace objectwindowstest
{
class SelectionTestApplication : public Application
{
public:
    SelectionTestApplication() : Application(u"Skyroute test") {}
    ~SelectionTestApplication() override { m_states.clear(); }

    void SetupGameCallbacks() override {}
    bool InitializeGame() override { return true; }
    void ShutdownGame() override {}
    WString GetVersion() override { return u"test"; }
    void ReadGameSpecialFlags(IniFile&) override {}
    bool Render() override { return true; }
    bool GetTestLevelName(WString&) override { return false; }
    void AddApplicationStates() override {}
    void TickState() override {}
    void LeaveState(const String&, const String&) override {}
    void EnterState(const String&, const String&) override {}
    bool AllowStateChange(const String&, const String&) override { return true; }
    bool OnStateChanged(const String&, const String&) override { return true; }
    bool IsDialogActive() override { return editor; }
    bool IsDeveloperMode() override { return developer; }

    void Enter(const char* state)
    {
        SetNextState(state, false);
        StringStateMachine::Update();
    }
    void AddState(const char* name, ApplicationState* state) { m_states[String(name)] = state; }

    bool editor = false;
    bool developer = false;
};

} // namespace objectwindowstest
