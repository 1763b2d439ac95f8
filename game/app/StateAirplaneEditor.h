#pragma once
// The airplane configurator's room, where airplanes are bought and equipped through the
// configurator window. Airplanes, their parts and quest holders may be selected; leaving puts
// the airplane list and the configurator away.
#include "game/app/StateRoom.h"

class StateAirplaneEditor : public StateRoom
{
public:
    StateAirplaneEditor() : StateRoom("airplaneeditor", u"airplaneconfigurator") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override { return IsAgencySelectable(object); }
    void OnLeaving(const String& next) override;
};
