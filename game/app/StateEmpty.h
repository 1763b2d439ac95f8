#pragma once
// The empty room: everything may be selected, and the airplane and route windows open.
#include "game/app/StateRoom.h"

class StateEmpty : public StateRoom
{
public:
    StateEmpty() : StateRoom("empty", u"empty") {}

    bool IsObjectSelectable(const GameObjectPtr& /*object*/) override { return true; }
    void OnEntered(const String& previous, bool locationChanged) override;
};
