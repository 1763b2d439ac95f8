#pragma once
// The developer's rendering check: loads the fixed test location and stops the game clock.
// Its own location name is kept (with the ".loc" extension) but not used for loading.
#include "base/application/ApplicationState.h"

class StateDebug : public ApplicationState
{
public:
    StateDebug() : ApplicationState("debug") {}
    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& /*next*/) override {}
    void SetLocation(const WString& location) override;

    const WString& GetLocation() const { return m_sLocation; }

private:
    WString m_sLocation;
};
