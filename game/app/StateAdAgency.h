#pragma once
// The advertising agency.
#include "game/app/StateRoom.h"

class StateAdAgency : public StateRoom
{
public:
    StateAdAgency() : StateRoom("adagency", u"adagency") {}
};
