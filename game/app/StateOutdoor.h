#pragma once
// An outdoor location in which the player moves freely with the inventory and command
// panels. The base enters and leaves; this state adds what may be picked and its windows.
#include "game/app/LocationState.h"

class StateOutdoor : public LocationState
{
public:
    StateOutdoor() : LocationState("outdoor", u"") {}

    // In single play a plain plant cannot be picked; emitter targets and traps can.
    bool IsObjectSelectable(const GameObjectPtr& object) override;
    void OnEntered(const String& previous, bool locationChanged) override;
    void OnLeaving(const String& next) override;
};
