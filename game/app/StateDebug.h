#pragma once
// The developer's rendering check: loads the fixed test location, stops the game clock and
// shows the water mirror's reflection in the texture viewer. Its own location name is kept
// (with the ".loc" extension) but not used for loading; the clock stays stopped after
// leaving until another state sets the speed.
#include "base/application/ApplicationState.h"

class StateDebug : public ApplicationState
{
public:
    StateDebug() : ApplicationState("debug") {}
    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    void SetLocation(const WString& location) override;

    const WString& GetLocation() const { return m_sLocation; }

private:
    WString m_sLocation;
};
