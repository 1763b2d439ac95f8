#pragma once
// The meeting room where the player's day ends; its location comes with the state's request.
#include "game/app/StateRoom.h"

class StateMeeting : public StateRoom
{
public:
    StateMeeting() : StateRoom("meeting", u"") {}
};
