#pragma once
// A room of the airline; the base of the other rooms.
#include "game/app/LocationState.h"

class StateRoom : public LocationState
{
public:
    StateRoom() : LocationState("room", u"") {}

protected:
    StateRoom(const String& name, const WString& location) : LocationState(name, location) {}
};
