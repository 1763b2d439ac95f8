#pragma once
// The airplane configurator's room.
#include "game/app/StateRoom.h"

class StateAirplaneEditor : public StateRoom
{
public:
    StateAirplaneEditor() : StateRoom("airplaneeditor", u"airplaneconfigurator") {}
};
