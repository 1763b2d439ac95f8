#pragma once
// Fulfilled when a route from the start to the target airport is rented, by any airline:
// the route manager sends the event form for every rent. It never sends the player to the
// meeting room and announces no result.
#include "game/objectives/VelmoraObjective.h"

class RouteRentObjective : public VelmoraObjective
{
public:
    RouteRentObjective();
    // The event of a rented route.
    RouteRentObjective(const String& startPort, const String& targetPort);

    // The rent event of this direction.
    bool Check(const Objective& event) override;
    WString GetText() const override;
    bool LoadParameters(XMLFile& reader) override;

private:
    String m_sStartPort;
    String m_sTargetPort;
    bool m_bRented = false;
};
