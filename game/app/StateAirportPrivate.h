/*
 * Entering and leaving are the public airport's; the location and the selection rule differ.
 */
#pragma once
// The private airport.
#include "game/app/StateAirport.h"

class StateAirportPrivate : public StateAirport
{
public:
    StateAirportPrivate() : StateAirport("airport_private", u"airport_private") {}

    bool IsObjectSelectable(const GameObjectPtr& object) override { return IsPrivateSelectable(object); }
};
