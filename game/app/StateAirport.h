#pragma once
// The public airport; the base of the private airport and the lounge. Entering shows the
// inventory, lets the camera follow the avatar's way guide and dresses the styled objects;
// the game windows and the direct actor stay as they are. Passengers may be selected here
// only by developers.
#include "game/app/LocationState.h"

class StateAirport : public LocationState
{
public:
    StateAirport() : StateAirport("airport", u"airport_public") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override;
    void OnEntered(const String& previous, bool locationChanged) override;
    void OnLeaving(const String& next) override;

protected:
    StateAirport(const String& name, const WString& location) : LocationState(name, location) {}

    // The private airport's and the lounge's choice: quest holders, passengers, portals and
    // airplanes.
    static bool IsPrivateSelectable(const GameObjectPtr& object);
};
