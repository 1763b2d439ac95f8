#pragma once
// The airplane graveyard: airplanes and quest holders may be selected.
#include "game/app/StateRoom.h"

class StateGraveyard : public StateRoom
{
public:
    StateGraveyard() : StateRoom("graveyard", u"graveyard") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override;
};
