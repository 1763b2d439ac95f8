#pragma once
// The empty room.
#include "game/app/StateRoom.h"

class StateEmpty : public StateRoom
{
public:
    StateEmpty() : StateRoom("empty", u"empty") {}
};
