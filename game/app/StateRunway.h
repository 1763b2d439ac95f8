#pragma once
// The runway: quest holders may be selected; the direct actor rests while it is shown.
#include "game/app/LocationState.h"

class StateRunway : public LocationState
{
public:
    StateRunway() : LocationState("runway", u"runway") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override;
    void OnEntered(const String& previous, bool locationChanged) override;
    void OnLeaving(const String& next) override;
};
