#pragma once
// The design agency.
#include "game/app/StateRoom.h"

class StateDesignAgency : public StateRoom
{
public:
    StateDesignAgency() : StateRoom("designeragency", u"designeragency") {}
};
