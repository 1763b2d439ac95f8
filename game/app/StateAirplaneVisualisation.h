#pragma once
// Shows the airplane marked "viz_airplane" on its own: in the sky, on the runway or in the
// configurator hall, whichever anchor the location holds, else brought in through the
// "airplane" portal. Leaving clears the mark and puts the airplane away with its undercarriage
// back on. Nothing may be selected here. The mark is the state's only link between entering
// and leaving; the lookups themselves live in AirplaneLookup.h.
#include "game/app/LocationState.h"

class StateAirplaneVisualisation : public LocationState
{
public:
    StateAirplaneVisualisation() : LocationState("airplanevisualisation", u"airplanevisualisation") {}

    void OnEntered(const String& previous, bool locationChanged) override;
    void OnLeaving(const String& next) override;
};
