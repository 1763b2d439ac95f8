#pragma once
// The airplane graveyard.
#include "game/app/StateRoom.h"

class StateGraveyard : public StateRoom
{
public:
    StateGraveyard() : StateRoom("graveyard", u"graveyard") {}
};
