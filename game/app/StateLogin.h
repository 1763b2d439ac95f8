#pragma once
// The online mode's login over the main menu's location. Entering opens the login window
// with the direct controls off and plays the state's music; leaving closes it, gives the
// controls back and, unless the main menu follows, resets the sounds. Return logs in with the
// login window's user name and password; Tab stays with the window's fields.
#include "game/app/LocationState.h"

struct EventData;

class StateLogin : public LocationState
{
public:
    StateLogin();

    void OnStateEnter(const String& previous) override;
    void OnStateLeave(const String& next) override;
    int32 GetEnterSteps() override { return 1; }
    bool OnReturn(const EventData& event);
    bool OnTab(const EventData& event);

    // From "statemusiclist" of the data object "login".
    WStringList m_musicList;
};
